// Prompts that ask again after a reply that does not fit, for the drawing commands.
#pragma once

#include <string>
#include <vector>

#include "editor/CommandContext.h"

namespace cadhost {

// A point; false on Enter or cancel.
inline bool askPoint(CommandContext& context, const std::wstring& prompt, AcGePoint3d& point,
                     const AcGePoint3d* base = nullptr) {
    for (;;) {
        const PromptStatus status = context.getPoint(prompt, point, {}, nullptr, base);
        if (status == PromptStatus::Ok) return true;
        if (status != PromptStatus::Error) return false;
    }
}

// A point or one of the keywords, asked again after an error; any other status is returned.
inline PromptStatus askPointOrKeyword(CommandContext& context, const std::wstring& prompt,
                                      AcGePoint3d& point, const std::vector<std::wstring>& keywords,
                                      std::wstring& keyword, const AcGePoint3d* base = nullptr) {
    for (;;) {
        const PromptStatus status = context.getPoint(prompt, point, keywords, &keyword, base);
        if (status != PromptStatus::Error) return status;
    }
}

// A number; false on Enter or cancel.
inline bool askReal(CommandContext& context, const std::wstring& prompt, double& value) {
    for (;;) {
        const PromptStatus status = context.getReal(prompt, value);
        if (status == PromptStatus::Ok) return true;
        if (status != PromptStatus::Error) return false;
    }
}

// A distance greater than minimum (a message and another try otherwise); false on Enter or
// cancel.
inline bool askPositiveDistance(CommandContext& context, const std::wstring& prompt, double& value,
                                const AcGePoint3d* base, double minimum) {
    for (;;) {
        const PromptStatus status = context.getDistance(prompt, value, base);
        if (status == PromptStatus::Error) continue;
        if (status != PromptStatus::Ok) return false;
        if (value > minimum) return true;
        context.message(L"Value must be positive and nonzero.");
    }
}

}  // namespace cadhost
