// Everything a module may use of its host.
#pragma once

#include "arxtypes.h"
#include "dbentities.h"
#include "dbobject.h"
#include "dbsymtab.h"
#include "docman.h"
#include "editor.h"
#include "gegeom.h"
#include "rxapp.h"
#include "rxobject.h"
#include "win32.h"
