// Exact predicates on points given as doubles, for decisions that must not depend on rounding:
// which side of a line a point lies on, and so whether two segments meet.
#pragma once

namespace cadhost {

// The side of the line from a to b that c lies on, decided exactly on the doubles as given:
// 1 left (counter-clockwise), -1 right, 0 on the line. Free of the modelling kernel's headers,
// whose Handle macro CGAL's clash with.
int orientation(double ax, double ay, double bx, double by, double cx, double cy);

}  // namespace cadhost
