// What a drawing read from a file held that cadhost did not read, counted by kind.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace cadhost {

// Entities that were not read, by kind ("TEXT", "ARC (not in the XY plane)"), in the order
// each kind was first met.
class SkippedEntities {
public:
    void add(const std::string& kind, int count = 1);
    bool empty() const { return m_counts.empty(); }
    const std::vector<std::pair<std::string, int>>& counts() const { return m_counts; }
    // "Skipped: 3 TEXT, 1 INSERT"; empty when nothing was skipped.
    std::wstring note() const;

private:
    std::vector<std::pair<std::string, int>> m_counts;
};

}  // namespace cadhost
