// Reading initialisation-style profile files, as the system's profile functions do, on top
// of inih: section and key names match case-insensitively, the first occurrence of a key
// counts, and whatever is missing yields the caller's default.
#include <ini.h>

#include <cstdint>
#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "os/HostCalls.h"
#include "os/Utf8.h"
#include "win32.h"

namespace {

struct Section {
    std::wstring name;
    std::vector<std::pair<std::wstring, std::wstring>> keys;  // in file order
};

struct Profile {
    std::vector<Section> sections;
};

std::wstring lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

Section* findSection(Profile& profile, const std::wstring& name) {
    const std::wstring key = lower(name);
    for (Section& s : profile.sections)
        if (lower(s.name) == key) return &s;
    return nullptr;
}

int collect(void* user, const char* section, const char* name, const char* value) {
    Profile& profile = *static_cast<Profile*>(user);
    const std::wstring sectionName = cadhost::fromUtf8(section);
    Section* s = findSection(profile, sectionName);
    if (!s) {
        profile.sections.push_back({sectionName, {}});
        s = &profile.sections.back();
    }
    if (!name) return 1;  // a section without keys
    const std::wstring key = cadhost::fromUtf8(name);
    for (const auto& entry : s->keys)
        if (lower(entry.first) == lower(key)) return 1;  // the first occurrence counts
    std::wstring text = cadhost::fromUtf8(value ? value : "");
    // The system takes the text inside one pair of quotes.
    if (text.size() >= 2 && (text.front() == L'"' || text.front() == L'\'') &&
        text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    s->keys.emplace_back(key, text);
    return 1;
}

// False when the file cannot be read.
bool readProfile(LPCWSTR fileName, Profile& profile) {
    if (!fileName) return false;
    // Lines inih cannot parse are skipped, as the system skips them; only a missing file fails.
    return ini_parse(cadhost::toUtf8(fileName).c_str(), collect, &profile) >= 0;
}

// Copies text into the caller's buffer, cut to size - 1 characters; returns the count copied.
DWORD copyOut(const std::wstring& text, LPWSTR returned, DWORD size) {
    if (!returned || size == 0) return 0;
    const size_t n = text.size() < size - 1 ? text.size() : size - 1;
    text.copy(returned, n);
    returned[n] = L'\0';
    return static_cast<DWORD>(n);
}

// A list of names, each ended by a terminator, the whole ended by one more; cut to fit as the
// system cuts it (returning size - 2 when it did not fit).
DWORD copyList(const std::vector<std::wstring>& names, LPWSTR returned, DWORD size) {
    if (!returned || size == 0) return 0;
    if (size == 1) {
        returned[0] = L'\0';
        return 0;
    }
    std::wstring all;
    for (const std::wstring& n : names) all += n + L'\0';
    if (all.size() + 1 <= size) {
        all.copy(returned, all.size());
        returned[all.size()] = L'\0';
        return static_cast<DWORD>(all.size());
    }
    all.copy(returned, size - 2);
    returned[size - 2] = L'\0';
    returned[size - 1] = L'\0';
    return size - 2;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR appName, LPCWSTR keyName, LPCWSTR defaultValue,
                               LPWSTR returned, DWORD size, LPCWSTR fileName) {
    cadhost::countHostCall("GetPrivateProfileStringW");
    std::wstring fallback = defaultValue ? defaultValue : L"";
    // The system drops trailing blanks of the default.
    while (!fallback.empty() && fallback.back() == L' ') fallback.pop_back();
    Profile profile;
    const bool read = readProfile(fileName, profile);
    if (!appName) {
        std::vector<std::wstring> names;
        for (const Section& s : profile.sections) names.push_back(s.name);
        return copyList(names, returned, size);
    }
    Section* section = read ? findSection(profile, appName) : nullptr;
    if (!keyName) {
        std::vector<std::wstring> names;
        if (section)
            for (const auto& entry : section->keys) names.push_back(entry.first);
        return copyList(names, returned, size);
    }
    if (section)
        for (const auto& entry : section->keys)
            if (lower(entry.first) == lower(keyName)) return copyOut(entry.second, returned, size);
    return copyOut(fallback, returned, size);
}

UINT GetPrivateProfileIntW(LPCWSTR appName, LPCWSTR keyName, INT defaultValue, LPCWSTR fileName) {
    cadhost::countHostCall("GetPrivateProfileIntW");
    Profile profile;
    if (!appName || !keyName || !readProfile(fileName, profile))
        return static_cast<UINT>(defaultValue);
    Section* section = findSection(profile, appName);
    if (!section) return static_cast<UINT>(defaultValue);
    for (const auto& entry : section->keys) {
        if (lower(entry.first) != lower(keyName)) continue;
        // A leading signed decimal integer; text that does not begin with one reads as 0.
        const std::wstring& text = entry.second;
        size_t i = 0;
        while (i < text.size() && std::iswspace(text[i])) ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
        std::uint64_t value = 0;
        while (i < text.size() && text[i] >= L'0' && text[i] <= L'9')
            value = (value * 10 + static_cast<unsigned>(text[i++] - L'0')) & 0xFFFFFFFFu;
        const auto result = static_cast<UINT>(value);
        return negative ? 0u - result : result;
    }
    return static_cast<UINT>(defaultValue);
}
