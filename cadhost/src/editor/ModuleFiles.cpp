// A loaded module's file path and string resources, found through its instance handle.
#include <limits.h>
#include <unistd.h>

#include <string>

#include "editor/Application.h"
#include "loader/ModuleLoader.h"
#include "os/HostCalls.h"
#include "os/LastError.h"
#include "os/Utf8.h"
#include "win32.h"

namespace {

// Answers two Win32 calls about modules from the application's own module table. Both calls go
// through moduleOf, which gives null when no Application exists as well as when the handle is
// unknown, so callers handle the two cases alike. Text is copied into the caller's buffer, cut
// when it does not fit, and terminated within the given size.
cadhost::LoadedModule* moduleOf(HINSTANCE instance) {
    cadhost::Application* application = cadhost::Application::instance();
    return application ? application->modules().find(instance) : nullptr;
}

}  // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
    cadhost::countHostCall("GetModuleFileNameW");
    std::wstring path;
    if (!module) {
        // The program's own file.
        char buffer[PATH_MAX];
        // readlink adds no terminator, so the string is built from the length it returns.
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n > 0) path = cadhost::fromUtf8(std::string(buffer, static_cast<size_t>(n)));
    } else if (cadhost::LoadedModule* loaded = moduleOf(module)) {
        path = loaded->path;
    } else {
        cadhost::setLastError(126);  // the module was not found
        return 0;
    }
    if (!fileName || size == 0) {
        cadhost::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A path exactly as long as size is cut too, because the terminator needs a place: 10
    // characters with size 10 give 9 and the terminator, while size 11 holds them all. A path that
    // fits therefore returns less than size.
    if (path.size() >= size) {
        // Cut to size - 1 characters and a terminator; the answer is size.
        path.copy(fileName, size - 1);
        fileName[size - 1] = L'\0';
        cadhost::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    path.copy(fileName, path.size());
    fileName[path.size()] = L'\0';
    cadhost::setLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    cadhost::countHostCall("LoadStringW");
    if (!buffer || bufferMax <= 0) return 0;
    // Terminated before the search, so the caller has an empty string when the module or the id is
    // not found.
    buffer[0] = L'\0';
    cadhost::LoadedModule* module = moduleOf(instance);
    if (!module || !module->resources || !module->resources->strings) return 0;
    const CadhostModuleResources& resources = *module->resources;
    for (int i = 0; i < resources.stringCount; ++i) {
        if (resources.strings[i].id != id || !resources.strings[i].text) continue;
        const std::wstring text = resources.strings[i].text;
        // One place is kept for the terminator: "Hello" with bufferMax 4 becomes "Hel" and returns
        // 3.
        const size_t n = text.size() < static_cast<size_t>(bufferMax - 1)
                             ? text.size()
                             : static_cast<size_t>(bufferMax - 1);
        text.copy(buffer, n);
        buffer[n] = L'\0';
        return static_cast<int>(n);
    }
    return 0;
}
