// Wide-string formatting and number conversion of the run-time library and the system.
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <string>

#include "os/HostCalls.h"
#include "os/LastError.h"
#include "os/WideFormat.h"
#include "win32.h"

namespace {
// Keeps a separate last-error value for each thread, formats into caller buffers through
// formatWide, and parses numbers from text without reporting failure: null or text with no number
// gives zero.
thread_local DWORD lastError = ERROR_SUCCESS;
}

namespace cadhost {
void setLastError(DWORD error) {
    lastError = error;
}
}  // namespace cadhost

DWORD GetLastError() {
    cadhost::countHostCall("GetLastError");
    return lastError;
}

// The buffer must hold the whole result, up to 1024 characters with the terminator, since no size
// is passed in.
int wsprintfW(LPWSTR buffer, LPCWSTR format, ...) {
    cadhost::countHostCall("wsprintfW");
    va_list args;
    va_start(args, format);
    std::wstring text = cadhost::formatWide(format, args);
    va_end(args);
    constexpr size_t kLimit = 1024;  // the system's buffer limit, terminator included
    if (text.size() > kLimit - 1) text.resize(kLimit - 1);
    text.copy(buffer, text.size());
    buffer[text.size()] = L'\0';
    return static_cast<int>(text.size());
}

double _wtof(const wchar_t* text) {
    cadhost::countHostCall("_wtof");
    if (!text) return 0.0;
    // Only a decimal number counts: optional sign, digits with an optional point, an optional
    // exponent. Hexadecimal, "inf" and "nan" are not numbers here.
    const wchar_t* p = text;
    while (std::iswspace(*p)) ++p;
    // The accepted characters are collected first, so wcstod never sees the rest: "0x1F" is
    // reduced to "0".
    std::wstring number;
    if (*p == L'+' || *p == L'-') number += *p++;
    bool digits = false;
    while (*p >= L'0' && *p <= L'9') number += *p++, digits = true;
    if (*p == L'.') {
        number += *p++;
        while (*p >= L'0' && *p <= L'9') number += *p++, digits = true;
    }
    if (!digits) return 0.0;
    if (*p == L'e' || *p == L'E') {
        // The exponent is scanned ahead and kept only if it has a digit, so "5e+" reads as 5.
        const wchar_t* q = p + 1;
        std::wstring exponent = L"e";
        if (*q == L'+' || *q == L'-') exponent += *q++;
        if (*q >= L'0' && *q <= L'9') {
            while (*q >= L'0' && *q <= L'9') exponent += *q++;
            number += exponent;
        }
    }
    return std::wcstod(number.c_str(), nullptr);
}

int _wtoi(const wchar_t* text) {
    cadhost::countHostCall("_wtoi");
    if (!text) return 0;
    const wchar_t* p = text;
    while (std::iswspace(*p)) ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    long long value = 0;
    while (*p >= L'0' && *p <= L'9') {
        value = value * 10 + (*p++ - L'0');
        // Stops before a long digit run can overflow. One past INT_MAX must still pass, because
        // "-2147483648" is valid; larger values are clamped below.
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
