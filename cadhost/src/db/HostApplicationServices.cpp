// The host application services: the one object that knows the working database.
#include "dbobject.h"

// Never destroyed: databases ask it whether they are the working one as they go, which may
// be during static destruction.
AcDbHostApplicationServices* acdbHostApplicationServices() {
    static auto* services = new AcDbHostApplicationServices;
    return services;
}
