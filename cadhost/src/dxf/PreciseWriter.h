// dxflib's ASCII writer with real numbers written to full double precision: dxflib's own
// formatting keeps 16 decimals, which loses digits of small and of large values.
#pragma once

#include <cstdio>

#include <dxflib/dl_writer_ascii.h>

namespace cadhost {

class PreciseWriter : public DL_WriterA {
public:
    PreciseWriter(const char* fileName, DL_Codes::version version)
        : DL_WriterA(fileName, version) {}

    // 17 significant digits read back as the same double.
    void dxfReal(int groupCode, double value) const override {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", value == 0.0 ? 0.0 : value);
        dxfString(groupCode, text);
    }
};

}  // namespace cadhost
