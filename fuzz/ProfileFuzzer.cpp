// Reads each input as a settings file through the profile functions: a value, a number, the
// section list and a section's key list, into buffers large and small.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <string>

#include "ScratchFile.h"
#include "os/Utf8.h"
#include "win32.h"

namespace {

// Names the module's settings use, in odd case, and ones with blanks or none at all.
const wchar_t* const kSections[] = {L"region", L"A B", L""};
const wchar_t* const kKeys[] = {L"Eps", L"MAXLOOP", L"x y", L""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return -1;
    static ScratchFile file(".ini");
    static const std::wstring path = cadhost::fromUtf8(file.path());
    file.write(data, size);

    wchar_t big[512];
    wchar_t small[3];
    for (const wchar_t* section : kSections) {
        for (const wchar_t* key : kKeys) {
            const DWORD n =
                GetPrivateProfileStringW(section, key, L"fallback  ", big, 512, path.c_str());
            if (n >= 512 || big[n] != L'\0') __builtin_trap();
            const DWORD m = GetPrivateProfileStringW(section, key, L"", small, 3, path.c_str());
            if (m >= 3 || small[m] != L'\0') __builtin_trap();
            GetPrivateProfileIntW(section, key, -7, path.c_str());
        }
        const DWORD keys = GetPrivateProfileStringW(section, nullptr, L"", big, 512, path.c_str());
        if (keys >= 512) __builtin_trap();
    }
    const DWORD sections = GetPrivateProfileStringW(nullptr, nullptr, L"", small, 3, path.c_str());
    if (sections >= 3) __builtin_trap();
    return 0;
}
