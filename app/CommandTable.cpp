// The module's command table: Morvat, WATCH, CLEAR and MORVATPARTS in group ZOR4Morvat, in
// this order.
#include "divide/MorvatCommand.h"
#include "divide/PartsCommand.h"
#include "host/HostServices.h"
#include "watch/WatchCommands.h"

namespace {

void MorvatHandler() {
    MorvatCommand();
}
void WatchHandler() {
    WatchCommand();
}
void ClearHandler() {
    ClearCommand();
}
void PartsHandler() {
    PartsCommand();
}

}  // namespace

// clang-format off
ACED_COMMAND_ENTRY(L"ZOR4Morvat", L"_Morvat", L"Morvat", 1, MorvatHandler, nullptr, 0xFFFFFFFFu);
ACED_COMMAND_ENTRY(L"ZOR4Morvat", L"_WATCH", L"WATCH", 1, WatchHandler, nullptr, 0xFFFFFFFFu);
ACED_COMMAND_ENTRY(L"ZOR4Morvat", L"_CLEAR", L"CLEAR", 1, ClearHandler, nullptr, 0xFFFFFFFFu);
ACED_COMMAND_ENTRY(L"ZOR4Morvat", L"_MORVATPARTS", L"MORVATPARTS", 1, PartsHandler, nullptr, 0xFFFFFFFFu);
// clang-format on
