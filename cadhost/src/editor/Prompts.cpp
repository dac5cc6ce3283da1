// Prompt handling for built-in commands: parsing replies, keyword matching, selections.
#include "editor/Prompts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "db/DatabaseImpl.h"
#include "dbentities.h"
#include "editor/Editor.h"
#include "geometry/Pi.h"
#include "geometry/Pick.h"

namespace cadhost {

namespace {

// Turns the replies of the current input into points, numbers, keywords, strings and selections.
// Each prompt asks the editor for one reply, converts it by its kind and returns a PromptStatus;
// an unusable reply goes to invalidReply, where true repeats the question and false ends the
// prompt as Cancel. Numbers, integers and keywords share askValue, while the prompts that take
// points, entities or free text run their own loops. Text is understood through parseReal,
// parsePoint and matchKeyword. The editor's LASTPOINT is the state the prompts share: relative
// points start from it unless the caller gives a base.
std::wstring upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

// Each part between commas must be a number by itself, so "1,,2", "1," and "1, 2" all fail:
// parseReal refuses an empty part and one that begins with a space. After a failure values still
// holds the numbers before the bad part, so use it only when the result is true.
bool parseNumbers(const std::wstring& text, std::vector<double>& values) {
    values.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(L',', start);
        double v = 0.0;
        if (!parseReal(text.substr(
                           start, comma == std::wstring::npos ? std::wstring::npos : comma - start),
                       v))
            return false;
        values.push_back(v);
        if (comma == std::wstring::npos) return true;
        start = comma + 1;
    }
}

// Asks until a reply is understood. `accept` takes a reply as the value (true) or not; an empty
// text is None, other text that is no value may name one of the keywords, and anything else is
// refused with `refusal`: asked again at the terminal, cancelled elsewhere.
template <typename Accept>
PromptStatus askValue(Editor& editor, const std::wstring& prompt,
                      const std::vector<std::wstring>& keywords, std::wstring* keyword,
                      const wchar_t* refusal, Accept accept) {
    for (;;) {
        Reply reply;
        if (editor.ask(prompt, true, reply) == Editor::Answer::Cancel) return PromptStatus::Cancel;
        // Enter is handled before accept runs, so no accept function has to deal with an empty
        // text.
        if (reply.kind == Reply::Kind::Text && reply.text.empty()) return PromptStatus::None;
        // The value is tried before the keywords, so a text that could be either counts as the
        // value.
        if (accept(reply)) return PromptStatus::Ok;
        if (reply.kind == Reply::Kind::Text) {
            const std::wstring match = matchKeyword(reply.text, keywords);
            if (!match.empty() && keyword) {
                *keyword = match;
                return PromptStatus::Keyword;
            }
        }
        if (editor.invalidReply(refusal)) continue;
        return PromptStatus::Cancel;
    }
}

}  // namespace

bool parseReal(const std::wstring& text, double& value) {
    // Without the empty test wcstod would stop at once on the terminator, and an empty text would
    // pass as 0.
    if (text.empty() || std::iswspace(text[0])) return false;
    // Only decimal numbers: no hexadecimal, no "inf" or "nan".
    for (wchar_t c : text)
        if (!(std::iswdigit(c) || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E'))
            return false;
    wchar_t* end = nullptr;
    // Texts such as "1-2" or "e" pass the character test but leave end short of the terminator,
    // and "1e999" becomes infinite; both are refused below. value is overwritten even then, so a
    // caller that needs its old number after a refusal must keep a copy.
    value = std::wcstod(text.c_str(), &end);
    return end && *end == L'\0' && std::isfinite(value);
}

// point is written only when the text is understood, so a refused reply leaves the caller's point
// as it was.
bool parsePoint(const std::wstring& text, const AcGePoint3d& base, AcGePoint3d& point) {
    if (text.empty()) return false;
    const bool relative = text[0] == L'@';
    const std::wstring body = relative ? text.substr(1) : text;
    if (relative && body.empty()) {
        point = base;
        return true;
    }
    const size_t angle = body.find(L'<');
    if (angle != std::wstring::npos) {
        double distance = 0.0, degrees = 0.0;
        if (!parseReal(body.substr(0, angle), distance) ||
            !parseReal(body.substr(angle + 1), degrees))
            return false;
        const AcGePoint3d origin = relative ? base : AcGePoint3d(0, 0, 0);
        // The angle is in degrees, counterclockwise from the x axis, and z stays that of the
        // origin. Up to rounding, "@5<90" from (1,2,3) gives (1,7,3), and "5<90" gives (0,5,0).
        const double a = degrees * kPi / 180.0;
        point = AcGePoint3d(origin.x + distance * std::cos(a), origin.y + distance * std::sin(a),
                            origin.z);
        return true;
    }
    std::vector<double> v;
    if (!parseNumbers(body, v) || v.size() < 2 || v.size() > 3) return false;
    const double z = v.size() == 3 ? v[2] : 0.0;
    // A missing z counts as 0, which keeps the base's height for a relative point but puts an
    // absolute one at height 0: "@1,2" from (10,10,7) gives (11,12,7), and "1,2" gives (1,2,0).
    point = relative ? AcGePoint3d(base.x + v[0], base.y + v[1], base.z + z)
                     : AcGePoint3d(v[0], v[1], z);
    return true;
}

std::wstring matchKeyword(const std::wstring& text, const std::vector<std::wstring>& keywords) {
    std::wstring typed = text;
    if (!typed.empty() && typed[0] == L'_') typed = typed.substr(1);
    if (typed.empty()) return L"";
    const std::wstring key = upper(typed);
    for (const std::wstring& keyword : keywords) {
        // The leading characters that are not lower case set the shortest accepted form. "Window"
        // has one, so "w" and "WIN" match, but "windows" is longer than the keyword and does not.
        // A keyword that starts in lower case has none and must be typed whole. The first match
        // wins, so the order of the list matters when two keywords share an abbreviation.
        size_t capitals = 0;
        while (capitals < keyword.size() && !std::iswlower(keyword[capitals])) ++capitals;
        if (capitals == 0) capitals = keyword.size();
        if (key.size() >= capitals && key.size() <= keyword.size() &&
            upper(keyword.substr(0, key.size())) == key)
            return keyword;
    }
    return L"";
}

std::wstring formatNumber(double value) {
    if (value == 0.0) value = 0.0;  // no "-0"
    wchar_t buffer[64];
    // The g format turns to an exponent once the number needs more than ten digits before the
    // point: 1234567.891 prints as it is, but 10000000000 prints as "1e+10".
    std::swprintf(buffer, 64, L"%.10g", value);
    return buffer;
}

PromptStatus Prompts::getPoint(const std::wstring& prompt, AcGePoint3d& point,
                               const std::vector<std::wstring>& keywords, std::wstring* keyword,
                               const AcGePoint3d* base) {
    for (;;) {
        Reply reply;
        if (m_editor.ask(prompt, true, reply) == Editor::Answer::Cancel)
            return PromptStatus::Cancel;
        // The caller's base goes before LASTPOINT, and it matters only for text that starts with
        // '@'; a typed Point reply is taken as it stands.
        const AcGePoint3d from = base ? *base : m_editor.pointVariable(L"LASTPOINT");
        if (reply.kind == Reply::Kind::Point) {
            point = reply.point;
        } else if (reply.kind == Reply::Kind::Text) {
            if (reply.text.empty()) return PromptStatus::None;
            // Coordinates are tried first, and only text that is no point may name a keyword. The
            // keyword return skips the LASTPOINT update below.
            if (!parsePoint(reply.text, from, point)) {
                const std::wstring match = matchKeyword(reply.text, keywords);
                if (!match.empty() && keyword) {
                    *keyword = match;
                    return PromptStatus::Keyword;
                }
                if (m_editor.invalidReply(keywords.empty() ? L"Invalid point."
                                                           : L"Point or option keyword required."))
                    continue;
                return PromptStatus::Cancel;
            }
        } else {
            if (m_editor.invalidReply(L"Invalid point.")) continue;
            return PromptStatus::Cancel;
        }
        // Only an accepted point moves LASTPOINT, so after Enter, a keyword or a refused reply a
        // later "@1,0" still starts from the earlier point.
        m_editor.setPointVariable(L"LASTPOINT", point);
        return PromptStatus::Ok;
    }
}

PromptStatus Prompts::getReal(const std::wstring& prompt, double& value,
                              const std::vector<std::wstring>& keywords, std::wstring* keyword) {
    return askValue(m_editor, prompt, keywords, keyword, L"Requires numeric value.",
                    [&value](const Reply& reply) {
                        // A command list may give a whole number where a real is wanted, so both
                        // numeric kinds are accepted and the integer is widened.
                        switch (reply.kind) {
                            case Reply::Kind::Real: value = reply.real; return true;
                            case Reply::Kind::Integer: value = reply.integer; return true;
                            case Reply::Kind::Text: return parseReal(reply.text, value);
                            default: return false;
                        }
                    });
}

PromptStatus Prompts::getInteger(const std::wstring& prompt, int& value,
                                 const std::vector<std::wstring>& keywords, std::wstring* keyword) {
    return askValue(m_editor, prompt, keywords, keyword, L"Requires an integer value.",
                    [&value](const Reply& reply) {
                        if (reply.kind == Reply::Kind::Integer) {
                            value = reply.integer;
                            return true;
                        }
                        if (reply.kind != Reply::Kind::Text) return false;
                        double v = 0.0;
                        // Text must be written as an integer, not merely equal one: "1e3" and "5."
                        // pass the floor test but are refused for their characters. The range is
                        // symmetric, so "-32767" is accepted and "-32768" is not. The local v
                        // keeps the caller's value untouched until every test has passed.
                        if (!parseReal(reply.text, v) || v != std::floor(v) ||
                            std::fabs(v) > 32767 ||
                            reply.text.find_first_of(L".eE") != std::wstring::npos)
                            return false;
                        value = static_cast<int>(v);
                        return true;
                    });
}

PromptStatus Prompts::getDistance(const std::wstring& prompt, double& value,
                                  const AcGePoint3d* base,
                                  const std::vector<std::wstring>& keywords,
                                  std::wstring* keyword) {
    for (;;) {
        Reply reply;
        if (m_editor.ask(prompt, true, reply) == Editor::Answer::Cancel)
            return PromptStatus::Cancel;
        AcGePoint3d point;
        bool isPoint = false;
        if (reply.kind == Reply::Kind::Real || reply.kind == Reply::Kind::Integer) {
            value = reply.kind == Reply::Kind::Real ? reply.real : reply.integer;
            return PromptStatus::Ok;
        }
        if (reply.kind == Reply::Kind::Point) {
            point = reply.point;
            isPoint = true;
        } else if (reply.kind == Reply::Kind::Text) {
            if (reply.text.empty()) return PromptStatus::None;
            // A plain number is the distance itself, so it is tried before any point: "5" ends
            // here, while "@3,4" goes on to parsePoint.
            if (parseReal(reply.text, value)) return PromptStatus::Ok;
            const AcGePoint3d from = base ? *base : m_editor.pointVariable(L"LASTPOINT");
            isPoint = parsePoint(reply.text, from, point);
            if (!isPoint) {
                const std::wstring match = matchKeyword(reply.text, keywords);
                if (!match.empty() && keyword) {
                    *keyword = match;
                    return PromptStatus::Keyword;
                }
            }
        }
        if (isPoint) {
            AcGePoint3d from;
            if (base) {
                from = *base;
            } else {
                // Without a base the point is the first of two.
                from = point;
                // from keeps a copy of the first point because getPoint overwrites point with the
                // second. Passing from as the base makes a relative second point start at the
                // first: "1,1" and then "@3,4" gives (4,5) and a distance of 5. getPoint then
                // moves LASTPOINT on to the second point.
                m_editor.setPointVariable(L"LASTPOINT", from);
                const PromptStatus second =
                    getPoint(L"Specify second point: ", point, {}, nullptr, &from);
                // Enter at the second point becomes Cancel, because None would look to the caller
                // like Enter at the distance prompt itself.
                if (second != PromptStatus::Ok)
                    return second == PromptStatus::None ? PromptStatus::Cancel : second;
            }
            value = std::sqrt((point.x - from.x) * (point.x - from.x) +
                              (point.y - from.y) * (point.y - from.y) +
                              (point.z - from.z) * (point.z - from.z));
            return PromptStatus::Ok;
        }
        if (m_editor.invalidReply(L"Requires numeric distance or two points.")) continue;
        return PromptStatus::Cancel;
    }
}

PromptStatus Prompts::getKeyword(const std::wstring& prompt,
                                 const std::vector<std::wstring>& keywords, std::wstring& keyword) {
    // The accept function takes nothing, so text goes straight to the keyword match and a typed
    // value from a command list is refused.
    return askValue(m_editor, prompt, keywords, &keyword, L"Invalid option keyword.",
                    [](const Reply&) { return false; });
}

PromptStatus Prompts::getString(const std::wstring& prompt, std::wstring& text) {
    for (;;) {
        Reply reply;
        // The false asks for the rest of the line, so spaces stay part of the text instead of
        // ending the reply.
        if (m_editor.ask(prompt, false, reply) == Editor::Answer::Cancel)
            return PromptStatus::Cancel;
        if (reply.kind == Reply::Kind::Text) {
            // Enter both empties the caller's text and returns None, so a default has to be put in
            // after the call, not before it.
            text = reply.text;
            return text.empty() ? PromptStatus::None : PromptStatus::Ok;
        }
        if (reply.kind == Reply::Kind::Real || reply.kind == Reply::Kind::Integer) {
            // Numbers from a command list become the text a user would have typed: the real 2.5
            // gives "2.5" and the integer 7 gives "7".
            text = reply.kind == Reply::Kind::Real ? formatNumber(reply.real)
                                                   : std::to_wstring(reply.integer);
            return PromptStatus::Ok;
        }
        if (m_editor.invalidReply(L"Requires a text.")) continue;
        return PromptStatus::Cancel;
    }
}

PromptStatus Prompts::getEntity(const std::wstring& prompt, AcDbObjectId& id,
                                AcGePoint3d& pickPoint) {
    for (;;) {
        Reply reply;
        if (m_editor.ask(prompt, true, reply) == Editor::Answer::Cancel)
            return PromptStatus::Cancel;
        AcGePoint3d point;
        bool isPoint = false;
        if (reply.kind == Reply::Kind::EntityName) {
            id = m_editor.idOf(reply.name);
            if (!id.isNull() && !id.isErased()) {
                // An entity given by name was not picked at any place, so the pick point is set to
                // the origin rather than left with an old value.
                pickPoint = AcGePoint3d(0, 0, 0);
                return PromptStatus::Ok;
            }
            if (m_editor.invalidReply(L"Invalid entity name.")) continue;
            return PromptStatus::Cancel;
        }
        if (reply.kind == Reply::Kind::Point) {
            point = reply.point;
            isPoint = true;
        } else if (reply.kind == Reply::Kind::Text) {
            if (reply.text.empty()) return PromptStatus::None;
            // "L", "la" and "_last" all match here. This comes before the point test, and none of
            // these forms could be a point.
            if (matchKeyword(reply.text, {L"Last"}) == L"Last") {
                id = m_editor.lastEntity();
                if (!id.isNull()) {
                    pickPoint = AcGePoint3d(0, 0, 0);
                    return PromptStatus::Ok;
                }
                if (m_editor.invalidReply(L"Nothing selected.")) continue;
                return PromptStatus::Cancel;
            }
            // Relative text starts from LASTPOINT, but unlike in getPoint the pick does not move
            // it.
            isPoint = parsePoint(reply.text, m_editor.pointVariable(L"LASTPOINT"), point);
        }
        if (isPoint) {
            id = m_editor.pickAt(point);
            if (!id.isNull()) {
                pickPoint = point;
                return PromptStatus::Ok;
            }
            if (m_editor.invalidReply(L"Nothing selected.")) continue;
            return PromptStatus::Cancel;
        }
        // Reached by text that is neither a point nor Last, and by the other reply kinds, such as
        // a number or a selection set.
        if (m_editor.invalidReply(L"Select an object by a point or L for the last one.")) continue;
        return PromptStatus::Cancel;
    }
}

// Each pass turns one reply into found and then adds those objects to ids or takes them out, until
// Enter ends the loop. ids keeps the order in which objects were added. Cancel leaves in ids what
// was gathered so far, so callers must look at the status before using it.
PromptStatus Prompts::selectObjects(std::vector<AcDbObjectId>& ids, const std::wstring& prompt) {
    ids.clear();
    bool removing = false;
    for (;;) {
        Reply reply;
        if (m_editor.ask(removing ? L"Remove objects: " : prompt, true, reply) ==
            Editor::Answer::Cancel)
            return PromptStatus::Cancel;
        std::vector<AcDbObjectId> found;
        // Separates a reply that makes no sense from one that finds nothing. A pick on empty space
        // stays understood and reports "0 found", so the selection goes on; only false leads to
        // invalidReply, which can cancel the whole prompt.
        bool understood = true;
        AcGePoint3d point;
        switch (reply.kind) {
            case Reply::Kind::EntityName: {
                const AcDbObjectId id = m_editor.idOf(reply.name);
                understood = !id.isNull() && !id.isErased();
                if (understood) found.push_back(id);
                break;
            }
            case Reply::Kind::SelectionSet: {
                const std::vector<AcDbObjectId>* set = m_editor.selectionSets().find(reply.name);
                understood = set != nullptr;
                // Erased members are left out without refusing the set, whereas a single erased
                // entity name is refused above.
                if (set)
                    for (AcDbObjectId id : *set)
                        if (!id.isErased()) found.push_back(id);
                break;
            }
            case Reply::Kind::Point: {
                const AcDbObjectId id = m_editor.pickAt(reply.point);
                if (!id.isNull()) found.push_back(id);
                break;
            }
            case Reply::Kind::Text: {
                if (reply.text.empty()) {
                    // Enter after everything was removed again counts as nothing selected, because
                    // only the present content of ids is tested.
                    if (!ids.empty()) return PromptStatus::Ok;
                    m_editor.message(L"Nothing selected.");
                    return PromptStatus::None;
                }
                // "ALL" is all capitals and must be typed whole, which leaves "A" free to mean
                // Add; "AL" names nothing.
                const std::wstring option = matchKeyword(
                    reply.text, {L"Last", L"ALL", L"Window", L"Crossing", L"Remove", L"Add"});
                if (option == L"Last") {
                    const AcDbObjectId id = m_editor.lastEntity();
                    if (!id.isNull()) found.push_back(id);
                } else if (option == L"ALL") {
                    found = entitiesForAll(database());
                } else if (option == L"Window" || option == L"Crossing") {
                    AcGePoint3d first, second;
                    PromptStatus s = getPoint(L"Specify first corner: ", first);
                    // The first corner is passed as the base, so "@10,5" gives the opposite corner
                    // by width and height. Cancel at either corner ends the selection, while Enter
                    // is treated as an invalid reply.
                    if (s == PromptStatus::Ok)
                        s = getPoint(L"Specify opposite corner: ", second, {}, nullptr, &first);
                    if (s == PromptStatus::Cancel) return s;
                    if (s != PromptStatus::Ok) {
                        if (m_editor.invalidReply(L"Invalid window: give two corners.")) continue;
                        return PromptStatus::Cancel;
                    }
                    found = entitiesInWindow(database(), first, second, option == L"Crossing");
                } else if (option == L"Remove" || option == L"Add") {
                    removing = option == L"Remove";
                    // This goes on with the outer loop, not just out of the switch, so changing
                    // the mode prints no "0 found".
                    continue;
                } else if (parsePoint(reply.text, m_editor.pointVariable(L"LASTPOINT"), point)) {
                    const AcDbObjectId id = m_editor.pickAt(point);
                    if (!id.isNull()) found.push_back(id);
                } else {
                    understood = false;
                }
                break;
            }
            default: understood = false; break;
        }
        if (!understood) {
            if (m_editor.invalidReply(L"*Invalid selection*")) continue;
            return PromptStatus::Cancel;
        }
        int changed = 0, duplicates = 0;
        for (AcDbObjectId id : found) {
            // ids grows inside this loop, so an object that occurs twice in found is a duplicate
            // too. With A and B selected, finding B and C reports "2 found (1 duplicate)" when
            // adding; when removing, it reports "2 found, 1 removed" and leaves A.
            const auto it = std::find(ids.begin(), ids.end(), id);
            if (removing) {
                if (it != ids.end()) ids.erase(it), ++changed;
            } else if (it == ids.end()) {
                ids.push_back(id), ++changed;
            } else {
                ++duplicates;
            }
        }
        std::wstring text = std::to_wstring(found.size()) + L" found";
        if (duplicates) text += L" (" + std::to_wstring(duplicates) + L" duplicate)";
        if (removing) text += L", " + std::to_wstring(changed) + L" removed";
        m_editor.message(text);
    }
}

void Prompts::message(const std::wstring& text) {
    m_editor.message(text);
}

AcDbDatabase& Prompts::database() {
    return m_editor.database();
}

}  // namespace cadhost
