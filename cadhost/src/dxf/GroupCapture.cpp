// The captured groups, numbers formatted as the file writer formats them.
#include "dxf/GroupCapture.h"

#include <cstdio>

namespace cadhost {

// The overrides append to m_pairs in call order instead of writing to a file; the methods are
// const in the base class, hence the mutable list.
void GroupCapture::dxfReal(int code, double value) const {
    char text[40];
    // Negative zero compares equal to 0.0 and is written as "0", not "-0".
    std::snprintf(text, sizeof text, "%.17g", value == 0.0 ? 0.0 : value);
    m_pairs.emplace_back(code, text);
}

void GroupCapture::dxfInt(int code, int value) const {
    m_pairs.emplace_back(code, std::to_string(value));
}

void GroupCapture::dxfHex(int code, int value) const {
    char text[20];
    // The cast makes -1 come out as FFFFFFFF.
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    m_pairs.emplace_back(code, text);
}

void GroupCapture::dxfString(int code, const char* value) const {
    m_pairs.emplace_back(code, value);
}

void GroupCapture::dxfString(int code, const std::string& value) const {
    m_pairs.emplace_back(code, value);
}

}  // namespace cadhost
