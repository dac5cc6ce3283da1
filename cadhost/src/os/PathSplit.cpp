// Splitting a path into drive, folder, name and extension, with '/' and '\\' both taken as
// separators.
#include <cerrno>
#include <cwchar>
#include <string>

#include "os/HostCalls.h"
#include "win32.h"

namespace {

// Breaks a path into four parts that join back into the original text, and hands them out through
// two functions with different answers to a part that is too long. Both use the same splitter and
// the same copy helper, which checks no sizes, so each function must make the parts fit before
// copying. The first shortens a long part to the platform's limit; the second writes either every
// wanted part or none and returns an error code.
struct PathParts {
    std::wstring drive, dir, fname, ext;
};

// Peels the parts off in order: "C:\dwg\plan.v2.dwg" gives drive "C:", folder "\dwg\", name
// "plan.v2" and extension ".dwg". A null path gives four empty parts.
PathParts splitPath(const wchar_t* path) {
    PathParts parts;
    std::wstring rest = path ? path : L"";
    if (rest.size() >= 2 && rest[1] == L':') {
        parts.drive = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    const size_t slash = rest.find_last_of(L"/\\");
    if (slash != std::wstring::npos) {
        // The folder keeps its closing separator, so "/tmp/" is all folder, with an empty name.
        parts.dir = rest.substr(0, slash + 1);
        rest = rest.substr(slash + 1);
    }
    // Searched only after the folder is cut off, so the dot in "/a.b/c" starts no extension. A
    // name such as ".cfg" is all extension.
    const size_t dot = rest.rfind(L'.');
    if (dot != std::wstring::npos) {
        parts.ext = rest.substr(dot);
        rest = rest.substr(0, dot);
    }
    parts.fname = rest;
    return parts;
}

// A null target means the caller does not want this part. Otherwise the buffer must hold the text
// and one more character for the terminator.
void put(wchar_t* target, const std::wstring& text) {
    if (!target) return;
    text.copy(target, text.size());
    target[text.size()] = L'\0';
}

}  // namespace

void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext) {
    cadhost::countHostCall("_wsplitpath");
    PathParts parts = splitPath(path);
    // The unchecked form still keeps to the platform's part sizes.
    if (parts.drive.size() >= static_cast<size_t>(_MAX_DRIVE)) parts.drive.resize(_MAX_DRIVE - 1);
    // Cutting to one below the limit leaves room for the terminator in a buffer of exactly the
    // platform's size.
    if (parts.dir.size() >= static_cast<size_t>(_MAX_DIR)) parts.dir.resize(_MAX_DIR - 1);
    if (parts.fname.size() >= static_cast<size_t>(_MAX_FNAME)) parts.fname.resize(_MAX_FNAME - 1);
    if (parts.ext.size() >= static_cast<size_t>(_MAX_EXT)) parts.ext.resize(_MAX_EXT - 1);
    put(drive, parts.drive);
    put(dir, parts.dir);
    put(fname, parts.fname);
    put(ext, parts.ext);
}

int _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir,
                  size_t dirSize, wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize) {
    cadhost::countHostCall("_wsplitpath_s");
    // Empties every buffer that has room for a character, so after an error the caller finds no
    // stale or partial text.
    auto clear = [&] {
        if (drive && driveSize) drive[0] = L'\0';
        if (dir && dirSize) dir[0] = L'\0';
        if (fname && fnameSize) fname[0] = L'\0';
        if (ext && extSize) ext[0] = L'\0';
    };
    // A part is either wanted (buffer and size) or not (null and 0); anything else is invalid.
    if (!path || (!drive && driveSize) || (drive && !driveSize) || (!dir && dirSize) ||
        (dir && !dirSize) || (!fname && fnameSize) || (fname && !fnameSize) || (!ext && extSize) ||
        (ext && !extSize)) {
        clear();
        return EINVAL;
    }
    const PathParts parts = splitPath(path);
    // Equality is already too small because of the terminator: drive "C:" needs a size of 3. All
    // parts are measured before the first is written, which is what makes the result all or
    // nothing.
    if ((drive && parts.drive.size() >= driveSize) || (dir && parts.dir.size() >= dirSize) ||
        (fname && parts.fname.size() >= fnameSize) || (ext && parts.ext.size() >= extSize)) {
        clear();
        return ERANGE;
    }
    put(drive, parts.drive);
    put(dir, parts.dir);
    put(fname, parts.fname);
    put(ext, parts.ext);
    return 0;
}
