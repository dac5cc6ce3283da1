// A first pass over an ASCII DXF file that checks its structure (group-code and value pairs,
// sections, the final EOF) and lists its objects, before dxflib is trusted with it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cadhost {

enum class DxfSection { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

// One object of the file: a "0" group and the pairs up to the next one. The pairs are kept
// packed in one string (a drawing keeps its file's objects for as long as it is open).
class DxfObject {
public:
    std::string type;  // the "0" group's value, e.g. "LINE"
    DxfSection section = DxfSection::None;
    bool inBlock = false;  // between BLOCK and ENDBLK in the BLOCKS section
    int line = 0;          // 1-based line of the "0" group code

    void add(int code, std::string_view value);
    // Gives back the room add reserved beyond the groups (once the object is complete).
    void pack() { m_packed.shrink_to_fit(); }
    // The memory the groups take.
    size_t packedSize() const { return m_packed.capacity(); }
    // Calls f(code, value) for each group after the "0" group, in order, while f answers true.
    template <typename F>
    void forEach(F&& f) const {
        size_t i = 0;
        while (i < m_packed.size()) {
            const auto byte = [this](size_t k) { return static_cast<unsigned char>(m_packed[k]); };
            const int code = byte(i) | (byte(i + 1) << 8);
            size_t length = 0;
            int shift = 0;
            i += 2;
            for (;;) {
                const unsigned b = byte(i++);
                length |= static_cast<size_t>(b & 0x7F) << shift;
                if (!(b & 0x80)) break;
                shift += 7;
            }
            if (!f(code, std::string_view(m_packed.data() + i, length))) return;
            i += length;
        }
    }
    // The groups after the "0" group, as a list.
    std::vector<std::pair<int, std::string>> pairs() const;

    bool has(int code) const;
    // The first value of the group code, or fallback.
    std::string value(int code, const std::string& fallback = std::string()) const;
    double real(int code, double fallback) const;
    int integer(int code, int fallback) const;

private:
    std::string m_packed;  // per group: its code in two bytes, its length, its value
};

struct DxfScan {
    std::vector<DxfObject> objects;  // in file order, the section markers left out
    // The HEADER section's groups: each variable's 9 group, then its values.
    std::vector<std::pair<int, std::string>> header;
    std::vector<std::string> comments;  // the 999 comments before the first section
    // Each section's name and the index of its first object, in file order.
    std::vector<std::pair<std::string, size_t>> sections;
    std::string version;   // $ACADVER, e.g. "AC1015"; empty when the header has none
    std::string codePage;  // $DWGCODEPAGE as read; text values are UTF-8 whatever it is
};

// A group's value as a finite number; false (value unspecified) for text that is none.
bool readReal(std::string_view text, double& value);

// The header variable's first value, or fallback.
std::string headerValue(const DxfScan& scan, const std::string& name,
                        const std::string& fallback = std::string());

// Reads and checks the file. false with a message naming what is wrong and where (line
// number, group code) for an empty, binary, malformed or truncated file.
bool scanDxfFile(const std::string& path, DxfScan& scan, std::wstring& error);

// The same check on text already in memory.
bool scanDxfText(const std::string& text, DxfScan& scan, std::wstring& error);

// True when the group code's values are text (names, strings, handles).
bool isTextCode(int code);

}  // namespace cadhost
