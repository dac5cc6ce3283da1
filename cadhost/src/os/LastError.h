// The calling thread's last-error value, as the operating system keeps it.
#pragma once

#include "win32.h"

namespace cadhost {

void setLastError(DWORD error);

}  // namespace cadhost
