// A first pass over an ASCII DXF file that checks its structure (group-code and value pairs,
// sections, the final EOF) and lists its objects, before dxflib is trusted with it.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cadhost {

enum class DxfSection { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

// One object of the file: a "0" group and the pairs up to the next one.
struct DxfObject {
    std::string type;  // the "0" group's value, e.g. "LINE"
    DxfSection section = DxfSection::None;
    bool inBlock = false;  // between BLOCK and ENDBLK in the BLOCKS section
    int line = 0;          // 1-based line of the "0" group code
    std::vector<std::pair<int, std::string>> pairs;  // the groups after the "0" group

    bool has(int code) const;
    // The first value of the group code, or fallback.
    std::string value(int code, const std::string& fallback = std::string()) const;
    double real(int code, double fallback) const;
    int integer(int code, int fallback) const;
};

struct DxfScan {
    std::vector<DxfObject> objects;  // in file order, the section markers left out
};

// Reads and checks the file. false with a message naming what is wrong and where (line
// number, group code) for an empty, binary, malformed or truncated file.
bool scanDxfFile(const std::string& path, DxfScan& scan, std::wstring& error);

// The same check on text already in memory; name is used in messages.
bool scanDxfText(const std::string& text, DxfScan& scan, std::wstring& error);

}  // namespace cadhost
