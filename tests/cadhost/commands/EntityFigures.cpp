// An entity's defining numbers, for comparing geometry with hand-worked coordinates, and the
// edit-then-undo check.
#include "cadhost/commands/EntityFigures.h"

#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "cadhost/commands/CommandDrawing.h"
#include "support/Reading.h"
#include "support/TestEntities.h"

namespace commandtest {

using testsupport::Reading;

// Tries each class in turn and fills the list for the first cast that succeeds. Another kind of
// entity falls through every branch and gives the same empty list as a failed open, so a test
// expects {} for an ellipse. Every path after a successful open reaches the close below; an early
// return added in between would leave the entity open.
std::vector<double> figures(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return {};
    std::vector<double> f;
    if (const AcDbLine* line = AcDbLine::cast(entity)) {
        f = {line->startPoint().x, line->startPoint().y, line->endPoint().x, line->endPoint().y};
    } else if (const AcDbArc* arc = AcDbArc::cast(entity)) {
        const AcGePoint3d c = arc->center();
        const double r = arc->radius();
        // End points stand in for the angles, so angles a full turn apart compare as equal. Centre
        // (0,0), radius 2, from 0 to a quarter turn gives 0, 0, 2, 2, 0, 0, 2.
        f = {c.x,
             c.y,
             r,
             c.x + r * std::cos(arc->startAngle()),
             c.y + r * std::sin(arc->startAngle()),
             c.x + r * std::cos(arc->endAngle()),
             c.y + r * std::sin(arc->endAngle())};
    } else if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        f = {circle->center().x, circle->center().y, circle->radius()};
    } else if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity)) {
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0.0;
            polyline->getPointAt(i, p);
            polyline->getBulgeAt(i, bulge);
            f.insert(f.end(), {p.x, p.y, bulge});
        }
        // The extra number makes the lengths differ: four vertices give 12 numbers when open and
        // 13 when closed, so the two never compare as equal.
        if (polyline->isClosed()) f.push_back(1.0);
    }
    entity->close();
    return f;
}

std::vector<std::vector<double>> figuresOfAll(AcDbDatabase& database) {
    std::vector<std::vector<double>> all;
    for (const AcDbObjectId& id : testsupport::liveModelSpace(database)) all.push_back(figures(id));
    return all;
}

namespace {

std::string shown(const std::vector<double>& f) {
    std::ostringstream out;
    // The default six digits would print 4 and 4.0000005 alike, hiding a difference that the
    // comparison reports.
    out.precision(12);
    for (size_t i = 0; i < f.size(); ++i) out << (i ? ", " : "{") << f[i];
    out << "}";
    return out.str();
}

}  // namespace

std::string compareFigures(const std::vector<std::vector<double>>& actual,
                           const std::vector<std::vector<double>>& expected, double tolerance) {
    // Equal counts must be settled first, because the loop indexes both lists with the same i.
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " entities, expected " +
               std::to_string(expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        // Unequal lengths start same as false, which skips the inner loop and keeps k within both
        // lists. The tolerance is absolute and inclusive, so 0.0 demands equal numbers, and a NaN
        // counts as a difference.
        bool same = actual[i].size() == expected[i].size();
        for (size_t k = 0; same && k < actual[i].size(); ++k)
            same = std::fabs(actual[i][k] - expected[i][k]) <= tolerance;
        if (!same)
            return "entity " + std::to_string(i) + ": " + shown(actual[i]) + ", expected " +
                   shown(expected[i]);
    }
    return "";
}

void expectEditThenUndo(const wchar_t* drawing, const wchar_t* command, const Figures& expected,
                        double tolerance, const wchar_t* said) {
    CommandDrawing d;
    ASSERT_TRUE(d.run(drawing)) << d.transcript();
    // Taken after the drawing script and before the command, as the state that U has to restore.
    const Figures before = figuresOfAll(d.db());
    ASSERT_TRUE(d.run(command)) << d.transcript();
    EXPECT_EQ(compareFigures(figuresOfAll(d.db()), expected, tolerance), "") << d.transcript();
    EXPECT_TRUE(d.said(said)) << d.transcript();
    if (expected == before) return;  // a refusal changed nothing: U would undo the drawing
    ASSERT_TRUE(d.run(L"U\n")) << d.transcript();
    // Zero tolerance, because undo should restore the stored values themselves, not recompute
    // them.
    EXPECT_EQ(compareFigures(figuresOfAll(d.db()), before, 0.0), "") << d.transcript();
}

}  // namespace commandtest
