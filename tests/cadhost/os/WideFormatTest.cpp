// The wide formatter as the module's native platform has it, through wsprintfW; acutPrintf
// and fwprintf share it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "TestFiles.h"
#include "arx.h"
#include "editor/Application.h"

namespace {

// Checks the wide formatter by calling wsprintfW from a table of small lambdas, each with its own
// format and arguments, and comparing both the text and the returned length. Further tests check
// the length limit and then send one format through wsprintfW, acutPrintf and fwprintf, which must
// all produce the same characters. The lambdas are needed because variable arguments cannot be
// stored in a table row.
struct FormatCase {
    const char* what;
    std::function<int(wchar_t*)> format;  // formats into the buffer with wsprintfW
    const wchar_t* expected;
};

class WideFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(WideFormat, FormatsAsTheNativePlatformDoes) {
    // wsprintfW is given no buffer size. It writes at most 1023 characters and a terminator, so
    // 1100 is enough for any row.
    wchar_t buffer[1100];
    const FormatCase& c = GetParam();
    const int n = c.format(buffer);
    EXPECT_STREQ(buffer, c.expected) << c.what;
    // The returned count leaves out the terminator.
    EXPECT_EQ(n, static_cast<int>(std::wcslen(c.expected))) << c.what;
}

// The value needs more than 32 bits, so a formatter that printed a whole 64-bit long would show
// 7fff before the expected 12abcdef.
const void* const kPointer = reinterpret_cast<const void*>(0x00007FFF12ABCDEFull);

// The l prefix means 32 bits here even though the host's long can hold a pointer: 0x100000005
// prints as 5 with %ld, and only %I64d prints all of it, 4294967301. In the same way %s takes a
// wide string and %S a narrow one, the reverse of standard C's wide printf functions. The sign
// counts towards a zero-padded width, so -42 in %05d gives "-0042", five characters in all.
INSTANTIATE_TEST_SUITE_P(
    Table, WideFormat,
    ::testing::Values(
        FormatCase{"%s takes a wide string",
                   [](wchar_t* b) { return wsprintfW(b, L"[%s]", L"wide"); }, L"[wide]"},
        FormatCase{"%ls takes a wide string", [](wchar_t* b) { return wsprintfW(b, L"%ls", L"w"); },
                   L"w"},
        FormatCase{"%hs takes a narrow string",
                   [](wchar_t* b) { return wsprintfW(b, L"%hs", "narrow"); }, L"narrow"},
        FormatCase{"%S takes a narrow string", [](wchar_t* b) { return wsprintfW(b, L"%S", "n"); },
                   L"n"},
        FormatCase{
            "%lx of a pointer value prints its low 32 bits",
            [](wchar_t* b) { return wsprintfW(b, L"%lx", reinterpret_cast<long>(kPointer)); },
            L"12abcdef"},
        FormatCase{"%lX in upper case", [](wchar_t* b) { return wsprintfW(b, L"%lX", 0xabcL); },
                   L"ABC"},
        FormatCase{"%ld is 32 bits", [](wchar_t* b) { return wsprintfW(b, L"%ld", 0x100000005L); },
                   L"5"},
        FormatCase{"%lu of -1", [](wchar_t* b) { return wsprintfW(b, L"%lu", -1L); },
                   L"4294967295"},
        FormatCase{"%d and %i", [](wchar_t* b) { return wsprintfW(b, L"%d %i", -12, 34); },
                   L"-12 34"},
        FormatCase{"%u", [](wchar_t* b) { return wsprintfW(b, L"%u", 4000000000u); },
                   L"4000000000"},
        FormatCase{"%x %X", [](wchar_t* b) { return wsprintfW(b, L"%x %X", 255, 255); }, L"ff FF"},
        FormatCase{"%f", [](wchar_t* b) { return wsprintfW(b, L"%f", 12.5); }, L"12.500000"},
        FormatCase{"%.2f", [](wchar_t* b) { return wsprintfW(b, L"%.2f", 3.14159); }, L"3.14"},
        FormatCase{"%g", [](wchar_t* b) { return wsprintfW(b, L"%g", 0.0001); }, L"0.0001"},
        FormatCase{"%e", [](wchar_t* b) { return wsprintfW(b, L"%e", 12345.0); }, L"1.234500e+04"},
        FormatCase{"%c takes a wide character",
                   [](wchar_t* b) { return wsprintfW(b, L"%c", L'\u00e9'); }, L"\u00e9"},
        FormatCase{"%%", [](wchar_t* b) { return wsprintfW(b, L"100%%"); }, L"100%"},
        FormatCase{"width right-aligns", [](wchar_t* b) { return wsprintfW(b, L"[%5d]", 42); },
                   L"[   42]"},
        FormatCase{"- left-aligns", [](wchar_t* b) { return wsprintfW(b, L"[%-5d]", 42); },
                   L"[42   ]"},
        FormatCase{"0 pads with zeros", [](wchar_t* b) { return wsprintfW(b, L"%05d", -42); },
                   L"-0042"},
        FormatCase{"+ shows the sign", [](wchar_t* b) { return wsprintfW(b, L"%+d", 7); }, L"+7"},
        FormatCase{"width of a string", [](wchar_t* b) { return wsprintfW(b, L"[%6s]", L"ab"); },
                   L"[    ab]"},
        FormatCase{"precision cuts a string",
                   [](wchar_t* b) { return wsprintfW(b, L"%.3s", L"abcdef"); }, L"abc"},
        FormatCase{"* width", [](wchar_t* b) { return wsprintfW(b, L"[%*d]", 4, 1); }, L"[   1]"},
        FormatCase{"%#x", [](wchar_t* b) { return wsprintfW(b, L"%#x", 26); }, L"0x1a"},
        FormatCase{"null string",
                   [](wchar_t* b) { return wsprintfW(b, L"%s", static_cast<wchar_t*>(nullptr)); },
                   L"(null)"},
        FormatCase{"%I64d is 64 bits",
                   [](wchar_t* b) { return wsprintfW(b, L"%I64d", 0x100000005LL); },
                   L"4294967301"}));

TEST(WideFormatLimits, WsprintfWStopsAt1023Characters) {
    // The text is longer than both the limit and the buffer, so the call must stop by itself; the
    // terminator then stands at index 1023.
    std::wstring big(2000, L'x');
    wchar_t buffer[1100];
    EXPECT_EQ(wsprintfW(buffer, L"%s", big.c_str()), 1023);
    EXPECT_EQ(std::wcslen(buffer), 1023u);
}

TEST(WideFormatRoutes, AcutPrintfAndFwprintfFormatAsWsprintfW) {
    wchar_t expected[200];
    // The expected text comes from wsprintfW and not from a literal, so the test checks that the
    // routes agree, whichever way 2.25 rounds to one decimal.
    wsprintfW(expected, L"%s=%lx %5.1f|%-3d|", L"name", 0xBEEFL, 2.25, 7);
    // acutPrintf's output is read back from this application's transcript, so the application must
    // exist before the call. The whole transcript is compared, so nothing else may have been
    // printed to it.
    cadhost::Application app;
    acutPrintf(L"%s=%lx %5.1f|%-3d|", L"name", 0xBEEFL, 2.25, 7);
    EXPECT_EQ(app.transcriptText(), std::wstring(expected));

    const std::string path = ostest::testFile("format_route.txt");
    // Binary mode keeps line-end translation out of the comparison.
    FILE* file = _wfopen(std::wstring(path.begin(), path.end()).c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    fwprintf(file, L"%s=%lx %5.1f|%-3d|", L"name", 0xBEEFL, 2.25, 7);
    std::fclose(file);
    FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    char bytes[200] = {};
    const size_t n = std::fread(bytes, 1, sizeof bytes - 1, in);
    std::fclose(in);
    // The expected text is narrowed one character to one byte, which works because the format and
    // its arguments are plain ASCII.
    EXPECT_EQ(std::string(bytes, n), std::string(expected, expected + std::wcslen(expected)));
}

}  // namespace
