// Code page conversion through iconv, one code point at a time when writing, so that what the
// code page cannot hold becomes a \U+XXXX escape.
#include "dxf/CodePage.h"

#include <cctype>
#include <cstdio>

namespace cadhost {

namespace {

// "ANSI_1252" is CP1252 to iconv, "DOS437" CP437; other names are passed on as they are.
std::string iconvName(const std::string& dwgCodePage) {
    std::string upper;
    for (char c : dwgCodePage) upper.push_back(static_cast<char>(std::toupper(c)));
    if (upper.rfind("ANSI_", 0) == 0) return "CP" + upper.substr(5);
    if (upper.rfind("DOS", 0) == 0) return "CP" + upper.substr(3);
    return upper;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The text with every \U+XXXX escape replaced by its character.
std::string resolveEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 7 <= text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u') &&
            text[i + 2] == '+') {
            unsigned cp = 0;
            bool hex = true;
            for (size_t k = 3; k < 7; ++k) {
                const int d = hexDigit(text[i + k]);
                if (d < 0) hex = false;
                cp = cp * 16 + static_cast<unsigned>(d < 0 ? 0 : d);
            }
            if (hex && cp != 0) {
                appendUtf8(out, cp);
                i += 6;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// A byte the file's code page has no character for stands for itself: a private-use character
// of its own on reading, written back as the byte, so that a save gives back what was read.
const unsigned kByteBase = 0xF700;

bool isByteCharacter(unsigned cp) {
    return cp >= kByteBase + 0x80 && cp <= kByteBase + 0xFF;
}

// The code point of one UTF-8 sequence (its lead byte says how long it is).
unsigned codePointOf(const std::string& one) {
    const unsigned char c = static_cast<unsigned char>(one[0]);
    const size_t length = one.size();
    unsigned cp = c & (length == 1 ? 0x7F : length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < length; ++k) cp = (cp << 6) | (one[k] & 0x3F);
    return cp;
}

// The length of the well-formed UTF-8 sequence at text[i], 0 when there is none.
size_t utf8Length(const std::string& text, size_t i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80                ? 1
                          : c >= 0xC2 && c < 0xE0 ? 2
                          : c >= 0xE0 && c < 0xF0 ? 3
                          : c >= 0xF0 && c < 0xF5 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    const unsigned cp = codePointOf(text.substr(i, length));
    const unsigned least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (length > 1 && (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))) return 0;
    return length;
}

// Runs iconv over the whole input; false when it stops at something it cannot convert.
bool convert(iconv_t cd, const std::string& in, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    out.assign(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.resize(out.size() - dstLeft);
    return done != static_cast<size_t>(-1) && srcLeft == 0;
}

}  // namespace

CodePage::CodePage(const std::string& dwgCodePage) {
    if (dwgCodePage.empty()) return;
    std::string name = iconvName(dwgCodePage);
    m_toUtf8 = iconv_open("UTF-8", name.c_str());
    if (m_toUtf8 == invalid()) {
        name = "CP1252";
        m_toUtf8 = iconv_open("UTF-8", name.c_str());
    }
    m_fromUtf8 = iconv_open(name.c_str(), "UTF-8");
}

CodePage::~CodePage() {
    if (m_toUtf8 != invalid()) iconv_close(m_toUtf8);
    if (m_fromUtf8 != invalid()) iconv_close(m_fromUtf8);
}

bool CodePage::plain(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) return false;
        if (c == '\\' && i + 2 < text.size() && (text[i + 1] == 'U' || text[i + 1] == 'u') &&
            text[i + 2] == '+')
            return false;
    }
    return true;
}

std::string CodePage::decode(const std::string& raw) const {
    if (plain(raw)) return raw;
    std::string utf8;
    if (isUtf8() || !convert(m_toUtf8, raw, utf8)) utf8 = decodeEach(raw);
    return resolveEscapes(utf8);
}

// Character by character: what the code page (or UTF-8) cannot read becomes byte characters.
std::string CodePage::decodeEach(const std::string& raw) const {
    std::string out, piece;
    for (size_t i = 0; i < raw.size();) {
        if (isUtf8()) {
            if (const size_t length = utf8Length(raw, i)) {
                out.append(raw, i, length);
                i += length;
                continue;
            }
        } else if (static_cast<unsigned char>(raw[i]) < 0x80) {
            out.push_back(raw[i++]);
            continue;
        } else {
            // One byte, or a lead byte and its trail in a double-byte code page.
            size_t length = 0;
            if (convert(m_toUtf8, raw.substr(i, 1), piece))
                length = 1;
            else if (i + 1 < raw.size() && convert(m_toUtf8, raw.substr(i, 2), piece))
                length = 2;
            if (length > 0) {
                out += piece;
                i += length;
                continue;
            }
        }
        appendUtf8(out, kByteBase + static_cast<unsigned char>(raw[i]));
        ++i;
    }
    return out;
}

std::string CodePage::encode(const std::string& utf8) const {
    // Byte characters are three bytes from EF 9E 80 (U+F780) to EF 9F BF (U+F7FF).
    const bool bytes =
        utf8.find("\xEF\x9E") != std::string::npos || utf8.find("\xEF\x9F") != std::string::npos;
    if (isUtf8() && !bytes) return utf8;
    bool ascii = true;
    for (char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return utf8;
    std::string out, piece;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (i + length > utf8.size()) length = utf8.size() - i;
        const std::string one = utf8.substr(i, length);
        i += length;
        if (length == 1) {
            out += one;
            continue;
        }
        if (length == 3 && isByteCharacter(codePointOf(one))) {
            out.push_back(static_cast<char>(codePointOf(one) - kByteBase));
            continue;
        }
        if (isUtf8()) {
            out += one;
            continue;
        }
        if (convert(m_fromUtf8, one, piece)) {
            out += piece;
            continue;
        }
        // The code point of the character the code page lacks, as an escape.
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\U+%04x", codePointOf(one));
        out += escape;
    }
    return out;
}

}  // namespace cadhost
