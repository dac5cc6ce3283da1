// The application: documents, modules, scripts and the transcript, and the services it puts
// into the system registry while it lives.
#include "editor/Application.h"

#include <dlfcn.h>

#include <cwctype>
#include <fstream>
#include <iterator>
#include <sstream>

#include "db/DatabaseImpl.h"
#include "db/HostAssert.h"
#include "db/SystemRegistry.h"
#include "editor/CommandStack.h"
#include "editor/DynamicLinker.h"
#include "editor/Editor.h"
#include "editor/Input.h"
#include "editor/Transcript.h"
#include "loader/ModuleLoader.h"
#include "os/Instrumentation.h"
#include "os/Utf8.h"

namespace cadhost {

namespace {
// Ties the open documents, the editor, the command tables and the loaded modules together, and
// broadcasts messages to the modules as drawings open, save and close. The current document and
// the host services' working database are a pair: code that visits another document sets both,
// sends its message and then puts both back. The constructors differ only in where transcript text
// goes and share init(), which builds the parts in order. Scripts reach the editor through run(),
// which leaves the details of a failure in m_lastFailure. This pointer is the one instance, set in
// init() and cleared last in the destructor.
Application* theApplication = nullptr;
}  // namespace

Document::Document(std::unique_ptr<AcDbDatabase> database, std::wstring fileName)
    : m_database(std::move(database)), m_fileName(std::move(fileName)) {
    // The count reached so far is the baseline, so changes made while the database was being
    // filled do not make a newly opened drawing look unsaved.
    m_changesAtSave = m_database->impl().changeCount();
}

bool Document::hasUnsavedChanges() const {
    return m_database->impl().changeCount() != m_changesAtSave;
}

Document::~Document() = default;

Application::Application()
    : m_instrumentation(std::make_unique<Instrumentation>()),
      m_transcript(std::make_unique<Transcript>()) {
    init();
}

Application::Application(std::wostream& transcript)
    : m_instrumentation(std::make_unique<Instrumentation>()),
      m_transcript(std::make_unique<Transcript>([&transcript](const std::wstring& text) {
          // The stream is held by reference and must outlive the application. Flushing after each
          // piece makes the text visible while a command is still running.
          transcript << text;
          transcript.flush();
      })) {
    init();
}

Application::Application(std::function<void(const std::wstring&)> transcriptSink)
    : m_instrumentation(std::make_unique<Instrumentation>()),
      m_transcript(std::make_unique<Transcript>(std::move(transcriptSink))) {
    init();
}

void Application::init() {
    CADHOST_DB_CHECK(theApplication == nullptr, "one application per process");
    // Set before the parts are built, so instance() already answers inside their constructors.
    theApplication = this;
    m_editor = std::make_unique<Editor>(*this);
    m_commandStack = std::make_unique<CommandStack>();
    m_linker = std::make_unique<DynamicLinker>(*this);
    m_modules = std::make_unique<ModuleLoader>(ModuleLoader::Owner{
        [this](const std::wstring& message) { m_editor->report(message); },
        [this](const void* base) {
            // dladdr finds the shared object a function's address lies in, so this drops exactly
            // the commands whose code is in the image loaded at base, whatever their names. A
            // function dladdr cannot place is kept, because its zero result fails the test.
            m_commandStack->removeCommandsIf([base](AcRxFunctionPtr function) {
                Dl_info where{};
                return dladdr(reinterpret_cast<void*>(function), &where) && where.dli_fbase == base;
            });
        }});
    // The registry gets raw pointers while ownership stays here, so the destructor has to take
    // both entries out before the members are destroyed.
    systemRegistry().atPut(ACRX_COMMAND_DOCK, m_commandStack.get());
    systemRegistry().atPut(ACRX_DYNAMIC_LINKER, m_linker.get());
}

// While documents are open this must not run inside a command, because close() checks that none is
// active.
Application::~Application() {
    // As the host quits: each drawing closes, then the modules hear of the quit and go.
    while (!m_documents.empty()) close(*m_documents.back());
    m_modules->broadcast(AcRx::kQuitMsg);
    m_modules->unloadAll();
    systemRegistry().remove(ACRX_COMMAND_DOCK);
    systemRegistry().remove(ACRX_DYNAMIC_LINKER);
    // The loader goes while the editor and command stack its callbacks use still exist, and while
    // instance() still answers.
    m_modules.reset();
    theApplication = nullptr;
}

Application* Application::instance() {
    return theApplication;
}

// --- Documents ---------------------------------------------------------------------------

Document& Application::newDocument() {
    return openDocument(std::make_unique<AcDbDatabase>(true, false), L"");
}

Document& Application::openDocument(std::unique_ptr<AcDbDatabase> database,
                                    const std::wstring& fileName) {
    CADHOST_DB_CHECK(database != nullptr, "a document needs a database");
    m_documents.push_back(std::make_unique<Document>(std::move(database), fileName));
    // Documents are held by pointer, so this reference survives growth of the vector and ends only
    // when the document is closed.
    Document& document = *m_documents.back();
    setCurrent(document);
    return document;
}

void Application::setCurrent(Document& document) {
    // Both halves of the pair are set before announce(), so a module handling the load message
    // finds the new drawing current.
    m_current = &document;
    acdbHostApplicationServices()->setWorkingDatabase(document.database());
    announce(document);
}

void Application::announce(Document& document) {
    if (document.m_announced) return;
    // Marked before the broadcast, so a module that calls setCurrent() from its handler does not
    // set off a second announcement.
    document.m_announced = true;
    m_modules->broadcast(AcRx::kLoadDwgMsg);
}

void Application::close(Document& document) {
    CADHOST_DB_CHECK(!m_editor->commandActive(), "a document closes only between commands");
    Document* current = m_current;
    // The modules hear of the closing while it is still the current document.
    if (current != &document) {
        m_current = &document;
        acdbHostApplicationServices()->setWorkingDatabase(document.database());
    }
    m_modules->broadcast(AcRx::kUnloadDwgMsg);
    // The editor has to let go of the database before the erase below destroys it together with
    // its document.
    m_editor->forgetDatabase(document.database());
    for (auto it = m_documents.begin(); it != m_documents.end(); ++it) {
        if (it->get() == &document) {
            m_documents.erase(it);
            break;
        }
    }
    // After the erase the document reference is dead and only its address is compared below.
    // Clearing the pair keeps it from pointing at the destroyed drawing until a successor is set.
    m_current = nullptr;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    // Closing a background drawing returns to the one that was current. Closing the current one
    // falls to the last in the list: with A, B and C open and B current, closing B makes C
    // current.
    Document* next = current != &document  ? current
                     : m_documents.empty() ? nullptr
                                           : m_documents.back().get();
    if (next) setCurrent(*next);
}

void Application::closeAfterCommands(Document& document) {
    m_closeAfterCommands.push_back(&document);
    if (!m_editor->commandActive()) closeDeferred();
}

void Application::closeDeferred() {
    std::vector<Document*> closing;
    // Swapped out first, so a close requested by a module during this loop goes into a fresh list
    // and not into the one being walked.
    closing.swap(m_closeAfterCommands);
    for (Document* document : closing)
        for (const auto& open : m_documents)
            if (open.get() == document) {
                // The stored pointer is used only once it is found among the open documents, so an
                // entry listed twice closes once. The break is essential, because close() erases
                // from the vector this inner loop walks.
                close(*document);
                break;
            }
}

void Application::documentSaved(Document& document) {
    // The baseline is taken before the broadcast, so changes modules make in answer to the save
    // message count as unsaved.
    document.m_changesAtSave = document.database()->impl().changeCount();
    // The modules hear of the save with the saved drawing current.
    Document* current = m_current;
    m_current = &document;
    acdbHostApplicationServices()->setWorkingDatabase(document.database());
    m_modules->broadcast(AcRx::kSaveMsg);
    // Put back directly and not through setCurrent(), which could announce a drawing.
    m_current = current;
    acdbHostApplicationServices()->setWorkingDatabase(current ? current->database() : nullptr);
}

Document* Application::currentDocument() const {
    return m_current;
}

int Application::documentCount() const {
    return static_cast<int>(m_documents.size());
}

Document* Application::documentAt(int index) const {
    if (index < 0 || index >= documentCount()) return nullptr;
    return m_documents[static_cast<size_t>(index)].get();
}

AcDbDatabase* Application::database() const {
    return m_current ? m_current->database() : nullptr;
}

// --- Modules ------------------------------------------------------------------------------

bool Application::loadModule(const std::wstring& path, std::wstring& error) {
    if (!m_modules->load(path, error)) return false;
    // A module loaded into a running session hears of each drawing already open, with that
    // drawing current while it does.
    LoadedModule* module = &m_modules->at(m_modules->count() - 1);
    Document* current = m_current;
    for (const auto& document : m_documents) {
        // A drawing not yet announced is left out, because announce() will reach this module too
        // when that drawing first becomes current. The others are told by a direct call, since a
        // broadcast would repeat the message to modules that have had it.
        if (!document->m_announced) continue;
        m_current = document.get();
        acdbHostApplicationServices()->setWorkingDatabase(document->database());
        // An exception from the module is caught here, so the remaining drawings are still visited
        // and the current document is restored below.
        try {
            module->entryPoint(AcRx::kLoadDwgMsg, nullptr);
        } catch (...) {
            m_editor->report(L"*** " + module->fileName() + L" failed on message 3.");
        }
        if (!m_modules->find(module)) break;  // it unloaded itself
    }
    m_current = current;
    acdbHostApplicationServices()->setWorkingDatabase(current ? current->database() : nullptr);
    return true;
}

bool Application::unloadModule(const std::wstring& nameOrPath, std::wstring& error) {
    return m_modules->unload(nameOrPath, error);
}

// --- Running ------------------------------------------------------------------------------

bool Application::run(InputSource& input) {
    // Cleared first, so after a successful run lastFailure() is empty and does not show an older
    // error.
    m_lastFailure = ScriptFailure();
    if (m_editor->runCommands(input)) return true;
    m_lastFailure.fileName = input.name();
    m_lastFailure.line = input.failureLine;
    m_lastFailure.reason = input.failure;
    m_transcript->line(L"*** Script \"" + input.name() + L"\" failed at line " +
                       std::to_wstring(input.failureLine) + L": " + input.failure);
    return false;
}

bool Application::runScript(const std::wstring& text, const std::wstring& fileName) {
    ScriptInput input(text, fileName);
    return run(input);
}

bool Application::runScriptFile(const std::string& path, std::wstring& error) {
    // Cleared here as well, because an unreadable file returns before run() is reached.
    m_lastFailure = ScriptFailure();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = L"Cannot read script \"" + fromUtf8(path) + L"\".";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    const size_t slash = path.find_last_of('/');
    // Messages show only the part after the last slash: "/work/a/plan.scr" is named "plan.scr".
    const std::wstring name = fromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
    // Left in, the mark would become the first character of the first script line. A file shorter
    // than three bytes simply compares unequal.
    const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
    if (runScript(fromUtf8(bytes.substr(start)), name)) return true;
    error = L"Script \"" + name + L"\" failed at line " + std::to_wstring(m_lastFailure.line) +
            L": " + m_lastFailure.reason;
    return false;
}

bool Application::invokeFunction(const std::wstring& name) {
    auto& table = m_editor->definedFunctions();
    std::wstring key = name;
    for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(c));
    const auto it = table.find(key);
    if (it == table.end()) return false;
    // Saved and restored so that calls can nest: if a function with code 3 invokes one with code
    // 7, it reads 3 again afterwards.
    const int previous = m_editor->functionCode();
    m_editor->setFunctionCode(it->second);
    m_modules->broadcast(AcRx::kInvkSubrMsg);
    m_editor->setFunctionCode(previous);
    return true;
}

// --- Variables at command starts ---------------------------------------------------------

bool Application::recordVariablesAtCommands(const std::vector<std::wstring>& names) {
    std::vector<std::wstring> known;
    for (const std::wstring& name : names) {
        const VariableDefinition* definition = m_editor->variables().find(name);
        if (!definition) return false;
        // Names are gathered aside in the definition's own spelling, so an unknown one returns
        // before the active list is touched.
        known.push_back(definition->name);
    }
    m_recordedVariables = std::move(known);
    return true;
}

void Application::commandStarting(const std::wstring& command) {
    if (m_recordedVariables.empty()) return;
    CommandVariables noted;
    noted.command = command;
    // A variable listed twice is noted once, since emplace keeps the first entry. Without a
    // document the lookup gets a null database.
    for (const std::wstring& name : m_recordedVariables)
        noted.values.emplace(name, m_editor->variables().get(name, database()));
    m_atCommands.push_back(std::move(noted));
}

// --- Transcript ---------------------------------------------------------------------------

std::wstring Application::transcriptText() const {
    return m_transcript->text();
}

void Application::clearTranscript() {
    m_transcript->clear();
}

void Application::write(const std::wstring& text) {
    m_transcript->write(text);
}

}  // namespace cadhost
