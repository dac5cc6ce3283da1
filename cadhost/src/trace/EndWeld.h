// Curve ends welded across entities: an end within a few last digits of one already held is
// taken to be that one, so that curves which meet in the drawing's data meet exactly in the
// arrangement (an arc's computed end and the line drawn from it differ in the last digit).
#pragma once

#include <map>

#include "trace/PlaneCurve.h"

namespace cadhost {

class EndWeld {
public:
    // The end a curve ending at p ends at: the nearest end held within the weld distance of
    // p, or p itself. Held once more either way. The weld distance is a few last digits of
    // the magnitude of the curve's coordinates (the end's own near the origin is too small).
    PlanePoint hold(const PlanePoint& p, double magnitude);
    // Lets go of an end that hold gave.
    void release(const PlanePoint& p);

private:
    struct Held {
        PlanePoint point;
        int count;
    };
    std::multimap<double, Held> m_byX;
};

}  // namespace cadhost
