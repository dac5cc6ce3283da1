// The cadhost program: opens a drawing (or a new one), loads modules, runs scripts or reads
// commands from standard input, and exits 0, 1 (a script line failed) or 2 (bad arguments,
// a file that cannot be read, a module refused).
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "dxf/ProgramFiles.h"
#include "editor/Application.h"
#include "editor/Input.h"
#include "editor/Transcript.h"
#include "os/Utf8.h"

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

    cadhost::Application application(
        [](const std::wstring& text) { std::cout << cadhost::toUtf8(text) << std::flush; });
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
        if (isatty(STDIN_FILENO)) {
            cadhost::Transcript& transcript = application.transcript();
            cadhost::TerminalInput terminal([&transcript] { transcript.beforeTerminalRead(); });
            application.run(terminal);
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
