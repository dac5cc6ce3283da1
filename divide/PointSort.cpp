// Shell sort of the cut points' Y values, gaps n/2 halved down to 1.
#include "divide/PointSort.h"

#include <utility>

void SortPointsByY(AcGePoint3dArray& points) {
    const int n = points.length();
    for (int gap = n / 2; gap > 0; gap /= 2)
        for (int k = 0; k < gap; ++k)
            for (int m = k + gap; m < n; m += gap)
                for (int j = m - gap; j >= k && points[j].y >= points[j + gap].y; j -= gap)
                    std::swap(points[j].y, points[j + gap].y);
}
