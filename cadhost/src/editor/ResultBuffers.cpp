// Result-buffer lists: building, allocating and releasing them (strings are copies the list
// owns), and the distance between two points.
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cwchar>

#include "editor.h"
#include "os/HostCalls.h"

namespace {

// Builds result-buffer lists on the C heap and releases them again. acutBuildList reads type and
// value pairs up to a type of 0, makes a node for each with newBuffer and copies strings with
// copyString, which turns a null text into an empty one. releaseList undoes this node by node,
// both for acutRelRb and for a build that fails halfway. The restype of a node decides how its
// value is read and whether it owns memory.
ACHAR* copyString(const ACHAR* text) {
    const size_t n = text ? std::wcslen(text) : 0;
    auto* copy = static_cast<ACHAR*>(std::malloc((n + 1) * sizeof(ACHAR)));
    if (!copy) return nullptr;
    if (n) std::wmemcpy(copy, text, n);
    copy[n] = L'\0';
    return copy;
}

bool isStringType(int type) {
    return type == RTSTR;
}

resbuf* newBuffer(int type) {
    // The zeroed memory matters: rbnext ends the list, and a string node not yet filled holds a
    // null pointer, which free accepts.
    auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
    if (rb) rb->restype = static_cast<short>(type);
    return rb;
}

void releaseList(resbuf* list) {
    while (list) {
        // The link is read before the node is freed, since it lies inside that node.
        resbuf* next = list->rbnext;
        // resval holds other values in other types, so only string nodes may have their pointer
        // freed.
        if (isStringType(list->restype)) std::free(list->resval.rstring);
        std::free(list);
        list = next;
    }
}

}  // namespace

resbuf* acutNewRb(int type) {
    cadhost::countHostCall("acutNewRb");
    return newBuffer(type);
}

int acutRelRb(resbuf* list) {
    cadhost::countHostCall("acutRelRb");
    releaseList(list);
    return RTNORM;
}

resbuf* acutBuildList(int rtype, ...) {
    cadhost::countHostCall("acutBuildList");
    resbuf* head = nullptr;
    // tail points at the link to fill next, first head and then each node's rbnext, so the first
    // node needs no special case. A first type of 0 returns null.
    resbuf** tail = &head;
    va_list args;
    va_start(args, rtype);
    for (int type = rtype; type != 0; type = va_arg(args, int)) {
        resbuf* rb = newBuffer(type);
        if (!rb) {
            releaseList(head);
            va_end(args);
            return nullptr;
        }
        *tail = rb;
        // The node joins the list before its value is read, so the release in the default case
        // frees it too.
        tail = &rb->rbnext;
        switch (type) {
            case RTSTR: rb->resval.rstring = copyString(va_arg(args, const ACHAR*)); break;
            case RTENAME:
            case RTPICKS: {
                const std::int64_t* name = va_arg(args, const std::int64_t*);
                if (name) rb->resval.rlname[0] = name[0], rb->resval.rlname[1] = name[1];
                break;
            }
            case RTPOINT:
            case RT3DPOINT: {
                const double* p = va_arg(args, const double*);
                if (p) {
                    rb->resval.rpoint[0] = p[0];
                    rb->resval.rpoint[1] = p[1];
                    // A 2D point's array may have only two numbers, so the third is not read.
                    rb->resval.rpoint[2] = type == RT3DPOINT ? p[2] : 0.0;
                }
                break;
            }
            case RTREAL:
            case RTANG: rb->resval.rreal = va_arg(args, double); break;
            // Variable arguments pass a short as int, so it must be read as int and then narrowed.
            case RTSHORT: rb->resval.rint = static_cast<short>(va_arg(args, int)); break;
            case RTLONG: rb->resval.rlong = va_arg(args, std::int32_t); break;
            // These markers carry no value, so no argument is taken; reading one would shift all
            // the pairs after it.
            case RTLB:
            case RTLE:
            case RTNIL:
            case RTNONE:
            case RTVOID: break;
            default:
                // A type the list cannot carry: nothing is built.
                releaseList(head);
                va_end(args);
                return nullptr;
        }
    }
    va_end(args);
    return head;
}

double acutDistance(const ads_point p1, const ads_point p2) {
    cadhost::countHostCall("acutDistance");
    const double dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
    // All three axes count: (0,0,0) to (3,4,12) gives 13.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
