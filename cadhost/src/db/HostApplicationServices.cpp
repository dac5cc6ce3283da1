// The host application services: the one object that knows the working database.
#include "dbobject.h"

AcDbHostApplicationServices* acdbHostApplicationServices() {
    static AcDbHostApplicationServices services;
    return &services;
}
