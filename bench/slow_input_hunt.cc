// A hunt for the inputs on which the rate search works hardest, by its own
// work counter (rendix/rate_search.h): random valid inputs, and a hill climb
// from the slowest found so far, which moves one value of the input by a
// random step and keeps the move when the search works at least as hard.
// Prints the slowest inputs, ready for `rendix SUMME LAUFZEIT ENDWERT`.
// A benchmark, not a test: it judges nothing.
//
// Usage: slow_input_hunt [INPUTS [SEED]] (default 10^7 inputs, seed 1)
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "rendix/rate_search.h"

namespace {

using rendix::SearchWork;

struct Input {
  double investment;
  std::int32_t years;
  double expected_value;
};

struct Found {
  Input input;
  double cost;
};

constexpr std::int32_t kLongestTerm = std::numeric_limits<std::int32_t>::max();
constexpr double kLargestRatio = 9.2e15;  // beyond it the bound is refused
constexpr std::size_t kPool = 32;         // the slowest kept to climb from

// The search's work in units of about an instruction each: a year grown
// costs a multiplication and its rounding, a bound from logarithms a few
// dozen operations, one from powers a squaring per bit of the term.
double Cost(const SearchWork& work, std::int32_t years) {
  const int bits =
      static_cast<int>(std::bit_width(static_cast<std::uint32_t>(years)));
  return 4.0 * static_cast<double>(work.years_grown) +
         60.0 * static_cast<double>(work.log_bounds) +
         20.0 * bits * static_cast<double>(work.power_bounds) +
         40.0 * static_cast<double>(work.candidates);
}

bool Valid(const Input& in) {
  return in.investment > 0 && in.years >= 1 &&
         in.expected_value > in.investment &&
         in.expected_value <= std::numeric_limits<double>::max() &&
         in.expected_value / in.investment <= kLargestRatio;
}

class Hunt {
 public:
  explicit Hunt(std::uint64_t seed) : random_(seed) {}

  void Run(std::int64_t inputs) {
    for (std::int64_t n = 0; n < inputs; ++n) {
      Input in = pool_.size() < kPool || Below(2) == 0 ? Fresh() : Climbed();
      if (!Valid(in)) continue;
      SearchWork work;
      rendix::SearchRateWith<rendix::Extended>(in.investment, in.years,
                                               in.expected_value, &work);
      Keep({in, Cost(work, in.years)});
    }
  }

  // The slowest `count` inputs.
  void Print(std::size_t count) {
    std::sort(pool_.begin(), pool_.end(),
              [](const Found& a, const Found& b) { return a.cost > b.cost; });
    for (std::size_t i = 0; i < count && i < pool_.size(); ++i) {
      const Input& in = pool_[i].input;
      std::printf("%.17g %d %.17g  (work %.0f)\n", in.investment, in.years,
                  in.expected_value, pool_[i].cost);
    }
  }

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }
  double LogUniform(double low, double high) {
    return std::exp(Uniform(std::log(low), std::log(high)));
  }

  // Sums across the whole double range, subnormals now and then; terms up to
  // the longest; final values up to the largest ratio, or set next to a
  // small candidate's compound value, where the bounds cannot tell.
  Input Fresh() {
    Input in;
    in.investment = Below(20) == 0 ? std::numeric_limits<double>::denorm_min() *
                                         std::round(LogUniform(1, 0x1p52))
                                   : LogUniform(1e-300, 1e300);
    in.years = static_cast<std::int32_t>(
        std::min<double>(LogUniform(1, 2.2e9), kLongestTerm));
    in.expected_value = in.investment * LogUniform(1 + 1e-15, kLargestRatio);
    if (Below(4) == 0 && in.years <= 100000) {
      const std::int64_t candidate = 1 + static_cast<std::int64_t>(Below(3));
      in.expected_value =
          rendix::CompoundValue(candidate, in.years, in.investment);
      for (std::uint64_t steps = Below(4); steps > 0; --steps) {
        in.expected_value =
            std::nextafter(in.expected_value, Below(2) ? 0 : 1e308);
      }
    }
    return in;
  }

  // One of the slowest, with one value moved by a relative step between
  // 2^-52 and a tenth, or the term by a few years.
  Input Climbed() {
    Input in = pool_[Below(pool_.size())].input;
    const double step = (Below(2) ? 1 : -1) * LogUniform(0x1p-52, 0.1);
    switch (Below(3)) {
      case 0:
        in.investment *= 1 + step;
        break;
      case 1: {
        const double years = in.years * (1 + step) + (Below(2) ? 1 : -1);
        in.years = static_cast<std::int32_t>(
            std::clamp<double>(years, 1, kLongestTerm));
        break;
      }
      default:
        in.expected_value *= 1 + step;
        break;
    }
    return in;
  }

  // The pool keeps the slowest inputs found, one for each term: the climb
  // finds many neighbours of one input, which say no more than it, and
  // would fill the pool with them.
  void Keep(const Found& found) {
    auto same_term =
        std::find_if(pool_.begin(), pool_.end(), [&](const Found& kept) {
          return kept.input.years == found.input.years;
        });
    if (same_term != pool_.end()) {
      if (found.cost >= same_term->cost) *same_term = found;
      return;
    }
    if (pool_.size() < kPool) {
      pool_.push_back(found);
      return;
    }
    auto least = std::min_element(
        pool_.begin(), pool_.end(),
        [](const Found& a, const Found& b) { return a.cost < b.cost; });
    if (found.cost >= least->cost) *least = found;
  }

  std::mt19937_64 random_;
  std::vector<Found> pool_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::int64_t inputs = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  Hunt hunt(seed);
  hunt.Run(inputs);
  std::printf("the slowest of %lld inputs (seed %llu):\n",
              static_cast<long long>(inputs),
              static_cast<unsigned long long>(seed));
  hunt.Print(5);
  return 0;
}
