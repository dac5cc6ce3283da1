// The one printf-style formatter behind acutPrintf, wsprintfW and fwprintf, with the native
// platform's wide conventions: in a wide format %s and %ls take a wide string, %hs and %S a
// narrow one; %ld, %lu and %lx take a long and print it as a 32-bit value.
#pragma once

#include <cstdarg>
#include <string>

namespace cadhost {

std::wstring formatWide(const wchar_t* format, va_list args);

}  // namespace cadhost
