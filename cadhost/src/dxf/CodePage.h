// Text of a DXF file in its code page: values are read into UTF-8 (the file's code page, or
// UTF-8 for R2007 and later, with \U+XXXX escapes resolved) and written back in the code page
// of the file being written, with \U+XXXX escapes for what that code page cannot hold.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace cadhost {

class CodePage {
public:
    // dwgCodePage is a $DWGCODEPAGE value ("ANSI_1252"); empty means UTF-8. A code page the
    // system does not know is taken as ANSI_1252.
    explicit CodePage(const std::string& dwgCodePage);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    bool isUtf8() const { return m_toUtf8 == invalid(); }

    // A value as the file holds it, in UTF-8 with its \U+XXXX escapes resolved. A byte the
    // code page has no character for (a file that names the wrong code page, or an R2007 file
    // with bytes that are not UTF-8) becomes the private-use character U+F700 + the byte.
    std::string decode(const std::string& raw) const;
    // A UTF-8 value as the file must hold it; the byte characters decode made become their
    // bytes again.
    std::string encode(const std::string& utf8) const;

    // Whether the text needs decode or encode at all (it is ASCII without escapes).
    static bool plain(std::string_view text);

private:
    std::string decodeEach(const std::string& raw) const;
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

    iconv_t m_toUtf8 = invalid(), m_fromUtf8 = invalid();
};

}  // namespace cadhost
