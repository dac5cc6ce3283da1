// MOVE, ROTATE and SCALE: the selected objects moved by a displacement, turned about a base
// point, or scaled about it; ROTATE and SCALE take a reference angle or length and can turn
// or scale copies instead.
#include <functional>
#include <string>
#include <vector>

#include "commands/AngleInput.h"
#include "commands/Ask.h"
#include "commands/DisplacementInput.h"
#include "commands/EntityTransforms.h"
#include "commands/PlaneTransforms.h"
#include "editor/CommandContext.h"
#include "editor/Prompts.h"

namespace cadhost {
namespace {

// The displacement of MOVE: base and second point, the base point alone (Enter at the second
// point), or typed after Displacement. false on cancel.
bool askDisplacement(CommandContext& context, AcGeVector3d& displacement) {
    AcGePoint3d base;
    const BaseReply reply = askBaseOrDisplacement(context, base, displacement);
    if (reply != BaseReply::Base) return reply == BaseReply::Displacement;
    AcGePoint3d second;
    std::wstring keyword;
    const PromptStatus status =
        askPointOrKeyword(context, L"Specify second point or <use first point as displacement>: ",
                          second, {}, keyword, &base);
    if (status == PromptStatus::Cancel) return false;
    displacement = status == PromptStatus::Ok ? second - base : base - AcGePoint3d::kOrigin;
    return true;
}

CommandResult moveCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    if (context.selectObjects(ids) == PromptStatus::Cancel) return RTCAN;
    if (ids.empty()) return RTNORM;
    AcGeVector3d displacement;
    if (!askDisplacement(context, displacement)) return RTCAN;
    reportLeft(context, transformEntities(ids, AcGeMatrix3d::translation(displacement)), L"moved");
    return RTNORM;
}

// The selection and base point of ROTATE and SCALE; false on cancel or an empty selection
// (result says which).
bool selectAndBase(CommandContext& context, std::vector<AcDbObjectId>& ids, AcGePoint3d& base,
                   CommandResult& result) {
    result = RTCAN;
    if (context.selectObjects(ids) == PromptStatus::Cancel) return false;
    if (ids.empty()) {
        result = RTNORM;
        return false;
    }
    return askPoint(context, L"Specify base point: ", base);
}

// Applies xform to the objects, or to copies of them.
CommandResult applyTo(CommandContext& context, const std::vector<AcDbObjectId>& ids,
                      const AcGeMatrix3d& xform, bool copies, const wchar_t* verb) {
    reportLeft(
        context,
        copies ? copyTransformed(context.database(), ids, xform) : transformEntities(ids, xform),
        copies ? L"copied" : verb);
    return RTNORM;
}

// Reference: the angle the objects have now and the one they are to have; the rotation is
// the difference. false on cancel.
bool askReferenceRotation(CommandContext& context, const AcGePoint3d& base, double& degrees) {
    double reference = 0.0, wanted = 0.0;
    PromptStatus status = askAngle(context, L"Specify the reference angle <0>: ", reference);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::None) reference = 0.0;
    std::wstring keyword;
    status = askAngle(context, L"Specify the new angle or [Points] <0>: ", wanted, &base,
                      {L"Points"}, &keyword);
    if (status == PromptStatus::Keyword)
        status = askAngle(context, L"Specify first point: ", wanted);
    if (status == PromptStatus::Cancel) return false;
    if (status == PromptStatus::None) wanted = 0.0;
    degrees = wanted - reference;
    return true;
}

// The angle or factor of ROTATE and SCALE, with their options: Copy turns or scales copies
// and asks again, Reference asks for the reference and the new value. ask asks once (Cancel,
// Keyword with the keyword, or the value taken); false on cancel.
bool askWithCopyAndReference(CommandContext& context, const wchar_t* copying, bool& copies,
                             const std::function<PromptStatus(std::wstring&)>& ask,
                             const std::function<bool()>& reference) {
    for (;;) {
        std::wstring keyword;
        const PromptStatus status = ask(keyword);
        if (status == PromptStatus::Cancel) return false;
        if (status != PromptStatus::Keyword) return true;
        if (keyword != L"Copy") return reference();
        copies = true;
        context.message(copying);
    }
}

CommandResult rotateCommand(CommandContext& context) {
    context.message(L"Current positive angle in UCS:  ANGDIR=counterclockwise  ANGBASE=0");
    std::vector<AcDbObjectId> ids;
    AcGePoint3d base;
    CommandResult result = RTNORM;
    if (!selectAndBase(context, ids, base, result)) return result;
    bool copies = false;
    double degrees = 0.0;
    const auto ask = [&](std::wstring& keyword) {
        const PromptStatus status =
            askAngle(context, L"Specify rotation angle or [Copy/Reference] <0>: ", degrees, &base,
                     {L"Copy", L"Reference"}, &keyword);
        if (status == PromptStatus::None) degrees = 0.0;
        return status;
    };
    if (!askWithCopyAndReference(context, L"Rotating a copy of the selected objects.", copies, ask,
                                 [&] { return askReferenceRotation(context, base, degrees); }))
        return RTCAN;
    return applyTo(context, ids, rotationAbout(base, degrees), copies, L"rotated");
}

// A length above zero, typed or shown by a point (from base when there is one); Enter takes
// 1. false on cancel.
bool askLength(CommandContext& context, const std::wstring& prompt, const AcGePoint3d* base,
               const std::vector<std::wstring>& keywords, std::wstring* keyword, double& length,
               PromptStatus& status) {
    for (;;) {
        status = context.getDistance(prompt, length, base, keywords, keyword);
        if (status == PromptStatus::Cancel) return false;
        if (status == PromptStatus::None) length = 1.0;
        if (status == PromptStatus::Keyword || length > 0.0) return true;
        context.message(L"Value must be positive and nonzero.");
    }
}

// Reference: the length the objects have now and the one they are to have; the factor is
// their ratio. false on cancel.
bool askReferenceFactor(CommandContext& context, const AcGePoint3d& base, double& factor) {
    double reference = 1.0, wanted = 1.0;
    PromptStatus status = PromptStatus::None;
    std::wstring keyword;
    if (!askLength(context, L"Specify reference length <1.0000>: ", nullptr, {}, nullptr, reference,
                   status) ||
        !askLength(context, L"Specify new length or [Points] <1.0000>: ", &base, {L"Points"},
                   &keyword, wanted, status))
        return false;
    if (status == PromptStatus::Keyword &&
        !askLength(context, L"Specify first point: ", nullptr, {}, nullptr, wanted, status))
        return false;
    factor = wanted / reference;
    return true;
}

CommandResult scaleCommand(CommandContext& context) {
    std::vector<AcDbObjectId> ids;
    AcGePoint3d base;
    CommandResult result = RTNORM;
    if (!selectAndBase(context, ids, base, result)) return result;
    bool copies = false;
    double factor = 1.0;
    const auto ask = [&](std::wstring& keyword) {
        PromptStatus status = PromptStatus::None;
        if (!askLength(context, L"Specify scale factor or [Copy/Reference] <1.0000>: ", &base,
                       {L"Copy", L"Reference"}, &keyword, factor, status))
            return PromptStatus::Cancel;
        return status;
    };
    if (!askWithCopyAndReference(context, L"Scaling a copy of the selected objects.", copies, ask,
                                 [&] { return askReferenceFactor(context, base, factor); }))
        return RTCAN;
    return applyTo(context, ids, scalingAbout(base, factor), copies, L"scaled");
}

}  // namespace

CADHOST_BUILTIN(L"MOVE", moveCommand,
                {L"Moves objects by a displacement",
                 L"Select objects:\n"
                 L"Specify base point or [Displacement] <Displacement>:\n"
                 L"Specify second point or <use first point as displacement>:"});
CADHOST_BUILTIN(
    L"ROTATE", rotateCommand,
    {L"Turns objects about a base point",
     L"Select objects:\nSpecify base point:\n"
     L"Specify rotation angle or [Copy/Reference] <0>: (degrees, or a point)\n"
     L"Reference: Specify the reference angle <0>: then Specify the new angle or [Points] "
     L"<0>:"});
CADHOST_BUILTIN(
    L"SCALE", scaleCommand,
    {L"Scales objects about a base point",
     L"Select objects:\nSpecify base point:\n"
     L"Specify scale factor or [Copy/Reference] <1.0000>:\n"
     L"Reference: Specify reference length <1.0000>: then Specify new length or [Points] "
     L"<1.0000>:"});

}  // namespace cadhost
