// Drawing entities. Curves keep plain values; regions and hatches keep their exact faces
// behind a private shape (src/geometry), so nothing of the geometry kernel shows here.
#pragma once

#include <memory>
#include <string>

#include "dbobject.h"

namespace cadhost {
class Shape2d;     // a set of planar faces with holes (src/geometry)
class PieceIndex;  // an entity's straight and circular pieces, indexed (src/geometry)
}  // namespace cadhost

namespace AcDb {
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}

class CADHOST_API AcDbExtents {
public:
    AcDbExtents();
    AcDbExtents(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);
    const AcGePoint3d& minPoint() const { return m_min; }
    const AcGePoint3d& maxPoint() const { return m_max; }
    bool isValid() const { return m_min.x <= m_max.x; }
    void addPoint(const AcGePoint3d& p);
    void addExt(const AcDbExtents& other);
    void set(const AcGePoint3d& minPoint, const AcGePoint3d& maxPoint);

private:
    AcGePoint3d m_min, m_max;
};

// Members every concrete entity class declares.
#define CADHOST_DECLARE_ENTITY(CLASS)                                      \
    ACRX_DECLARE_MEMBERS(CLASS);                                           \
    AcRxObject* clone() const override;                                    \
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;          \
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override; \
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;     \
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override

class CADHOST_API AcDbEntity : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbEntity);
    ~AcDbEntity() override;

    // The layer's name; valid until the layer is changed or the entity goes.
    const ACHAR* layer() const;
    AcDbObjectId layerId() const;
    Acad::ErrorStatus setLayer(const ACHAR* layerName, Adesk::Boolean doSubents = Adesk::kTrue,
                               bool allowHiddenLayer = false);
    Acad::ErrorStatus setLayer(AcDbObjectId layerId, Adesk::Boolean doSubents = Adesk::kTrue,
                               bool allowHiddenLayer = false);
    AcDb::Visibility visibility() const;
    Acad::ErrorStatus setVisibility(AcDb::Visibility visibility,
                                    Adesk::Boolean doSubents = Adesk::kTrue);
    int colorIndex() const;
    Acad::ErrorStatus setColorIndex(int color);

    virtual Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
    // New entities (not in a database, owned by the caller) that this one breaks into.
    virtual Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
    // Intersection points with another entity, projected onto the given plane. With
    // kOnBothOperands only points lying on both entities count; construction lines and rays
    // are unbounded by nature.
    virtual Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                            const AcGePlane& projectionPlane,
                                            AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker = 0,
                                            Adesk::GsMarker otherGsMarker = 0) const;

protected:
    AcDbEntity();
    AcDbEntity(const AcDbEntity&);
    AcDbEntity& operator=(const AcDbEntity&);

private:
    std::wstring m_layer = L"0";
    AcDb::Visibility m_visibility = AcDb::kVisible;
    int m_color = 256;  // by layer
};

class CADHOST_API AcDbCurve : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);
    ~AcDbCurve() override;
    virtual bool isClosed() const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
    // The area the closed curve encloses (an open curve is closed by its chord).
    virtual Acad::ErrorStatus getArea(double& area) const;
    virtual Acad::ErrorStatus getLength(double& length) const;

protected:
    AcDbCurve() = default;
    AcDbCurve(const AcDbCurve&) = default;
    AcDbCurve& operator=(const AcDbCurve&) = default;
};

class CADHOST_API AcDbLine : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbLine);
    AcDbLine();
    AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
    ~AcDbLine() override;
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& p);

private:
    AcGePoint3d m_start, m_end;
};

// An infinite construction line through a base point along a unit direction.
class CADHOST_API AcDbXline : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbXline);
    AcDbXline();
    ~AcDbXline() override;
    AcGePoint3d basePoint() const;
    AcGeVector3d unitDir() const;
    Acad::ErrorStatus setBasePoint(const AcGePoint3d& p);
    Acad::ErrorStatus setUnitDir(const AcGeVector3d& v);

private:
    AcGePoint3d m_base;
    AcGeVector3d m_dir{1.0, 0.0, 0.0};
};

// A half-infinite line from a base point along a unit direction.
class CADHOST_API AcDbRay : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbRay);
    AcDbRay();
    ~AcDbRay() override;
    AcGePoint3d basePoint() const;
    AcGeVector3d unitDir() const;
    Acad::ErrorStatus setBasePoint(const AcGePoint3d& p);
    Acad::ErrorStatus setUnitDir(const AcGeVector3d& v);

private:
    AcGePoint3d m_base;
    AcGeVector3d m_dir{1.0, 0.0, 0.0};
};

class CADHOST_API AcDbCircle : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbCircle);
    AcDbCircle();
    AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
    ~AcDbCircle() override;
    AcGePoint3d center() const;
    double radius() const;
    AcGeVector3d normal() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& p);
    Acad::ErrorStatus setRadius(double r);
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

private:
    AcGePoint3d m_center;
    double m_radius = 0.0;
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
};

// A circular arc, counter-clockwise from the start angle to the end angle (radians from X).
class CADHOST_API AcDbArc : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbArc);
    AcDbArc();
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    // An arc in the plane through the centre with the normal, its angles from that plane's X
    // axis (by the arbitrary-axis rule: the world X axis for a normal of +Z).
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle);
    ~AcDbArc() override;
    AcGePoint3d center() const;
    double radius() const;
    double startAngle() const;
    double endAngle() const;
    AcGeVector3d normal() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& p);
    Acad::ErrorStatus setRadius(double r);
    Acad::ErrorStatus setStartAngle(double a);
    Acad::ErrorStatus setEndAngle(double a);
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);

private:
    AcGePoint3d m_center;
    double m_radius = 0.0, m_start = 0.0, m_end = 0.0;
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
};

// An ellipse or elliptical arc. The start and end values are parameters of
// center + cos(t) * majorAxis + sin(t) * minorAxis, counter-clockwise about the normal.
class CADHOST_API AcDbEllipse : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbEllipse);
    AcDbEllipse();
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                double endAngle = 6.28318530717958647692);
    ~AcDbEllipse() override;
    AcGePoint3d center() const;
    AcGeVector3d normal() const;
    AcGeVector3d majorAxis() const;
    AcGeVector3d minorAxis() const;
    double radiusRatio() const;
    double startAngle() const;
    double endAngle() const;
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                          const AcGeVector3d& majorAxis, double radiusRatio,
                          double startAngle = 0.0, double endAngle = 6.28318530717958647692);

private:
    AcGePoint3d m_center;
    AcGeVector3d m_normal{0.0, 0.0, 1.0};
    AcGeVector3d m_major{1.0, 0.0, 0.0};
    double m_ratio = 1.0, m_start = 0.0, m_end = 6.28318530717958647692;
};

// A NURBS curve, given by degree, knots, control points and weights, or by fit points.
class CADHOST_API AcDbSpline : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbSpline);
    AcDbSpline();
    // weights empty for a non-rational curve
    AcDbSpline(int degree, bool rational, bool closed, bool periodic,
               const AcGePoint3dArray& controlPoints, const AcGeDoubleArray& knots,
               const AcGeDoubleArray& weights, double controlPtTol = 0.0, double knotTol = 0.0);
    // An interpolating cubic through the fit points, open even where the first and last
    // coincide; where a tangent has zero length, that end's is estimated from the points near it.
    AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
    AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
               const AcGeVector3d& endTangent, int order = 4, double fitTolerance = 0.0);
    AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
               const AcGeVector3d& endTangent, AcGe::KnotParameterization knotParam, int degree = 3,
               double fitTolerance = 0.0);
    ~AcDbSpline() override;
    int degree() const;
    bool isRational() const;
    bool isPeriodic() const;
    int numControlPoints() const;
    int numFitPoints() const;
    bool hasFitData() const;
    Acad::ErrorStatus getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                   AcGePoint3dArray& controlPoints, AcGeDoubleArray& knots,
                                   AcGeDoubleArray& weights, double& controlPtTol,
                                   double& knotTol) const;
    Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree,
                                 double& fitTolerance) const;
    Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                 Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                 AcGeVector3d& endTangent,
                                 AcGe::KnotParameterization& knotParam) const;
    // The curve through the fit points anew; with closed, a smooth (periodic) closed curve
    // that runs from the last fit point back to the first (a last point repeating the first
    // is dropped). Refused (eInvalidInput, nothing changed) when the points make no curve.
    Acad::ErrorStatus setFitData(const AcGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                 const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
                                 AcGe::KnotParameterization knotParam = AcGe::kChord,
                                 bool closed = false);
    // cadhost: the fit data a drawing file stores beside this spline's NURBS data, which stay
    // the curve (they are not computed anew from the fit points).
    Acad::ErrorStatus keepFitData(const AcGePoint3dArray& fitPoints, double fitTolerance,
                                  const AcGeVector3d& startTangent, const AcGeVector3d& endTangent,
                                  AcGe::KnotParameterization knotParam);
    Acad::ErrorStatus setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                   const AcGePoint3dArray& controlPoints,
                                   const AcGeDoubleArray& knots, const AcGeDoubleArray& weights,
                                   double controlPtTol = 0.0, double knotTol = 0.0);
    bool isClosed() const override;

private:
    int m_degree = 3;
    bool m_rational = false, m_closed = false, m_periodic = false;
    AcGePoint3dArray m_controlPoints;
    AcGeDoubleArray m_knots, m_weights;
    AcGePoint3dArray m_fitPoints;  // empty unless the spline was made from fit points
    double m_fitTolerance = 0.0;
    AcGeVector3d m_startTangent, m_endTangent;  // zero where the fit data give none
    AcGe::KnotParameterization m_knotParam = AcGe::kChord;
};

// A lightweight polyline: 2-D vertices with bulges (tan of a quarter of each arc's sweep,
// positive counter-clockwise) at an elevation, open or closed. Each vertex has the start and
// end widths of the segment that starts there; the polyline is measured as its centre line.
class CADHOST_API AcDbPolyline : public AcDbCurve {
public:
    CADHOST_DECLARE_ENTITY(AcDbPolyline);
    AcDbPolyline();
    explicit AcDbPolyline(unsigned int numVerts);
    ~AcDbPolyline() override;
    unsigned int numVerts() const;
    Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                  double startWidth = -1.0, double endWidth = -1.0);
    Acad::ErrorStatus removeVertexAt(unsigned int index);
    Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
    Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
    // A negative (or not a number) width at addVertexAt is the polyline's constant width, or 0
    // without one.
    Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
    Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
    // eOk with the width when every vertex has it at both ends (or, without vertices, the
    // width last set); eInvalidInput when the widths vary.
    Acad::ErrorStatus getConstantWidth(double& width) const;
    Acad::ErrorStatus setConstantWidth(double width);
    bool isClosed() const override;
    void setClosed(bool closed);
    double elevation() const;
    void setElevation(double elevation);

    // The segments as indexed pieces for intersections, kept until the polyline changes.
    const std::shared_ptr<const cadhost::PieceIndex>& pieceIndexCache() const { return m_index; }
    void setPieceIndexCache(std::shared_ptr<const cadhost::PieceIndex> index) const;

private:
    AcGePoint2dArray m_points;
    AcGeDoubleArray m_bulges;
    AcGeDoubleArray m_startWidths, m_endWidths;
    double m_constantWidth = 0.0;  // the width of vertices added with a negative one
    bool m_closed = false;
    double m_elevation = 0.0;
    mutable std::shared_ptr<const cadhost::PieceIndex> m_index;
};

// A planar area bounded by closed loops: one or more faces, each with holes.
class CADHOST_API AcDbRegion : public AcDbEntity {
public:
    CADHOST_DECLARE_ENTITY(AcDbRegion);
    AcDbRegion();
    ~AcDbRegion() override;
    // One region per closed loop found among the curves; the curves themselves are untouched.
    static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                              AcDbVoidPtrArray& regions);
    Acad::ErrorStatus getAreaProp(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                  const AcGeVector3d& yAxis, double& perimeter, double& area,
                                  AcGePoint2d& centroid, double momInertia[2], double& prodInertia,
                                  double prinMoments[2], AcGeVector2d prinAxes[2],
                                  double radiiGyration[2], AcGePoint2d& extentsLow,
                                  AcGePoint2d& extentsHigh) const;
    Acad::ErrorStatus getArea(double& area) const;
    Acad::ErrorStatus getPerimeter(double& perimeter) const;
    // Combines this region with another, which is left empty.
    Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion);
    bool isNull() const;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                    const AcGePlane& projectionPlane, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const override;

    const cadhost::Shape2d& shape() const { return *m_shape; }
    void setShape(const cadhost::Shape2d& shape);

private:
    std::unique_ptr<cadhost::Shape2d> m_shape;
};

class CADHOST_API AcDbHatch : public AcDbEntity {
public:
    CADHOST_DECLARE_ENTITY(AcDbHatch);
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchLoopType {
        kDefault = 0,
        kExternal = 1,
        kPolyline = 2,
        kDerived = 4,
        kTextbox = 8,
        kOutermost = 0x10
    };
    AcDbHatch();
    ~AcDbHatch() override;
    Acad::ErrorStatus setPattern(HatchPatternType type, const ACHAR* name);
    const ACHAR* patternName() const;
    HatchPatternType patternType() const;
    int numLoops() const;
    // A polyline loop; loops inside another loop are islands.
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    Acad::ErrorStatus getArea(double& area) const;
    double elevation() const;
    Acad::ErrorStatus intersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                    const AcGePlane& projectionPlane, AcGePoint3dArray& points,
                                    Adesk::GsMarker thisGsMarker = 0,
                                    Adesk::GsMarker otherGsMarker = 0) const override;

    const cadhost::Shape2d& shape() const { return *m_shape; }
    void setShape(const cadhost::Shape2d& shape);

private:
    std::unique_ptr<cadhost::Shape2d> m_shape;
    std::wstring m_pattern = L"SOLID";
    HatchPatternType m_patternType = kPreDefined;
};
