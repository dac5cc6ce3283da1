// Wide text as narrow text for the tests' failure messages: each character kept as its low
// byte, which is the character itself for the ASCII the host and the module print.
#pragma once

#include <string>

namespace testsupport {

inline std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

}  // namespace testsupport
