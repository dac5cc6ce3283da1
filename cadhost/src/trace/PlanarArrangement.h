// An exact planar arrangement of segments, circular arcs and circles, kept between traces:
// curves go in and come out again by key, overlapping curves are kept apart, and the face
// around a point comes back with its outer boundary and its holes. Nothing of the exact
// geometry library shows here; it lives in PlanarArrangement.cpp alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "trace/PlaneCurve.h"

namespace cadhost {

class PlanarArrangement {
public:
    using Key = std::uint64_t;

    PlanarArrangement();
    ~PlanarArrangement();
    PlanarArrangement(const PlanarArrangement&) = delete;
    PlanarArrangement& operator=(const PlanarArrangement&) = delete;

    // Puts the curves in under a key not in yet, one by one into what is there.
    void insert(Key key, const std::vector<PlaneCurve>& curves);
    // Puts in many keys' curves at once by one sweep over everything: after it the
    // arrangement holds what it held and these, as if each had been inserted.
    void insertAll(const std::vector<std::pair<Key, std::vector<PlaneCurve>>>& groups);
    // Takes the key's curves out again; nothing for a key not in.
    void remove(Key key);
    bool contains(Key key) const;

    std::size_t edgeCount() const;
    // How many of the edges have boxes that meet the box: a measure of what a curve there
    // would cross.
    std::size_t edgesMeeting(double minX, double minY, double maxX, double maxY) const;

    // A vertical line at x from yLow to yHigh, reaching past every edge, held beside the
    // arrangement rather than put in: a face it cuts is walked out of the face as it stands
    // and the line's crossings, so the line costs its crossings, not the split of every face
    // it crosses and the merge of them again when it goes. Where it lies against each vertex
    // and crossing is decided exactly. A vertex on it where a boundary passes from one side to
    // the other is passed through. False, with nothing held, where the line meets any other
    // vertex or runs along an edge, two of the places it meets the edges round to one point,
    // or it does not reach past every edge: such a line goes in as a curve. One line at a
    // time; curves going in or out after it are crossed again at the next look.
    bool holdLine(double x, double yLow, double yHigh);
    void dropLine();
    // Whether a vertical line from yLow to yHigh reaches past every edge.
    bool reachesPastEdges(double yLow, double yHigh) const;
    bool holdsLine() const;

    // NeedsLine: the held line has to go in as a curve before the point's face can be told
    // (the point lies by the line or outside every closed boundary; the face has islands,
    // dangling curves or a corner it meets twice; a curve that went in since comes by the
    // line).
    enum class Location { Face, Unbounded, OnCurve, NeedsLine };
    struct Face {
        PlaneLoop outer;                 // counter-clockwise
        std::vector<PlaneLoop> holes;    // clockwise, one per island and per hole touching outer
        const void* identity = nullptr;  // the same face while the arrangement is unchanged
        std::vector<PlanePoint> danglingEnds;  // ends of curves that end inside the face
        std::vector<PlaneCurve> outside;       // unbounded: each curve bounding it, once
    };
    // The face around the point (world XY). Unbounded when no closed boundary surrounds it;
    // the face then holds only the curves out there and their dangling ends. OnCurve when
    // the point lies on an edge or a vertex.
    Location locate(double x, double y, Face& face) const;

    // The key's curves bound a region: its kernel joined them where they meet, once, when the
    // region was made. passesNear takes no other curve of theirs for a gap at one of their
    // corners. Cleared when the key comes out.
    void setSealed(Key key);

    // The key's curves, a vertical line at x put in, cut across the boundaries rather than
    // bound anything: passesNear and nearlyTouches neither count its edges nor take a corner
    // on it for a gap, since where it meets an edge is decided exactly. Cleared when the key
    // comes out.
    void setCutLine(Key key, double x);

    // Whether the curve only repeats an edge there is already: a segment or an arc with the
    // same ends (to rounding) along the same line or circle.
    bool repeatsAnEdge(const PlaneCurve& curve) const;

    // Whether an edge that does not end at p passes within the distance of it (in doubles):
    // a curve's end that only just misses another curve, which the drawing may mean to meet it.
    // p is a vertex as a face's corners and dangling ends give it: the edges that end there
    // never count, another vertex a rounding away from it does. The held or cut line is no
    // curve of the drawing's here: its edges never count, and a corner on it passes near
    // nothing. Nor does a curve of a sealed key count at one of that key's corners.
    bool passesNear(const PlanePoint& p, double distance) const;

    // Whether an edge and the curve, one of them an arc, come within the distance of each
    // other without meeting, away from their ends: a hair from tangency, which the drawing
    // may mean to touch. The held or cut line, and a curve along it, touch nothing.
    bool nearlyTouches(const PlaneCurve& curve, double distance) const;

    // The width or the height of the box of every edge and the held line, whichever is
    // larger; 0 when empty.
    double extent() const;

    // Bumped by every change, so that a face identity is only compared within one generation.
    std::uint64_t generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace cadhost
