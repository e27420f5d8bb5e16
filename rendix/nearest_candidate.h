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
#ifndef RENDIX_NEAREST_CANDIDATE_H_
#define RENDIX_NEAREST_CANDIDATE_H_

#include <cstdint>
#include <numeric>
#include <optional>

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
  const X exact_target = X::FromDouble(target);
  auto distance = [&](double value) {
    return (exact_target - X::FromDouble(value)).Abs();
  };

  // The first candidate whose value reaches the target splits the scan into
  // the falling and the rising slope.
  std::optional<std::int64_t> reaching = FirstWhere(1, last, reaches);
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
