#include "calc/solve_pair.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calc/calc_error.h"
#include "calc/geometry.h"
#include "calc/line_limits.h"
#include "calc/physics.h"
#include "calc/report_text.h"

namespace brivant::calc {

namespace {

using detail::bracket;

// Where a search brackets from when the method gave no answer to start from, or
// one that did not settle: where its iterations start (2 m/s, 0.1 m).
constexpr double START_VELOCITY = 2.0;
constexpr double START_DIAMETER = 0.1;

// How far from an answer of pair velocity–pressure drop the step between laminar
// and turbulent flow can lie where a second answer exists: the laminar head falls
// as 1 / D², the turbulent one about as f / D, and across the step f rises from
// 64 / 2040 to the turbulent factor, below 1 even in a pipe as rough as Colebrook-
// White allows, so the two answers lie within a factor of 32 of the step. A step
// further off leaves one answer.
constexpr double STEP_REACH = 1024;

pair_answer closed_form(const head_model& model, const flow_point& p) {
  pair_answer answer;
  answer.point = p;
  answer.at = model.head(p);
  return answer;
}

// The search of one pair with the head given, over its unknown x: the velocity
// where the diameter is given, else the diameter. Apart from the friction factor's
// step between laminar and turbulent flow, the head rises with the velocity and
// falls with the diameter.
class head_search {
 public:
  head_search(const head_model& model, property_pair pair, double X, double head)
      : model_(model), pair_(pair), X_(X), head_(head), words_(model.words(pair)) {
    if (pair == property_pair::diameter_pressure) given_area_ = flow_area(X);
  }

  pair_answer solve() {
    const auto own = model_.own(pair_, X_, head_);
    if (own && own->standing == answer_standing::exact) return own->answer;
    if (own && settled(*own) && gives_back(model_.head(own->answer.point).total())) {
      return with_second_answer(own->answer);
    }
    if (!own) require_reachable();
    pair_answer found = search(own);
    if (own) {
      found.method = own->answer.method;
      found.iterations = own->answer.iterations;
    }
    return with_second_answer(found);
  }

 private:
  flow_point point_at(double x) const {
    switch (pair_) {
      case property_pair::diameter_pressure:
        return {X_, flow_rate_through(given_area_, x), x};
      case property_pair::flow_pressure:
        return {x, X_, mean_velocity(X_, flow_area(x))};
      default:
        return {x, flow_rate_through(flow_area(x), X_), X_};
    }
  }

  static bool settled(const own_answer& own) {
    return own.standing == answer_standing::settled || own.standing == answer_standing::refined;
  }

  double unknown_of(const flow_point& p) const { return pair_ == property_pair::diameter_pressure ? p.v : p.D; }
  bool head_rises() const { return pair_ == property_pair::diameter_pressure; }

  double scale() const { return std::max(std::abs(head_), std::abs(model_.line().elevation_change)); }
  bool gives_back(double head) const { return std::abs(head - head_) <= detail::MATCH * scale(); }

  void require_reachable() const {
    // At a given velocity even the widest pipe loses the fittings whose K does not
    // fall with the size.
    const double least_fittings =
        pair_ == property_pair::velocity_pressure
            ? size_independent_loss_coefficient(model_.line().fittings) * (X_ * X_) / TWICE_STANDARD_GRAVITY
            : 0;
    require_reachable_head(head_, model_.line(), least_fittings, {words_.unknown, words_.given}, model_.units());
  }

  point_head trial(double x) {
    ++steps_;
    return model_.searched_head(point_at(x));
  }

  bool above(double x) { return trial(x).total() > head_; }

  // How far a trial's head lies above the given one.
  auto miss() const {
    return [this](const point_head& h) { return h.total() - head_; };
  }

  std::string none() const {
    return std::string("No ") + words_.unknown + " gives this pressure drop " + words_.given;
  }

  pair_answer at(double x, const point_head& h) const {
    pair_answer answer;
    answer.point = point_at(x);
    answer.at = h;
    answer.search_steps = steps_;
    return answer;
  }

  pair_answer search(const std::optional<own_answer>& own) {
    const auto above_head = [this](double x) { return above(x); };
    bracket b{};
    const auto range = pair_ == property_pair::flow_pressure ? model_.searched_diameters() : std::nullopt;
    if (range) {
      if (auto end = range_end_answer(*range)) return *end;
      b = *range;
    } else {
      // An iteration that settled short of the head lies close to the answer (and
      // in pair velocity–pressure drop another answer may lie beyond the step).
      const auto widened = own && settled(*own)
                               ? detail::widen_near(above_head, unknown_of(own->answer.point), head_rises())
                               : detail::widen(above_head, default_start(), head_rises());
      if (!widened) throw calc_error(none() + ": it would lie beyond the range of numbers. Check the values entered.");
      b = *widened;
    }
    const auto n = detail::narrow_to_neighbours([this](double x) { return trial(x); }, miss(), b);
    if (n.meets(scale()) || (own && own->standing == answer_standing::refined)) return at(n.nearer_x(), n.nearer());
    const auto lo_laminar = model_.laminar(point_at(n.b.lo));
    if (lo_laminar && *lo_laminar != *model_.laminar(point_at(n.b.hi))) throw jump(n.lo.total(), n.hi.total());
    throw calc_error(none() + ": the pressure drop changes faster than the numbers can follow. Check the values "
                              "entered.");
  }

  double default_start() const {
    return pair_ == property_pair::diameter_pressure ? START_VELOCITY : START_DIAMETER;
  }

  // The answer at an end of the searched range, where an end gives the head back;
  // a failure that says on which side the pipe needed lies, where it is outside.
  std::optional<pair_answer> range_end_answer(const bracket& range) {
    const std::string outside = "No diameter from " + report_diameter_text(range.lo, model_.units()) + " to " +
                                report_diameter_text(range.hi, model_.units()) + " gives this pressure drop " +
                                words_.given + ": ";
    const point_head narrowest = trial(range.lo);
    if (gives_back(narrowest.total())) return at(range.lo, narrowest);
    if (narrowest.total() < head_) {
      throw calc_error(outside + "the pipe needed is narrower than " + report_diameter_text(range.lo, model_.units()) +
                       ". Enter a smaller pressure drop or a larger flow rate.");
    }
    const point_head widest = trial(range.hi);
    if (widest.beyond_numbers) {
      throw calc_error(outside + "even at " + report_diameter_text(range.hi, model_.units()) +
                       " the pressure drop is too large to compute. Check the length, the roughness and the flow "
                       "rate.");
    }
    if (gives_back(widest.total())) return at(range.hi, widest);
    if (widest.total() > head_) {
      throw calc_error(outside + "the pipe needed is wider than " + report_diameter_text(range.hi, model_.units()) +
                       ". Enter a larger pressure drop or a smaller flow rate.");
    }
    return std::nullopt;
  }

  // Where the flow turns from laminar to turbulent the friction factor jumps, and
  // the head can jump across the given one: no value of the unknown meets it.
  calc_error jump(double head_lo, double head_hi) const {
    const double upper = std::max(head_lo, head_hi);
    return calc_error(none() + ": where the flow turns from laminar to turbulent, the friction factor jumps, and the "
                               "pressure drop with it, from about " +
                      form_head_text(std::min(head_lo, head_hi), model_.units()) + " to " +
                      (std::isinf(upper) ? "beyond the range of numbers"
                                         : "about " + form_head_text(upper, model_.units())) +
                      ". Enter a pressure drop outside that range, or another " + words_.other + ".");
  }

  // Pair velocity–pressure drop only: the head falls as the pipe widens but jumps
  // up where the flow turns turbulent, so a head between the two sides of the jump
  // is met once in laminar and once in turbulent flow. The answer keeps what it
  // found and says where the other one lies.
  pair_answer with_second_answer(pair_answer answer) const {
    if (pair_ == property_pair::velocity_pressure && model_.laminar(answer.point)) {
      answer.second_diameter = other_side_diameter(answer.point.D);
    }
    return answer;
  }

  std::optional<double> other_side_diameter(double D) const {
    const auto laminar_at = [this](double x) { return *model_.laminar(point_at(x)); };
    const double far = laminar_at(D) ? D * STEP_REACH : D / STEP_REACH;
    if (laminar_at(far) == laminar_at(D)) return std::nullopt;
    const bracket sides = detail::narrow(laminar_at, bracket{D, far});
    const bool lo_laminar = laminar_at(sides.lo);
    const double laminar_side = lo_laminar ? sides.lo : sides.hi;
    const double turbulent_side = lo_laminar ? sides.hi : sides.lo;
    const double head_laminar = model_.searched_head(point_at(laminar_side)).total();
    const double head_turbulent = model_.searched_head(point_at(turbulent_side)).total();
    if (!(std::min(head_laminar, head_turbulent) < head_ && head_ < std::max(head_laminar, head_turbulent))) {
      return std::nullopt;
    }
    const double other_side = laminar_at(D) ? turbulent_side : laminar_side;
    const auto trial_at = [this](double x) { return model_.searched_head(point_at(x)); };
    const auto b = detail::widen([&](double x) { return trial_at(x).total() > head_; }, other_side, false);
    if (!b) return std::nullopt;
    const auto n = detail::narrow_to_neighbours(trial_at, miss(), *b);
    if (!n.meets(scale())) return std::nullopt;
    return n.nearer_x();
  }

  const head_model& model_;
  property_pair pair_;
  double X_;
  double head_;
  search_words words_;
  double given_area_ = 0;
  int steps_ = 0;
};

}  // namespace

std::optional<flow_point> closed_form_point(property_pair pair, double X, double Y) {
  switch (pair) {
    case property_pair::diameter_flow:
      return flow_point{X, Y, mean_velocity(Y, flow_area(X))};
    case property_pair::diameter_velocity:
      return flow_point{X, flow_rate_through(flow_area(X), Y), Y};
    case property_pair::flow_velocity:
      return flow_point{diameter_carrying(X, Y), X, Y};
    case property_pair::diameter_pressure:
    case property_pair::flow_pressure:
    case property_pair::velocity_pressure:
      break;
  }
  return std::nullopt;
}

pair_answer solve_pair(const head_model& model, property_pair pair, double X, double Y) {
  if (const auto point = closed_form_point(pair, X, Y)) return closed_form(model, *point);
  return head_search(model, pair, X, Y).solve();
}

}  // namespace brivant::calc
