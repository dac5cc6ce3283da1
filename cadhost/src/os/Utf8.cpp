// UTF-8 encoding and decoding of wide strings.
#include "os/Utf8.h"

namespace cadhost {

// Converts in both directions one code point at a time, putting U+FFFD where a value cannot be
// encoded or a byte sequence is malformed. Neither function reports failure, so callers get a
// string for whatever input they pass, and an empty input gives an empty result.
std::string toUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        auto c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring fromUtf8(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        int extra;
        char32_t c;
        if (b < 0x80) {
            extra = 0, c = b;
        } else if ((b >> 5) == 6) {
            extra = 1, c = b & 0x1F;
        } else if ((b >> 4) == 14) {
            extra = 2, c = b & 0x0F;
        } else if ((b >> 3) == 30) {
            extra = 3, c = b & 0x07;
        } else {
            out += L'\uFFFD';
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the string, so a sequence cut off at the end
        // fails without reading past it.
        bool ok = i + extra < bytes.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += L'\uFFFD';
            // Only the lead byte is skipped, so decoding resumes at the very next byte: C3 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        i += extra + 1;
    }
    return out;
}

}  // namespace cadhost
