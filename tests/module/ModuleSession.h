// Test support for the module: a folder of its own holding a copy of the built ZOR4Morvat.arx
// (and the settings file a test asks for), an editor application with one new drawing and
// that copy loaded, and helpers that build drawings through the host's public classes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arx.h"
#include "editor/Application.h"

namespace moduletest {

// A fresh folder, under the test binary's folder and the running test's name, with a copy of
// the built module in it.
class ModuleFolder {
public:
    // settings: the text of ZOR4Morvat.ini; null for no settings file at all.
    ModuleFolder(const std::string& name, const char* settings);
    const std::string& folder() const { return m_folder; }
    std::string arxPath() const { return m_folder + "/ZOR4Morvat.arx"; }
    std::string file(const std::string& name) const { return m_folder + "/" + name; }
    void writeSettings(const std::string& text) const;

private:
    std::string m_folder;
};

// The shipped settings file, as the build copies it beside the module.
std::string ShippedSettings();

// One application with a new drawing and, when a folder is given, the module loaded from it.
class Session {
public:
    // Without the module: for calling the module's functions from its object library.
    Session();
    explicit Session(const ModuleFolder& folder);
    // A folder of its own, ModuleFolder(folderName, settings), and the module loaded from it:
    // how most module tests start.
    Session(const std::string& folderName, const char* settings);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    cadhost::Application& app() { return *m_app; }
    AcDbDatabase& db() { return *m_app->database(); }
    // Runs script text; false when a line failed.
    bool run(const std::wstring& script);
    std::wstring transcript() const { return m_app->transcriptText(); }
    void clearTranscript() { m_app->clearTranscript(); }
    // Success, or a failure that gives the loader's message.
    ::testing::AssertionResult loaded() const;
    const std::wstring& loadError() const { return m_loadError; }
    // The folder the session made; only for a session started with a folder name.
    const ModuleFolder& folder() const { return m_folder.value(); }

    // Appends a new entity to model space and closes it; its id.
    AcDbObjectId append(AcDbEntity* entity);
    // A region made from closed loops of curves (the curves are not kept); null id if none.
    AcDbObjectId addRegion(const std::vector<AcDbEntity*>& curves);
    // A region bounded by the closed polygon through the points.
    AcDbObjectId addPolygonRegion(const std::vector<AcGePoint2d>& corners);
    // outer minus inner; both are regions in the drawing, inner is consumed.
    void subtract(AcDbObjectId outer, AcDbObjectId inner);

    // Adds a layer to the drawing's layer table; its id.
    AcDbObjectId addLayer(const wchar_t* name);

    // Model space's entities in order, erased ones left out.
    std::vector<AcDbObjectId> liveEntities();
    // Model space's entities in order, erased ones included.
    std::vector<AcDbObjectId> allEntities();
    // Class names of the live entities, in order.
    std::vector<std::wstring> liveClassNames();

    int shortVar(const wchar_t* name);
    double realVar(const wchar_t* name);
    void setShortVar(const wchar_t* name, int value);

private:
    void load(const ModuleFolder& folder);

    std::optional<ModuleFolder> m_folder;
    std::unique_ptr<cadhost::Application> m_app;
    bool m_loaded = false;
    std::wstring m_loadError;
};

// The entity name of an object id.
void NameOf(AcDbObjectId id, ads_name name);

std::wstring Widen(const std::string& text);
std::string ReadFile(const std::string& path);

}  // namespace moduletest
