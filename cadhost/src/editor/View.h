// The view of model space: its centre (VIEWCTR) and height (VIEWSIZE), fitted around the
// drawing or a window. A drawing opens zoomed to its extents through zoomExtents.
#pragma once

#include "dbentities.h"

namespace cadhost {

class Editor;

// The extents of the visible bounded entities of model space (construction lines and rays
// left out, as are entities on layers that are off or frozen); false when there are none.
bool drawingExtents(AcDbDatabase& database, AcDbExtents& extents);

// Centres the view on the box and makes it just tall enough to show the whole box at the
// screen's aspect (SCREENSIZE). A box without width and height only moves the centre.
void fitView(Editor& editor, const AcDbExtents& box);

// Fits the view around the current drawing's extents; false, and the view unchanged, for a
// drawing with nothing visible in it.
bool zoomExtents(Editor& editor);

}  // namespace cadhost
