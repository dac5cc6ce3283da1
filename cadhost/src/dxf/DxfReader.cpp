// The dxflib creation adapter that builds host entities. dxflib delivers each object when the
// next one begins; the adapter follows along in the scanned object list (through the raw
// group pairs) to know which object is being delivered, its layer, colour and extended data.
#include "dxf/DxfReader.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <map>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include "db/ModelSpace.h"
#include "dbsymtab.h"
#include "dxf/DrawingLayers.h"
#include "dxf/DxfHatchLoops.h"
#include "dxf/DxfObjectFacts.h"
#include "dxf/FileHandles.h"
#include "dxf/KeptDrawing.h"
#include "dxf/LoopShapes.h"
#include "dxf/RegionTags.h"
#include "geometry/CurveBuild.h"
#include "geometry/Pi.h"
#include "geometry/SplineFit.h"
#include "geometry/Tolerances.h"
#include "os/Utf8.h"

namespace cadhost {

namespace {

// One thing to put into model space, with the attributes it gets there. A region's item is first
// made without an entity, to hold the region's place in file order until gatherRegions builds it.
struct Item {
    std::unique_ptr<AcDbEntity> entity;  // null for a region still being gathered
    Attributes attributes;
    int region = 0;
    // Also the sort key in finish; for a region this is the object of its first boundary curve.
    size_t object = 0;            // the scanned object it was made of
    std::vector<size_t> objects;  // or, for a region's, the objects of its boundary curves
};

// What addCurve collects for one region number until all objects are delivered. The attributes
// come from the first boundary curve; those of later curves are not looked at.
struct RegionParts {
    Attributes attributes;
    size_t firstObject = 0;                          // the first boundary curve's object
    std::vector<size_t> objects;                     // every boundary curve's object
    std::map<std::pair<int, int>, CurveLoop> loops;  // by (face, loop)
};

// Turns delivered objects into Items and LayerEntries. Simple kinds come through deliver, which
// calls the add methods itself; polylines, splines and hatches come from dxflib, which spreads one
// entity over several calls, so their data wait in a state object until endEntity. Both ways set
// m_pending first, because the add methods look up the scanned object through it. finish must run
// last, once, before items is read.
class DrawingBuilder : public DL_CreationAdapter {
public:
    // Keeps references to scan and skipped, so both must outlive the builder. The scan must not
    // change while it builds, since states hold pointers into scan.objects and indexes are worked
    // out from addresses.
    DrawingBuilder(const DxfScan& scan, SkippedEntities& skipped)
        : m_scan(scan), m_skipped(skipped), m_handled(scan.objects.size(), false) {}

    // Complete only after finish, which replaces region placeholders by entities and puts the
    // items in file order.
    std::vector<Item>& items() { return m_items; }
    std::vector<LayerEntry>& layers() { return m_layers; }

    // The objects dxflib reads, in the order it reads them: a scanned object's index each.
    void setDxflibObjects(std::vector<size_t> objects) { m_dxflibObjects = std::move(objects); }

    // Keeps step with dxflib by counting code 0 pairs. For objects 4 and 9, the pair that begins 4
    // sets m_current to 4; the one that begins 9 moves 4 to m_pending, just as dxflib delivers it,
    // and ENDSEC then moves 9 there.
    void processCodeValuePair(unsigned int code, const std::string& value) override {
        if (code != 0) return;
        m_pending = m_current;
        const std::string word = trimmed(value);
        // Section marks and the end of the file stand for no object and use up no list entry; past
        // the end of the list there is no current object either.
        if (word == "SECTION" || word == "ENDSEC" || word == "EOF" ||
            m_next >= m_dxflibObjects.size())
            m_current = -1;
        else
            m_current = static_cast<int>(m_dxflibObjects[m_next++]);
    }

    // Builds what the object holds when it is of a kind read straight from its groups (layers,
    // lines, circles, arcs, ellipses, construction lines and rays), with dxflib's defaults for
    // missing groups; false for the kinds that dxflib reads.
    bool deliver(size_t index) {
        // Calls the same add methods that dxflib would call, with m_pending set by hand, so
        // checks, skipping and region tags work alike on both ways.
        const DxfObject& o = m_scan.objects[index];
        const auto r = [&o](int code, double fallback = 0.0) { return o.real(code, fallback); };
        m_pending = static_cast<int>(index);
        if (o.section == DxfSection::Tables) {
            if (o.type != "LAYER") return true;
            // The on/off state is not in the flags but in the sign of the colour, which addLayer
            // reads from the object; hence the plain false here.
            const std::string name = o.value(2);
            if (!name.empty()) addLayer(DL_LayerData(name, o.integer(70, 0), false));
            return true;
        }
        // Objects of other sections are reported as dealt with, so they are not sent to dxflib,
        // and finish does not count them either.
        if (o.section != DxfSection::Entities) return true;
        if (o.type == "LINE")
            addLine(DL_LineData(r(10), r(20), r(30), r(11), r(21), r(31)));
        else if (o.type == "CIRCLE")
            addCircle(DL_CircleData(r(10), r(20), r(30), r(40)));
        else if (o.type == "ARC")
            addArc(DL_ArcData(r(10), r(20), r(30), r(40), r(50), r(51)));
        else if (o.type == "ELLIPSE")
            addEllipse(DL_EllipseData(r(10), r(20), r(30), r(11), r(21), r(31), r(40, 1.0), r(41),
                                      r(42, 2.0 * kPi)));
        else if (o.type == "XLINE")
            addXLine(DL_XLineData(r(10), r(20), r(30), r(11), r(21), r(31)));
        else if (o.type == "RAY")
            addRay(DL_RayData(r(10), r(20), r(30), r(11), r(21), r(31)));
        else
            return o.type != "LWPOLYLINE" && o.type != "POLYLINE" && o.type != "VERTEX" &&
                   o.type != "SEQEND" && o.type != "SPLINE" && o.type != "HATCH";
        // The add method has run, even if it refused the object; a refusal is recorded through
        // skip and is no reason to try dxflib.
        return true;
    }

    // Reads name and colour from the scanned object where there is one. A colour of -3 means
    // colour 3 with the layer off; flags of 5 mean frozen (1) and locked (4).
    void addLayer(const DL_LayerData& data) override {
        const DxfObject* object = pendingObject();
        LayerEntry layer;
        layer.name = object ? object->value(2, data.name) : data.name;  // decoded
        layer.frozen = (data.flags & 1) != 0;
        layer.locked = (data.flags & 4) != 0;
        const int color = object ? object->integer(62, 7) : 7;
        layer.off = color < 0 || data.off;
        layer.color = std::abs(color);
        // A layer needs a colour of its own, so 0, 256 and other values outside 1 to 255 become 7.
        if (layer.color < 1 || layer.color > 255) layer.color = 7;
        m_layers.push_back(layer);
    }

    // DXF gives a line's ends in world coordinates, so no plane is asked for, unlike a circle or
    // an arc.
    void addLine(const DL_LineData& d) override {
        const DxfObject* object = takeEntity();
        if (!object) return;
        if (!sane({d.x1, d.y1, d.z1, d.x2, d.y2, d.z2})) return invalid(*object);
        auto line = std::make_unique<AcDbLine>(AcGePoint3d(d.x1, d.y1, d.z1),
                                               AcGePoint3d(d.x2, d.y2, d.z2));
        addCurve(std::move(line), *object);
    }

    void addXLine(const DL_XLineData& d) override {
        const DxfObject* object = takeEntity();
        if (!object) return;
        // The direction may have any length but zero, as a zero vector cannot be made a unit one:
        // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
        const AcGeVector3d dir(d.dx, d.dy, d.dz);
        if (!sane({d.bx, d.by, d.bz, d.dx, d.dy, d.dz}) || dir.length() <= 0.0)
            return invalid(*object);
        auto xline = std::make_unique<AcDbXline>();
        xline->setBasePoint(AcGePoint3d(d.bx, d.by, d.bz));
        xline->setUnitDir(dir.normal());
        addCurve(std::move(xline), *object);
    }

    void addRay(const DL_RayData& d) override {
        const DxfObject* object = takeEntity();
        if (!object) return;
        // Same rule as for a construction line: a zero direction is refused before it is
        // normalised.
        const AcGeVector3d dir(d.dx, d.dy, d.dz);
        if (!sane({d.bx, d.by, d.bz, d.dx, d.dy, d.dz}) || dir.length() <= 0.0)
            return invalid(*object);
        auto ray = std::make_unique<AcDbRay>();
        ray->setBasePoint(AcGePoint3d(d.bx, d.by, d.bz));
        ray->setUnitDir(dir.normal());
        addCurve(std::move(ray), *object);
    }

    void addCircle(const DL_CircleData& d) override {
        const DxfObject* object = takeEntity();
        if (!object) return;
        // The radius is tested as not greater than zero, which refuses zero and negative values
        // alike.
        if (!sane({d.cx, d.cy, d.cz, d.radius}) || !(d.radius > 0.0)) return invalid(*object);
        const Plane plane = planeOf(*object);
        if (plane == Plane::Other) {
            // Any plane: the circle's own normal carries it; its centre is in that plane's
            // coordinates.
            const AcGeVector3d n = extrusionOf(*object);
            const AcGePoint3d center = planeToWorld(AcGePoint3d(d.cx, d.cy, d.cz), n);
            addCurve(std::make_unique<AcDbCircle>(center, n, d.radius), *object);
            return;
        }
        // With the extrusion along -Z the object's X and Z axes point against the world's while Y
        // stays, so a centre of (5, 2, 3) lies at (-5, 2, -3) in the world. The circle itself can
        // then keep +Z as its normal.
        const bool down = plane == Plane::Down;
        const AcGePoint3d center(down ? -d.cx : d.cx, d.cy, down ? -d.cz : d.cz);
        addCurve(std::make_unique<AcDbCircle>(center, AcGeVector3d::kZAxis, d.radius), *object);
    }

    void addArc(const DL_ArcData& d) override {
        const DxfObject* object = takeEntity();
        if (!object) return;
        if (!sane({d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2}) || !(d.radius > 0.0))
            return invalid(*object);
        const Plane plane = planeOf(*object);
        // An arc's angles are in degrees in DXF, while the host arc takes radians.
        double start = d.angle1 * kPi / 180.0, end = d.angle2 * kPi / 180.0;
        if (plane == Plane::Other) {
            // Any plane: the centre is in that plane's coordinates, the angles from its X axis.
            const AcGeVector3d n = extrusionOf(*object);
            const AcGePoint3d center = planeToWorld(AcGePoint3d(d.cx, d.cy, d.cz), n);
            addCurve(std::make_unique<AcDbArc>(center, n, d.radius, normalAngle(start),
                                               normalAngle(end)),
                     *object);
            return;
        }
        AcGePoint3d center(d.cx, d.cy, d.cz);
        if (plane == Plane::Down) {
            // Seen from below the arc runs the other way: mirror x, swap and reflect the angles.
            center = AcGePoint3d(-d.cx, d.cy, -d.cz);
            // Mirroring x turns angle a into 180 degrees minus a and reverses the direction, so
            // the ends change places to stay counter-clockwise: 0 to 90 becomes 90 to 180, and 300
            // to 30 becomes 150 to -120, which normalAngle makes 240.
            const double s = kPi - end, e = kPi - start;
            start = s;
            end = e;
        }
        addCurve(std::make_unique<AcDbArc>(center, d.radius, normalAngle(start), normalAngle(end)),
                 *object);
    }

    void addEllipse(const DL_EllipseData& d) override {
        const DxfObject* object = takeEntity();
        if (!object) return;
        // An ellipse's centre and major axis are world coordinates in DXF, so they are used as
        // they stand and the extrusion only gives the normal; no mirroring is needed for -Z.
        const AcGeVector3d major(d.mx, d.my, d.mz);
        // The axis ratio may exceed 1 by rounding only; such a value passes here and is cut to
        // exactly 1 when the ellipse is made.
        if (!sane({d.cx, d.cy, d.cz, d.mx, d.my, d.mz, d.ratio, d.angle1, d.angle2}) ||
            !(major.length() > 0.0) || !(d.ratio > 0.0) || d.ratio > 1.0 + kRelativeRounding)
            return invalid(*object);
        double start = d.angle1, end = d.angle2;
        // The parameters are radians already. A range far out is brought back with its sweep kept:
        // 20 to 21 becomes about 1.15 to 2.15.
        ellipseRange(start, end);
        const AcGeVector3d normal = extrusionOf(*object);
        auto ellipse = std::make_unique<AcDbEllipse>(AcGePoint3d(d.cx, d.cy, d.cz), normal, major,
                                                     std::min(d.ratio, 1.0), start, end);
        addCurve(std::move(ellipse), *object);
    }

    void addPolyline(const DL_PolylineData& d) override {
        // Cleared before any check, so that the vertices of a refused polyline find no state and
        // are dropped instead of joining the polyline before it.
        m_polyline.reset();
        const DxfObject* object = takeEntity();
        if (!object) return;
        // Bit 8 marks a 3D polyline, 16 and 64 the two kinds of mesh; a flat AcDbPolyline can hold
        // none of them.
        if (d.flags & (8 | 16 | 64)) {
            skip(*object, object->type + ((d.flags & 8) ? " (3D)" : " (mesh)"));
            return;
        }
        const Plane plane = planeOf(*object);
        if (plane == Plane::Other) return notFlat(*object);
        m_polyline = std::make_unique<PolylineState>();
        m_polyline->object = object;
        m_polyline->mirrored = plane == Plane::Down;
        m_polyline->polyline = std::make_unique<AcDbPolyline>();
        m_polyline->polyline->setClosed((d.flags & 1) != 0);
        // A lightweight polyline has its height in group 38, an old-style one in the Z of its own
        // point, group 30. It changes sign with the mirrored plane, as a circle's centre does.
        const double elevation =
            object->type == "LWPOLYLINE" ? object->real(38, 0.0) : object->real(30, 0.0);
        m_polyline->polyline->setElevation(m_polyline->mirrored ? -elevation : elevation);
        // Groups 40 and 41 of an old-style polyline are defaults for its vertices; in a
        // lightweight one they belong to single vertices and are left to readWidths.
        if (object->type == "POLYLINE") {
            m_polyline->startWidth = std::abs(object->real(40, 0.0));
            m_polyline->endWidth = std::abs(object->real(41, 0.0));
        }
    }

    // Serves both kinds of polyline: for an old-style one the pending object is the VERTEX itself,
    // for a lightweight one it is the whole polyline.
    void addVertex(const DL_VertexData& d) override {
        const DxfObject* vertexObject = pendingObject();
        if (vertexObject && vertexObject->type == "VERTEX") markHandled();
        if (!m_polyline) return;
        // Frame control points of a spline-fit polyline are not on the curve.
        if (vertexObject && vertexObject->type == "VERTEX" && (vertexObject->integer(70, 0) & 16))
            return;
        // A bad number only marks the polyline; finishPolyline then refuses it as a whole, so it
        // is never built with a vertex left out.
        if (!sane({d.x, d.y, d.bulge})) m_polyline->insane = true;
        AcDbPolyline& pl = *m_polyline->polyline;
        const double x = m_polyline->mirrored ? -d.x : d.x;
        // Mirroring reverses the sense of turning, so an arc segment that bulged to the left now
        // bulges to the right: 0.5 becomes -0.5.
        const double bulge = m_polyline->mirrored ? -d.bulge : d.bulge;
        // An old-style vertex without widths has its polyline's default ones.
        const bool old = vertexObject && vertexObject->type == "VERTEX";
        // Lightweight polylines get zero widths for now; readWidths sets the real ones once all
        // vertices are there.
        const double start = old ? vertexObject->real(40, m_polyline->startWidth) : 0.0;
        const double end = old ? vertexObject->real(41, m_polyline->endWidth) : 0.0;
        if (!sane({start, end})) m_polyline->insane = true;
        pl.addVertexAt(pl.numVerts(), AcGePoint2d(x, d.y), bulge, std::abs(start), std::abs(end));
    }

    // Only notes the object, degree and flags. Control points, fit points and knots follow in
    // calls of their own, and finishSpline makes the curve.
    void addSpline(const DL_SplineData& d) override {
        m_spline.reset();
        const DxfObject* object = takeEntity();
        if (!object) return;
        m_spline = std::make_unique<SplineState>();
        m_spline->object = object;
        m_spline->degree = static_cast<int>(d.degree);
        m_spline->flags = d.flags;
    }

    void addControlPoint(const DL_ControlPointData& d) override {
        if (!m_spline) return;
        if (!sane({d.x, d.y, d.z, d.w})) m_spline->insane = true;
        // Point and weight are appended together, so that weights[i] belongs to controlPoints[i].
        m_spline->controlPoints.append(AcGePoint3d(d.x, d.y, d.z));
        m_spline->weights.append(d.w);
    }

    void addFitPoint(const DL_FitPointData& d) override {
        if (!m_spline) return;
        if (!sane({d.x, d.y, d.z})) m_spline->insane = true;
        m_spline->fitPoints.append(AcGePoint3d(d.x, d.y, d.z));
    }

    void addKnot(const DL_KnotData& d) override {
        if (!m_spline) return;
        if (!sane({d.k})) m_spline->insane = true;
        m_spline->knots.append(d.k);
    }

    // Gathers the hatch's settings; loops and edges are added by the next two methods and made
    // into areas by finishHatch. Mirroring is only noted here, as the coordinates have yet to
    // arrive.
    void addHatch(const DL_HatchData& d) override {
        m_hatch.reset();
        const DxfObject* object = takeEntity();
        if (!object) return;
        const Plane plane = planeOf(*object);
        if (plane == Plane::Other) return notFlat(*object);
        m_hatch = std::make_unique<HatchState>();
        m_hatch->object = object;
        m_hatch->data.mirrored = plane == Plane::Down;
        m_hatch->data.solid = d.solid;
        // A solid fill without a pattern name is called SOLID; a pattern fill without one keeps
        // the empty name.
        m_hatch->data.pattern = d.pattern.empty() ? std::string(d.solid ? "SOLID" : "") : d.pattern;
        m_hatch->data.patternType = object->integer(76, 1);
    }

    void addHatchLoop(const DL_HatchLoopData&) override {
        if (m_hatch) m_hatch->data.loops.emplace_back();
    }

    void addHatchEdge(const DL_HatchEdgeData& d) override {
        // An edge belongs to the loop opened last; one that comes before any loop has nowhere to
        // go and is dropped.
        if (m_hatch && !m_hatch->data.loops.empty())
            m_hatch->data.loops.back().push_back(hatchEdgeFrom(d));
    }

    // dxflib opens a loop both at a polyline loop's flags and at its vertex count; the first
    // of the two stays empty.
    static void dropEmptyLoops(HatchLoopsData& data) {
        std::vector<std::vector<HatchEdge>> loops;
        for (auto& loop : data.loops)
            if (!loop.empty()) loops.push_back(std::move(loop));
        data.loops = std::move(loops);
    }

    // Each finish method moves its state out of the member first, so a further call before the
    // next such entity does nothing.
    void endEntity() override {
        if (m_polyline) finishPolyline();
        if (m_spline) finishSpline();
        if (m_hatch) finishHatch();
    }

    // Builds the gathered regions and counts every model-space object nothing was made of.
    void finish() {
        // Must come before the sort, since it adds items. The curves of a region that could not be
        // built share one object index, and the stable sort keeps them in loop order.
        if (!m_regions.empty()) gatherRegions();
        // Items were made as each object was delivered, straight or by dxflib: file order.
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return a.object < b.object; });
        for (size_t i = 0; i < m_scan.objects.size(); ++i) {
            const DxfObject& o = m_scan.objects[i];
            // A recorded reason goes first, ahead of the handled flag: the objects it names were
            // delivered and so marked as handled, yet they must still be counted.
            auto reason = m_skipKind.find(i);
            if (reason != m_skipKind.end()) {
                m_skipped.add(reason->second);
                continue;
            }
            if (m_handled[i] || o.section != DxfSection::Entities) continue;
            // Vertices and end marks are parts of a polyline, which is counted once under its own
            // type.
            if (o.type == "VERTEX" || o.type == "SEQEND") continue;
            m_skipped.add(o.integer(67, 0) == 1 ? o.type + " (paper space)" : o.type);
        }
    }

private:
    // Replaces each region placeholder by the finished region or, if the loops make no shape, by
    // the single curves. The map orders the loops by face and then by loop number.
    void gatherRegions() {
        std::vector<Item> items;
        items.reserve(m_items.size());
        for (Item& item : m_items) {
            if (item.region == 0) {
                items.push_back(std::move(item));
                continue;
            }
            RegionParts& parts = m_regions[item.region];
            std::vector<CurveLoop> loops;
            // The curves leave the parts for this vector, which keeps them at hand for the case
            // below where no shape can be made.
            for (auto& entry : parts.loops) loops.push_back(std::move(entry.second));
            Shape2d shape;
            if (shapeFromCurveLoops(loops, shape)) {
                auto region = std::make_unique<AcDbRegion>();
                region->setShape(shape);
                item.entity = std::move(region);
                item.objects = parts.objects;
                items.push_back(std::move(item));
                continue;
            }
            item.objects = parts.objects;
            // A boundary someone broke apart: its curves stay in the drawing as curves.
            m_skipKind[parts.firstObject] = "REGION (boundary does not close; its curves kept)";
            for (CurveLoop& loop : loops) {
                for (auto& curve : loop) {
                    Item kept;
                    kept.entity = std::move(curve);
                    // These curves take the region's attributes, that is, those of its first
                    // boundary curve.
                    kept.attributes = item.attributes;
                    kept.objects = parts.objects;
                    kept.object = parts.firstObject;
                    items.push_back(std::move(kept));
                }
            }
        }
        m_items = std::move(items);
    }

    struct PolylineState {
        const DxfObject* object = nullptr;
        bool mirrored = false;
        bool insane = false;                      // a vertex out of any drawing's range
        double startWidth = 0.0, endWidth = 0.0;  // an old-style polyline's default widths
        std::unique_ptr<AcDbPolyline> polyline;
    };
    struct SplineState {
        const DxfObject* object = nullptr;
        int degree = 3;
        int flags = 0;
        bool insane = false;  // a number out of any drawing's range
        AcGePoint3dArray controlPoints, fitPoints;
        AcGeDoubleArray weights, knots;
    };
    struct HatchState {
        const DxfObject* object = nullptr;
        HatchLoopsData data;
    };

    static std::string trimmed(const std::string& s) {
        size_t b = 0, e = s.size();
        while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
        while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
        return s.substr(b, e - b);
    }

    // A spline's end tangent (group codes code, code + 10, code + 20); zero when not given.
    static AcGeVector3d tangentOf(const DxfObject& object, int code) {
        if (!object.has(code)) return AcGeVector3d();
        const AcGeVector3d t(object.real(code, 0.0), object.real(code + 10, 0.0),
                             object.real(code + 20, 0.0));
        // A tangent whose length is not finite counts as not given, so it does not make the spline
        // invalid.
        return std::isfinite(t.length()) ? t : AcGeVector3d();
    }

    // Brings an angle into one turn from zero up. fmod keeps the sign of its argument, so -30
    // degrees stays -30 and needs a turn added to give 330.
    static double normalAngle(double a) {
        a = std::fmod(a, 2.0 * kPi);
        return a < 0.0 ? a + 2.0 * kPi : a;
    }

    const DxfObject* pendingObject() const {
        if (m_pending < 0 || m_pending >= static_cast<int>(m_scan.objects.size())) return nullptr;
        return &m_scan.objects[m_pending];
    }

    void markHandled() {
        if (m_pending >= 0 && m_pending < static_cast<int>(m_handled.size()))
            m_handled[m_pending] = true;
    }

    // The model-space entity dxflib is delivering, marked as handled; null for one in a block
    // definition or in paper space (counted as skipped).
    const DxfObject* takeEntity() {
        const DxfObject* object = pendingObject();
        if (!object) return nullptr;
        // Marked before the checks below, so finish does not count the object under its bare type;
        // a paper-space one is counted by the reason recorded for it.
        markHandled();
        if (object->section != DxfSection::Entities || object->inBlock) return nullptr;
        if (object->integer(67, 0) == 1) {
            skip(*object, object->type + " (paper space)");
            return nullptr;
        }
        return object;
    }

    // Records why the object was not read; the note lists the reasons in file order.
    void skip(const DxfObject& object, const std::string& kind) {
        // The key is the object's place in the scan, found from its address, so the argument must
        // be an element of m_scan.objects and not a copy. A later reason replaces an earlier one.
        m_skipKind[static_cast<size_t>(&object - m_scan.objects.data())] = kind;
    }
    void invalid(const DxfObject& object) { skip(object, object.type + " (invalid geometry)"); }
    void notFlat(const DxfObject& object) { skip(object, object.type + " (not in the XY plane)"); }

    size_t indexOf(const DxfObject& object) const {
        return static_cast<size_t>(&object - m_scan.objects.data());
    }

    void addEntity(std::unique_ptr<AcDbEntity> entity, const DxfObject& object) {
        Item item;
        item.entity = std::move(entity);
        item.object = indexOf(object);
        item.attributes = attributesOf(object);
        m_items.push_back(std::move(item));
    }

    // A curve goes into model space, or into the region its extended data names.
    void addCurve(std::unique_ptr<AcDbCurve> curve, const DxfObject& object) {
        const RegionTag tag = regionTagOf(object);
        if (tag.region == 0) return addEntity(std::move(curve), object);
        auto found = m_regions.find(tag.region);
        if (found == m_regions.end()) {
            RegionParts parts;
            parts.attributes = attributesOf(object);
            parts.firstObject = static_cast<size_t>(&object - m_scan.objects.data());
            found = m_regions.emplace(tag.region, std::move(parts)).first;
            Item item;
            item.attributes = found->second.attributes;
            item.region = tag.region;
            item.object = indexOf(object);
            m_items.push_back(std::move(item));
        }
        found->second.objects.push_back(indexOf(object));
        // Curves tagged region 7, face 0, loop 0 and region 7, face 0, loop 1 thus form two loops
        // of one region. Within a loop they keep the order of delivery.
        found->second.loops[{tag.face, tag.loop}].push_back(std::move(curve));
    }

    // A lightweight polyline's widths: its constant width (43), unless a vertex gives its own
    // (40 and 41 after the vertex's 10).
    static void readWidths(const DxfObject& object, PolylineState& state) {
        const double constant = object.real(43, 0.0);
        std::vector<std::pair<double, double>> widths;
        object.forEach([&](int code, std::string_view value) {
            // Group 10 begins a vertex and starts it off with the constant width. With 43 at 0.5
            // and a 40 of 1 after the second 10, the first vertex gets 0.5 and 0.5, the second 1
            // and 0.5.
            if (code == 10) widths.emplace_back(constant, constant);
            double width = 0.0;
            // A 40 or 41 before the first vertex belongs to none and is passed over, as is a value
            // that does not read as a number.
            if ((code == 40 || code == 41) && !widths.empty() && readReal(value, width))
                (code == 40 ? widths.back().first : widths.back().second) = width;
            return true;
        });
        AcDbPolyline& pl = *state.polyline;
        // The widths go by position, so they are used only if the scan and dxflib agree on the
        // number of vertices; otherwise the polyline keeps zero widths.
        if (widths.size() != pl.numVerts()) return;
        for (unsigned i = 0; i < pl.numVerts(); ++i) {
            const auto [start, end] = widths[i];
            if (!sane({start, end})) state.insane = true;
            pl.setWidthsAt(i, std::abs(start), std::abs(end));
        }
    }

    void finishPolyline() {
        std::unique_ptr<PolylineState> state = std::move(m_polyline);
        // Comes before the check below because it may itself mark the polyline as insane.
        if (state->object->type == "LWPOLYLINE") readWidths(*state->object, *state);
        if (state->insane || state->polyline->numVerts() < 2) return invalid(*state->object);
        addCurve(std::move(state->polyline), *state->object);
    }

    // Control points win over fit points: where both are there, the fit points are only kept along
    // with the curve. Without control points the curve is made through the fit points, with
    // chord-length parameters.
    void finishSpline() {
        std::unique_ptr<SplineState> s = std::move(m_spline);
        if (s->insane) return invalid(*s->object);
        // Flags of 11, for example, are 8 + 2 + 1: closed and periodic but not rational.
        const bool closed = (s->flags & 1) != 0, periodic = (s->flags & 2) != 0;
        bool rational = (s->flags & 4) != 0;
        // A weight other than 1 makes the spline rational even if its flag does not say so;
        // otherwise the weights would be left out and the curve would change shape.
        for (int i = 0; i < s->weights.length(); ++i)
            if (s->weights[i] != 1.0) rational = true;
        const AcGeVector3d startTangent = tangentOf(*s->object, 12);
        const AcGeVector3d endTangent = tangentOf(*s->object, 13);
        const double fitTolerance = s->object->real(44, 0.0);
        if (s->controlPoints.length() > 0) {
            const AcGeDoubleArray noWeights;
            const AcGeDoubleArray& weights = rational ? s->weights : noWeights;
            // A trial build whose curve is thrown away: data that make no NURBS curve are refused
            // before an entity is made of them.
            if (nurbsCurve(s->degree, rational, s->controlPoints, s->knots, weights,
                           s->object->real(42, 1e-10))
                    .IsNull())
                return invalid(*s->object);
            auto spline = std::make_unique<AcDbSpline>(
                s->degree, rational, closed, periodic, s->controlPoints, s->knots, weights,
                s->object->real(43, 1e-10), s->object->real(42, 1e-10));
            // The curve is the NURBS data as written; the fit data say how it was drawn.
            if (s->fitPoints.length() >= 2)
                spline->keepFitData(
                    s->fitPoints, fitTolerance, startTangent, endTangent,
                    knotParamOfKnots(s->fitPoints, s->knots, s->degree, closed || periodic));
            return addCurve(std::move(spline), *s->object);
        }
        auto spline = std::make_unique<AcDbSpline>();
        if (spline->setFitData(s->fitPoints, s->degree, fitTolerance, startTangent, endTangent,
                               AcGe::kChord, closed || periodic) != Acad::eOk)
            return invalid(*s->object);
        addCurve(std::move(spline), *s->object);
    }

    void finishHatch() {
        std::unique_ptr<HatchState> h = std::move(m_hatch);
        auto hatch = std::make_unique<AcDbHatch>();
        // Empty loops must go first, since they have no edges that could close.
        dropEmptyLoops(h->data);
        if (!buildHatch(h->data, *hatch)) return invalid(*h->object);
        // Goes straight to the items rather than through addCurve, as a hatch is no boundary curve
        // and its extended data are not searched for a region tag.
        addEntity(std::move(hatch), *h->object);
    }

    const DxfScan& m_scan;
    SkippedEntities& m_skipped;
    // One flag for each scanned object, set when it is delivered, whether or not anything came of
    // it.
    std::vector<bool> m_handled;
    std::map<size_t, std::string> m_skipKind;  // by object: why it was not read
    std::vector<size_t> m_dxflibObjects;
    size_t m_next = 0;
    // Indexes into the scan, -1 for none: the object dxflib is reading now, and the one being
    // delivered.
    int m_current = -1, m_pending = -1;
    std::vector<Item> m_items;
    std::map<int, RegionParts> m_regions;
    std::vector<LayerEntry> m_layers;
    // The entity being gathered from several dxflib calls; null when none is, or when it was
    // refused at its start.
    std::unique_ptr<PolylineState> m_polyline;
    std::unique_ptr<SplineState> m_spline;
    std::unique_ptr<HatchState> m_hatch;
};

// Writes the objects as a DXF file of their own for dxflib: values cut to the 1023 characters
// a dxflib line holds (only kept values are that long).
bool writeForDxflib(const std::string& path, const DxfScan& scan,
                    const std::vector<size_t>& objects) {
    std::ofstream out(path, std::ios::binary);
    out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n"
        << (scan.version.empty() ? std::string("AC1009") : scan.version)
        << "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    // The order written here must be that of the list given to setDxflibObjects, because the
    // builder matches objects by counting alone.
    for (size_t i : objects) {
        const DxfObject& o = scan.objects[i];
        out << "  0\n" << o.type << '\n';
        o.forEach([&out](int code, std::string_view value) {
            // The cut affects only dxflib's copy. Layer, extended data and widths are read from
            // the scanned object, which keeps the full value.
            out << code << '\n' << value.substr(0, 1000) << '\n';
            return true;
        });
    }
    out << "  0\nENDSEC\n  0\nEOF\n";
    return static_cast<bool>(out);
}

// Lets dxflib read the objects cadhost does not read straight from their groups (polylines,
// splines, hatches), through a temporary file that holds only them.
bool readWithDxflib(const DxfScan& scan, std::vector<size_t> objects, DrawingBuilder& builder,
                    std::wstring& error) {
    std::string temp = (std::filesystem::temp_directory_path() / "cadhost-XXXXXX").string();
    // Fills in the XXXXXX of temp and creates the file, which reserves the name. The descriptor is
    // not used further: the file is opened again by its path, first to write and then to read.
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = L"cannot make a temporary file to read the drawing";
        return false;
    }
    ::close(fd);
    const bool written = writeForDxflib(temp, scan, objects);
    // Moved only after the file is written from the same list, and before dxflib starts, as its
    // first code 0 pair already calls into the builder.
    builder.setDxflibObjects(std::move(objects));
    DL_Dxf dxf;
    bool read = false;
    try {
        read = written && dxf.in(temp, &builder);
    } catch (...) {
        // A failure to remove the file is ignored, so that it does not hide the exception being
        // passed on to readDxfContent.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    if (!read) error = L"cannot open the file";
    return read;
}

}  // namespace

// Reads first and touches the database afterwards, so a read that fails leaves the database as it
// was. Then come the layers, the entities, the record of which object became which entity, the
// file's handles and the current layer.
bool readDxfContent(DxfScan scan, AcDbDatabase& database, SkippedEntities& skipped,
                    std::wstring& error) {
    DrawingBuilder builder(scan, skipped);
    try {
        std::vector<size_t> rest;
        // Simple kinds are built at once and the rest wait for dxflib. A file of line, hatch,
        // circle is thus built as line, circle, hatch, and finish puts the hatch back in second
        // place.
        for (size_t i = 0; i < scan.objects.size(); ++i)
            if (!builder.deliver(i)) rest.push_back(i);
        if (!rest.empty() && !readWithDxflib(scan, rest, builder, error)) return false;
        builder.finish();
    } catch (const std::exception& e) {
        error = L"the file cannot be read: " + fromUtf8(e.what());
        return false;
    }

    // The scan moves into the kept drawing, and the builder still refers to the old one; from here
    // on only its items and layers may be used.
    auto kept = std::make_unique<KeptDrawing>(std::move(scan));
    std::map<std::string, AcDbObjectId> layerIds;
    for (const LayerEntry& layer : builder.layers()) {
        const AcDbObjectId id = layerFor(database, layer, true);
        if (!id.isNull()) layerIds[layer.name] = id;
    }
    for (Item& item : builder.items()) {
        if (!item.entity) continue;
        const std::string& layerName = item.attributes.layer;
        auto found = layerIds.find(layerName);
        if (found == layerIds.end()) {
            LayerEntry entry;
            entry.name = layerName;
            // A layer that entities name but the table does not list is made with default
            // settings, once, and found in the map from then on.
            found = layerIds.emplace(layerName, layerFor(database, entry, false)).first;
        }
        // Colour and visibility are set now because the entity is given away in the call that
        // appends it.
        item.entity->setColorIndex(item.attributes.color);
        if (item.attributes.invisible) item.entity->setVisibility(AcDb::kInvisible);
        const AcDbObjectId id = appendToModelSpace(database, std::move(item.entity), found->second);
        if (id.isNull()) {
            skipped.add("entity (not accepted by the drawing)");
            continue;
        }
        kept->held.push_back(id);
        // An ordinary entity stands for its one object; an item with a list of objects stores its
        // id under each of them.
        if (item.objects.empty()) kept->heldAs[item.object] = id;
        for (size_t object : item.objects) kept->heldAs[object] = id;
    }
    std::sort(kept->held.begin(), kept->held.end());
    // The vertices and the end of a held polyline go with it.
    for (size_t i = 1; i < kept->heldAs.size(); ++i) {
        const std::string& type = kept->scan.objects[i].type;
        if ((type == "VERTEX" || type == "SEQEND") && kept->heldAs[i].isNull())
            kept->heldAs[i] = kept->heldAs[i - 1];
    }
    takeFileHandles(database, *kept, layerIds);
    const std::string currentLayer = headerValue(kept->scan, "$CLAYER");
    // The current layer is set only if the header names one that is known by now, from the table
    // or from an entity; otherwise the database keeps its own.
    if (!currentLayer.empty()) {
        auto found = layerIds.find(currentLayer);
        if (found != layerIds.end()) database.setClayer(found->second);
    }
    // Comes last, since it gives away the record that the handles and the header value above are
    // read from.
    keepDrawing(database, std::move(kept));
    return true;
}

}  // namespace cadhost
