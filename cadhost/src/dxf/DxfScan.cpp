// The structural check of an ASCII DXF file: every group code an integer of a known range,
// every value of its code's kind, sections opened and closed, and the final EOF.
#include "dxf/DxfScan.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "os/Utf8.h"

namespace cadhost {

namespace {

// dxflib reads lines of at most this many characters; longer ones it would split.
constexpr size_t kMaxLineLength = 1023;

enum class ValueKind { Text, Real, Integer, Invalid };

ValueKind kindOf(int code) {
    if (code < 0) return ValueKind::Invalid;
    if (code <= 9) return ValueKind::Text;
    if (code <= 59) return ValueKind::Real;
    if (code <= 99) return ValueKind::Integer;
    if (code == 100 || code == 102 || code == 105) return ValueKind::Text;
    if (code >= 110 && code <= 149) return ValueKind::Real;
    if (code >= 160 && code <= 179) return ValueKind::Integer;
    if (code >= 210 && code <= 239) return ValueKind::Real;
    if (code >= 270 && code <= 299) return ValueKind::Integer;
    if (code >= 300 && code <= 369) return ValueKind::Text;
    if (code >= 370 && code <= 389) return ValueKind::Integer;
    if (code >= 390 && code <= 399) return ValueKind::Text;
    if (code >= 400 && code <= 409) return ValueKind::Integer;
    if (code >= 410 && code <= 419) return ValueKind::Text;
    if (code >= 420 && code <= 429) return ValueKind::Integer;
    if (code >= 430 && code <= 439) return ValueKind::Text;
    if (code >= 440 && code <= 459) return ValueKind::Integer;
    if (code >= 460 && code <= 469) return ValueKind::Real;
    if (code >= 470 && code <= 481) return ValueKind::Text;
    if (code == 999) return ValueKind::Text;
    if (code >= 1000 && code <= 1009) return ValueKind::Text;
    if (code >= 1010 && code <= 1059) return ValueKind::Real;
    if (code >= 1060 && code <= 1071) return ValueKind::Integer;
    return ValueKind::Invalid;
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

bool parseReal(const std::string& text, double& value) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtod(t.c_str(), &end);
    return end && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

bool parseInteger(const std::string& text, long long& value) {
    const std::string t = trimmed(text);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(t.c_str(), &end, 10);
    if (end && *end == '\0' && errno != ERANGE) return true;
    // Some writers put integral values with a decimal point ("1.0"). One too large for any
    // integer (digits beyond long long's range come here too) is not an integer.
    double real = 0.0;
    if (!parseReal(t, real) || real != std::floor(real)) return false;
    if (!(real >= -0x1p63 && real < 0x1p63)) return false;
    value = static_cast<long long>(real);
    return true;
}

const char* sectionName(DxfSection section) {
    switch (section) {
        case DxfSection::Header: return "HEADER";
        case DxfSection::Classes: return "CLASSES";
        case DxfSection::Tables: return "TABLES";
        case DxfSection::Blocks: return "BLOCKS";
        case DxfSection::Entities: return "ENTITIES";
        case DxfSection::Objects: return "OBJECTS";
        default: return "?";
    }
}

DxfSection sectionFromName(const std::string& name) {
    if (name == "HEADER") return DxfSection::Header;
    if (name == "CLASSES") return DxfSection::Classes;
    if (name == "TABLES") return DxfSection::Tables;
    if (name == "BLOCKS") return DxfSection::Blocks;
    if (name == "ENTITIES") return DxfSection::Entities;
    if (name == "OBJECTS") return DxfSection::Objects;
    return DxfSection::Other;
}

std::wstring at(int line) {
    return L"line " + std::to_wstring(line) + L": ";
}

// Splits the text into lines without their CR LF or LF ends; rejects what is not text.
bool splitLines(const std::string& text, std::vector<std::string>& lines, std::wstring& error) {
    static const char kBinarySentinel[] = "AutoCAD Binary DXF";
    if (text.compare(0, sizeof kBinarySentinel - 1, kBinarySentinel) == 0) {
        error = L"this is a binary DXF file; only ASCII DXF files can be read";
        return false;
    }
    size_t start = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;  // UTF-8 byte order mark
    int lineNumber = 1;
    std::string current;
    for (size_t i = start; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            if (!current.empty() && current.back() == '\r') current.pop_back();
            lines.push_back(current);
            current.clear();
            ++lineNumber;
            continue;
        }
        if (c == 0 || (c < 0x20 && c != '\t' && c != '\r')) {
            error = at(lineNumber) + L"binary data (byte " + std::to_wstring(c) +
                    L"): this is not an ASCII DXF file";
            return false;
        }
        current.push_back(static_cast<char>(c));
        if (current.size() > kMaxLineLength + 1) {
            error = at(lineNumber) + L"longer than " + std::to_wstring(kMaxLineLength) +
                    L" characters: this is not an ASCII DXF file";
            return false;
        }
    }
    if (!current.empty() && current.back() == '\r') current.pop_back();
    if (!current.empty()) lines.push_back(current);
    return true;
}

// The counts an object declares for its lists must match the lists: dxflib sizes its
// storage by the declared count, so a wrong one would drop items or exhaust memory.
struct DeclaredCount {
    const char* type;
    int countCode, itemCode;
    const char* items;
};

const DeclaredCount kDeclaredCounts[] = {
    {"LWPOLYLINE", 90, 10, "vertices"},   {"SPLINE", 72, 40, "knots"},
    {"SPLINE", 73, 10, "control points"}, {"SPLINE", 74, 11, "fit points"},
    {"LEADER", 76, 10, "vertices"},
};

bool checkCounts(const DxfScan& scan, std::wstring& error) {
    for (const DxfObject& o : scan.objects) {
        for (const DeclaredCount& c : kDeclaredCounts) {
            if (o.type != c.type || !o.has(c.countCode)) continue;
            const long long declared = o.integer(c.countCode, -1);
            long long present = 0;
            for (const auto& p : o.pairs)
                if (p.first == c.itemCode) ++present;
            if (declared != present) {
                error = at(o.line) + L"the " + fromUtf8(o.type) + L" that begins here gives " +
                        std::to_wstring(declared) + L" " + fromUtf8(c.items) + L" (group code " +
                        std::to_wstring(c.countCode) + L") but has " + std::to_wstring(present);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool DxfObject::has(int code) const {
    for (const auto& p : pairs)
        if (p.first == code) return true;
    return false;
}

std::string DxfObject::value(int code, const std::string& fallback) const {
    for (const auto& p : pairs)
        if (p.first == code) return p.second;
    return fallback;
}

double DxfObject::real(int code, double fallback) const {
    double v = 0.0;
    for (const auto& p : pairs)
        if (p.first == code) return parseReal(p.second, v) ? v : fallback;
    return fallback;
}

int DxfObject::integer(int code, int fallback) const {
    long long v = 0;
    for (const auto& p : pairs)
        if (p.first == code) return parseInteger(p.second, v) ? static_cast<int>(v) : fallback;
    return fallback;
}

bool scanDxfText(const std::string& text, DxfScan& scan, std::wstring& error) {
    scan.objects.clear();
    std::vector<std::string> lines;
    if (!splitLines(text, lines, error)) return false;
    bool blank = true;
    for (const auto& l : lines)
        if (!trimmed(l).empty()) blank = false;
    if (blank) {
        error = L"the file is empty";
        return false;
    }

    DxfSection section = DxfSection::None;
    bool inSection = false, expectName = false, inBlock = false, sawEof = false;
    int sectionLine = 0;
    DxfObject* current = nullptr;

    size_t i = 0;
    for (; i < lines.size(); i += 2) {
        const int codeLine = static_cast<int>(i) + 1;
        const std::string codeText = trimmed(lines[i]);
        long long codeValue = 0;
        char* end = nullptr;
        codeValue = std::strtoll(codeText.c_str(), &end, 10);
        if (codeText.empty() || !end || *end != '\0') {
            error = at(codeLine) + L"expected a group code (an integer), found \"" +
                    fromUtf8(codeText.substr(0, 40)) + L"\"";
            return false;
        }
        const int code = static_cast<int>(codeValue);
        const ValueKind kind = kindOf(code);
        if (kind == ValueKind::Invalid) {
            error = at(codeLine) + L"unknown group code " + fromUtf8(codeText);
            return false;
        }
        if (i + 1 >= lines.size()) {
            error = at(codeLine) + L"group code " + std::to_wstring(code) +
                    L" has no value: the file is truncated";
            return false;
        }
        const std::string& value = lines[i + 1];
        if (kind == ValueKind::Real) {
            double v = 0.0;
            if (!parseReal(value, v)) {
                error = at(codeLine + 1) + L"group code " + std::to_wstring(code) +
                        L" needs a number, found \"" + fromUtf8(value.substr(0, 40)) + L"\"";
                return false;
            }
        } else if (kind == ValueKind::Integer) {
            long long v = 0;
            if (!parseInteger(value, v)) {
                error = at(codeLine + 1) + L"group code " + std::to_wstring(code) +
                        L" needs an integer, found \"" + fromUtf8(value.substr(0, 40)) + L"\"";
                return false;
            }
        }
        if (code == 999) continue;  // comment

        const std::string word = trimmed(value);
        if (!inSection) {
            if (code != 0) {
                error = at(codeLine) + L"group code " + std::to_wstring(code) +
                        L" outside any section (expected 0 SECTION)";
                return false;
            }
            if (word == "EOF") {
                sawEof = true;
                break;
            }
            if (word != "SECTION") {
                error = at(codeLine + 1) + L"expected SECTION or EOF, found \"" +
                        fromUtf8(word.substr(0, 40)) + L"\"";
                return false;
            }
            inSection = true;
            expectName = true;
            sectionLine = codeLine;
            continue;
        }
        if (expectName) {
            if (code != 2) {
                error = at(codeLine) + L"the SECTION at line " + std::to_wstring(sectionLine) +
                        L" has no name (expected group code 2, found " + std::to_wstring(code) +
                        L")";
                return false;
            }
            section = sectionFromName(word);
            expectName = false;
            inBlock = false;
            current = nullptr;
            continue;
        }
        if (code == 0) {
            if (word == "ENDSEC") {
                inSection = false;
                current = nullptr;
                continue;
            }
            if (word == "SECTION" || word == "EOF") {
                error = at(codeLine + 1) + fromUtf8(word) + L" inside the " +
                        fromUtf8(sectionName(section)) + L" section that begins at line " +
                        std::to_wstring(sectionLine) + L" (its ENDSEC is missing)";
                return false;
            }
            if (section == DxfSection::Header) {
                error = at(codeLine + 1) + L"unexpected \"" + fromUtf8(word.substr(0, 40)) +
                        L"\" in the HEADER section";
                return false;
            }
            if (section == DxfSection::Blocks && word == "BLOCK") inBlock = true;
            DxfObject object;
            object.type = word;
            object.section = section;
            object.inBlock = inBlock && word != "BLOCK";
            object.line = codeLine;
            scan.objects.push_back(std::move(object));
            current = &scan.objects.back();
            if (section == DxfSection::Blocks && word == "ENDBLK") inBlock = false;
            continue;
        }
        if (section == DxfSection::Header) continue;  // variables: 9 name, then values
        if (!current) {
            error = at(codeLine) + L"group code " + std::to_wstring(code) +
                    L" before any object in the " + fromUtf8(sectionName(section)) + L" section";
            return false;
        }
        current->pairs.emplace_back(code, value);
    }

    if (!sawEof) {
        const int last = static_cast<int>(lines.size());
        if (inSection)
            error = L"the file ends at line " + std::to_wstring(last) + L" inside the " +
                    fromUtf8(sectionName(section)) +
                    L" section (no ENDSEC, no EOF): it is truncated";
        else
            error = L"the file ends at line " + std::to_wstring(last) +
                    L" without the final 0 EOF: it is truncated";
        return false;
    }
    return checkCounts(scan, error);
}

bool scanDxfFile(const std::string& path, DxfScan& scan, std::wstring& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = L"cannot open the file: " + fromUtf8(std::strerror(errno));
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        error = L"cannot read the file";
        return false;
    }
    return scanDxfText(content.str(), scan, error);
}

}  // namespace cadhost
