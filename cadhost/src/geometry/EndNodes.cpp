// Joining the ends of curve pieces into nodes: first what rounding parted, then the gaps.
#include "geometry/EndNodes.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>

#include "geometry/RoundingEqual.h"

namespace cadhost {

namespace {

// The ends filed by cells of a grid as wide as the gap, so that the ends near one are found
// in its own cell and the cells around it.
class EndGrid {
public:
    EndGrid(const std::vector<gp_Pnt>& points, double width) : m_points(points), m_width(width) {
        for (size_t i = 0; i < points.size(); ++i) m_cells[cellOf(points[i])].push_back(i);
    }

    // Calls visit(j) for every end j in the cells around end i, i itself included.
    template <class Visit>
    void near(size_t i, Visit&& visit) const {
        const Cell at = cellOf(m_points[i]);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy)
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto cell = m_cells.find(Cell{at.x + dx, at.y + dy, at.z + dz});
                    if (cell == m_cells.end()) continue;
                    for (const size_t j : cell->second) visit(j);
                }
    }

private:
    struct Cell {
        std::int64_t x, y, z;
        bool operator<(const Cell& o) const {
            return x != o.x ? x < o.x : y != o.y ? y < o.y : z < o.z;
        }
    };
    Cell cellOf(const gp_Pnt& p) const {
        return Cell{static_cast<std::int64_t>(std::floor(p.X() / m_width)),
                    static_cast<std::int64_t>(std::floor(p.Y() / m_width)),
                    static_cast<std::int64_t>(std::floor(p.Z() / m_width))};
    }

    const std::vector<gp_Pnt>& m_points;
    double m_width;
    std::map<Cell, std::vector<size_t>> m_cells;
};

// Sets of ends, each named by its smallest end.
class EndSets {
public:
    explicit EndSets(size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), 0); }
    size_t root(size_t i) {
        while (m_parent[i] != i) i = m_parent[i] = m_parent[m_parent[i]];
        return i;
    }
    void join(size_t a, size_t b) {
        a = root(a), b = root(b);
        if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
    }

private:
    std::vector<size_t> m_parent;
};

}  // namespace

EndNodes joinEnds(const std::vector<gp_Pnt>& starts, const std::vector<gp_Pnt>& ends, double gap) {
    // End 2 k is piece k's start, 2 k + 1 its end.
    std::vector<gp_Pnt> points;
    for (size_t k = 0; k < starts.size(); ++k) {
        points.push_back(starts[k]);
        points.push_back(ends[k]);
    }
    const size_t n = points.size();
    const EndGrid grid(points, gap > 0.0 ? gap : 1.0);
    EndSets sets(n);
    for (size_t i = 0; i < n; ++i)
        grid.near(i, [&](size_t j) {
            if (j != i && equalWithinRounding(points[i], points[j])) sets.join(i, j);
        });
    std::vector<int> count(n, 0);
    for (size_t i = 0; i < n; ++i) ++count[sets.root(i)];
    // A loose end joins the nearest end of another node within the gap, that node not holding
    // the other end of its own piece.
    for (size_t i = 0; i < n; ++i) {
        if (count[sets.root(i)] > 1) continue;
        const size_t other = sets.root(i ^ 1);
        size_t best = n;
        double bestDistance = gap;
        grid.near(i, [&](size_t j) {
            const size_t node = sets.root(j);
            if (node == sets.root(i) || node == other) return;
            const double d = points[i].Distance(points[j]);
            if (d <= bestDistance) {
                if (d < bestDistance || best == n || j < best) best = j;
                bestDistance = d;
            }
        });
        if (best == n) continue;
        const int joined = count[sets.root(i)] + count[sets.root(best)];
        sets.join(i, best);
        count[sets.root(i)] = joined;
    }
    EndNodes result;
    std::vector<int> nodeOfRoot(n, -1);
    std::vector<int> node(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t r = sets.root(i);
        if (nodeOfRoot[r] < 0) {
            nodeOfRoot[r] = static_cast<int>(result.nodes.size());
            result.nodes.push_back(points[r]);
        }
        node[i] = nodeOfRoot[r];
    }
    for (size_t k = 0; k < starts.size(); ++k) {
        result.start.push_back(node[2 * k]);
        result.end.push_back(node[2 * k + 1]);
    }
    return result;
}

}  // namespace cadhost
