#pragma once
// Bracketing a root by bisection: for a quantity that grows or falls with its
// argument, the two neighbouring floating-point arguments between which it passes
// a target value. Safe where a fixed-point iteration swings or creeps: every step
// keeps the target between the two ends, so it cannot leave the bracket, and it
// ends after at most as many steps as there are numbers to halve through.
#include <cmath>
#include <optional>
#include <utility>

namespace brivant::calc::detail {

// How closely a bracketed answer must meet its equation: to this part of the
// equation's scale (the head given, p1² − p2²). Between two neighbouring numbers a
// smooth crossing meets it within a few units of the last digit, some 1e-16; a
// jump across the target misses it by tens of per cent.
inline constexpr double MATCH = 1e-9;

// Two arguments whose sides of the target differ: `above(lo) != above(hi)`.
struct bracket {
  double lo;
  double hi;
};

// Halves `b` until no floating-point number lies strictly between its ends.
// `above(x)` tells on which side of the target the quantity at x lies.
template <class Above>
bracket narrow(const Above& above, bracket b) {
  const bool lo_above = above(b.lo);
  for (;;) {
    const double mid = b.lo + (b.hi - b.lo) / 2;
    if (mid == b.lo || mid == b.hi) return b;
    if (above(mid) == lo_above) {
      b.lo = mid;
    } else {
      b.hi = mid;
    }
  }
}

// From `start`, doubles or halves the argument until the side of the target
// changes; the last two arguments are the bracket. `rises` says whether the
// quantity grows with its argument, and so which way the target lies. Nothing
// when the argument runs out of finite positive numbers first.
template <class Above>
std::optional<bracket> widen(const Above& above, double start, bool rises) {
  const bool start_above = above(start);
  const double factor = start_above == rises ? 0.5 : 2;
  for (double x = start;;) {
    const double next = x * factor;
    if (!(next > 0) || !std::isfinite(next)) return std::nullopt;
    if (above(next) != start_above) return bracket{x, next};
    x = next;
  }
}

// The same for a start that lies close to the crossing, such as the result of an
// iteration that stopped a little short: the steps out from `start` begin at a
// relative 2^-40 and double, so the bracket is about as narrow as the start is
// close, and a crossing further away (where the quantity jumps, say) stays out.
template <class Above>
std::optional<bracket> widen_near(const Above& above, double start, bool rises) {
  const bool start_above = above(start);
  const bool upwards = start_above != rises;
  double x = start;
  for (double step = 0x1p-40;; step *= 2) {
    const double next = upwards ? start * (1 + step) : start / (1 + step);
    if (!(next > 0) || !std::isfinite(next)) return std::nullopt;
    if (above(next) != start_above) return bracket{x, next};
    x = next;
  }
}

// A bracket narrowed down to neighbouring numbers, with what was tried at its ends.
template <class Trial>
struct narrowed {
  bracket b;
  Trial lo, hi;
  bool lo_nearer;      // lo misses the target by no more than hi
  double nearer_miss;  // the signed miss of the nearer end
  double nearer_x() const { return lo_nearer ? b.lo : b.hi; }
  const Trial& nearer() const { return lo_nearer ? lo : hi; }
  // Whether the nearer end meets the target, to MATCH of `scale`; where it does
  // not, the quantity jumps across the target between the two ends.
  bool meets(double scale) const { return std::abs(nearer_miss) <= MATCH * scale; }
};

// Narrows `b` until its ends are neighbouring numbers. `trial_at(x)` tries an
// argument, `miss(trial)` is its signed miss of the target, above 0 on one side;
// the ends' misses must differ in sign.
template <class TrialAt, class Miss>
auto narrow_to_neighbours(const TrialAt& trial_at, const Miss& miss, bracket b) {
  b = narrow([&](double x) { return miss(trial_at(x)) > 0; }, b);
  auto lo = trial_at(b.lo);
  auto hi = trial_at(b.hi);
  const double lo_miss = miss(lo);
  const double hi_miss = miss(hi);
  const bool lo_nearer = std::abs(lo_miss) <= std::abs(hi_miss);
  return narrowed<decltype(lo)>{b, std::move(lo), std::move(hi), lo_nearer, lo_nearer ? lo_miss : hi_miss};
}

}  // namespace brivant::calc::detail
