// dxflib's writer turned to memory: what dxflib would write becomes a list of group-code and
// value pairs, which the drawing writer then places, gives handles and encodes itself.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <dxflib/dl_writer_ascii.h>

namespace cadhost {

using DxfPairs = std::vector<std::pair<int, std::string>>;

class GroupCapture : public DL_WriterA {
public:
    explicit GroupCapture(DL_Codes::version version) : DL_WriterA("", version) {}

    DxfPairs& pairs() { return m_pairs; }

    void dxfReal(int code, double value) const override;  // 17 significant digits
    void dxfInt(int code, int value) const override;
    void dxfHex(int code, int value) const override;
    void dxfString(int code, const char* value) const override;
    void dxfString(int code, const std::string& value) const override;

private:
    mutable DxfPairs m_pairs;
};

}  // namespace cadhost
