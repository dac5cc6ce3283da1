// The bisection on GEOS's C API (the reentrant functions), as a user would write it in C++.
#include <geos_c.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "PeerBisection.h"

namespace bench {
namespace {

// A GEOS context for this run, finished at the end.
class GeosContext {
public:
    GeosContext() : m_handle(GEOS_init_r()) {}
    ~GeosContext() {
        if (m_handle) GEOS_finish_r(m_handle);
    }
    GeosContext(const GeosContext&) = delete;
    GeosContext& operator=(const GeosContext&) = delete;
    GEOSContextHandle_t handle() const { return m_handle; }

private:
    GEOSContextHandle_t m_handle;
};

// A geometry owned by its context.
struct GeometryDeleter {
    GEOSContextHandle_t handle;
    void operator()(GEOSGeometry* g) const { GEOSGeom_destroy_r(handle, g); }
};
using Geometry = std::unique_ptr<GEOSGeometry, GeometryDeleter>;

// The polygon of the points, closed back to the first.
GEOSGeometry* makePolygon(GEOSContextHandle_t h, const std::vector<Point>& points) {
    const unsigned int n = static_cast<unsigned int>(points.size());
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(h, n + 1, 2);
    if (!sequence) return nullptr;
    for (unsigned int i = 0; i <= n; ++i) {
        const Point& p = points[i % n];
        GEOSCoordSeq_setXY_r(h, sequence, i, p.x, p.y);
    }
    GEOSGeometry* ring = GEOSGeom_createLinearRing_r(h, sequence);
    return ring ? GEOSGeom_createPolygon_r(h, ring, nullptr, 0) : nullptr;
}

// The area of the polygon inside the box; negative when GEOS fails.
double clippedArea(GEOSContextHandle_t h, const GEOSGeometry* polygon, double xmin, double ymin,
                   double xmax, double ymax) {
    const Geometry box(GEOSGeom_createRectangle_r(h, xmin, ymin, xmax, ymax), {h});
    if (!box) return -1.0;
    const Geometry clipped(GEOSIntersection_r(h, polygon, box.get()), {h});
    double area = -1.0;
    if (!clipped || !GEOSArea_r(h, clipped.get(), &area)) return -1.0;
    return area;
}

}  // namespace

bool geosBisection(const std::vector<Point>& polygon, const BisectionSettings& settings,
                   PeerRun& run, std::string& error) {
    run = PeerRun();
    if (polygon.size() < 3) {
        error = "fewer than 3 points";
        return false;
    }
    const GeosContext context;
    GEOSContextHandle_t h = context.handle();
    const auto start = std::chrono::steady_clock::now();
    const Geometry shape(makePolygon(h, polygon), {h});
    if (!shape) {
        error = "GEOS did not make the polygon";
        return false;
    }
    double xmin = polygon[0].x, xmax = xmin, ymin = polygon[0].y, ymax = ymin;
    for (const Point& p : polygon) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    // The boxes reach past the polygon on three sides, as half-planes would.
    const double margin = std::max(xmax - xmin, ymax - ymin);
    double lower = xmin, upper = xmax;
    int missed = 0;
    for (;;) {
        const double x = (lower + upper) * 0.5;
        if (!(x > lower && x < upper)) break;
        run.x = x;
        const double left =
            clippedArea(h, shape.get(), xmin - margin, ymin - margin, x, ymax + margin);
        const double right =
            clippedArea(h, shape.get(), x, ymin - margin, xmax + margin, ymax + margin);
        if (left < 0.0 || right < 0.0) {
            error = "GEOS did not clip the polygon";
            return false;
        }
        ++run.trials;
        if (std::fabs(right - left) <= settings.eps) {
            run.found = true;
            break;
        }
        (left < right ? lower : upper) = x;
        if (++missed > settings.maxLoop) break;
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return true;
}

}  // namespace bench
