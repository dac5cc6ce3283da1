// The MORVATPARTS command: pick a region, cut it by parallel lines of a chosen direction into a
// number of equal parts, a given area and the rest, or parts in a given ratio; draw the lines.
#pragma once

void PartsCommand();
