#pragma once
// Ten fittings of different kinds, one each: the line the benchmarks build.
#include <vector>

#include "calc/fittings.h"

namespace brivant::bench {

inline const std::vector<calc::fitting> ten_fittings{
    {calc::fitting_kind::entrance_sharp, 1},    {calc::fitting_kind::elbow_90_standard, 1},
    {calc::fitting_kind::elbow_90_long_radius, 1}, {calc::fitting_kind::elbow_45_standard, 1},
    {calc::fitting_kind::tee_through_run, 1},   {calc::fitting_kind::gate_valve, 1},
    {calc::fitting_kind::globe_valve, 1},       {calc::fitting_kind::swing_check_valve, 1},
    {calc::fitting_kind::butterfly_valve, 1},   {calc::fitting_kind::exit, 1}};

}  // namespace brivant::bench
