// Checks of the database's invariants that stay on in every build: a broken invariant is a
// host bug (or a module misusing an object) and stops the program with a message.
#pragma once

namespace cadhost {

[[noreturn]] void failedDbCheck(const char* what, const char* file, int line);

}  // namespace cadhost

#define CADHOST_DB_CHECK(condition, what) \
    ((condition) ? (void)0 : ::cadhost::failedDbCheck(what, __FILE__, __LINE__))
