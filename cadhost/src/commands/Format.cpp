// Numbers, points and counts as the built-in commands print them.
#include "commands/Format.h"

#include <cmath>
#include <cwchar>

namespace cadhost {

std::wstring formatNumber(double value, int decimals) {
    wchar_t buffer[512];
    if (std::swprintf(buffer, 512, L"%.*f", decimals, value) < 0) return L"?";
    std::wstring text = buffer;
    // A value that rounds to zero prints as plain zero.
    if (text[0] == L'-' && text.find_first_not_of(L"-0.") == std::wstring::npos) text.erase(0, 1);
    return text;
}

std::wstring formatPoint(const AcGePoint3d& point) {
    return L"X=" + formatNumber(point.x) + L"  Y=" + formatNumber(point.y) + L"  Z=" +
           formatNumber(point.z);
}

std::wstring countOf(size_t count, const std::wstring& singular, const std::wstring& plural) {
    return std::to_wstring(count) + L" " + (count == 1 ? singular : plural);
}

}  // namespace cadhost
