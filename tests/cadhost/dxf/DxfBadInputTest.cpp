// Files that are not readable DXF drawings: each one is refused with a message naming what
// is wrong and where, and nothing of it reaches the drawing.
#include <gtest/gtest.h>

#include <string>

#include "cadhost/dxf/DxfTestSupport.h"
#include "os/Utf8.h"

namespace dxftest {
namespace {

// A complete one-line drawing, 24 lines; the rows below break it at known lines.
const std::string kLines[] = {"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE",   "  8", "0",
                              " 10", "1.0",     " 20", "2.0",      " 30", "0.0",    " 11", "3.0",
                              " 21", "4.0",     " 31", "0.0",      "  0", "ENDSEC", "  0", "EOF"};

// The drawing's lines, line number `replace` (1-based) swapped for `with`, cut after `keep`.
std::string drawing(int replace = 0, const std::string& with = "", int keep = 24) {
    std::string text;
    for (int i = 0; i < keep; ++i) text += (i + 1 == replace ? with : kLines[i]) + "\n";
    return text;
}

struct BadInput {
    const char* name;
    std::string content;
    std::wstring expected;  // part of the message after the file name
};

const BadInput kBadInputs[] = {
    {"Empty", "", L"the file is empty"},
    {"OnlyBlankLines", "\n  \n\n", L"the file is empty"},
    {"BinaryDxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\x02", 24),
     L"this is a binary DXF file; only ASCII DXF files can be read"},
    {"RandomBytes", std::string("\x89\x13\0\xff\x01\x7f", 6),
     L"line 1: binary data (byte 19): this is not an ASCII DXF file"},
    {"GroupCodeNotANumber", drawing(11, "twenty"),
     L"line 11: expected a group code (an integer), found \"twenty\""},
    {"UnknownGroupCode", drawing(9, "5000"), L"line 9: unknown group code 5000"},
    {"RealValueNotANumber", drawing(12, "2.x"),
     L"line 12: group code 20 needs a number, found \"2.x\""},
    {"TruncatedInsideAPair", drawing(0, "", 13),
     L"line 13: group code 30 has no value: the file is truncated"},
    {"TruncatedInsideASection", drawing(0, "", 14),
     L"the file ends at line 14 inside the ENTITIES section (no ENDSEC, no EOF): it is "
     L"truncated"},
    {"MissingEof", drawing(0, "", 22),
     L"the file ends at line 22 without the final 0 EOF: it is truncated"},
    {"EofInsideASection", drawing(22, "EOF", 22),
     L"line 22: EOF inside the ENTITIES section that begins at line 1 (its ENDSEC is missing)"},
    {"SectionWithoutName", drawing(3, "  8"),
     L"line 3: the SECTION at line 1 has no name (expected group code 2, found 8)"},
    // dxflib sizes its lists by the declared counts, so they must be right.
    {"PolylineCountTooLarge",
     "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 90\n2000000000\n 70\n0\n 10\n0.0\n"
     " 20\n0.0\n 10\n1.0\n 20\n0.0\n  0\nENDSEC\n  0\nEOF\n",
     L"line 5: the LWPOLYLINE that begins here gives 2000000000 vertices (group code 90) but has "
     L"2"},
    {"SplineKnotCountWrong",
     "  0\nSECTION\n  2\nENTITIES\n  0\nSPLINE\n 71\n1\n 72\n5\n 73\n2\n 40\n0.0\n"
     " 40\n0.0\n 40\n1.0\n 40\n1.0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 10\n1.0\n 20\n0.0\n"
     " 30\n0.0\n  0\nENDSEC\n  0\nEOF\n",
     L"line 5: the SPLINE that begins here gives 5 knots (group code 72) but has 4"},
    // Past long long's range: no integer, though strtod reads it as a whole number.
    {"IntegerValueOutOfRange",
     "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 62\n99999999999999999999\n 10\n1.0\n"
     " 20\n2.0\n 11\n3.0\n 21\n4.0\n  0\nENDSEC\n  0\nEOF\n",
     L"line 8: group code 62 needs an integer, found \"99999999999999999999\""},
    // Values of 1023 characters and more are kept; a line of a megabyte is no DXF.
    {"VeryLongLine", drawing(8, std::string(1 << 21, 'L')),
     L"line 8: longer than 1048576 characters: this is not an ASCII DXF file"},
    {"PairOutsideAnySection", " 10\n1.0\n" + drawing(),
     L"line 1: group code 10 outside any section (expected 0 SECTION)"},
};

class BadDxfInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadDxfInput, IsRefusedWithItsReasonAndChangesNothing) {
    ScratchFolder scratch("bad-input");
    const std::string path = scratch.path("bad.dxf");
    writeFile(path, GetParam().content);
    AcDbDatabase db;
    const ReadResult result = read(path, db);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, cadhost::fromUtf8(path) + L": " + GetParam().expected);
    EXPECT_TRUE(entitiesOf(db).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, BadDxfInput, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                             return std::string(info.param.name);
                         });

TEST(BadDxfInputFile, MissingFileIsNamed) {
    AcDbDatabase db;
    const std::string path = std::string(TEST_BINARY_DIR) + "/no-such-folder/none.dxf";
    const ReadResult result = read(path, db);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error,
              cadhost::fromUtf8(path) + L": cannot open the file: No such file or directory");
}

TEST(BadDxfInputFile, TheUnbrokenDrawingOfTheRowsReads) {
    // The rows above break this drawing; whole, it is one line from (1,2) to (3,4).
    ScratchFolder scratch("good-input");
    const std::string path = scratch.path("good.dxf");
    writeFile(path, drawing());
    AcDbDatabase db;
    const ReadResult result = read(path, db);
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    ASSERT_EQ(entitiesOf(db).size(), 1u);
    Reading<AcDbLine> line(entitiesOf(db)[0]);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
}

// Numbers no drawing holds: the entity is left out and named in the note, the rest opens;
// a value that is not a number at all refuses the file.
TEST(BadDxfInputFile, HugeCoordinateSkipsItsEntity) {
    ScratchFolder scratch("huge-input");
    const std::string path = scratch.path("huge.dxf");
    writeFile(path, drawing(10, "1e300"));
    AcDbDatabase db;
    const ReadResult result = read(path, db);
    ASSERT_TRUE(result.ok) << cadhost::toUtf8(result.error);
    EXPECT_TRUE(entitiesOf(db).empty());
    EXPECT_EQ(result.note,
              L"Not editable here, kept as read and saved back: 1 LINE (invalid geometry)");

    writeFile(path, drawing(10, "nan"));
    AcDbDatabase other;
    const ReadResult refused = read(path, other);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error,
              cadhost::fromUtf8(path) + L": line 10: group code 10 needs a number, found \"nan\"");
}

}  // namespace
}  // namespace dxftest
