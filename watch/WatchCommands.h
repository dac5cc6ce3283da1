// The database watch: WATCH attaches the module's reactor to the working database, CLEAR
// detaches and destroys it.
#pragma once

void WatchCommand();
void ClearCommand();

// Detaches the reactor from every database it was handed to and destroys it; for the
// module's unload, after which no notification may reach the module's code.
void ReleaseWatchReactor();
