#pragma once
// The note for a Darcy–Weisbach answer that is not the only one: with the velocity
// and the pressure drop given, the head falls as the pipe widens but jumps up where
// the flow turns from laminar to turbulent, so a pressure drop within that jump is
// met by a narrower pipe in laminar flow and by a wider one in turbulent flow. The
// solver keeps the one it found (darcy_result::second_diameter holds the other).
#include <optional>
#include <string_view>

#include "calc/darcy.h"
#include "calc/validity_notes.h"

namespace brivant::calc {

inline constexpr std::string_view SECOND_DIAMETER = "second_diameter";

// The note, in the case's unit system, where `r` has a second diameter; nothing otherwise.
std::optional<validity_note> second_diameter_note(const darcy_result& r, unit_system units);

}  // namespace brivant::calc
