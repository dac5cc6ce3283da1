// The structural check of an ASCII DXF file: every group code an integer of a known range,
// every value of its code's kind, sections opened and closed, and the final EOF.
#include "dxf/DxfScan.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string_view>

#include "dxf/CodePage.h"
#include "dxf/DxfVersions.h"

#include "os/Utf8.h"

namespace cadhost {

namespace {

// No DXF value comes near this: a longer line means the file is something else.
constexpr size_t kMaxLineLength = 1 << 20;

// The form a group's value line must have. Invalid stands for a code outside the ranges in kindOf,
// and the scan refuses the file at such a code, because the value after it could not be checked.
enum class ValueKind { Text, Real, Integer, Invalid };

// The tests run in ascending order, so the early ones need an upper bound alone: 40 has already
// failed "<= 9" when "<= 59" makes it Real. Codes in the gaps, such as 101, 150 or 1072, fall
// through to Invalid. A range added here also decides what isTextCode answers and which values
// scanDxfText decodes.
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

// The result points into the caller's characters, so it must not outlive them. Text that is all
// blanks gives an empty view. A CR is not trimmed here; LineCursor has already dropped the one at
// a line's end.
std::string_view trimmedView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

std::string trimmed(std::string_view s) {
    return std::string(trimmedView(s));
}

// Takes the whole trimmed text or fails: "1.5mm" is refused because the parse stops before the
// end. On failure value may already have been changed, so callers must restore their own default.
bool parseReal(std::string_view text, double& value) {
    const std::string_view view = trimmedView(text);
    if (view.empty()) return false;
    // from_chars does not accept a leading plus sign, so "+2.5" goes straight to strtod. What
    // from_chars cannot read in full is tried there as well.
    if (view[0] != '+') {
        const auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
        if (status == std::errc() && end == view.data() + view.size()) return std::isfinite(value);
    }
    // strtod needs a terminating null, which a view into the file's text does not have, hence the
    // copy.
    const std::string t(view);
    char* end = nullptr;
    // strtod sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    value = std::strtod(t.c_str(), &end);
    return end && *end == '\0' && errno != ERANGE && std::isfinite(value);
}

// Tries three readings in turn: from_chars, then strtoll for a leading plus sign, then a real
// number with no fraction. So "7", "+7" and "7.0" all give 7, while "7.5" fails.
bool parseInteger(std::string_view text, long long& value) {
    const std::string_view view = trimmedView(text);
    if (view.empty()) return false;
    if (view[0] != '+') {
        const auto [end, status] = std::from_chars(view.data(), view.data() + view.size(), value);
        if (status == std::errc() && end == view.data() + view.size()) return true;
    }
    const std::string t(view);
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(t.c_str(), &end, 10);
    if (end && *end == '\0' && errno != ERANGE) return true;
    // Some writers put integral values with a decimal point ("1.0"). One too large for any
    // integer (digits beyond long long's range come here too) is not an integer.
    double real = 0.0;
    if (!parseReal(t, real) || real != std::floor(real)) return false;
    // The upper bound is exclusive because 2^63 is one more than long long holds, and converting
    // it would be undefined. "9223372036854775808" overflows both integer parsers, becomes exactly
    // 2^63 as a double and is refused here; -2^63 still fits.
    if (!(real >= -0x1p63 && real < 0x1p63)) return false;
    value = static_cast<long long>(real);
    return true;
}

// Used in messages, where None and Other both appear as "?".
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

// The match is exact and case-sensitive. A name not listed becomes Other, which is no error: the
// section's objects are still checked and kept, and scan.sections holds the name as the file gave
// it.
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

// Checks that the text is text, line by line: no binary bytes, no line beyond any DXF value.
// Counts the lines.
bool checkLines(const std::string& text, size_t start, int& lines, std::wstring& error) {
    // The comparison leaves out the array's terminating null. It comes before the byte check so
    // that a binary DXF gets its own message and not one about a stray byte.
    static const char kBinarySentinel[] = "AutoCAD Binary DXF";
    if (text.compare(0, sizeof kBinarySentinel - 1, kBinarySentinel) == 0) {
        error = L"this is a binary DXF file; only ASCII DXF files can be read";
        return false;
    }
    int lineNumber = 1;
    size_t begin = start;
    for (size_t i = start; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++lineNumber;
            continue;
        }
        // Bytes from 0x80 up pass, since they may belong to UTF-8 or code page text. Null bytes do
        // not pass, so the C string parsers cannot stop early inside a value.
        if (c >= 0x20 || c == '\t' || c == '\r') continue;
        error = at(lineNumber) + L"binary data (byte " + std::to_wstring(c) +
                L"): this is not an ASCII DXF file";
        return false;
    }
    // Lines are measured once all bytes are known to be text.
    lineNumber = 1;
    while (begin <= text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        // The extra one leaves room for the CR of a CR LF end, which is still part of the measured
        // length here.
        if (end - begin > kMaxLineLength + 1) {
            error = at(lineNumber) + L"longer than " + std::to_wstring(kMaxLineLength) +
                    L" characters: this is not an ASCII DXF file";
            return false;
        }
        if (end == text.size()) break;
        begin = end + 1;
        ++lineNumber;
    }
    // A final newline ends the last line and does not begin another: "a\nb\n" leaves lineNumber at
    // 3 and gives 2 lines, while "a\nb" gives 2 directly.
    lines = lineNumber - (begin == text.size() ? 1 : 0);
    return true;
}

// The lines of the text in order, without their CR LF or LF ends.
class LineCursor {
public:
    // Keeps a reference to the text, and the lines it hands out are views into it, so the text
    // must outlive both the cursor and those views.
    LineCursor(const std::string& text, size_t start) : m_text(text), m_pos(start) {}
    bool next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        size_t end = m_text.find('\n', m_pos);
        if (end == std::string::npos) end = m_text.size();
        size_t stop = end;
        if (stop > m_pos && m_text[stop - 1] == '\r') --stop;
        line = std::string_view(m_text.data() + m_pos, stop - m_pos);
        // After a last line without a newline this lands one past the text's size, which the test
        // at the top of next takes as the end.
        m_pos = end + 1;
        return true;
    }

private:
    const std::string& m_text;
    size_t m_pos;
};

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

// Runs over the finished scan, since a count comes before the items it covers. An object without
// the count group is passed over. An LWPOLYLINE with 90 set to 4 but three 10 groups fails with
// "gives 4 vertices (group code 90) but has 3".
bool checkCounts(const DxfScan& scan, std::wstring& error) {
    for (const DxfObject& o : scan.objects) {
        for (const DeclaredCount& c : kDeclaredCounts) {
            if (o.type != c.type || !o.has(c.countCode)) continue;
            const long long declared = o.integer(c.countCode, -1);
            long long present = 0;
            o.forEach([&](int code, std::string_view) {
                if (code == c.itemCode) ++present;
                return true;
            });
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

bool readReal(std::string_view text, double& value) {
    return parseReal(text, value);
}

bool isTextCode(int code) {
    return kindOf(code) == ValueKind::Text;
}

// Looks at the pair right after the variable's 9 group. If that is another 9, the variable has no
// value and the fallback is returned. The loop stops one short of the end, so the lookup of the
// next pair stays in range and an empty header is harmless.
std::string headerValue(const DxfScan& scan, const std::string& name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < scan.header.size(); ++i)
        if (scan.header[i].first == 9 && scan.header[i].second == name)
            return scan.header[i + 1].first == 9 ? fallback : scan.header[i + 1].second;
    return fallback;
}

// Writes what forEach reads back, so the two must change together. The code goes in low byte
// first; 1071, the highest that kindOf accepts, fits easily in two bytes.
void DxfObject::add(int code, std::string_view value) {
    m_packed.push_back(static_cast<char>(code & 0xFF));
    m_packed.push_back(static_cast<char>((code >> 8) & 0xFF));
    size_t length = value.size();
    // The length is written seven bits at a time, lowest first, with the high bit set while more
    // follow. A length of 200 becomes 0xC8 (72 plus the flag) and 0x01. The loop body runs at
    // least once, so an empty value still gets its length byte.
    do {
        const unsigned b = length & 0x7F;
        length >>= 7;
        m_packed.push_back(static_cast<char>(length ? (b | 0x80) : b));
    } while (length);
    m_packed.append(value);
}

// Copies each value, so unlike the views forEach passes, the list stays valid after the object is
// changed or destroyed.
std::vector<std::pair<int, std::string>> DxfObject::pairs() const {
    std::vector<std::pair<int, std::string>> out;
    forEach([&out](int code, std::string_view value) {
        out.emplace_back(code, std::string(value));
        return true;
    });
    return out;
}

bool DxfObject::has(int code) const {
    bool found = false;
    // Answering false ends the walk, so it stops at the first match.
    forEach([&](int c, std::string_view) { return !(found = c == code); });
    return found;
}

std::string DxfObject::value(int code, const std::string& fallback) const {
    std::string result = fallback;
    forEach([&](int c, std::string_view v) {
        if (c != code) return true;
        result = std::string(v);
        return false;
    });
    return result;
}

double DxfObject::real(int code, double fallback) const {
    double result = fallback;
    forEach([&](int c, std::string_view v) {
        if (c != code) return true;
        // A failed parse may have overwritten result, so the fallback is put back.
        if (!parseReal(v, result)) result = fallback;
        return false;
    });
    return result;
}

// Reads through parseInteger, so a value written "1.0" gives 1. An absent code or a value that is
// no integer gives the fallback.
int DxfObject::integer(int code, int fallback) const {
    int result = fallback;
    forEach([&](int c, std::string_view v) {
        if (c != code) return true;
        long long n = 0;
        result = parseInteger(v, n) ? static_cast<int>(n) : fallback;
        return false;
    });
    return result;
}

// Walks the text two lines at a time, a code and its value, and moves between three states:
// outside a section, waiting for its name, and inside it. Failure leaves scan with what was read
// so far, so callers should use it only on success.
bool scanDxfText(const std::string& text, DxfScan& scan, std::wstring& error) {
    // Clears what an earlier scan left, since everything below appends.
    scan = DxfScan();
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // byte-order mark
    int lineCount = 0;
    if (!checkLines(text, start, lineCount, error)) return false;
    std::unique_ptr<CodePage> codePage;  // known once the header has been read
    if (text.find_first_not_of(" \t\r\n", start) == std::string::npos) {
        error = L"the file is empty";
        return false;
    }
    LineCursor cursor(text, start);

    // While inside a section, current is the object that takes the next groups. It is null until
    // the section's first 0 group, and it points into scan.objects, so it must be set again after
    // each push_back.
    DxfSection section = DxfSection::None;
    bool inSection = false, expectName = false, inBlock = false, sawEof = false;
    int sectionLine = 0;
    DxfObject* current = nullptr;

    std::string_view codeLineText, value;
    // Each turn uses up two lines, so i + 1 is the code's 1-based line and codeLine + 1 its
    // value's. A comment or marker counts the same way, which keeps the line numbers in messages
    // right.
    for (int i = 0; cursor.next(codeLineText); i += 2) {
        const int codeLine = i + 1;
        const std::string_view codeText = trimmedView(codeLineText);
        long long codeValue = 0;
        // parseInteger also accepts "10.0" and "1e1", which are fine as values but not as group
        // codes, so a point or an exponent is refused here.
        if (!parseInteger(codeText, codeValue) || codeText.find('.') != std::string_view::npos ||
            codeText.find_first_of("eE") != std::string_view::npos) {
            error = at(codeLine) + L"expected a group code (an integer), found \"" +
                    fromUtf8(std::string(codeText.substr(0, 40))) + L"\"";
            return false;
        }
        // Folds everything out of range into -1, which kindOf calls Invalid, so narrowing a huge
        // number to int cannot turn it into a valid code.
        const int code = codeValue < -1 || codeValue > 9999 ? -1 : static_cast<int>(codeValue);
        const ValueKind kind = kindOf(code);
        if (kind == ValueKind::Invalid) {
            error = at(codeLine) + L"unknown group code " + fromUtf8(std::string(codeText));
            return false;
        }
        // An odd number of lines ends here: the last code has no partner.
        if (!cursor.next(value)) {
            error = at(codeLine) + L"group code " + std::to_wstring(code) +
                    L" has no value: the file is truncated";
            return false;
        }
        if (kind == ValueKind::Real) {
            double v = 0.0;
            if (!parseReal(value, v)) {
                error = at(codeLine + 1) + L"group code " + std::to_wstring(code) +
                        L" needs a number, found \"" + fromUtf8(std::string(value.substr(0, 40))) +
                        L"\"";
                return false;
            }
        } else if (kind == ValueKind::Integer) {
            long long v = 0;
            if (!parseInteger(value, v)) {
                error = at(codeLine + 1) + L"group code " + std::to_wstring(code) +
                        L" needs an integer, found \"" +
                        fromUtf8(std::string(value.substr(0, 40))) + L"\"";
                return false;
            }
        }
        if (code == 999) {  // a comment: kept where it has a place to go back to
            if (!inSection)
                scan.comments.emplace_back(value);
            else if (section == DxfSection::Header)
                scan.header.emplace_back(code, std::string(value));
            else if (current)
                current->add(code, value);
            continue;
        }

        // The value as a word, where it names something: a marker, a section, a variable.
        const bool named = code == 0 || code == 9 || !inSection || expectName;
        const std::string word = named ? trimmed(value) : std::string();
        if (!inSection) {
            if (code != 0) {
                error = at(codeLine) + L"group code " + std::to_wstring(code) +
                        L" outside any section (expected 0 SECTION)";
                return false;
            }
            // Reading stops at EOF, so lines after it are not parsed as groups, though checkLines
            // has already looked at their bytes.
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
            // The index is where the section's first object will go. A section without objects
            // therefore has the same index as the one after it, or the size of the list.
            scan.sections.emplace_back(word, scan.objects.size());
            // The code page is known only from the header's own variables, so header values are
            // stored raw and decoded here in place, at the first section that is not HEADER. The
            // test for a null codePage keeps this to one time; decoding twice would garble the
            // text.
            if (section != DxfSection::Header && !codePage) {
                scan.version = headerValue(scan, "$ACADVER");
                scan.codePage = headerValue(scan, "$DWGCODEPAGE");
                codePage = std::make_unique<CodePage>(isUtf8Version(scan.version) ? std::string()
                                                                                  : scan.codePage);
                for (auto& pair : scan.header)
                    if (kindOf(pair.first) == ValueKind::Text)
                        pair.second = codePage->decode(pair.second);
            }
            expectName = false;
            inBlock = false;
            current = nullptr;
            continue;
        }
        if (code == 0) {
            // Comes before the HEADER test below, because ENDSEC is the one 0 group that section
            // may contain.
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
            // The flag is raised before the object is made and lowered after it is stored. In
            // BLOCK, LINE, ENDBLK the BLOCK is therefore not marked inBlock, while the LINE and
            // the ENDBLK are.
            if (section == DxfSection::Blocks && word == "BLOCK") inBlock = true;
            DxfObject object;
            object.type = word;
            object.section = section;
            object.inBlock = inBlock && word != "BLOCK";
            object.line = codeLine;
            // The previous object is complete once the next begins. This must come before
            // push_back, which may move the objects and leave current dangling.
            if (current) current->pack();
            scan.objects.push_back(std::move(object));
            current = &scan.objects.back();
            if (section == DxfSection::Blocks && word == "ENDBLK") inBlock = false;
            continue;
        }
        if (section == DxfSection::Header) {  // variables: 9 name, then values
            scan.header.emplace_back(code, code == 9 ? word : std::string(value));
            continue;
        }
        // Reached when a section's name is followed by something other than a 0 group, for example
        // an 8 straight after ENTITIES.
        if (!current) {
            error = at(codeLine) + L"group code " + std::to_wstring(code) +
                    L" before any object in the " + fromUtf8(sectionName(section)) + L" section";
            return false;
        }
        // Objects arise only outside HEADER, so codePage has been made by now. Plain values and
        // numbers skip the decoder and go from the file's text into the object without a string in
        // between.
        if (kind == ValueKind::Text && codePage && !CodePage::plain(value))
            current->add(code, codePage->decode(std::string(value)));
        else
            current->add(code, value);
    }

    // The loop also ends when the lines run out, so reaching the EOF marker has to be checked
    // separately.
    if (!sawEof) {
        const int last = lineCount;
        if (inSection)
            error = L"the file ends at line " + std::to_wstring(last) + L" inside the " +
                    fromUtf8(sectionName(section)) +
                    L" section (no ENDSEC, no EOF): it is truncated";
        else
            error = L"the file ends at line " + std::to_wstring(last) +
                    L" without the final 0 EOF: it is truncated";
        return false;
    }
    // Left to the end, so that a broken structure is reported before a wrong count.
    return checkCounts(scan, error);
}

bool scanDxfFile(const std::string& path, DxfScan& scan, std::wstring& error) {
    // Binary mode keeps the size from tellg equal to the bytes read; LineCursor deals with any CR.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = L"cannot open the file: " + fromUtf8(std::strerror(errno));
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
    // A failed tellg gives -1, which is tested before reading. An empty file reads zero bytes
    // without failure and gets the "empty" message from scanDxfText.
    if (size < 0 || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = L"cannot read the file";
        return false;
    }
    return scanDxfText(text, scan, error);
}

}  // namespace cadhost
