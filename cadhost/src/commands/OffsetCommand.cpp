// OFFSET: parallels of lines, arcs, circles and polylines at a distance, or through a point,
// on the side picked; one object after another until Exit, with Multiple, Undo and the
// source erased on request. The distance is kept in OFFSETDIST (below 0: Through).
#include <memory>
#include <string>
#include <vector>

#include "commands/Ask.h"
#include "commands/Format.h"
#include "db/HostAssert.h"
#include "db/ModelSpace.h"
#include "db/Opened.h"
#include "editor/CommandContext.h"
#include "editor/Editor.h"
#include "editor/Prompts.h"
#include "geometry/EntityOffset.h"

namespace cadhost {
namespace {

struct OffsetSettings {
    double distance = -1.0;  // below 0: through a point
    bool eraseSource = false;
};

// The distance, Through, or the Erase setting; false on cancel.
bool askDistance(CommandContext& context, OffsetSettings& settings) {
    for (;;) {
        const std::wstring fallback =
            settings.distance < 0.0 ? L"Through" : formatNumber(settings.distance, 4);
        double value = 0.0;
        std::wstring keyword;
        const PromptStatus status =
            context.getDistance(L"Specify offset distance or [Through/Erase] <" + fallback + L">: ",
                                value, nullptr, {L"Through", L"Erase"}, &keyword);
        if (status == PromptStatus::Cancel) return false;
        if (status == PromptStatus::None) return true;
        if (status == PromptStatus::Keyword && keyword == L"Through") {
            settings.distance = -1.0;
            return true;
        }
        if (status == PromptStatus::Keyword) {
            std::wstring answer;
            const PromptStatus erase =
                context.getKeyword(L"Erase source object after offsetting? [Yes/No] <" +
                                       std::wstring(settings.eraseSource ? L"Yes" : L"No") + L">: ",
                                   {L"Yes", L"No"}, answer);
            if (erase == PromptStatus::Cancel) return false;
            if (erase == PromptStatus::Keyword) settings.eraseSource = answer == L"Yes";
            continue;
        }
        if (value > 0.0) {
            settings.distance = value;
            return true;
        }
        context.message(L"Value must be positive and nonzero.");
    }
}

// Whether the object is of a kind OFFSET makes parallels of; says why not when it is not.
bool canOffset(CommandContext& context, AcDbObjectId id) {
    bool offsettable = false;
    {
        const Opened<AcDbEntity> entity(id, AcDb::kForRead);
        if (!entity) {
            context.message(L"The object cannot be read: it is open.");
            return false;
        }
        offsettable = isOffsettable(*entity);
    }
    if (!offsettable)
        context.message(L"Cannot offset that object: only lines, arcs, circles and polylines.");
    return offsettable;
}

// An object of a kind that can be offset, picked by a point (or given by its name), or a
// keyword. A point that hits nothing, or an object that cannot be offset, says so and asks
// again.
PromptStatus pickObject(CommandContext& context, const std::wstring& prompt,
                        const std::vector<std::wstring>& keywords, AcDbObjectId& id,
                        std::wstring& keyword) {
    Editor& editor = context.editor();
    for (;;) {
        Reply reply;
        if (editor.ask(prompt, true, reply) == Editor::Answer::Cancel) return PromptStatus::Cancel;
        AcGePoint3d point;
        bool isPoint = reply.kind == Reply::Kind::Point;
        if (isPoint) point = reply.point;
        if (reply.kind == Reply::Kind::EntityName) {
            id = editor.idOf(reply.name);
            if (!id.isNull() && !id.isErased()) {
                if (canOffset(context, id)) return PromptStatus::Ok;
                continue;
            }
        } else if (reply.kind == Reply::Kind::Text) {
            if (reply.text.empty()) return PromptStatus::None;
            isPoint = parsePoint(reply.text, editor.pointVariable(L"LASTPOINT"), point);
            if (!isPoint) {
                keyword = matchKeyword(reply.text, keywords);
                if (!keyword.empty()) return PromptStatus::Keyword;
            }
        }
        if (isPoint) {
            id = editor.pickAt(point);
            if (id.isNull())
                context.message(L"0 found");
            else if (canOffset(context, id))
                return PromptStatus::Ok;
            continue;
        }
        if (editor.invalidReply(L"Select an object by a point, or give an option keyword."))
            continue;
        return PromptStatus::Cancel;
    }
}

// What one offset made, so that Undo can take it back.
struct Made {
    std::vector<AcDbObjectId> ids;
    AcDbObjectId erasedSource;
};

// Offsets source to the side of point (through it when the distance is below 0) and appends
// the result, erasing the source when erase is set; false, with the reason said, when nothing
// could be made.
bool offsetOnce(CommandContext& context, AcDbObjectId source, const AcGePoint3d& point,
                const OffsetSettings& settings, bool erase, Made& made) {
    double distance = settings.distance;
    Acad::ErrorStatus es = Acad::eOk;
    std::vector<std::unique_ptr<AcDbEntity>> results;
    {
        const Opened<AcDbEntity> entity(source, AcDb::kForRead);
        if (!entity) {
            context.message(L"The object cannot be read: it is open.");
            return false;
        }
        if (distance < 0.0) es = offsetDistanceTo(*entity, point, distance);
        if (es == Acad::eOk) es = offsetEntity(*entity, distance, point, results);
    }
    CADHOST_DB_CHECK(es != Acad::eNotApplicable, "OFFSET picks only objects it can offset");
    if (es == Acad::eAmbiguousInput) {
        context.message(L"Cannot offset that polyline: it crosses, touches or overlaps itself.");
        return false;
    }
    if (es != Acad::eOk) {
        context.message(
            L"Cannot offset to that point: it lies on the object, or the offset "
            L"leaves nothing.");
        return false;
    }
    for (std::unique_ptr<AcDbEntity>& result : results) {
        const AcDbObjectId id =
            appendToModelSpace(context.database(), std::move(result), AcDbObjectId::kNull);
        if (!id.isNull()) made.ids.push_back(id);
    }
    if (erase && eraseEntity(source)) made.erasedSource = source;
    return true;
}

void undoMade(CommandContext& context, std::vector<Made>& made) {
    if (made.empty()) {
        context.message(L"Nothing to undo.");
        return;
    }
    for (const AcDbObjectId& id : made.back().ids) eraseEntity(id);
    if (!made.back().erasedSource.isNull()) {
        const Opened<AcDbObject> source(made.back().erasedSource, AcDb::kForWrite, true);
        if (source) source->erase(false);
    }
    made.pop_back();
}

CommandResult offsetCommand(CommandContext& context) {
    Editor& editor = context.editor();
    OffsetSettings settings;
    settings.distance = editor.realVariable(L"OFFSETDIST");
    context.message(L"Current settings: Erase source=No  Layer=Source  OFFSETGAPTYPE=0");
    if (!askDistance(context, settings)) return RTCAN;
    editor.setRealVariable(L"OFFSETDIST", settings.distance);
    const std::wstring sidePrompt = settings.distance < 0.0
                                        ? L"Specify through point or [Exit/Multiple/Undo] <Exit>: "
                                        : L"Specify point on side to offset or "
                                          L"[Exit/Multiple/Undo] <Exit>: ";
    std::vector<Made> made;
    for (;;) {
        AcDbObjectId source;
        std::wstring keyword;
        PromptStatus status =
            pickObject(context, L"Select object to offset or [Exit/Undo] <Exit>: ",
                       {L"Exit", L"Undo"}, source, keyword);
        if (status == PromptStatus::Cancel) return RTCAN;
        if (status == PromptStatus::None || keyword == L"Exit") return RTNORM;
        if (status == PromptStatus::Keyword) {
            undoMade(context, made);
            continue;
        }
        // Multiple offsets each parallel from the one made before; Erase takes only the object
        // picked.
        const AcDbObjectId picked = source;
        const size_t firstMade = made.size();
        bool multiple = false;
        for (;;) {
            AcGePoint3d point;
            status = askPointOrKeyword(
                context,
                multiple ? (settings.distance < 0.0 ? L"Specify through point or [Exit/Undo] "
                                                      L"<next object>: "
                                                    : L"Specify point on side to offset or "
                                                      L"[Exit/Undo] <next object>: ")
                         : sidePrompt,
                point, {L"Exit", L"Multiple", L"Undo"}, keyword);
            if (status == PromptStatus::Cancel) return RTCAN;
            if (status == PromptStatus::None) {
                if (multiple) break;
                return RTNORM;
            }
            if (status == PromptStatus::Keyword) {
                if (keyword == L"Exit") return RTNORM;
                if (keyword == L"Multiple") {
                    multiple = true;
                    continue;
                }
                undoMade(context, made);
                if (multiple)
                    source = made.size() > firstMade && made.back().ids.size() == 1
                                 ? made.back().ids[0]
                                 : picked;
                continue;
            }
            Made once;
            if (!offsetOnce(context, source, point, settings,
                            settings.eraseSource && source == picked, once))
                continue;
            made.push_back(once);
            if (!multiple) break;
            // Multiple: the next parallel is of the one just made.
            if (once.ids.size() != 1) break;
            source = once.ids[0];
        }
    }
}

}  // namespace

CADHOST_BUILTIN(L"OFFSET", offsetCommand,
                {L"Makes parallels of lines, arcs, circles and polylines",
                 L"Specify offset distance or [Through/Erase] <last distance or Through>:\n"
                 L"Select object to offset or [Exit/Undo] <Exit>:\n"
                 L"Specify point on side to offset or [Exit/Multiple/Undo] <Exit>: (with Through: "
                 L"Specify through point ...)"});

}  // namespace cadhost
