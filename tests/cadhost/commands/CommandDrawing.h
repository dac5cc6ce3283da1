// A drawing for the command tests: an editor application with one new document, scripts run
// on it, entities added through the public interface, and what model space holds afterwards.
#pragma once

#include <string>
#include <vector>

#include "arx.h"
#include "support/EditorDrawing.h"
#include "support/Pi.h"
#include "support/Reading.h"
#include "support/TestEntities.h"

namespace commandtest {

using testsupport::className;
using testsupport::kPi;
using testsupport::Reading;

class CommandDrawing : public testsupport::EditorDrawing {
public:
    CommandDrawing();
    // Fails the test when any command left an object open.
    ~CommandDrawing();

    // The live (not erased) entities of model space in order.
    std::vector<AcDbObjectId> entities();

    double realVariable(const wchar_t* name);
    AcGePoint3d pointVariable(const wchar_t* name);
};

}  // namespace commandtest
