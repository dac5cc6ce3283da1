// What a geometry builder gives back: the thing it built, or why it could not build it, in
// words a command can show.
#pragma once

#include <string>

namespace cadhost {

template <typename T>
struct Built {
    T value{};
    std::wstring reason;  // empty when value was built

    bool ok() const { return reason.empty(); }
};

// The reason as a message: "<what> could not be made: <reason>."
inline std::wstring notMadeMessage(const std::wstring& what, const std::wstring& reason) {
    return what + L" could not be made: " + reason + L".";
}

}  // namespace cadhost
