// Writing the event log: opened for appending in text mode for each line and closed again.
#include "watch/EventLog.h"

#include "host/ModuleFiles.h"
#include "watch/DbReactor.h"

wchar_t gHistoryPath[516] = L"";

static_assert(sizeof(gHistoryPath) / sizeof(gHistoryPath[0]) == kModulePathSize,
              "the event log's path buffer is a module-file path buffer");

void BuildHistoryPath() {
    BuildModuleFilePath(gHistoryPath, L"%s%sHistory.txt");
}

void LogAppendedObject(const ACHAR* className) {
    if (gHistoryPath[0] == L'\0') return;
    FILE* log = _wfopen(gHistoryPath, L"at");
    if (!log) return;
    fwprintf(log, L"Add %s\n", className);
    fclose(log);
}
