// The document manager a module sees: the application's documents and the current one.
#include "docman.h"
#include "editor/Application.h"
#include "os/HostCalls.h"

namespace {

// Answers questions about documents by asking the Application instance each time and keeping no
// state of its own. With no application the answers are null and 0, so a caller must check the
// document pointer before using it.
class DocManager : public AcApDocManager {
public:
    AcApDocument* curDocument() const override {
        cadhost::Application* application = cadhost::Application::instance();
        return application ? application->currentDocument() : nullptr;
    }
    AcApDocument* mdiActiveDocument() const override { return curDocument(); }
    int documentCount() const override {
        cadhost::Application* application = cadhost::Application::instance();
        return application ? application->documentCount() : 0;
    }
};

}  // namespace

AcApDocManager* acDocManagerPtr() {
    cadhost::countHostCall("acDocManagerPtr");
    // Built on the first call and shared by later ones, so callers get the same pointer.
    static DocManager manager;
    return &manager;
}
