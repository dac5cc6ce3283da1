// Merging a changed entity's written groups with the groups the file held, subclass by
// subclass (the 100 markers), so that what cadhost does not use stays where readers look.
#include "dxf/ChangedEntityGroups.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dxf/RegionTags.h"

namespace cadhost {

namespace {

// Groups cadhost does not use that a changed entity keeps from the file: linetype and its
// scale, thickness, lineweight, plot style, material, true colour, colour name, transparency,
// shadows. A polyline's widths are cadhost's own.
bool keptCode(const std::string& type, int code) {
    switch (code) {
        case 6:
        case 39:
        case 48:
        case 284:
        case 347:
        case 348:
        case 370:
        case 380:
        case 390:
        case 420:
        case 430:
        case 440: return true;
        case 40:
        case 41:
        case 43:
        case 10:
        case 20:
        case 30:
        case 42: return false;
        // An old-style polyline's vertices and end keep what cadhost does not write of them.
        default: return type == "VERTEX" || type == "SEQEND";
    }
}

bool hasCode(const DxfPairs& pairs, int code, std::string* value = nullptr) {
    for (const auto& p : pairs)
        if (p.first == code) {
            if (value) *value = p.second;
            return true;
        }
    return false;
}

struct Segment {
    std::string marker;  // the 100 group that opens it; empty for the groups before the first
    DxfPairs pairs;      // the 100 group included
};

void split(const DxfPairs& pairs, std::vector<Segment>& segments, DxfPairs& xdata) {
    segments.assign(1, Segment());
    bool inXdata = false;
    for (const auto& p : pairs) {
        if (p.first == 1001) inXdata = true;
        if (inXdata) {
            xdata.push_back(p);
            continue;
        }
        if (p.first == 100) segments.push_back(Segment{p.second, {}});
        segments.back().pairs.push_back(p);
    }
}

// A polyline's per-vertex groups cadhost does not write (vertex ids), by vertex.
std::vector<DxfPairs> vertexExtras(const DxfPairs& pairs) {
    std::vector<DxfPairs> extras;
    for (const auto& p : pairs) {
        if (p.first == 10)
            extras.emplace_back();
        else if (!extras.empty() && p.first == 91)
            extras.back().push_back(p);
    }
    return extras;
}

// The written segment with the file's kept groups put back.
DxfPairs mergeSegment(const std::string& type, const DxfPairs& written, const DxfPairs* read) {
    DxfPairs out;
    const std::vector<DxfPairs> extras =
        read && type == "LWPOLYLINE" ? vertexExtras(*read) : std::vector<DxfPairs>();
    size_t vertices = 0;
    for (const auto& p : written)
        if (p.first == 10) ++vertices;
    const bool perVertex = !extras.empty() && extras.size() == vertices;
    size_t vertex = 0;
    for (const auto& p : written) {
        if (p.first == 10 && perVertex && vertex > 0)
            out.insert(out.end(), extras[vertex - 1].begin(), extras[vertex - 1].end());
        if (p.first == 10) ++vertex;
        if (p.first == 62 && p.second == "256" && read && !hasCode(*read, 62)) continue;
        if (p.first == 6 || p.first == 48 || p.first == 370) {
            // dxflib's defaults for what the file decides.
            std::string value;
            if (read && hasCode(*read, p.first, &value)) out.emplace_back(p.first, value);
            continue;
        }
        out.push_back(p);
    }
    if (perVertex && vertex > 0) out.insert(out.end(), extras.back().begin(), extras.back().end());
    if (!read) return out;
    for (const auto& p : *read)
        if (keptCode(type, p.first) && !hasCode(out, p.first) && p.first != 100) out.push_back(p);
    return out;
}

// A hatch's loops keep the kinds the file gave them (external, outermost, text box, ...) in
// the form cadhost writes them (edges or a polyline, bit 2), while the loops are as many.
void keepLoopKinds(DxfPairs& out, const DxfPairs& read) {
    std::vector<int> kinds;
    for (const auto& p : read)
        if (p.first == 92) kinds.push_back(std::atoi(p.second.c_str()));
    size_t loops = 0;
    for (const auto& p : out)
        if (p.first == 92) ++loops;
    if (loops != kinds.size()) return;
    size_t loop = 0;
    for (auto& p : out)
        if (p.first == 92)
            p.second = std::to_string((kinds[loop++] & ~2) | (std::atoi(p.second.c_str()) & 2));
}

double realOf(const DxfPairs& pairs, int code, double fallback) {
    std::string value;
    return hasCode(pairs, code, &value) ? std::strtod(value.c_str(), nullptr) : fallback;
}

std::string realText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value == 0.0 ? 0.0 : value);
    return text;
}

// A circle or arc the file held seen from -Z (as other programs write mirrored arcs) stays so:
// cadhost writes it seen from +Z, which turns its thickness the other way. Written again seen
// from -Z: x and z mirrored, the angles reflected and swapped, the file's extrusion after the
// radius.
void keepDownPlane(DxfPairs& out, const DxfPairs& read) {
    const double nx = realOf(read, 210, 0.0), ny = realOf(read, 220, 0.0);
    const double nz = realOf(read, 230, 1.0);
    if (!(nz < 0.0) || std::abs(nx) > 1e-12 || std::abs(ny) > 1e-12) return;
    if (hasCode(out, 210) || hasCode(out, 220) || hasCode(out, 230)) return;
    const double start = realOf(out, 50, 0.0), end = realOf(out, 51, 0.0);
    const auto turn = [](double degrees) { return degrees < 0.0 ? degrees + 360.0 : degrees; };
    DxfPairs down;
    for (const auto& p : out) {
        if (p.first == 10 || p.first == 30)
            down.emplace_back(p.first, realText(-std::strtod(p.second.c_str(), nullptr)));
        else if (p.first == 50)
            down.emplace_back(50, realText(turn(180.0 - end)));
        else if (p.first == 51)
            down.emplace_back(51, realText(turn(180.0 - start)));
        else
            down.push_back(p);
        if (p.first == 40)
            for (int code : {210, 220, 230}) {
                std::string value;
                hasCode(read, code, &value);
                down.emplace_back(code, value.empty() ? "0.0" : value);
            }
    }
    out = std::move(down);
}

}  // namespace

DxfPairs mergeObject(const std::string& type, const DxfPairs& written, const DxfPairs& read) {
    std::vector<Segment> w, r;
    DxfPairs wx, rx;
    split(written, w, wx);
    split(read, r, rx);
    DxfPairs out;
    const bool subclassed = w.size() > 1 && r.size() > 1;
    for (size_t i = 0; i < w.size(); ++i) {
        if (i == 0 && subclassed) {
            out.insert(out.end(), r[0].pairs.begin(), r[0].pairs.end());
            continue;
        }
        const DxfPairs* match = nullptr;
        for (const Segment& s : r)
            if (s.marker == w[i].marker) match = &s.pairs;
        const DxfPairs merged = mergeSegment(type, w[i].pairs, match);
        out.insert(out.end(), merged.begin(), merged.end());
    }
    if (type == "HATCH") keepLoopKinds(out, read);
    if (type == "CIRCLE" || type == "ARC") keepDownPlane(out, read);
    out.insert(out.end(), wx.begin(), wx.end());
    bool ours = false;
    for (const auto& p : rx) {
        if (p.first == 1001) ours = p.second == kRegionAppName;
        if (!ours) out.push_back(p);
    }
    return out;
}

}  // namespace cadhost
