// Wide printf-style formatting. Numbers are rendered by the C library from a rebuilt narrow
// conversion; strings, characters, widths and precisions are handled here.
#include "os/WideFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace cadhost {

namespace {

// Walks a wide format string, parses each conversion into a Directive, takes the matching argument
// and appends the rendered text. Numbers go through number, which has snprintf apply flags, width
// and precision; strings and characters are cut and padded here by pad. The size prefix decides
// which type is read from the argument list, so parsing and fetching must agree, or every later
// argument is misread.
enum class Size { Default, Short, Char, Long, LongLong, Int64, Int32, SizeT, LongDouble, Wide };

// A width or precision of -1 means none was given, which differs from 0: "%.0f" asks for no
// decimals, while "%f" leaves the C library's default.
struct Directive {
    std::string flags;
    int width = -1;
    int precision = -1;
    Size size = Size::Default;
    wchar_t conversion = 0;
};

// Each byte becomes the character with the same code. The cast through unsigned char keeps bytes
// from 0x80 up from turning negative and widening to huge values.
std::wstring widen(const char* text) {
    std::wstring out;
    for (const char* p = text; *p; ++p) out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    return out;
}

// Pads text to the directive's width, on the left unless the '-' flag is given.
std::wstring pad(const std::wstring& text, const Directive& directive) {
    if (directive.width < 0 || static_cast<int>(text.size()) >= directive.width) return text;
    const std::wstring fill(directive.width - text.size(), L' ');
    return directive.flags.find('-') != std::string::npos ? text + fill : fill + text;
}

// The narrow conversion "%<flags><width>.<precision><length><conversion>" for snprintf.
std::string narrowDirective(const Directive& directive, const char* length, char conversion) {
    std::string s = "%" + directive.flags;
    if (directive.width >= 0) s += std::to_string(directive.width);
    // A negative precision, which '*' can supply, is left out and so counts as not given.
    if (directive.precision >= 0) s += "." + std::to_string(directive.precision);
    s += length;
    s += conversion;
    return s;
}

// T must be the type that length and conversion name, because snprintf takes the value as an
// unchecked variable argument: "ll" needs a long long, an empty length an int, unsigned int or
// double.
template <typename T>
std::wstring number(const Directive& directive, const char* length, char conversion, T value) {
    const std::string f = narrowDirective(directive, length, conversion);
    char buffer[512];
    int n = std::snprintf(buffer, sizeof buffer, f.c_str(), value);
    if (n < 0) return L"";
    // n is the full length without the terminator, even when the output was cut. 511 characters
    // still fit the buffer; 512 or more are rendered again into a string of exact size, whose
    // extra place for the terminator is dropped afterwards.
    if (static_cast<size_t>(n) < sizeof buffer) return widen(buffer);
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&big[0], big.size(), f.c_str(), value);
    big.resize(static_cast<size_t>(n));
    return widen(big.c_str());
}

// Precision cuts the text before width pads it: "%6.3s" with "abcdef" gives three blanks and
// "abc". The text must be terminated even when a precision is given, since it is copied whole
// first.
std::wstring wideString(const Directive& directive, const wchar_t* text) {
    std::wstring s = text ? text : L"(null)";
    if (directive.precision >= 0 && static_cast<int>(s.size()) > directive.precision)
        s.resize(directive.precision);
    return pad(s, directive);
}

// Bytes are widened singly rather than decoded as UTF-8, so precision and width count bytes of the
// argument.
std::wstring narrowString(const Directive& directive, const char* text) {
    std::wstring s = widen(text ? text : "(null)");
    if (directive.precision >= 0 && static_cast<int>(s.size()) > directive.precision)
        s.resize(directive.precision);
    return pad(s, directive);
}

}  // namespace

std::wstring formatWide(const wchar_t* format, va_list args) {
    std::wstring out;
    if (!format) return out;
    // Arguments are taken from a copy, so the caller's list keeps its position and the caller
    // still ends it itself.
    va_list ap;
    va_copy(ap, args);
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%') {
            out += *p;
            continue;
        }
        // Remembers the percent sign so that an unknown conversion can be copied out from its
        // beginning.
        const wchar_t* start = p++;
        if (*p == L'%') {
            out += L'%';
            continue;
        }
        Directive directive;
        while (*p && std::wcschr(L"-+ #0", *p)) directive.flags += static_cast<char>(*p++);
        if (*p == L'*') {
            directive.width = va_arg(ap, int);
            // A negative width argument means left alignment: -8 becomes the '-' flag with width
            // 8.
            if (directive.width < 0) directive.flags += '-', directive.width = -directive.width;
            ++p;
        } else {
            // The first digit replaces the -1 marker and later ones shift it along: "12" goes from
            // -1 to 1 to 12.
            while (*p >= L'0' && *p <= L'9')
                directive.width = (directive.width < 0 ? 0 : directive.width * 10) + (*p++ - L'0');
        }
        if (*p == L'.') {
            ++p;
            // A point with no digits after it means precision 0, not a missing precision.
            directive.precision = 0;
            if (*p == L'*') {
                directive.precision = va_arg(ap, int);
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9')
                    directive.precision = directive.precision * 10 + (*p++ - L'0');
            }
        }
        if (*p == L'h') {
            ++p;
            directive.size = Size::Short;
            if (*p == L'h') ++p, directive.size = Size::Char;
        } else if (*p == L'l') {
            ++p;
            directive.size = Size::Long;
            if (*p == L'l') ++p, directive.size = Size::LongLong;
        } else if (*p == L'w') {
            ++p, directive.size = Size::Wide;
        } else if (*p == L'L') {
            ++p, directive.size = Size::LongDouble;
        } else if (*p == L'z' || *p == L't' || *p == L'j') {
            ++p, directive.size = Size::SizeT;
        } else if (*p == L'I') {
            // The digits are compared left to right, so a format ending right after "I" is not
            // read beyond its terminator. "I" alone is handled as a 64-bit size, like "z".
            if (p[1] == L'6' && p[2] == L'4')
                p += 3, directive.size = Size::Int64;
            else if (p[1] == L'3' && p[2] == L'2')
                p += 3, directive.size = Size::Int32;
            else
                ++p, directive.size = Size::SizeT;
        }
        // This is the terminator when the format ends inside a directive; the default case deals
        // with that.
        directive.conversion = *p;
        const bool signedConversion = directive.conversion == L'd' || directive.conversion == L'i';
        switch (directive.conversion) {
            case L'd':
            case L'i':
            case L'u':
            case L'x':
            case L'X':
            case L'o': {
                const char conv =
                    static_cast<char>(directive.conversion == L'i' ? 'd' : directive.conversion);
                // long and the default int are 32 bits on the native platform.
                if (directive.size == Size::LongLong || directive.size == Size::Int64 ||
                    directive.size == Size::SizeT) {
                    const long long v = va_arg(ap, long long);
                    out += signedConversion
                               ? number(directive, "ll", conv, v)
                               : number(directive, "ll", conv, static_cast<unsigned long long>(v));
                } else {
                    const long v =
                        directive.size == Size::Long ? va_arg(ap, long) : va_arg(ap, int);
                    // Only the low 32 bits count: a long of 0x100000005 prints as 5, and -1 under
                    // "%lu" prints as 4294967295.
                    const auto low = static_cast<std::uint32_t>(static_cast<unsigned long>(v));
                    if (signedConversion) {
                        std::int32_t s = static_cast<std::int32_t>(low);
                        // Short and char arguments arrive promoted to int and are narrowed again
                        // here, so 65535 under "%hd" prints as -1.
                        if (directive.size == Size::Short) s = static_cast<short>(s);
                        if (directive.size == Size::Char) s = static_cast<signed char>(s);
                        out += number(directive, "", conv, static_cast<int>(s));
                    } else {
                        std::uint32_t u = low;
                        if (directive.size == Size::Short) u = static_cast<unsigned short>(u);
                        if (directive.size == Size::Char) u = static_cast<unsigned char>(u);
                        out += number(directive, "", conv, static_cast<unsigned int>(u));
                    }
                }
                break;
            }
            case L'f':
            case L'F':
            case L'e':
            case L'E':
            case L'g':
            case L'G':
            case L'a':
            case L'A': {
                const double v = directive.size == Size::LongDouble
                                     ? static_cast<double>(va_arg(ap, long double))
                                     : va_arg(ap, double);
                out += number(directive, "", static_cast<char>(directive.conversion), v);
                break;
            }
            case L'c':
            case L'C': {
                const int v = va_arg(ap, int);
                wchar_t c = (directive.conversion == L'C') != (directive.size == Size::Short)
                                ? static_cast<wchar_t>(static_cast<unsigned char>(v))
                                : static_cast<wchar_t>(v);
                // A zero character is kept and counts towards the length of the result.
                out += pad(std::wstring(1, c), directive);
                break;
            }
            case L's':
            case L'S': {
                // In a wide format %s is wide and %S narrow; h and l/w force narrow and wide.
                bool wide = directive.conversion == L's';
                if (directive.size == Size::Short) wide = false;
                if (directive.size == Size::Long || directive.size == Size::Wide) wide = true;
                if (wide)
                    out += wideString(directive, va_arg(ap, const wchar_t*));
                else
                    out += narrowString(directive, va_arg(ap, const char*));
                break;
            }
            case L'p': {
                const auto v = reinterpret_cast<std::uintptr_t>(va_arg(ap, void*));
                // The address is rendered as 16 upper-case digits without a prefix, 0x1234 as
                // 0000000000001234. Flags and width are cleared for the number and applied
                // afterwards by pad from the original directive, so padding is always blanks.
                Directive hex = directive;
                hex.flags.clear();
                hex.width = -1;
                hex.precision = 16;
                out += pad(number(hex, "ll", 'X', static_cast<unsigned long long>(v)), directive);
                break;
            }
            // The pointer is still taken from the list, so that later conversions get their own
            // arguments.
            case L'n':
                (void)va_arg(ap, int*);  // writing counts back is not supported; nothing is written
                break;
            default:
                // An unknown conversion is copied as it stands.
                out.append(start, (*p ? p + 1 : p) - start);
                // Steps back from the terminator so that the loop's increment lands on it and
                // stops. "50%" thus comes out unchanged.
                if (!*p) --p;
                break;
        }
    }
    va_end(ap);
    return out;
}

}  // namespace cadhost
