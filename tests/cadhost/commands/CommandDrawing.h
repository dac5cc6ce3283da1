// A drawing for the command tests: an editor application with one new document, scripts run
// on it, entities added through the public interface, and what model space holds afterwards.
#pragma once

#include <string>
#include <vector>

#include "arx.h"
#include "editor/Application.h"

namespace commandtest {

constexpr double kPi = 3.14159265358979323846;

class CommandDrawing {
public:
    CommandDrawing();
    // Fails the test when any command left an object open.
    ~CommandDrawing();
    AcDbDatabase& db() { return *m_app.database(); }
    cadhost::Application& app() { return m_app; }

    // Runs the script; true when every line ran.
    bool run(const std::wstring& script);
    std::wstring transcript() const { return m_app.transcriptText(); }
    bool said(const std::wstring& text) const {
        return transcript().find(text) != std::wstring::npos;
    }

    // Appends a new entity (taking it over) at the end of model space; its id.
    AcDbObjectId add(AcDbEntity* entity);
    // The live (not erased) entities of model space in order.
    std::vector<AcDbObjectId> entities();
    // The class name of the entity, or empty when it cannot be opened.
    static std::wstring className(AcDbObjectId id);

    double realVariable(const wchar_t* name);
    AcGePoint3d pointVariable(const wchar_t* name);

private:
    cadhost::Application m_app;
};

// Opens the entity for read as T for the life of the handle.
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

}  // namespace commandtest
