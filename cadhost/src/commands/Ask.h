// Short forms of the prompts for the drawing commands, true when a value was given; the prompts
// themselves ask again after a reply that does not fit.
#pragma once

#include <string>
#include <vector>

#include "editor/CommandContext.h"

namespace cadhost {

// A point; false on Enter or cancel.
inline bool askPoint(CommandContext& context, const std::wstring& prompt, AcGePoint3d& point,
                     const AcGePoint3d* base = nullptr) {
    return context.getPoint(prompt, point, {}, nullptr, base) == PromptStatus::Ok;
}

// A point or one of the keywords.
inline PromptStatus askPointOrKeyword(CommandContext& context, const std::wstring& prompt,
                                      AcGePoint3d& point, const std::vector<std::wstring>& keywords,
                                      std::wstring& keyword, const AcGePoint3d* base = nullptr) {
    return context.getPoint(prompt, point, keywords, &keyword, base);
}

// A number; false on Enter or cancel.
inline bool askReal(CommandContext& context, const std::wstring& prompt, double& value) {
    return context.getReal(prompt, value) == PromptStatus::Ok;
}

// A distance greater than minimum (a message and another try otherwise); false on Enter or
// cancel.
inline bool askPositiveDistance(CommandContext& context, const std::wstring& prompt, double& value,
                                const AcGePoint3d* base, double minimum) {
    for (;;) {
        const PromptStatus status = context.getDistance(prompt, value, base);
        if (status != PromptStatus::Ok) return false;
        if (value > minimum) return true;
        context.message(L"Value must be positive and nonzero.");
    }
}

}  // namespace cadhost
