// Writing a file so that a failed write never damages what was there: the content goes to a
// temporary file beside the target, which replaces the target only when it is complete.
#pragma once

#include <functional>
#include <string>

namespace cadhost {

// Calls write with the path of a new temporary file in the target's folder; when write
// answers true the temporary file is renamed over target, otherwise (or when the rename
// fails) it is removed and target is left as it was. false with error saying why.
bool writeFileSafely(
    const std::string& target,
    const std::function<bool(const std::string& tempPath, std::wstring& error)>& write,
    std::wstring& error);

}  // namespace cadhost
