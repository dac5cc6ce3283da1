// Angle prompts of the editing commands: a number of degrees, or a point.
#include "commands/AngleInput.h"

#include "commands/PlaneGeometry.h"
#include "editor/Editor.h"
#include "editor/Prompts.h"

namespace cadhost {

// Loops until a reply settles the prompt. Numbers are returned as given, with no wrapping into 0
// to 360, so 450 stays 450.
PromptStatus askAngle(CommandContext& context, const std::wstring& prompt, double& degrees,
                      const AcGePoint3d* base, const std::vector<std::wstring>& keywords,
                      std::wstring* keyword) {
    Editor& editor = context.editor();
    for (;;) {
        Reply reply;
        if (editor.ask(prompt, true, reply) == Editor::Answer::Cancel) return PromptStatus::Cancel;
        AcGePoint3d point;
        bool isPoint = false;
        switch (reply.kind) {
            case Reply::Kind::Real: degrees = reply.real; return PromptStatus::Ok;
            case Reply::Kind::Integer: degrees = reply.integer; return PromptStatus::Ok;
            case Reply::Kind::Point:
                point = reply.point;
                isPoint = true;
                break;
            case Reply::Kind::Text: {
                if (reply.text.empty()) return PromptStatus::None;
                // Text is tried as a number, then as a point, then as a keyword, so a keyword that
                // also reads as either of the first two is never matched.
                if (parseReal(reply.text, degrees)) return PromptStatus::Ok;
                const AcGePoint3d from = base ? *base : editor.pointVariable(L"LASTPOINT");
                isPoint = parsePoint(reply.text, from, point);
                const std::wstring match = isPoint ? L"" : matchKeyword(reply.text, keywords);
                // With a null keyword pointer a match can't be handed back, so it is refused like
                // any other bad reply.
                if (!match.empty() && keyword) {
                    *keyword = match;
                    return PromptStatus::Keyword;
                }
                break;
            }
            default: break;
        }
        if (isPoint) {
            editor.setPointVariable(L"LASTPOINT", point);
            // Copies the first point, because the second prompt overwrites point while using from
            // as its base.
            AcGePoint3d from = point;
            if (base) {
                from = *base;
            } else {
                const PromptStatus second =
                    context.getPoint(L"Specify second point: ", point, {}, nullptr, &from);
                // Enter here becomes Cancel; None would tell the caller that the angle prompt
                // itself was answered with Enter.
                if (second != PromptStatus::Ok)
                    return second == PromptStatus::None ? PromptStatus::Cancel : second;
            }
            // From (0,0) to (0,5) the angle is pi/2, giving 90.
            degrees = angleTo(from, point) * 180.0 / kPi;
            return PromptStatus::Ok;
        }
        if (editor.invalidReply(L"Requires valid numeric angle or second point.")) continue;
        return PromptStatus::Cancel;
    }
}

}  // namespace cadhost
