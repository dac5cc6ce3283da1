// The editor application: one per process. It owns the documents (the current one's database
// is the working database), the loaded modules, the command runner and the transcript.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dbobject.h"
#include "docman.h"
#include "editor/SystemVariables.h"

namespace cadhost {

class Editor;
class ModuleLoader;
class InputSource;
class CommandStack;
class DynamicLinker;
class Instrumentation;
class Transcript;

// One open drawing.
class Document : public AcApDocument {
public:
    Document(std::unique_ptr<AcDbDatabase> database, std::wstring fileName);
    ~Document() override;
    AcDbDatabase* database() const override { return m_database.get(); }
    const ACHAR* fileName() const override { return m_fileName.c_str(); }
    void setFileName(const std::wstring& fileName) { m_fileName = fileName; }
    // The drawing changed since it was opened, made or last saved (undoing a change is a
    // change too).
    bool hasUnsavedChanges() const;

private:
    friend class Application;
    std::unique_ptr<AcDbDatabase> m_database;
    std::wstring m_fileName;
    std::uint64_t m_changesAtSave = 0;  // the database's change count when last saved
    bool m_announced = false;           // modules have had kLoadDwgMsg for it
};

// Where a script stopped: the file name given to runScript, the 1-based line, and why.
struct ScriptFailure {
    std::wstring fileName;
    int line = 0;
    std::wstring reason;
};

// The values some system variables had as one command run started.
struct CommandVariables {
    std::wstring command;  // the command's own name: a built-in's ("-BOUNDARY"), a module's local
    std::map<std::wstring, VariableValue> values;  // by the variable's upper-case name
};

class Application {
public:
    // The transcript is always kept in memory (transcriptText); with a stream it is also
    // written there as it grows, with a sink handed each piece of text.
    Application();
    explicit Application(std::wostream& transcript);
    explicit Application(std::function<void(const std::wstring&)> transcriptSink);
    // Closes the documents (kUnloadDwgMsg), sends kQuitMsg and unloads every module.
    // Only one application exists at a time.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process's application, or null while there is none.
    static Application* instance();

    Editor& editor() { return *m_editor; }

    // --- Documents ----------------------------------------------------------------------
    // A new empty drawing, made current (modules get kLoadDwgMsg).
    Document& newDocument();
    // A drawing read from a file, adopted and made current (modules get kLoadDwgMsg).
    Document& openDocument(std::unique_ptr<AcDbDatabase> database, const std::wstring& fileName);
    // Makes document current; the first time a document becomes current, modules hear
    // kLoadDwgMsg.
    void setCurrent(Document& document);
    // Modules hear kUnloadDwgMsg; the document is destroyed; another one becomes current.
    void close(Document& document);
    // Closes document as soon as no command runs any more (at once when none runs): a command
    // that opens another drawing in its place ends inside the old one's command scope.
    void closeAfterCommands(Document& document);
    // Closes the documents closeAfterCommands named; the command runner's call when the
    // outermost command has ended.
    void closeDeferred();
    // The document now matches its file (it has no unsaved changes) and the modules hear of
    // the save (kSaveMsg).
    void documentSaved(Document& document);
    Document* currentDocument() const;
    int documentCount() const;
    Document* documentAt(int index) const;
    // The current document's database; null without a document.
    AcDbDatabase* database() const;

    // --- Modules ------------------------------------------------------------------------
    // Loads a module file (.arx). false and a message naming the reason when it is refused.
    bool loadModule(const std::wstring& path, std::wstring& error);
    // Unloads a loaded module, named by its file name or path.
    bool unloadModule(const std::wstring& nameOrPath, std::wstring& error);
    ModuleLoader& modules() { return *m_modules; }
    CommandStack& commandStack() { return *m_commandStack; }

    // --- Running ------------------------------------------------------------------------
    // Runs script text (host script conventions). true when every line ran; otherwise the
    // transcript shows a message naming fileName and the line, and lastFailure() has it.
    bool runScript(const std::wstring& text, const std::wstring& fileName);
    // Reads and runs a script file (UTF-8). false when it cannot be read (error says why)
    // or a line failed.
    bool runScriptFile(const std::string& path, std::wstring& error);
    // Runs lines from an input source until it ends; same result as runScript.
    bool run(InputSource& input);
    const ScriptFailure& lastFailure() const { return m_lastFailure; }
    // QUIT has asked the program to end: the command runner reads no further command, from
    // any input.
    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // --- Transcript ---------------------------------------------------------------------
    std::wstring transcriptText() const;
    void clearTranscript();
    // Appends text to the transcript as it stands (module output, messages).
    void write(const std::wstring& text);
    Transcript& transcript() { return *m_transcript; }

    // --- Variables at command starts --------------------------------------------------------
    // From now on every command run (built-in or a module's, typed, scripted or run by a
    // module through acedCommand / acedCmd) notes the values the named system variables have
    // as it starts; an empty list stops the noting. False, with nothing changed, when a name is
    // not a system variable.
    bool recordVariablesAtCommands(const std::vector<std::wstring>& names);
    // What was noted since the last clear, in the order the runs started.
    const std::vector<CommandVariables>& variablesAtCommands() const { return m_atCommands; }
    void clearVariablesAtCommands() { m_atCommands.clear(); }
    // The command runner's call as a command starts.
    void commandStarting(const std::wstring& command);

    // --- External functions --------------------------------------------------------------
    // Calls the external function of that name (acedDefun): the modules hear kInvkSubrMsg
    // while acedGetFunCode answers its code. false for a name no module defined.
    bool invokeFunction(const std::wstring& name);

private:
    void init();
    void announce(Document& document);

    // First made and last gone, so everything the application does is counted.
    std::unique_ptr<Instrumentation> m_instrumentation;
    std::unique_ptr<Transcript> m_transcript;
    std::vector<std::unique_ptr<Document>> m_documents;
    Document* m_current = nullptr;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<CommandStack> m_commandStack;
    std::unique_ptr<DynamicLinker> m_linker;
    std::unique_ptr<ModuleLoader> m_modules;
    ScriptFailure m_lastFailure;
    std::vector<Document*> m_closeAfterCommands;
    bool m_quitRequested = false;
    std::vector<std::wstring> m_recordedVariables;
    std::vector<CommandVariables> m_atCommands;
};

}  // namespace cadhost
