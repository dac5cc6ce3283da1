// The exact arrangement a drawing keeps for tracing, keyed by entity and brought in step with
// the entities a trace wants lazily, by the difference: the database marks what changed, and
// only that and what is no longer wanted comes out, only what is new goes in.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "db/DatabaseImpl.h"
#include "dbobject.h"
#include "trace/EndWeld.h"
#include "trace/PlanarArrangement.h"

namespace cadhost {

class DrawingArrangement : public DatabaseAttachment {
public:
    explicit DrawingArrangement(AcDbDatabase& database);
    static DrawingArrangement& of(AcDbDatabase& database);

    // Marks the object to be read again before it next takes part.
    void objectChanged(const AcDbObject& object) override;

    // Brings the arrangement to the curves of the wanted entities (erased ones and ones that
    // cannot be opened take no part). False, with nothing inserted, when one of them has a
    // curve the arrangement cannot hold exactly: such a set is traced the general way.
    bool update(const std::vector<AcDbObjectId>& wanted);

    const PlanarArrangement& arrangement() const { return m_arrangement; }

    // Puts in as a curve the line the arrangement holds beside it, for a face the held line
    // cannot tell. Nothing when no line is held.
    void putInHeldLine();

    // How close curves of the drawing may come and still be meant to meet, relative to their
    // coordinates or the arrangement's size: the general path's tolerance comes to about this
    // much. Never applied to a vertical line across everything: where it meets the curves is
    // decided exactly.
    static constexpr double kMeetDistance = 1e-9;

    // Off, every set is traced the general way; the arrangement still hears what changes, and
    // comes in step at the first trace after it is on again. On to begin with.
    void setExact(bool exact);

private:
    struct Entry {
        PlanarArrangement::Key key;
        std::vector<PlaneCurve> curves;  // as inserted, ends welded
        // Not inserted: every curve repeated an edge there was (a boundary traced along
        // them). Read again once any other entity leaves.
        bool repeats = false;
        // Not inserted: a vertical line across everything, held beside the arrangement.
        bool held = false;
    };

    void remove(std::map<AcDbObjectId, Entry>::iterator entry);
    void weld(std::vector<PlaneCurve>& curves);
    // Whether one of the curves' boxes meets many edges' boxes.
    bool meetsMany(const std::vector<PlaneCurve>& curves) const;
    // Puts the entities' curves in, by a sweep where they are many or cross many edges.
    void insert(std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>>& added);
    // Puts in a vertical line across everything as the arrangement's cut line.
    void insertCutLine(std::vector<std::pair<AcDbObjectId, std::vector<PlaneCurve>>>& line);

    bool m_exact = true;
    bool m_removed = false;  // an entity left since repeating ones were last read
    PlanarArrangement m_arrangement;
    EndWeld m_ends;
    std::map<AcDbObjectId, Entry> m_in;
    std::set<AcDbObjectId> m_changed;  // since they were last read
    std::set<AcDbObjectId> m_general;  // read, and holding curves only the general path takes
    PlanarArrangement::Key m_nextKey = 1;
};

}  // namespace cadhost
