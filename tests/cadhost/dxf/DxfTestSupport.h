// Shared helpers of the drawing-file and picture tests: scratch folders, fixture paths, the
// entities of a drawing, and reading a drawing with its error and note.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arx.h"

namespace dxftest {

constexpr double kPi = 3.14159265358979323846;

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

// Opens an object for read for the life of the handle.
template <class T>
class Reading {
public:
    explicit Reading(AcDbObjectId id) { acdbOpenObject(m_object, id, AcDb::kForRead); }
    ~Reading() {
        if (m_object) m_object->close();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    T& operator*() const { return *m_object; }

private:
    T* m_object = nullptr;
};

// The entity's class name ("AcDbLine"), empty when it cannot be opened.
std::wstring classOf(AcDbObjectId id);

// The entities of the given class, in order.
std::vector<AcDbObjectId> entitiesOfClass(AcDbDatabase& database, const std::wstring& className);

}  // namespace dxftest
