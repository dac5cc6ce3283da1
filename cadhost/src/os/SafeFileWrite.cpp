// Temporary file beside the target, then an atomic rename over it.
#include "os/SafeFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "os/Utf8.h"

namespace cadhost {

namespace {

// Checks the target name, creates a uniquely named file next to it, passes that path to the
// caller's callback and renames the result over the target. Each failure fills error and returns
// false, and once the temporary file exists, a failed callback or rename also removes it. folderOf
// serves only the message about a file that could not be created.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Reads errno, so call it before another library call can change the value.
std::wstring systemError() {
    return fromUtf8(std::strerror(errno));
}

}  // namespace

bool writeFileSafely(
    const std::string& target,
    const std::function<bool(const std::string& tempPath, std::wstring& error)>& write,
    std::wstring& error) {
    const std::wstring name = fromUtf8(target);
    if (target.empty() || target.back() == '/') {
        error = L"cannot write \"" + name + L"\": not a file name";
        return false;
    }
    struct stat info {};
    if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        error = L"cannot write \"" + name + L"\": it is a folder";
        return false;
    }
    const std::string folder = folderOf(target);
    std::string pattern = target + ".tmp-XXXXXX";
    // mkstemp replaces the X characters in place, so it needs a writable, terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        error = L"cannot write \"" + name + L"\": cannot create a file in \"" + fromUtf8(folder) +
                L"\": " + systemError();
        return false;
    }
    close(fd);
    const std::string temp(buffer.data());
    // mkstemp makes the file private; give it the usual permissions of a new file.
    const mode_t mask = umask(0);
    // The mask can only be read by setting it, so the old one is put back at once. A mask of 022
    // gives 0644 below.
    umask(mask);
    chmod(temp.c_str(), 0666 & ~mask);

    std::wstring writeError;
    if (!write(temp, writeError)) {
        std::remove(temp.c_str());
        error = L"cannot write \"" + name + L"\": " + writeError;
        return false;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        // The message is built before the removal, which could overwrite errno.
        error = L"cannot write \"" + name + L"\": " + systemError();
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace cadhost
