// A cairo surface of the picture's size, world coordinates fitted into it (same scale both
// ways, centred, Y up), white paper, the entities in drawing order.
#include "render/Picture.h"

#include <algorithm>
#include <memory>

#include <cairo-svg.h>
#include <cairo.h>

#include "db/Opened.h"
#include "dbentities.h"
#include "os/SafeFileWrite.h"
#include "os/Utf8.h"
#include "render/EntityPainter.h"
#include "render/VisibleEntities.h"

namespace cadhost {

namespace {

// Checks the size asked for, then draws model space on a cairo surface and writes it through
// writeFileSafely, which hands renderTo the path to write to. renderTo makes the surface the
// format needs and releases it on every way out, while drawPicture settles the window, paints the
// paper, sets the transform and draws the entities. Cairo keeps an error in its context or
// surface, so the drawing calls run unchecked and the status is read afterwards.
void drawPicture(cairo_t* cr, AcDbDatabase& database, const PictureOptions& options) {
    const std::vector<VisibleEntity> entities = visibleEntities(database);
    ViewWindow window;
    if (options.hasWindow)
        window = {std::min(options.windowMin.x, options.windowMax.x),
                  std::min(options.windowMin.y, options.windowMax.y),
                  std::max(options.windowMin.x, options.windowMax.x),
                  std::max(options.windowMin.y, options.windowMax.y)};
    else
        window = extentsWindow(entities);
    // A window given in the options may have no width or height; the floor keeps the divisions
    // below from dividing by zero.
    const double w = std::max(window.maxX - window.minX, 1e-12);
    const double h = std::max(window.maxY - window.minY, 1e-12);
    // The smaller ratio lets both sides fit: a 20 by 10 window in 1000 by 750 pixels gives min(50,
    // 75) = 50.
    const double scale = std::min(options.width / w, options.height / h);

    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    cairo_paint(cr);

    // Cairo applies the last of these to a point first: the window's centre moves to the origin,
    // is scaled with Y turned up, then goes to the middle of the picture. In another order the
    // drawing would land off centre.
    cairo_translate(cr, options.width / 2.0, options.height / 2.0);
    cairo_scale(cr, scale, -scale);
    cairo_translate(cr, -(window.minX + window.maxX) / 2.0, -(window.minY + window.maxY) / 2.0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // What the scale leaves over on one side widens the window there.
    const double extraX = (options.width / scale - w) / 2.0;
    // In the 20 by 10 example, 750 / 50 shows 15 units of height, so 2.5 are added above and
    // below.
    const double extraY = (options.height / scale - h) / 2.0;
    const ViewWindow shown{window.minX - extraX, window.minY - extraY, window.maxX + extraX,
                           window.maxY + extraY};
    EntityPainter painter(cr, shown, 1.0 / scale);
    for (const VisibleEntity& item : entities) {
        const Opened<AcDbEntity> entity(item.id, AcDb::kForRead);
        if (entity) painter.draw(*entity, item.color);
    }
}

std::wstring cairoError(cairo_status_t status) {
    return fromUtf8(cairo_status_to_string(status));
}

bool renderTo(const std::string& file, PictureFormat format, AcDbDatabase& database,
              const PictureOptions& options, std::wstring& error) {
    cairo_surface_t* surface =
        format == PictureFormat::Png
            ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, options.width, options.height)
            : cairo_svg_surface_create(file.c_str(), options.width, options.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairoError(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    drawPicture(cr, database, options);
    // Read before cr is destroyed, since errors from drawing are kept in the context.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status == CAIRO_STATUS_SUCCESS && format == PictureFormat::Png)
        status = cairo_surface_write_to_png(surface, file.c_str());
    // An image surface lives in memory and reaches its file only by the PNG call above, but an SVG
    // surface completes its file on finishing. Its status is therefore read after this, and an
    // earlier error is not overwritten.
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairoError(status);
        return false;
    }
    return true;
}

}  // namespace

bool writePicture(const std::string& path, PictureFormat format, AcDbDatabase& database,
                  std::wstring& error) {
    return writePicture(path, format, database, PictureOptions(), error);
}

bool writePicture(const std::string& path, PictureFormat format, AcDbDatabase& database,
                  const PictureOptions& options, std::wstring& error) {
    if (options.width < 1 || options.height < 1 || options.width > 20000 ||
        options.height > 20000) {
        error = L"a picture needs a size of 1 to 20000 pixels each way";
        return false;
    }
    return writeFileSafely(
        path,
        [&](const std::string& temp, std::wstring& writeError) {
            return renderTo(temp, format, database, options, writeError);
        },
        error);
}

}  // namespace cadhost
