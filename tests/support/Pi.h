// The circle constant for the tests' hand-worked areas and angles.
#pragma once

namespace testsupport {

constexpr double kPi = 3.14159265358979323846;

}  // namespace testsupport
