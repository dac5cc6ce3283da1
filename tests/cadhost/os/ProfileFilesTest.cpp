// Profile-file reading: names match without regard to case, whatever is missing gives the
// default, long values are cut to the buffer, integers are read from the value's start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestFiles.h"
#include "arx.h"

namespace {

// Writes a small profile file for the running test, reads it back through the two Windows profile
// calls and compares the results with table rows. Each row gets a freshly written file or a path
// that does not exist, so no case depends on another. The file's text and the tables belong
// together: a changed key or value there changes what the rows must expect.
std::wstring widen(const std::string& s) {
    // Each char becomes one wchar_t, which suits paths in plain ASCII.
    return std::wstring(s.begin(), s.end());
}

// The profile every case reads, written for the running test.
std::wstring profilePath() {
    // The stream is local to the lambda, so it is flushed and closed before the path is handed out
    // for reading. The file name comes from the running test, so this must be called from inside a
    // test body.
    const std::string path = [] {
        const std::string p = ostest::testFile("profile.ini");
        std::ofstream out(p, std::ios::binary);
        // The second "eps" and the EPS under [other] are there to be passed over: a lookup of EPS
        // in Region must stop at the first match and stay in its section.
        out << "; settings\r\n"
               "[Region]\r\n"
               "EPS=0.001\r\n"
               "MaxLoop = 25 \r\n"
               "Negative=-3\r\n"
               "Mixed=12abc\r\n"
               "Text=abc\r\n"
               "Quoted=\"a b\"\r\n"
               "Long=0123456789\r\n"
               "eps=second occurrence\r\n"
               "[other]\r\n"
               "EPS=9\r\n";
        return p;
    }();
    return widen(path);
}

// The size is what the call is told, not the real buffer length, so it must not exceed the 64
// characters the test sets aside. The expected count leaves out the terminator.
struct StringCase {
    const wchar_t* section;
    const wchar_t* key;
    DWORD size;
    bool missingFile;
    const wchar_t* expected;
    DWORD expectedCount;
};

class ProfileStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(ProfileStrings, ReadsTheValueOrTheDefault) {
    const StringCase& c = GetParam();
    wchar_t buffer[64];
    const std::wstring file = c.missingFile ? L"/nonexistent/none.ini" : profilePath();
    const DWORD n =
        GetPrivateProfileStringW(c.section, c.key, L"dflt", buffer, c.size, file.c_str());
    EXPECT_STREQ(buffer, c.expected);
    EXPECT_EQ(n, c.expectedCount);
}

// A default is cut like a value: "dflt" with size 3 leaves room for two characters, so "df" and 2
// come back. Quotes around a value are removed and not counted.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileStrings,
    ::testing::Values(StringCase{L"Region", L"EPS", 64, false, L"0.001", 5},
                      StringCase{L"region", L"eps", 64, false, L"0.001", 5},   // case, first wins
                      StringCase{L"REGION", L"MAXLOOP", 64, false, L"25", 2},  // blanks trimmed
                      StringCase{L"Region", L"Quoted", 64, false, L"a b", 3},
                      StringCase{L"Region", L"Missing", 64, false, L"dflt", 4},
                      StringCase{L"NoSection", L"EPS", 64, false, L"dflt", 4},
                      StringCase{L"Region", L"EPS", 64, true, L"dflt", 4},
                      StringCase{L"Region", L"Long", 5, false, L"0123", 4},  // cut to size - 1
                      StringCase{L"Region", L"Missing", 3, false, L"df", 2},
                      StringCase{L"other", L"EPS", 64, false, L"9", 1}));

struct IntCase {
    const wchar_t* key;
    bool missingFile;
    UINT expected;
};

class ProfileInts : public ::testing::TestWithParam<IntCase> {};

// The default of 1 tells two outcomes apart: a missing key or file gives 1, but a value that is
// present without a leading number, such as "abc", gives 0. "0.001" also gives 0, as reading stops
// at the dot, and -3 comes back as its unsigned equivalent 4294967293.
TEST_P(ProfileInts, ReadsALeadingSignedDecimal) {
    const IntCase& c = GetParam();
    const std::wstring file = c.missingFile ? L"/nonexistent/none.ini" : profilePath();
    EXPECT_EQ(GetPrivateProfileIntW(L"Region", c.key, 1, file.c_str()), c.expected) << c.key;
}

INSTANTIATE_TEST_SUITE_P(Table, ProfileInts,
                         ::testing::Values(IntCase{L"MaxLoop", false, 25u},
                                           IntCase{L"Negative", false, static_cast<UINT>(-3)},
                                           IntCase{L"Mixed", false, 12u},
                                           IntCase{L"Text", false, 0u}, IntCase{L"EPS", false, 0u},
                                           IntCase{L"Missing", false, 1u},
                                           IntCase{L"MaxLoop", true, 1u}));

}  // namespace
