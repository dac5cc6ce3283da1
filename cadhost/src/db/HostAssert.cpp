// Reports a broken database invariant and stops.
#include "db/HostAssert.h"

#include <cstdio>
#include <cstdlib>

void cadhost::failedDbCheck(const char* what, const char* file, int line) {
    std::fprintf(stderr, "cadhost: %s (%s:%d)\n", what, file, line);
    std::abort();
}
