// The event log History.txt beside the module file: one "Add" line per appended object.
#pragma once

#include "host/HostServices.h"

// Rebuilds gHistoryPath from the module file's folder; leaves it empty when the path does
// not fit its buffers.
void BuildHistoryPath();

// Appends "Add <className>" and a line end to the log. Writes nothing, and reports nothing,
// when the path is unknown or the file cannot be opened.
void LogAppendedObject(const ACHAR* className);
