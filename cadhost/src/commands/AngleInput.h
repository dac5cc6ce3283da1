// Angle prompts of the editing commands: a number of degrees, or a point.
#pragma once

#include <string>
#include <vector>

#include "editor/CommandContext.h"

namespace cadhost {

// Degrees counter-clockwise from X, typed as a number or shown by a point: with a base, the
// angle from base to the point; without one, the point is the first of two and the angle is
// from it to a second point asked for. Enter is None, a keyword Keyword, a cancel Cancel; a
// reply that is neither is refused (asked again at the terminal).
PromptStatus askAngle(CommandContext& context, const std::wstring& prompt, double& degrees,
                      const AcGePoint3d* base = nullptr,
                      const std::vector<std::wstring>& keywords = {},
                      std::wstring* keyword = nullptr);

}  // namespace cadhost
