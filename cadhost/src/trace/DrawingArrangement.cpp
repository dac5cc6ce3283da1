// Keeps a drawing's tracing arrangement in step with its entities.
#include "trace/DrawingArrangement.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "db/Opened.h"
#include "dbentities.h"
#include "trace/EntityPlaneCurves.h"

namespace cadhost {
namespace {

// New curves go in one by one while there are few of them beside what is there already and
// their boxes meet few edges; otherwise by one sweep over everything. Inserting one curve
// walks the faces along it, and each face it enters is searched edge by edge for the way
// out: a scan line across a comb of T teeth costs T squared so, T log T by the sweep.
constexpr size_t kSweepShare = 4;
constexpr size_t kSweepEdges = 32;

}  // namespace

DrawingArrangement::DrawingArrangement(AcDbDatabase&) {}

DrawingArrangement& DrawingArrangement::of(AcDbDatabase& database) {
    return database.impl().attachment<DrawingArrangement>();
}

void DrawingArrangement::objectChanged(const AcDbObject& object) {
    m_changed.insert(object.objectId());
}

void DrawingArrangement::remove(std::map<AcDbObjectId, Entry>::iterator entry) {
    if (entry->second.held) m_arrangement.dropLine();
    if (entry->second.repeats || entry->second.held) {
        m_in.erase(entry);
        return;
    }
    m_removed = true;
    m_arrangement.remove(entry->second.key);
    for (const PlaneCurve& curve : entry->second.curves) {
        if (curve.kind == PlaneCurve::Kind::Circle) continue;
        m_ends.release(curve.start);
        m_ends.release(curve.end);
    }
    m_in.erase(entry);
}

void DrawingArrangement::weld(std::vector<PlaneCurve>& curves) {
    double magnitude = 0.0;
    for (const PlaneCurve& curve : curves)
        for (const PlanePoint& p : {curve.start, curve.end})
            magnitude = std::max({magnitude, std::fabs(p.x), std::fabs(p.y)});
    for (PlaneCurve& curve : curves) {
        if (curve.kind == PlaneCurve::Kind::Circle) continue;
        curve.start = m_ends.hold(curve.start, magnitude);
        curve.end = m_ends.hold(curve.end, magnitude);
    }
}

bool DrawingArrangement::meetsMany(const std::vector<PlaneCurve>& curves) const {
    for (const PlaneCurve& curve : curves) {
        double x0, y0, x1, y1;
        if (curve.kind == PlaneCurve::Kind::Circle) {
            x0 = curve.centre.x - curve.radius;
            y0 = curve.centre.y - curve.radius;
            x1 = curve.centre.x + curve.radius;
            y1 = curve.centre.y + curve.radius;
        } else {
            // An arc's box is within its circle's; its ends' box is enough for an estimate.
            x0 = std::min(curve.start.x, curve.end.x);
            y0 = std::min(curve.start.y, curve.end.y);
            x1 = std::max(curve.start.x, curve.end.x);
            y1 = std::max(curve.start.y, curve.end.y);
        }
        if (m_arrangement.edgesMeeting(x0, y0, x1, y1) > kSweepEdges) return true;
    }
    return false;
}

void DrawingArrangement::setExact(bool exact) {
    m_exact = exact;
}

bool DrawingArrangement::update(const std::vector<AcDbObjectId>& wanted) {
    if (!m_exact) return false;
    std::vector<AcDbObjectId> ids = wanted;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());

    for (const AcDbObjectId& id : m_changed) {
        m_general.erase(id);
        auto entry = m_in.find(id);
        if (entry != m_in.end()) remove(entry);
    }
    m_changed.clear();
    for (const AcDbObjectId& id : ids)
        if (m_general.count(id)) return false;

    // Read what is new before anything changes, so that a set the arrangement cannot hold
    // leaves it as it was.
    std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>> added;
    std::vector<AcDbObjectId> regions;  // of those, the ones whose curves a region's kernel joined
    for (const AcDbObjectId& id : ids) {
        if (m_in.count(id)) continue;
        std::vector<PlaneCurve> curves;
        bool exact = false;
        {
            const Opened<AcDbEntity> entity(id, AcDb::kForRead);
            if (!entity) continue;
            exact = entityPlaneCurves(*entity, curves);
            if (AcDbRegion::cast(&*entity)) regions.push_back(id);
        }
        if (!exact) {
            m_general.insert(id);
            return false;
        }
        added.emplace_back(id, std::move(curves));
    }

    for (auto entry = m_in.begin(); entry != m_in.end();) {
        auto next = std::next(entry);
        if (!std::binary_search(ids.begin(), ids.end(), entry->first)) remove(entry);
        entry = next;
    }
    // What a repeating entity repeated may have gone: it is read again.
    if (m_removed) {
        for (auto entry = m_in.begin(); entry != m_in.end();) {
            auto next = std::next(entry);
            if (entry->second.repeats) {
                std::vector<PlaneCurve> curves;
                bool opened = false;
                {
                    const Opened<AcDbEntity> entity(entry->first, AcDb::kForRead);
                    if (entity) {
                        entityPlaneCurves(*entity, curves);
                        opened = true;
                    }
                }
                if (opened) added.emplace_back(entry->first, std::move(curves));
                m_in.erase(entry);
            }
            entry = next;
        }
        m_removed = false;
    }
    // A boundary traced along the curves there are adds nothing but slivers of rounding.
    for (auto add = added.begin(); add != added.end();) {
        const std::vector<PlaneCurve>& curves = add->second;
        const bool repeats =
            !curves.empty() && std::all_of(curves.begin(), curves.end(), [&](const PlaneCurve& c) {
                return m_arrangement.repeatsAnEdge(c);
            });
        if (!repeats) {
            ++add;
            continue;
        }
        m_in.emplace(add->first, Entry{0, {}, true});
        add = added.erase(add);
    }

    // A vertical line across everything (a scan line) is held beside the arrangement where it
    // meets the edges cleanly: putting it in and taking it out again would split and merge
    // every face it crosses.
    std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>> line;
    if (!m_arrangement.holdsLine()) {
        auto vertical = std::find_if(added.begin(), added.end(), [](const auto& add) {
            const std::vector<PlaneCurve>& curves = add.second;
            return curves.size() == 1 && curves[0].kind == PlaneCurve::Kind::Segment &&
                   curves[0].start.x == curves[0].end.x && curves[0].start.y != curves[0].end.y;
        });
        if (vertical != added.end()) {
            line.push_back(std::move(*vertical));
            added.erase(vertical);
        }
    }
    insert(added);
    for (const AcDbObjectId& id : regions) {
        const auto entry = m_in.find(id);
        if (entry != m_in.end() && !entry->second.repeats && !entry->second.held)
            m_arrangement.setSealed(entry->second.key);
    }
    if (!line.empty()) {
        const PlaneCurve& l = line[0].second[0];
        if (m_arrangement.holdLine(l.start.x, l.start.y, l.end.y))
            m_in.emplace(line[0].first, Entry{0, std::move(line[0].second), false, true});
        else if (m_arrangement.reachesPastEdges(l.start.y, l.end.y))
            insertCutLine(line);
        else
            insert(line);
    }
    return true;
}

void DrawingArrangement::insertCutLine(
    std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>>& line) {
    const AcDbObjectId id = line[0].first;
    const double x = line[0].second[0].start.x;
    insert(line);
    const auto entry = m_in.find(id);
    if (entry != m_in.end()) m_arrangement.setCutLine(entry->second.key, x);
}

void DrawingArrangement::insert(
    std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>>& added) {
    size_t newCurves = 0;
    bool sweep = false;
    for (auto& add : added) {
        weld(add.second);
        newCurves += add.second.size();
        sweep = sweep || meetsMany(add.second);
    }
    if (newCurves * kSweepShare > m_arrangement.edgeCount()) sweep = newCurves > 1 || sweep;
    if (sweep) {
        std::vector<std::pair<PlanarArrangement::Key, std::vector<PlaneCurve>>> groups;
        for (auto& add : added) {
            const PlanarArrangement::Key key = m_nextKey++;
            groups.emplace_back(key, add.second);
            m_in.emplace(add.first, Entry{key, std::move(add.second)});
        }
        m_arrangement.insertAll(groups);
        return;
    }
    for (auto& add : added) {
        const PlanarArrangement::Key key = m_nextKey++;
        m_arrangement.insert(key, add.second);
        m_in.emplace(add.first, Entry{key, std::move(add.second)});
    }
}

void DrawingArrangement::putInHeldLine() {
    auto held =
        std::find_if(m_in.begin(), m_in.end(), [](const auto& entry) { return entry.second.held; });
    if (held == m_in.end()) return;
    std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>> line;
    line.emplace_back(held->first, std::move(held->second.curves));
    m_in.erase(held);
    m_arrangement.dropLine();
    insertCutLine(line);
}

}  // namespace cadhost
