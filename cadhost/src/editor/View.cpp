// Fitting the view (VIEWCTR, VIEWSIZE) around the drawing's extents or a box.
#include "editor/View.h"

#include <algorithm>

#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "db/ShownEntities.h"
#include "editor/Editor.h"

namespace cadhost {

// Gathers the box around what model space shows and turns a box into a view centre and height,
// written as editor variables. zoomExtents joins the two steps and writes nothing when no entity
// gives a valid box.
bool drawingExtents(AcDbDatabase& database, AcDbExtents& extents) {
    bool any = false;
    ShownEntities shown;
    for (const AcDbObjectId& id : liveModelSpaceEntities(database)) {
        AcDbExtents box;
        {
            const Opened<AcDbEntity> entity(id, AcDb::kForRead);
            if (!entity || !shown.isShown(*entity) || AcDbXline::cast(entity.get()) ||
                AcDbRay::cast(entity.get()) || entity->getGeomExtents(box) != Acad::eOk ||
                !box.isValid())
                continue;
        }
        // The first box replaces the caller's extents instead of growing them, so their old
        // contents never count.
        if (any)
            extents.addExt(box);
        else
            extents = box;
        any = true;
    }
    return any;
}

void fitView(Editor& editor, const AcDbExtents& box) {
    const AcGePoint3d low = box.minPoint(), high = box.maxPoint();
    editor.setPointVariable(L"VIEWCTR",
                            AcGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, 0.0));
    const AcGePoint3d screen = editor.pointVariable(L"SCREENSIZE");
    const double aspect = screen.y > 0.0 && screen.x > 0.0 ? screen.x / screen.y : 1.0;
    // The width is turned into the height it needs: a 400 by 100 box on an 800 by 600 screen gives
    // max(100, 300) = 300.
    const double height = std::max(high.y - low.y, (high.x - low.x) / aspect);
    if (height > 0.0) editor.setRealVariable(L"VIEWSIZE", height);
}

bool zoomExtents(Editor& editor) {
    AcDbExtents extents;
    if (!drawingExtents(editor.database(), extents)) return false;
    fitView(editor, extents);
    return true;
}

}  // namespace cadhost
