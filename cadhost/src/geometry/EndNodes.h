// The nodes where the ends of a set of curve pieces join, for tracing loops among them.
#pragma once

#include <vector>

#include <gp_Pnt.hxx>

namespace cadhost {

struct EndNodes {
    std::vector<gp_Pnt> nodes;    // each node at the first end (in input order) joined to it
    std::vector<int> start, end;  // the node of each piece's start and end
};

// Ends equal within rounding are one node. Then each end that no other end meets so (a loose
// end) joins the nearest end within gap, unless that lies at the node of its own piece's
// other end: the gaps other programs leave between curves close, while a piece shorter than
// the gap keeps its two ends apart.
EndNodes joinEnds(const std::vector<gp_Pnt>& starts, const std::vector<gp_Pnt>& ends, double gap);

}  // namespace cadhost
