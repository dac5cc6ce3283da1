// The Morvat command: pick a region, find the vertical line that halves its area, draw it.
#pragma once

void MorvatCommand();
