// The colours of the host's 255 colour numbers, as drawn on a white background.
#pragma once

namespace cadhost {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
};

// Colour number 1..255; 7 (white on a dark screen) is drawn black on paper; anything else is
// drawn black.
Rgb colorOfIndex(int index);

}  // namespace cadhost
