// Numbers, points and counts as the built-in commands print them.
#pragma once

#include <string>

#include "gegeom.h"

namespace cadhost {

// Fixed-point with the given decimals (the command line shows four); never "-0.0000".
std::wstring formatNumber(double value, int decimals = 4);
// "X=1.0000  Y=2.0000  Z=0.0000"
std::wstring formatPoint(const AcGePoint3d& point);
// "1 loop" / "3 loops"
std::wstring countOf(size_t count, const std::wstring& singular, const std::wstring& plural);

}  // namespace cadhost
