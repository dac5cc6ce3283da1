// PNG headers by hand, PNG pixels through cairo's own PNG reader, XML by a small scanner.
#include "PictureFiles.h"

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace rendertest {

// Reads rendered pictures back so that tests can examine them: the size from a PNG's first bytes,
// the pixels through cairo loaded at run time, and the element names from XML text. The PNG
// readers report failure through their result, handing back a default-constructed value when the
// file cannot be used. The XML scanner returns false with a reason instead.
PngHeader pngHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    PngHeader header;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the first chunk's length and type (4 each), and the width
    // and height (4 each).
    if (b.size() < 24) return header;
    // A wrong signature is only recorded; the size is still read if the chunk type matches.
    header.signature = std::equal(kSignature, kSignature + 8, b.begin());
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return header;
    auto be32 = [&b](size_t at) {
        // PNG stores numbers with the high byte first: 00 00 03 20 gives 3 * 256 + 32 = 800.
        return int((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
    };
    header.width = be32(16);
    header.height = be32(20);
    return header;
}

// Gives the smallest colour channel, so lower means darker: white is 255, black 0, and pure red
// also 0. Alpha is ignored. A point outside the picture gives -1, which no real pixel can.
int Pixels::darkness(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const std::uint32_t p = argb[static_cast<size_t>(y) * width + x];
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return std::min({r, g, b});
}

Pixels pngPixels(const std::string& path) {
    Pixels pixels;
    // A copy of cairo already in the process is preferred; only without one is the library loaded.
    void* cairo = dlopen("libcairo.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!cairo) cairo = dlopen("libcairo.so.2", RTLD_NOW);
    if (!cairo) return pixels;
    using FromPng = void* (*)(const char*);
    using Int = int (*)(void*);
    using Data = unsigned char* (*)(void*);
    using Destroy = void (*)(void*);
    auto fromPng = reinterpret_cast<FromPng>(dlsym(cairo, "cairo_image_surface_create_from_png"));
    auto status = reinterpret_cast<Int>(dlsym(cairo, "cairo_surface_status"));
    auto width = reinterpret_cast<Int>(dlsym(cairo, "cairo_image_surface_get_width"));
    auto height = reinterpret_cast<Int>(dlsym(cairo, "cairo_image_surface_get_height"));
    auto stride = reinterpret_cast<Int>(dlsym(cairo, "cairo_image_surface_get_stride"));
    auto data = reinterpret_cast<Data>(dlsym(cairo, "cairo_image_surface_get_data"));
    auto destroy = reinterpret_cast<Destroy>(dlsym(cairo, "cairo_surface_destroy"));
    // All the functions are checked before the first call, so a surface is never created that
    // could not be destroyed.
    if (!fromPng || !status || !width || !height || !stride || !data || !destroy) return pixels;
    void* surface = fromPng(path.c_str());
    // cairo reports a failed read through the surface's status, where 0 is success, and not
    // through a null pointer. The surface is therefore destroyed on both paths.
    if (status(surface) == 0) {
        pixels.width = width(surface);
        pixels.height = height(surface);
        // The stride is in bytes and may include padding after each row. Copying row by row drops
        // it, which lets darkness() index by y * width + x.
        const int rowBytes = stride(surface);
        const unsigned char* bytes = data(surface);
        for (int y = 0; y < pixels.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(bytes + y * rowBytes);
            pixels.argb.insert(pixels.argb.end(), row, row + pixels.width);
        }
    }
    destroy(surface);
    return pixels;
}

// Names are appended in document order and the list is not cleared first, so after a failure it
// still holds those found before it. The reason is written only on failure, by a comma expression
// that assigns it and then yields false.
bool wellFormedXml(const std::string& text, std::vector<std::string>& names, std::string& why) {
    std::vector<std::string> open;
    size_t i = 0;
    bool root = false;
    while ((i = text.find('<', i)) != std::string::npos) {
        if (text.compare(i, 4, "<!--") == 0) {
            // The position is left on the end mark, which contains no '<', so the next search
            // moves past it and markup inside the comment is skipped.
            i = text.find("-->", i);
            if (i == std::string::npos) return why = "unclosed comment", false;
            continue;
        }
        if (text.compare(i, 2, "<?") == 0) {
            i = text.find("?>", i);
            if (i == std::string::npos) return why = "unclosed declaration", false;
            continue;
        }
        const size_t end = text.find('>', i);
        if (end == std::string::npos) return why = "unclosed tag", false;
        std::string tag = text.substr(i + 1, end - i - 1);
        i = end + 1;
        if (!tag.empty() && tag[0] == '/') {
            const std::string name = tag.substr(1);
            // The stack holds the elements still open, innermost last, and a closing tag must name
            // the last one: "<a><b></a>" fails at "</a>".
            if (open.empty() || open.back() != name)
                return why = "</" + name + "> does not close the open element", false;
            open.pop_back();
            continue;
        }
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        // The slash is removed first so that "<br/>" gives the name "br".
        if (selfClosing) tag.pop_back();
        const size_t nameEnd = tag.find_first_of(" \t\r\n");
        const std::string name = tag.substr(0, nameEnd);
        if (name.empty()) return why = "element without a name", false;
        // Attribute values must be quoted: every '=' is followed by a quote.
        for (size_t q = tag.find('='); q != std::string::npos; q = tag.find('=', q + 1)) {
            if (q + 1 >= tag.size() || (tag[q + 1] != '"' && tag[q + 1] != '\''))
                return why = "unquoted attribute in <" + name + ">", false;
            const size_t close = tag.find(tag[q + 1], q + 2);
            if (close == std::string::npos)
                return why = "unclosed attribute in <" + name + ">", false;
            // The search resumes after the closing quote, so an '=' inside a value, as in a="x=1",
            // is not taken for another attribute.
            q = close;
        }
        // An empty stack means this element is at the top level, where only one is allowed.
        if (open.empty()) {
            if (root) return why = "a second root element <" + name + ">", false;
            root = true;
        }
        names.push_back(name);
        // A self-closing element is named but never waits for a closing tag; as the root it is
        // complete at once.
        if (!selfClosing) open.push_back(name);
    }
    if (!open.empty()) return why = "<" + open.back() + "> is never closed", false;
    if (!root) return why = "no root element", false;
    return true;
}

}  // namespace rendertest
