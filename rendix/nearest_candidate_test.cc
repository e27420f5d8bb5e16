#include "rendix/nearest_candidate.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "rendix/extended.h"
#include "rendix/testing/both_implementations.h"

namespace rendix {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(FirstWhereTest, FindsTheStartOfTheTrueSuffix) {
  auto from = [](std::int64_t start) {
    return [start](std::int64_t i) { return i >= start; };
  };
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(FirstWhere(0, 10, from(0)), 0);
  EXPECT_EQ(FirstWhere(0, 10, from(7)), 7);
  EXPECT_EQ(FirstWhere(0, 10, from(10)), 10);
  EXPECT_EQ(FirstWhere(0, 10, from(11)), std::nullopt);
  EXPECT_EQ(FirstWhere(5, 4, from(0)), std::nullopt);
  EXPECT_EQ(FirstWhere(1, kMax, from(kMax - 1)), kMax - 1);
  EXPECT_EQ(FirstWhere(1, kMax, from(2)), 2);
  EXPECT_EQ(FirstWhere(kMax, kMax, from(kMax)), kMax);
}

// From any guess, inside the range or beyond either end, the same answer as
// the bisection, with few calls when the guess lies near it.
TEST(FirstWhereTest, FromAGuessFindsTheSame) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    std::int64_t low, high, start;
  };
  const Case cases[] = {
      {0, 10, 0},      {0, 10, 7},          {0, 10, 10},  {0, 10, 11},
      {5, 4, 0},       {1, kMax, kMax - 1}, {1, kMax, 2}, {1, kMax, 1},
      {1, kMax, kMax}, {kMax, kMax, kMax},  {1, 1, 2},    {1, 1000, 999},
  };
  const std::int64_t guesses[] = {-5, 0,   1,        2,        6,        7,
                                  8,  500, kMax / 2, kMax - 2, kMax - 1, kMax};
  for (const Case& c : cases) {
    auto holds = [&](std::int64_t i) { return i >= c.start; };
    for (std::int64_t guess : guesses) {
      EXPECT_EQ(FirstWhereNear(c.low, c.high, guess, holds),
                FirstWhere(c.low, c.high, holds))
          << c.low << ' ' << c.high << ' ' << c.start << " from " << guess;
    }
  }
  int calls = 0;
  auto counted = [&](std::int64_t i) {
    ++calls;
    return i >= 123456789;
  };
  EXPECT_EQ(FirstWhereNear(1, kMax, 123456789, counted), 123456789);
  EXPECT_EQ(calls, 2);
}

// The scan as it is defined: every candidate, in order.
template <typename X>
std::int64_t PlainScan(double target, const std::vector<double>& values) {
  X exact_target = X::FromDouble(target);
  double best_distance = (exact_target - X::FromDouble(values[0])).ToDouble();
  std::int64_t chosen = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    X distance = (exact_target - X::FromDouble(values[i])).Abs();
    if (distance < best_distance) {
      best_distance = distance.ToDouble();
      chosen = static_cast<std::int64_t>(i);
    }
  }
  return chosen;
}

struct Sequence {
  double target = 0;
  std::vector<double> values;
};

std::string Describe(const Sequence& s) {
  std::string text;
  char item[40];
  std::snprintf(item, sizeof item, "target %a:", s.target);
  text += item;
  for (double v : s.values) {
    std::snprintf(item, sizeof item, " %a", v);
    text += item;
  }
  return text;
}

// Non-decreasing sequences below and above a target, made to meet the cases
// where the replay could go wrong: runs of equal values, neighbours a unit
// apart whose distances round to one double, values in other binades than
// the target (so that distances are no doubles), exact ties across the
// target, values equal to it, and infinity.
class SequenceSource {
 public:
  explicit SequenceSource(std::uint64_t seed) : random_(seed) {}

  Sequence Next() {
    Sequence s;
    // Targets with few significant bits make exact ties across them likely.
    double fraction = std::ldexp(
        static_cast<double>(Below(std::uint64_t{1} << (1 + Below(52)))), -52);
    s.target = std::ldexp(1 + fraction, static_cast<int>(Below(60)) - 30);
    std::size_t count = 1 + Below(Below(4) == 0 ? 400 : 40);
    std::size_t below = Below(4) == 0 ? count : 1 + Below(count);
    double value = Start(s.target);
    for (std::size_t i = 0; i < below; ++i) {
      s.values.push_back(value);
      double next = Step(value);
      value = next < s.target ? next : value;
    }
    if (below < count) {
      value = Crossing(s.target, s.values.back());
      for (std::size_t i = below; i < count; ++i) {
        s.values.push_back(value);
        value = Below(40) == 0 ? kInfinity : Step(value);
      }
    }
    return s;
  }

 private:
  std::uint64_t Below(std::uint64_t n) { return random_() % n; }

  // The first value: in the target's binade or a few below it.
  double Start(double target) {
    double start =
        std::ldexp(target * (0.5 + 0.5 * Unit()), -static_cast<int>(Below(16)));
    return start < target ? start : std::nextafter(target, 0.0);
  }

  double Unit() {
    return std::uniform_real_distribution<double>(0, 1)(random_);
  }

  // The next value: the same (a run), a few units further, or a jump.
  double Step(double value) {
    switch (Below(6)) {
      case 0:
      case 1:
        return value;
      case 2:
      case 3: {
        for (std::uint64_t n = 1 + Below(3); n > 0; --n)
          value = std::nextafter(value, kInfinity);
        return value;
      }
      case 4:
        return value * (1 + std::ldexp(Unit(), -static_cast<int>(Below(50))));
      default:
        return value * (1 + Unit());
    }
  }

  // The first value at or above the target.
  double Crossing(double target, double last_below) {
    switch (Below(5)) {
      case 0:
        return target;
      case 1:  // as far above as the last value lies below: a tie, if exact
        return std::max(target, target + (target - last_below));
      case 2:
        return std::nextafter(target + (target - last_below),
                              Below(2) ? kInfinity : 0.0);
      case 3:  // far above, in another binade
        return std::ldexp(target, 1 + static_cast<int>(Below(30))) *
               (1 + Unit());
      default:
        return target * (1 + std::ldexp(Unit(), -static_cast<int>(Below(60))));
    }
  }

  std::mt19937_64 random_;
};

template <typename X>
class NearestCandidateTest : public testing::BothImplementationsTest<X> {};

TYPED_TEST_SUITE(NearestCandidateTest, testing::BothImplementations);

TYPED_TEST(NearestCandidateTest, ChoosesAsThePlainScan) {
  using X = TypeParam;
  constexpr int kSequences = 100'000;
  SequenceSource source(99);
  std::mt19937_64 stops(5);
  int failures = 0;
  for (int n = 0; n < kSequences; ++n) {
    Sequence s = source.Next();
    const X exact_target = X::FromDouble(s.target);
    // Where the contract allows it, hand back an earlier value that is
    // already far enough past the target, as a caller that stops computing
    // would.
    auto value_of = [&](std::int64_t i, double beyond) {
      double value = s.values[static_cast<std::size_t>(i)];
      std::int64_t earlier = static_cast<std::int64_t>(
          stops() % static_cast<std::uint64_t>(i + 1));
      double stop = s.values[static_cast<std::size_t>(earlier)];
      bool allowed =
          stop >= s.target && (X::FromDouble(stop) - exact_target) >= beyond;
      return allowed ? stop : value;
    };
    std::int64_t last = static_cast<std::int64_t>(s.values.size()) - 1;
    std::int64_t fast = NearestCandidate<X>(s.target, last, value_of);
    std::int64_t plain = PlainScan<X>(s.target, s.values);
    if (fast != plain) {
      ADD_FAILURE() << Describe(s) << "\nchose " << fast << " instead of "
                    << plain;
      if (++failures > 5) return;
    }
  }
}

// Hand-made cases of the two subtle rules, with a target 1024 (a unit of
// 2^-42) and values near 1 (a unit of 2^-52): the distances are no doubles,
// and neighbours a unit apart round to the same double.
TYPED_TEST(NearestCandidateTest, RoundedDistancesDecide) {
  using X = TypeParam;
  const double unit = 0x1p-52;
  auto choose = [](double target, const std::vector<double>& values) {
    return NearestCandidate<X>(target,
                               static_cast<std::int64_t>(values.size()) - 1,
                               [&](std::int64_t i, double) {
                                 return values[static_cast<std::size_t>(i)];
                               });
  };
  // 1024 - 1 = 1023 is a double; 1023 - 2^-52 rounds back up to it, so the
  // run of equal values after candidate 1 lies below its rounded distance:
  // each replaces the one before, and the last wins.
  std::vector<double> last_of_run = {1.0, 1.0 + unit, 1.0 + unit, 1.0 + unit};
  EXPECT_EQ(choose(1024, last_of_run), 3);
  EXPECT_EQ(PlainScan<X>(1024, last_of_run), 3);
  // Distances that are doubles: the first of a run of equal values wins.
  std::vector<double> first_of_run = {1000.0, 1001.0, 1001.0, 1001.0};
  EXPECT_EQ(choose(1024, first_of_run), 1);
  EXPECT_EQ(PlainScan<X>(1024, first_of_run), 1);
}

}  // namespace
}  // namespace rendix
