// Reads each input as a UTF-8 script the way the editor does: split into replies (whole lines
// and space-ended words in turns) and each reply parsed as a prompt would, as a point, a
// number and a keyword. Commands are not run: random text would make them write files and
// load modules named by it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/Input.h"
#include "editor/Prompts.h"
#include "os/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return -1;
    const std::wstring text =
        cadhost::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    cadhost::ScriptInput input(text, L"fuzz.scr");
    const std::vector<std::wstring> keywords = {L"Close", L"Undo", L"eXit", L"_Width", L"all"};
    const AcGePoint3d base(10.0, -2.5, 1.0);
    cadhost::Reply reply;
    // Each reply uses up at least one character or one line end, so their count is bounded.
    const size_t limit = text.size() + 2;
    size_t count = 0;
    bool spacesEnd = size > 0 && (data[0] & 1) != 0;
    while (input.next(L"Command: ", spacesEnd, reply)) {
        if (++count > limit || input.line() < 1) __builtin_trap();
        AcGePoint3d point;
        if (cadhost::parsePoint(reply.text, base, point) &&
            !(std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z)))
            __builtin_trap();
        double value = 0.0;
        if (cadhost::parseReal(reply.text, value)) {
            if (!std::isfinite(value)) __builtin_trap();
            if (cadhost::formatNumber(value).empty()) __builtin_trap();
        }
        cadhost::matchKeyword(reply.text, keywords);
        spacesEnd = !spacesEnd || reply.text.empty();
    }
    return 0;
}
