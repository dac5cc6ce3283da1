// Drawing entities on a cairo context whose user space is the drawing's world XY plane.
#pragma once

#include <cairo.h>

#include "dbentities.h"
#include "render/ColorIndex.h"
#include "render/VisibleEntities.h"

namespace cadhost {

class EntityPainter {
public:
    // cr maps world coordinates to the picture; pixelSize is one pixel in world units.
    EntityPainter(cairo_t* cr, const ViewWindow& window, double pixelSize)
        : m_cr(cr), m_window(window), m_pixel(pixelSize) {}

    // Regions and hatches are filled (even-odd, so holes stay open) and outlined; curves are
    // stroked from their exact geometry, a polyline of constant width that wide.
    void draw(const AcDbEntity& entity, const Rgb& color);

private:
    void fillShape(const AcDbEntity& entity, const Rgb& color, double fillAlpha, bool outline);
    void strokeCurve(const AcDbEntity& entity, const Rgb& color);
    // Strokes the path at the width in pixels (the thin line's when none is given).
    void stroke(const Rgb& color, double widthPixels = 0.0);

    cairo_t* m_cr;
    ViewWindow m_window;
    double m_pixel;
};

}  // namespace cadhost
