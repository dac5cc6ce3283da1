// The version table.
#include "dxf/DxfVersions.h"

#include <cctype>

namespace cadhost {

namespace {

// One row of the table that translates in both directions; the first row that matches wins.
struct Version {
    const char* name;
    const char* code;
};

const Version kVersions[] = {{"R12", "AC1009"},   {"R2000", "AC1015"}, {"R2004", "AC1018"},
                             {"R2007", "AC1021"}, {"R2010", "AC1024"}, {"R2013", "AC1027"},
                             {"R2018", "AC1032"}};

}  // namespace

// The third comparison lets the "R" be left out: "2010" matches as "R2010" and gives "AC1024".
std::string versionCode(const std::string& name) {
    std::string upper;
    for (char c : name) upper.push_back(static_cast<char>(std::toupper(c)));
    for (const Version& v : kVersions)
        if (upper == v.name || upper == v.code || "R" + upper == v.name) return v.code;
    return std::string();
}

std::string versionName(const std::string& code) {
    for (const Version& v : kVersions)
        if (code == v.code) return v.name;
    return code;
}

const char* versionChoices() {
    return "R12/R2000/R2004/R2007/R2010/R2013/R2018";
}

// Comparing as text orders the codes correctly because they have equal length, so an empty or
// odd-sized code answers false.
bool isUtf8Version(const std::string& code) {
    return code.size() == 6 && code >= "AC1021";
}

// An empty code is not taken for R12, though it would sort first.
bool isR12Version(const std::string& code) {
    return code.size() == 6 && code < "AC1012";
}

}  // namespace cadhost
