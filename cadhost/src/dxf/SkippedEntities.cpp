// The note of what a drawing held that was not read.
#include "dxf/SkippedEntities.h"

#include "os/Utf8.h"

namespace cadhost {

// Keeps a running count for each kind in a vector searched from the front, so kinds stay in
// first-met order: add("TEXT"), add("INSERT"), add("TEXT", 2) makes the note end in "3 TEXT, 1
// INSERT".
void SkippedEntities::add(const std::string& kind, int count) {
    for (auto& entry : m_counts) {
        if (entry.first == kind) {
            entry.second += count;
            return;
        }
    }
    m_counts.emplace_back(kind, count);
}

std::wstring SkippedEntities::note() const {
    if (m_counts.empty()) return std::wstring();
    std::wstring text = L"Not editable here, kept as read and saved back: ";
    for (size_t i = 0; i < m_counts.size(); ++i) {
        if (i) text += L", ";
        text += std::to_wstring(m_counts[i].second) + L" " + fromUtf8(m_counts[i].first);
    }
    return text;
}

}  // namespace cadhost
