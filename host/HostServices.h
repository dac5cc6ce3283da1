// The module's one view of its host: every host operation, type and system name the module
// uses comes through this header.
#pragma once

#include "arx.h"
