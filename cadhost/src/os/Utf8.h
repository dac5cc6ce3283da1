// Conversions between the host's wide strings (UTF-32 on this platform) and UTF-8 bytes for
// file names, files and standard output.
#pragma once

#include <string>

namespace cadhost {

std::string toUtf8(const std::wstring& text);
// Invalid byte sequences become U+FFFD.
std::wstring fromUtf8(const std::string& bytes);

}  // namespace cadhost
