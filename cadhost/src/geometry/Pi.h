// The circle constant for the host's angles, sweeps and areas.
#pragma once

namespace cadhost {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

}  // namespace cadhost
