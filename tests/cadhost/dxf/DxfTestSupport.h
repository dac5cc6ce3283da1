// Shared helpers of the drawing-file and picture tests: scratch folders, fixture paths, the
// entities of a drawing, and reading a drawing with its error and note.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arx.h"
#include "support/Pi.h"
#include "support/Reading.h"
#include "support/TestEntities.h"

namespace dxftest {

using testsupport::className;
using testsupport::kPi;
using testsupport::Reading;

// A new empty folder under the test binary folder, removed with its content at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path(const std::string& file) const { return m_path + "/" + file; }
    const std::string& folder() const { return m_path; }

private:
    std::string m_path;
};

std::string fixture(const std::string& name);
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& content);

// What reading a drawing answered.
struct ReadResult {
    bool ok = false;
    std::wstring error, note;
};
ReadResult read(const std::string& path, AcDbDatabase& database);

// Model space's live entities in order.
std::vector<AcDbObjectId> entitiesOf(AcDbDatabase& database);

// A new entity appended to model space (the database takes it over).
AcDbObjectId append(AcDbDatabase& database, AcDbEntity* entity);

// The entities of the given class, in order.
std::vector<AcDbObjectId> entitiesOfClass(AcDbDatabase& database, const std::wstring& name);

}  // namespace dxftest
