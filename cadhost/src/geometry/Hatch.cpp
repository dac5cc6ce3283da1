// AcDbHatch: a filled area of polyline loops with islands, kept as planar faces with holes.
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "dbentities.h"
#include "geometry/CurveBuild.h"
#include "geometry/EdgeCurves.h"
#include "geometry/EntityArea.h"
#include "geometry/EntityCommon.h"
#include "geometry/EntityEdges.h"
#include "geometry/Intersect.h"
#include "geometry/RegionShape.h"
#include "geometry/ShapeTools.h"

ACRX_DEFINE_MEMBERS(AcDbHatch, AcDbEntity)

AcDbHatch::AcDbHatch() : m_shape(std::make_unique<cadhost::Shape2d>()) {}
AcDbHatch::~AcDbHatch() = default;

void AcDbHatch::setShape(const cadhost::Shape2d& shape) {
    assertWriteEnabled();
    *m_shape = shape;
}

Acad::ErrorStatus AcDbHatch::setPattern(HatchPatternType type, const ACHAR* name) {
    if (!name || !*name) return Acad::eInvalidInput;
    if (type != kUserDefined && type != kPreDefined && type != kCustomDefined)
        return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    m_patternType = type;
    m_pattern = name;
    return Acad::eOk;
}

const ACHAR* AcDbHatch::patternName() const {
    assertReadEnabled();
    return m_pattern.c_str();
}

AcDbHatch::HatchPatternType AcDbHatch::patternType() const {
    assertReadEnabled();
    return m_patternType;
}

int AcDbHatch::numLoops() const {
    assertReadEnabled();
    return static_cast<int>(cadhost::shapeLoops(*m_shape).size());
}

// The loop joins the vertices in order and closes back to the first; bulges empty means
// straight segments. Loops nest even-odd with the loops already there: a loop inside
// another is an island. A loop that encloses no area is refused.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges) {
    if (!bulges.isEmpty() && bulges.length() != vertices.length()) return Acad::eInvalidInput;
    int n = vertices.length();
    if (n > 1 && vertices[0] == vertices[n - 1]) --n;  // the closing vertex repeated
    if (n < 2) return Acad::eInvalidInput;
    const double z = elevation();
    std::vector<TopoDS_Edge> edges;
    for (int i = 0; i < n; ++i) {
        const double bulge = bulges.isEmpty() ? 0.0 : bulges[i];
        const TopoDS_Edge edge =
            cadhost::bulgeSegmentEdge(vertices[i], vertices[(i + 1) % n], bulge, z);
        if (!edge.IsNull()) edges.push_back(edge);
    }
    const TopoDS_Wire wire = cadhost::chainedWire(edges);
    if (wire.IsNull() || cadhost::faceFromWire(wire).IsNull()) return Acad::eInvalidInput;
    std::vector<TopoDS_Wire> wires;
    for (const TopoDS_Face& face : cadhost::shapeFaces(*m_shape))
        for (TopExp_Explorer e(face, TopAbs_WIRE); e.More(); e.Next())
            wires.push_back(TopoDS::Wire(e.Current()));
    wires.push_back(wire);
    const cadhost::Shape2d shape = cadhost::shapeFromNestedWires(wires);
    if (shape.isNull()) return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    *m_shape = shape;
    return Acad::eOk;
}

// A solid fill needs no pattern lines; other patterns are drawn as solid fills too.
Acad::ErrorStatus AcDbHatch::evaluateHatch(bool) {
    assertReadEnabled();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getArea(double& area) const {
    assertReadEnabled();
    return cadhost::entityArea(*this, area);
}

double AcDbHatch::elevation() const {
    assertReadEnabled();
    if (m_shape->isNull()) return 0.0;
    TopExp_Explorer e(m_shape->occ(), TopAbs_EDGE);
    return e.More() ? cadhost::edgeStartPoint(TopoDS::Edge(e.Current())).Z() : 0.0;
}

AcRxObject* AcDbHatch::clone() const {
    return cadhost::cloneOf(*this);
}

Acad::ErrorStatus AcDbHatch::copyFrom(const AcRxObject* other) {
    const AcDbHatch* h = AcDbHatch::cast(other);
    if (!h) return Acad::eWrongObjectType;
    if (h == this) return Acad::eOk;
    h->assertReadEnabled();
    // A copy that would share the original's topology is refused: the two would change
    // together.
    const cadhost::Built<cadhost::Shape2d> shape = cadhost::copiedShape(*h->m_shape);
    if (!shape.ok()) return Acad::eGeneralModelingFailure;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    AcDbEntity::operator=(*h);
    *m_shape = shape.value;
    m_pattern = h->m_pattern;
    m_patternType = h->m_patternType;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbHatch::getGeomExtents(AcDbExtents& extents) const {
    assertReadEnabled();
    return cadhost::extentsOfEdges(cadhost::entityEdges(*this, 0.0), extents);
}

Acad::ErrorStatus AcDbHatch::transformBy(const AcGeMatrix3d& xform) {
    cadhost::Shape2d moved;
    if (const Acad::ErrorStatus es = cadhost::transformedShape(*m_shape, xform, moved)) return es;
    if (const Acad::ErrorStatus es = cadhost::beginChange(*this)) return es;
    *m_shape = moved;
    return Acad::eOk;
}

// A hatch breaks into its pattern lines; a solid fill has none to give.
Acad::ErrorStatus AcDbHatch::explode(AcDbVoidPtrArray&) const {
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbHatch::intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                           const AcGePlane& projectionPlane,
                                           AcGePoint3dArray& points, Adesk::GsMarker,
                                           Adesk::GsMarker) const {
    return cadhost::intersectWithChecked(*this, other, type, projectionPlane, points);
}
