// Test support for the module: module folders, sessions with the module loaded, drawings
// built through the host's public classes.
#include "ModuleSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/DatabaseImpl.h"
#include "editor/Editor.h"
#include "support/Narrow.h"

namespace fs = std::filesystem;

namespace moduletest {

using testsupport::Narrow;

// Sets up a private copy of the module on disk, loads it into a host application, and builds and
// inspects drawings there. A folder's arxPath() feeds load(), whose outcome is kept for loaded()
// to report, so a test checks loaded() before it relies on the module. New geometry reaches model
// space through append(), which takes over the entity whether or not it succeeds. The helpers
// close what they open before returning, so scripts and later helpers can open the same objects
// again.
ModuleFolder::ModuleFolder(const std::string& name, const char* settings) {
    // Under the running test's own folder, so that tests run side by side never share one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // A parameterized test has slashes in its names, as in Looks/MorvatCancel, so the owner can
    // span several nested folders. Outside a running test the info is null and "none" stands in.
    const std::string owner =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("none");
    m_folder = std::string(TEST_BINARY_DIR) + "/module-work/" + owner + "/" + name;
    // Clears what an earlier run left, so null settings really mean no ini file. A second folder
    // of the same name within one test wipes the first.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    fs::copy_file(ZOR4MORVAT_ARX, arxPath(), fs::copy_options::overwrite_existing);
    if (settings) writeSettings(settings);
}

void ModuleFolder::writeSettings(const std::string& text) const {
    // Binary mode writes line ends exactly as given, and truncation replaces the earlier settings
    // whole.
    std::ofstream out(file("ZOR4Morvat.ini"), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ShippedSettings() {
    return ReadFile((fs::path(ZOR4MORVAT_ARX).parent_path() / "ZOR4Morvat.ini").string());
}

Session::Session() : m_app(std::make_unique<cadhost::Application>()) {
    m_app->newDocument();
}

Session::Session(const ModuleFolder& folder) : m_app(std::make_unique<cadhost::Application>()) {
    load(folder);
}

// Only this constructor fills m_folder; after the others folder() throws std::bad_optional_access.
Session::Session(const std::string& folderName, const char* settings)
    : m_folder(std::in_place, folderName, settings),
      m_app(std::make_unique<cadhost::Application>()) {
    load(*m_folder);
}

void Session::load(const ModuleFolder& folder) {
    m_app->newDocument();
    m_loaded = m_app->loadModule(Widen(folder.arxPath()), m_loadError);
}

::testing::AssertionResult Session::loaded() const {
    if (m_loaded) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the module did not load: " << Narrow(m_loadError);
}

Session::~Session() = default;

bool Session::run(const std::wstring& script) {
    return m_app->runScript(script, L"test.scr");
}

AcDbObjectId Session::append(AcDbEntity* entity) {
    AcDbBlockTable* table = nullptr;
    if (db().getSymbolTable(table, AcDb::kForRead) != Acad::eOk) {
        delete entity;
        return AcDbObjectId();
    }
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    // Closed before the result is checked, so the success and failure paths both release the
    // table.
    table->close();
    if (es != Acad::eOk) {
        delete entity;
        return AcDbObjectId();
    }
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, entity) != Acad::eOk) {
        delete entity;
        space->close();
        return AcDbObjectId();
    }
    // The database owns the entity from here on, so it is closed, where the failure paths above
    // delete it.
    entity->close();
    space->close();
    return id;
}

AcDbObjectId Session::addRegion(const std::vector<AcDbEntity*>& curves) {
    AcDbVoidPtrArray segments;
    for (AcDbEntity* curve : curves) segments.append(curve);
    AcDbVoidPtrArray regions;
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(segments, regions);
    // The curves never joined the database, so they are deleted here, ahead of the error check, to
    // free them on failure too.
    for (AcDbEntity* curve : curves) delete curve;
    AcDbObjectId id;
    if (es != Acad::eOk) return id;
    for (int i = 0; i < regions.length(); ++i) {
        AcDbRegion* region = static_cast<AcDbRegion*>(regions[i]);
        // Separate loops give separate regions: for two circles apart, the first is appended and
        // the second deleted.
        if (i == 0)
            id = append(region);
        else
            delete region;
    }
    return id;
}

AcDbObjectId Session::addPolygonRegion(const std::vector<AcGePoint2d>& corners) {
    std::vector<AcDbEntity*> lines;
    for (size_t i = 0; i < corners.size(); ++i) {
        const AcGePoint2d& a = corners[i];
        // The modulo closes the polygon: with four corners, the last line runs from corner 3 back
        // to corner 0.
        const AcGePoint2d& b = corners[(i + 1) % corners.size()];
        lines.push_back(new AcDbLine(AcGePoint3d(a.x, a.y, 0), AcGePoint3d(b.x, b.y, 0)));
    }
    return addRegion(lines);
}

void Session::subtract(AcDbObjectId outer, AcDbObjectId inner) {
    AcDbRegion* a = nullptr;
    AcDbRegion* b = nullptr;
    if (acdbOpenObject(a, outer, AcDb::kForWrite) != Acad::eOk) return;
    if (acdbOpenObject(b, inner, AcDb::kForWrite) != Acad::eOk) {
        a->close();
        return;
    }
    a->booleanOper(AcDb::kBoolSubtract, b);
    // The inner region would otherwise remain an entity of model space and show up in
    // liveEntities().
    b->erase();
    b->close();
    a->close();
}

AcDbObjectId Session::addLayer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (db().getSymbolTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    AcDbLayerTableRecord* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    // The table takes the record only when add succeeds; otherwise it is still ours to delete.
    if (table->add(id, layer) == Acad::eOk)
        layer->close();
    else
        delete layer;
    table->close();
    return id;
}

std::vector<AcDbObjectId> Session::allEntities() {
    return db().impl().modelSpaceEntityIds();
}

std::vector<AcDbObjectId> Session::liveEntities() {
    std::vector<AcDbObjectId> live;
    for (const AcDbObjectId& id : allEntities())
        if (!id.isErased()) live.push_back(id);
    return live;
}

std::vector<std::wstring> Session::liveClassNames() {
    std::vector<std::wstring> names;
    for (const AcDbObjectId& id : liveEntities()) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) {
            // A placeholder keeps the names in step with the positions in liveEntities().
            names.push_back(L"?");
            continue;
        }
        names.push_back(object->isA()->name());
        object->close();
    }
    return names;
}

int Session::shortVar(const wchar_t* name) {
    return m_app->editor().shortVariable(name);
}
double Session::realVar(const wchar_t* name) {
    return m_app->editor().realVariable(name);
}
void Session::setShortVar(const wchar_t* name, int value) {
    m_app->editor().setShortVariable(name, value);
}

void NameOf(AcDbObjectId id, ads_name name) {
    name[0] = name[1] = 0;
    // An ads_name parameter decays to a pointer; the cast restores the array reference that the
    // call takes.
    acdbGetAdsName(reinterpret_cast<ads_name&>(*name), id);
}

// Widens char by char without decoding, which suits ASCII text.
std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace moduletest
