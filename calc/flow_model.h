#pragma once
// Which equations gave a panel's numbers, and why: the fluid at one density
// (a liquid, or a gas losing little of its pressure), or a gas expanding along an
// isothermal line. Chosen once per case by choose_flow_model (compressible_line.h)
// and carried on the result, so that every face reads it rather than decides.
#include <string>
#include <string_view>

namespace brivant::calc {

enum class flow_model_kind { incompressible, isothermal_compressible };

// "incompressible", "isothermal_compressible": the names the batch tool writes.
inline std::string_view flow_model_name(flow_model_kind kind) {
  return kind == flow_model_kind::isothermal_compressible ? "isothermal_compressible" : "incompressible";
}

struct flow_model {
  flow_model_kind kind = flow_model_kind::incompressible;
  std::string reason;  // one clause: "a liquid", "a gas losing 15.2 % of its pressure at one density, ..."
  bool isothermal() const { return kind == flow_model_kind::isothermal_compressible; }
};

// The fluid's phase as CoolProp gave it where its density was taken, or why it
// gave none: a failed look-up is said, never taken for a liquid.
struct fluid_phase {
  std::string name;     // CoolProp's name ("gas", "liquid", "supercritical_gas", ...); "" when it gave none
  std::string failure;  // CoolProp's reason where it gave none
  bool known() const { return !name.empty(); }
};

}  // namespace brivant::calc
