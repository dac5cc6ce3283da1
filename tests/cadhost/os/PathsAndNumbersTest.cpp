// Path splitting (both separators, drive letters, the checked form's ERANGE) and the
// run-time library's text-to-number conversions.
#include <gtest/gtest.h>

#include <cerrno>

#include "arx.h"

namespace {

// Runs tables of inputs through the run-time library's path splitters and number readers and
// compares the results with the values in each row. A path row goes to both the plain and the
// checked splitter, so the two must agree on how a path divides. A number row holds one text with
// two answers, since the real and the integer reader stop at different characters. One separate
// test covers what the checked splitter does when a buffer is too small or a part is not wanted.
struct SplitCase {
    const wchar_t* path;
    const wchar_t *drive, *dir, *fname, *ext;
};

class SplitPath : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPath, SplitsIntoDriveFolderNameAndExtension) {
    const SplitCase& c = GetParam();
    wchar_t drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _wsplitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive);
    EXPECT_STREQ(dir, c.dir);
    EXPECT_STREQ(fname, c.fname);
    EXPECT_STREQ(ext, c.ext);
    wchar_t drive2[_MAX_DRIVE], dir2[_MAX_DIR], fname2[_MAX_FNAME], ext2[_MAX_EXT];
    // The checked form takes each buffer's size in characters and returns 0 when every part fits.
    EXPECT_EQ(_wsplitpath_s(c.path, drive2, _MAX_DRIVE, dir2, _MAX_DIR, fname2, _MAX_FNAME, ext2,
                            _MAX_EXT),
              0);
    EXPECT_STREQ(dir2, c.dir);
}

// The last separator of either kind ends the folder, and the last dot after it starts the
// extension: "file.tar.gz" gives "file.tar" and ".gz", while the dot in "/a.b/c" belongs to the
// folder. The folder keeps its closing separator and the extension its dot.
INSTANTIATE_TEST_SUITE_P(Table, SplitPath,
                         ::testing::Values(SplitCase{L"C:\\Program Files\\Morvat\\ZOR4Morvat.arx",
                                                     L"C:", L"\\Program Files\\Morvat\\",
                                                     L"ZOR4Morvat", L".arx"},
                                           SplitCase{L"/work/build/bin/ZOR4Morvat.arx", L"",
                                                     L"/work/build/bin/", L"ZOR4Morvat", L".arx"},
                                           SplitCase{L"D:/mixed\\seps/file.tar.gz", L"D:",
                                                     L"/mixed\\seps/", L"file.tar", L".gz"},
                                           SplitCase{L"name", L"", L"", L"name", L""},
                                           SplitCase{L"dir/", L"", L"dir/", L"", L""},
                                           SplitCase{L"C:file.txt", L"C:", L"", L"file", L".txt"},
                                           SplitCase{L"/a.b/c", L"", L"/a.b/", L"c", L""},
                                           SplitCase{L"", L"", L"", L"", L""}));

TEST(SplitPathChecked, APartThatDoesNotFitGivesERangeAndEmptyParts) {
    // Four characters hold three and the terminator, while the folder "\long\folder\" needs
    // thirteen.
    wchar_t drive[_MAX_DRIVE], dir[4], fname[_MAX_FNAME], ext[_MAX_EXT];
    EXPECT_EQ(_wsplitpath_s(L"C:\\long\\folder\\f.txt", drive, _MAX_DRIVE, dir, 4, fname,
                            _MAX_FNAME, ext, _MAX_EXT),
              ERANGE);
    // The drive, name and extension would have fitted, but one part too long empties them all.
    EXPECT_STREQ(drive, L"");
    EXPECT_STREQ(dir, L"");
    EXPECT_STREQ(fname, L"");
    EXPECT_STREQ(ext, L"");
    // Parts not asked for may be left out.
    EXPECT_EQ(_wsplitpath_s(L"C:\\d\\f.txt", drive, _MAX_DRIVE, nullptr, 0, nullptr, 0, nullptr, 0),
              0);
    EXPECT_STREQ(drive, L"C:");
}

struct NumberCase {
    const wchar_t* text;
    double real;
    int integer;
};

class TextToNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumber, ReadsTheLeadingDecimalNumber) {
    const NumberCase& c = GetParam();
    EXPECT_DOUBLE_EQ(_wtof(c.text), c.real) << c.text;
    EXPECT_EQ(_wtoi(c.text), c.integer) << c.text;
}

// "  -2.5e2xyz" shows the difference between the readers: both skip the blanks, then the real one
// takes the exponent and gives -250, while the integer one stops at the dot and gives -2.
// Hexadecimal and "inf", which standard C's wcstod accepts, are not read as such here. A value
// beyond int is held at 2147483647.
INSTANTIATE_TEST_SUITE_P(Table, TextToNumber,
                         ::testing::Values(NumberCase{L"0.001", 0.001, 0},
                                           NumberCase{L"  -2.5e2xyz", -250.0, -2},
                                           NumberCase{L"12abc", 12.0, 12},
                                           NumberCase{L"abc", 0.0, 0}, NumberCase{L"", 0.0, 0},
                                           NumberCase{L".5", 0.5, 0}, NumberCase{L"1e", 1.0, 1},
                                           NumberCase{L"0x1A", 0.0, 0}, NumberCase{L"inf", 0.0, 0},
                                           NumberCase{L"+7", 7.0, 7},
                                           NumberCase{L"99999999999", 99999999999.0, 2147483647}));

}  // namespace
