// Reading the pictures back in the tests: a PNG's header and pixels (decoded by the cairo
// library the host already loads, found at run time), and a light XML check for SVG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rendertest {

struct PngHeader {
    bool signature = false;  // the eight PNG signature bytes
    int width = 0, height = 0;
};
PngHeader pngHeader(const std::string& path);

// Pixels as 0xAARRGGBB, row by row; empty when the file cannot be decoded.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;
    // The grey level (0 black .. 255 white) of the pixel, the darkest of its channels.
    int darkness(int x, int y) const;
};
Pixels pngPixels(const std::string& path);

// True when the text is well-formed XML as far as elements, attributes and nesting go; why
// says what is wrong otherwise. names gets every element name in document order.
bool wellFormedXml(const std::string& text, std::vector<std::string>& names, std::string& why);

}  // namespace rendertest
