// Scratch folders, files and drawing access for the drawing-file and picture tests.
#include "DxfTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/ModelSpace.h"
#include "dxf/DrawingFile.h"

namespace dxftest {

ScratchFolder::ScratchFolder(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = name;
    // Test names keep apart tests that pass the same name; info is null when no test is running,
    // and then the name stands alone.
    if (info) unique += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterized tests have slashes in their names: suite Versions/KeptDrawing becomes
    // Versions_KeptDrawing, so the path stays one folder that the destructor removes whole.
    for (char& c : unique)
        if (c == '/') c = '_';
    m_path = std::string(TEST_BINARY_DIR) + "/scratch/" + unique;
    // Clears what an interrupted run left behind. A second ScratchFolder of the same name in one
    // test would empty the first.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which in a destructor would end
    // the test program.
    std::filesystem::remove_all(m_path, ignored);
}

std::string fixture(const std::string& name) {
    return std::string(TEST_FIXTURES) + "/dxf/" + name;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps bytes exact for comparisons; a file that cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

ReadResult read(const std::string& path, AcDbDatabase& database) {
    ReadResult result;
    result.ok = cadhost::readDrawing(path, database, result.error, result.note);
    return result;
}

std::vector<AcDbObjectId> entitiesOf(AcDbDatabase& database) {
    return testsupport::liveModelSpace(database);
}

AcDbObjectId append(AcDbDatabase& database, AcDbEntity* entity) {
    // The unique_ptr owns the entity from here, so callers pass one made with new and never delete
    // it.
    return cadhost::appendToModelSpace(database, std::unique_ptr<AcDbEntity>(entity),
                                       AcDbObjectId());
}

std::vector<AcDbObjectId> entitiesOfClass(AcDbDatabase& database, const std::wstring& name) {
    std::vector<AcDbObjectId> found;
    for (const AcDbObjectId& id : entitiesOf(database))
        if (className(id) == name) found.push_back(id);
    return found;
}

}  // namespace dxftest
