// The base point or displacement prompts that MOVE and COPY begin with.
#include "commands/DisplacementInput.h"

#include <string>

#include "commands/Ask.h"

namespace cadhost {

// Asks for a base point and, when the reply is the keyword or Enter, for a displacement instead.
// The returned value tells the caller which of the two outputs to use.
BaseReply askBaseOrDisplacement(CommandContext& context, AcGePoint3d& base,
                                AcGeVector3d& displacement) {
    std::wstring keyword;
    PromptStatus status =
        askPointOrKeyword(context, L"Specify base point or [Displacement] <Displacement>: ", base,
                          {L"Displacement"}, keyword);
    if (status == PromptStatus::Cancel) return BaseReply::Cancel;
    if (status == PromptStatus::Ok) return BaseReply::Base;
    AcGePoint3d typed;
    status = askPointOrKeyword(context, L"Specify displacement <0.0000, 0.0000, 0.0000>: ", typed,
                               {}, keyword);
    if (status == PromptStatus::Cancel) return BaseReply::Cancel;
    // Subtracting the origin turns the typed point into a vector: 3,4,0 becomes (3,4,0). Enter
    // gives the zero vector.
    displacement = status == PromptStatus::Ok ? typed - AcGePoint3d::kOrigin : AcGeVector3d();
    return BaseReply::Displacement;
}

}  // namespace cadhost
