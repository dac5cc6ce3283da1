// The cadhost program: opens a drawing (or a new one), loads modules, runs scripts or reads
// commands from standard input, and exits 0, 1 (a script line failed) or 2 (bad arguments,
// a file that cannot be read, a module refused).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "editor/Application.h"
#include "editor/Editor.h"
#include "editor/Input.h"
#include "editor/TerminalLine.h"
#include "editor/Transcript.h"
#include "os/Utf8.h"
#include "program/ProgramFiles.h"

namespace {

struct Options {
    std::string drawing;
    std::vector<std::string> modules, scripts;
    std::string outDxf, outPng, outSvg;
};

constexpr int kExitOk = 0, kExitScriptFailed = 1, kExitBadInput = 2;

void usage() {
    std::cerr << "usage: cadhost [DRAWING.dxf] [-l MODULE.arx]... [-s SCRIPT.scr]... [-o OUT.dxf]"
                 " [--png OUT.png] [--svg OUT.svg]\n";
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) return false;
            target = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "-l") {
            if (!value(v)) return false;
            options.modules.push_back(v);
        } else if (arg == "-s") {
            if (!value(v)) return false;
            options.scripts.push_back(v);
        } else if (arg == "-o") {
            if (!value(options.outDxf)) return false;
        } else if (arg == "--png") {
            if (!value(options.outPng)) return false;
        } else if (arg == "--svg") {
            if (!value(options.outSvg)) return false;
        } else if (!arg.empty() && arg[0] != '-' && options.drawing.empty()) {
            options.drawing = arg;
        } else {
            return false;
        }
    }
    return true;
}

void error(const std::wstring& text) {
    std::cerr << cadhost::toUtf8(text) << std::endl;
}

// The folder the program was started from, with a trailing '/'; empty when unknown.
std::string programFolder() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", &path[0], path.size() - 1);
    if (length <= 0) return "";
    path.resize(static_cast<size_t>(length));
    return path.substr(0, path.find_last_of('/') + 1);
}

// A file of the user's in the home folder; empty without one.
std::string homeFile(const char* name) {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return "";
    return std::string(home) + "/" + name;
}

// The aliases that ship beside the program, then the user's own, which may add to and replace
// them. A bad line is reported on the transcript and skipped.
void readAliases(cadhost::Application& application) {
    cadhost::Editor& editor = application.editor();
    const auto report = [&application](const std::wstring& text) {
        application.transcript().line(text);
        application.transcript().endLine();
    };
    const std::string shipped = programFolder() + "cadhost.pgp";
    if (!editor.aliases().read(shipped, report))
        report(L"No command aliases: \"" + cadhost::fromUtf8(shipped) + L"\" cannot be read.");
    const std::string own = homeFile(".cadhost.pgp");
    if (!own.empty()) editor.aliases().read(own, report);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return kExitBadInput;
    }
    for (const std::string& script : options.scripts) {
        if (access(script.c_str(), R_OK) != 0) {
            error(L"Cannot read script \"" + cadhost::fromUtf8(script) + L"\".");
            return kExitBadInput;
        }
    }

    // On a terminal Escape and Ctrl-C cancel the running command, for scripts too. The terminal
    // outlives the application, which polls it.
    std::unique_ptr<cadhost::TerminalLine> terminal;
    if (isatty(STDIN_FILENO))
        terminal = std::make_unique<cadhost::TerminalLine>(homeFile(".cadhost_history"));
    cadhost::Application application(
        [](const std::wstring& text) { std::cout << cadhost::toUtf8(text) << std::flush; });
    if (terminal) application.editor().setBreakPoll([&terminal] { return terminal->pollBreak(); });
    readAliases(application);
    if (options.drawing.empty()) {
        application.newDocument();
    } else {
        std::wstring why;
        if (!cadhost::openDrawingDocument(application, options.drawing, why)) {
            error(why);
            return kExitBadInput;
        }
    }

    int status = kExitOk;
    for (const std::string& module : options.modules) {
        std::wstring why;
        if (!application.loadModule(cadhost::fromUtf8(module), why)) {
            error(why);
            return kExitBadInput;
        }
    }
    for (const std::string& script : options.scripts) {
        if (application.quitRequested()) break;
        std::wstring why;
        if (!application.runScriptFile(script, why)) {
            error(why);
            status = application.lastFailure().line > 0 ? kExitScriptFailed : kExitBadInput;
            break;
        }
    }
    if (options.scripts.empty()) {
        if (terminal) {
            cadhost::Transcript& transcript = application.transcript();
            cadhost::TerminalInput input(*terminal,
                                         [&transcript] { transcript.beforeTerminalRead(); });
            application.run(input);
        } else {
            // Commands run as their lines arrive.
            cadhost::StreamInput input(std::cin, L"<stdin>");
            if (!application.run(input)) {
                const cadhost::ScriptFailure& failure = application.lastFailure();
                error(L"Script \"<stdin>\" failed at line " + std::to_wstring(failure.line) +
                      L": " + failure.reason);
                status = kExitScriptFailed;
            }
        }
    }
    std::wstring why;
    if (!cadhost::writeProgramOutputs(application, options.outDxf, options.outPng, options.outSvg,
                                      why)) {
        application.transcript().endLine();
        error(why);
        return kExitBadInput;
    }
    application.transcript().endLine();
    return status;
}
