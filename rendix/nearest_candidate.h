// The nearest-candidate scan over a non-decreasing sequence of doubles,
// replayed exactly from a few dozen of its values.
//
// The scan that is replayed, with X the extended arithmetic:
//   double best = (X(target) - X(value(0))).Abs().ToDouble();
//   std::int64_t chosen = 0;
//   for (std::int64_t i = 0; i <= last; ++i) {
//     X distance = (X(target) - X(value(i))).Abs();
//     if (distance < best) { best = distance.ToDouble(); chosen = i; }
//   }
//
// Because the sequence does not decrease, the distances do not rise up to the
// first value that reaches the target and do not fall from there on. Two
// bisections (for that first value, and for the first distance that rounds to
// the final `best`) let the replay evaluate O(log(last)) values and
// choose as the scan does, also where distances tie, where equal values come
// in runs, and where the stored double `best` lies above or below the
// extended distance it was rounded from.
//
// A caller that can bound the values without computing them (rendix's
// search, from rendix/compound_bounds.h) hands them over as a sequence
// (NearestCandidateIn): the first bisection then starts from a guess, and
// the choice between the first candidate that reaches the target and the
// ones before it is made from bounds wherever they tell it, so that most
// inputs need no value computed exactly at all.
#ifndef RENDIX_NEAREST_CANDIDATE_H_
#define RENDIX_NEAREST_CANDIDATE_H_

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>

#include "rendix/compound_bounds.h"

namespace rendix {

// The first i in [low, high] where `holds(i)` is true, given that it is false
// below some point and true from there on; empty when it is false throughout
// (also when low > high).
template <typename Predicate>
std::optional<std::int64_t> FirstWhere(std::int64_t low, std::int64_t high,
                                       const Predicate& holds) {
  if (low > high || !holds(high)) return std::nullopt;
  // Invariant: holds(high); everything below low is false.
  while (low < high) {
    std::int64_t middle = std::midpoint(low, high);  // rounded down
    if (holds(middle)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return high;
}

// A range (below, above] that holds the first i where a predicate holds:
// it holds at above, and nowhere up to below.
struct Bracket {
  std::int64_t below;
  std::int64_t above;
};

// The next step of a search outward: twice the last, short of overflow.
inline std::int64_t DoubledStep(std::int64_t step) {
  return step <= std::numeric_limits<std::int64_t>::max() / 2 ? 2 * step : step;
}

// The bracket below a point `above` where `holds` is true, found in steps
// that double down to low (where below becomes low - 1).
template <typename Predicate>
Bracket BracketBelow(std::int64_t low, std::int64_t above,
                     const Predicate& holds) {
  for (std::int64_t step = 1; above > low; step = DoubledStep(step)) {
    const std::int64_t probe = above - low > step ? above - step : low;
    if (!holds(probe)) return {probe, above};
    above = probe;
  }
  return {low - 1, above};
}

// The bracket above a point `below` where `holds` is false, found in steps
// that double up to high; empty when it is false up to high.
template <typename Predicate>
std::optional<Bracket> BracketAbove(std::int64_t below, std::int64_t high,
                                    const Predicate& holds) {
  for (std::int64_t step = 1; below < high; step = DoubledStep(step)) {
    const std::int64_t probe = high - below > step ? below + step : high;
    if (holds(probe)) return Bracket{below, probe};
    below = probe;
  }
  return std::nullopt;
}

// The same as FirstWhere, searched outward from `guess` (clamped to
// [low, high]) in steps that double, then bisected: about
// 2 * log2(|answer - guess|) calls of `holds` instead of log2(high - low).
// Requires low above the least int64.
template <typename Predicate>
std::optional<std::int64_t> FirstWhereNear(std::int64_t low, std::int64_t high,
                                           std::int64_t guess,
                                           const Predicate& holds) {
  if (low > high) return std::nullopt;
  guess = std::clamp(guess, low, high);
  std::optional<Bracket> bracket;
  if (holds(guess)) {
    bracket = BracketBelow(low, guess, holds);
  } else {
    bracket = BracketAbove(guess, high, holds);
  }
  if (!bracket) return std::nullopt;
  while (bracket->above - bracket->below > 1) {
    const std::int64_t middle = std::midpoint(bracket->below, bracket->above);
    if (holds(middle)) {
      bracket->above = middle;
    } else {
      bracket->below = middle;
    }
  }
  return bracket->above;
}

// The least double that lies at least `beyond` (rounded to X) above
// `target`: the values past it are those that are that far past the target.
template <typename X>
double ThresholdBeyond(double target, double beyond) {
  if (beyond == 0) return target;
  const X exact_target = X::FromDouble(target);
  auto far_enough = [&](double value) {
    return value >= target && X::FromDouble(value) - exact_target >= beyond;
  };
  // The double sum lies within a step or two of the answer.
  double threshold = target + beyond;
  while (!far_enough(threshold)) threshold = NextUp(threshold);
  while (far_enough(NextDown(threshold))) threshold = NextDown(threshold);
  return threshold;
}

// The choice between the first candidate `reaching` whose value reaches
// the target and the ones before it, from bounds alone; empty where they do
// not tell it. With best = round(d(reaching - 1)), the replay below chooses
// `reaching` exactly when d(reaching) < best; otherwise it chooses
// reaching - 1 whenever the distance of reaching - 2 rounds to more than
// best (no earlier distance rounds to best then). Bounds on the values give
// bounds on best; `reaching` is below the least value past the target by
// the lower one, or reaches the least past it by the upper one. With
// `settle_reaching`, where the bounds give best as one double, the standing of
// `reaching` against it is settled from its value: then the values of the
// candidates before it need not be computed.
template <typename X, typename Sequence>
std::optional<std::int64_t> ChoiceFromBounds(double target,
                                             std::int64_t reaching,
                                             Sequence& sequence,
                                             bool settle_reaching) {
  const X exact_target = X::FromDouble(target);
  // The distance's bounds, rounded to double, of a candidate below the
  // target: its upper value bound may lie past it.
  auto distance_bounds = [&](std::int64_t i) {
    const ValueBounds value = sequence.BoundsOf(i);
    const double nearest = std::min(value.upper, target);
    return ValueBounds{(exact_target - X::FromDouble(nearest)).ToDouble(),
                       (exact_target - X::FromDouble(value.lower)).ToDouble()};
  };
  const ValueBounds best = distance_bounds(reaching - 1);
  const double past_lower = ThresholdBeyond<X>(target, best.lower);
  const Standing standing = sequence.Against(reaching, past_lower);
  if (standing == Standing::kBelow) return reaching;
  if (settle_reaching && standing == Standing::kOpen &&
      best.lower == best.upper) {
    // A value below the threshold is returned as it is.
    if (sequence.ValueOf(reaching, best.lower) < past_lower) return reaching;
  } else if (sequence.Against(reaching,
                              ThresholdBeyond<X>(target, best.upper)) !=
             Standing::kReached) {
    return std::nullopt;
  }
  if (reaching == 1) return 0;
  if (distance_bounds(reaching - 2).lower > best.upper) return reaching - 1;
  return std::nullopt;
}

// The candidate that the scan above chooses, in the arithmetic X (see
// rendix/extended.h). Requires last >= 0 and value(0) < target.
//
// The sequence gives the values as value_of and reaches below do, and also
//   std::int64_t GuessReaching(): a guess of the first i that reaches;
//   ValueBounds BoundsOf(i): lower <= value(i) <= upper;
//   Standing Against(i, threshold): value(i) against a threshold, or kOpen;
//   bool Narrow(i): narrows what BoundsOf(i) gives, at some cost; false
//   where it cannot.
template <typename X, typename Sequence>
std::int64_t NearestCandidateIn(double target, std::int64_t last,
                                Sequence& sequence) {
  const X exact_target = X::FromDouble(target);
  auto distance = [&](double value) {
    return (exact_target - X::FromDouble(value)).Abs();
  };
  auto value_of = [&](std::int64_t i, double beyond) {
    return sequence.ValueOf(i, beyond);
  };

  // The first candidate whose value reaches the target splits the scan into
  // the falling and the rising slope.
  std::optional<std::int64_t> reaching =
      FirstWhereNear(1, last, sequence.GuessReaching(),
                     [&](std::int64_t i) { return sequence.Reaches(i); });
  if (reaching) {
    std::optional<std::int64_t> chosen =
        ChoiceFromBounds<X>(target, *reaching, sequence, false);
    if (chosen) return *chosen;
    // Once more with narrower bounds on the reaching candidate and the two
    // before it, where the sequence can give them for less than the values
    // themselves, and now with the reaching candidate grown exactly where
    // that spares the replay below: at a final value halfway between two
    // candidates' values, the lower one is otherwise grown over the whole
    // term as well.
    sequence.Narrow(*reaching);
    sequence.Narrow(*reaching - 1);
    if (*reaching >= 2) sequence.Narrow(*reaching - 2);
    chosen = ChoiceFromBounds<X>(target, *reaching, sequence, true);
    if (chosen) return *chosen;
  }
  const std::int64_t lowest_point = reaching ? *reaching - 1 : last;

  // Falling slope, candidates 0 to lowest. After candidate k, best is
  // d(k) rounded to a double, whether k was chosen or not: so it starts, and
  // a candidate that is not chosen has round(d(k - 1)) <= d(k) <= d(k - 1),
  // so its distance rounds to the same double. Hence k is chosen exactly when
  // d(k) < round(d(k - 1)). Let best = round(d(lowest)). If d(lowest) < best,
  // the lowest point is chosen, even at the end of a run of equal distances
  // (each of the run replaced the one before). Otherwise, of the candidates
  // whose distance rounds to best only the first is chosen: its
  // predecessor's distance rounds to a larger double, and each later one has
  // d >= best, the rounded distance of its predecessor.
  const X lowest_distance = distance(value_of(lowest_point, 0.0));
  double best = lowest_distance.ToDouble();
  std::int64_t chosen = lowest_point;
  if (!(lowest_distance < best)) {
    chosen = FirstWhere(0, lowest_point, [&](std::int64_t k) {
               return distance(value_of(k, 0.0)).ToDouble() <= best;
             }).value_or(lowest_point);
  }

  // Rising slope: the distances grow, so only the reaching candidate can come
  // below best. When it does, its value r lies less than target above the
  // target (best <= target, as values are not negative), so r < 2 * target
  // and r - target is exact in double: best becomes exactly its distance, and
  // no later candidate lies strictly below that.
  if (reaching && distance(value_of(*reaching, best)) < best)
    chosen = *reaching;
  return chosen;
}

// A sequence known only by its values: no guess, no bounds.
template <typename ValueFunction, typename ReachesFunction>
class UnboundedSequence {
 public:
  UnboundedSequence(const ValueFunction& value_of,
                    const ReachesFunction& reaches)
      : value_of_(value_of), reaches_(reaches) {}
  double ValueOf(std::int64_t i, double beyond) { return value_of_(i, beyond); }
  bool Reaches(std::int64_t i) { return reaches_(i); }
  std::int64_t GuessReaching() { return 1; }
  ValueBounds BoundsOf(std::int64_t /*i*/) {
    return {0, std::numeric_limits<double>::infinity()};
  }
  Standing Against(std::int64_t /*i*/, double /*threshold*/) {
    return Standing::kOpen;
  }
  bool Narrow(std::int64_t /*i*/) { return false; }

 private:
  const ValueFunction& value_of_;
  const ReachesFunction& reaches_;
};

// The candidate that the scan above chooses, in the arithmetic X (see
// rendix/extended.h). Requires last >= 0 and value(0) < target.
//
// `value_of(i, beyond)` gives value(i) for a non-decreasing, non-negative
// sequence. It may instead return a smaller value v that is already past the
// target by at least `beyond` (v >= target and target - v, rounded to X, is
// at least `beyond` in magnitude): such a v decides every comparison that the
// replay makes with it, so a caller can stop computing value(i) there.
// `reaches(i)` tells whether value(i) >= target, which a caller may know
// without computing value(i).
template <typename X, typename ValueOf, typename Reaches>
std::int64_t NearestCandidate(double target, std::int64_t last,
                              const ValueOf& value_of, const Reaches& reaches) {
  UnboundedSequence<ValueOf, Reaches> sequence(value_of, reaches);
  return NearestCandidateIn<X>(target, last, sequence);
}

// The same, with `reaches` answered by value_of.
template <typename X, typename ValueOf>
std::int64_t NearestCandidate(double target, std::int64_t last,
                              const ValueOf& value_of) {
  return NearestCandidate<X>(target, last, value_of, [&](std::int64_t i) {
    return value_of(i, 0.0) >= target;
  });
}

}  // namespace rendix

#endif  // RENDIX_NEAREST_CANDIDATE_H_
