// The first prompt of MOVE and COPY: a base point, or a displacement typed after Displacement
// (or Enter).
#pragma once

#include "editor/CommandContext.h"

namespace cadhost {

enum class BaseReply { Cancel, Base, Displacement };

// Base: a base point was given (base set; the second point is the caller's to ask).
// Displacement: the displacement was typed as a point (Enter there: none), in displacement.
BaseReply askBaseOrDisplacement(CommandContext& context, AcGePoint3d& base,
                                AcGeVector3d& displacement);

}  // namespace cadhost
