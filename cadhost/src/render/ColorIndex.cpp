// Colour numbers: 1-9 the named colours, 10-249 a hue wheel in 24 steps of 15 degrees with
// five shades each, full and half saturated, 250-255 greys.
#include "render/ColorIndex.h"

#include <cmath>

namespace cadhost {

namespace {

// Turns a colour number into red, green and blue parts from 0 to 1. The named numbers come from a
// switch, the wheel is worked out as hue, saturation and value and passed through fromHsv, the
// greys follow a straight ramp, and whatever is left falls through to black. Nothing is kept
// between calls.
Rgb fromHsv(double hueDegrees, double saturation, double value) {
    const double c = value * saturation;
    const double h = std::fmod(hueDegrees, 360.0) / 60.0;
    const double x = c * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = value - c;
    return {r + m, g + m, b + m};
}

}  // namespace

Rgb colorOfIndex(int index) {
    switch (index) {
        case 1: return {1.0, 0.0, 0.0};
        case 2: return {1.0, 1.0, 0.0};
        case 3: return {0.0, 1.0, 0.0};
        case 4: return {0.0, 1.0, 1.0};
        case 5: return {0.0, 0.0, 1.0};
        case 6: return {1.0, 0.0, 1.0};
        case 7: return {0.0, 0.0, 0.0};
        case 8: return {0.5, 0.5, 0.5};
        case 9: return {0.75, 0.75, 0.75};
        default: break;
    }
    if (index >= 10 && index <= 249) {
        static const double kValues[5] = {1.0, 0.8, 0.6, 0.5, 0.3};
        // Integer division pairs the last digits: 34 gives step 2 (30 degrees) and shade 2 (value
        // 0.6) at full saturation, 35 the same at half.
        const int step = (index - 10) / 10, shade = (index % 10) / 2;
        const bool pale = index % 2 == 1;
        return fromHsv(step * 15.0, pale ? 0.5 : 1.0, kValues[shade]);
    }
    if (index >= 250 && index <= 255) {
        // Rises from 0.2 at 250 to 1.0, the paper's white, at 255.
        const double grey = 0.2 + 0.16 * (index - 250);
        return {grey, grey, grey};
    }
    return {0.0, 0.0, 0.0};
}

}  // namespace cadhost
