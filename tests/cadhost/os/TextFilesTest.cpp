// Files opened with _wfopen: text mode writes CR LF line ends and reads them back as "\n";
// binary mode writes bytes as they are; fwprintf writes single bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "TestFiles.h"
#include "arx.h"

namespace {

// Writes files through _wfopen and fwprintf, then reads their raw bytes with a binary stream, so
// that line-end translation on either side cannot hide what is really on disk. One test then
// reopens its file in text mode to see the translation undone.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::wstring widen(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

TEST(TextFiles, TextModeWritesCrLfAndAppendAddsToTheEnd) {
    const std::string path = ostest::testFile("crlf.txt");
    // The file is opened for appending, so one left by an earlier run would add to the expected
    // bytes.
    std::remove(path.c_str());
    FILE* file = _wfopen(widen(path).c_str(), L"a");
    ASSERT_NE(file, nullptr);
    fwprintf(file, L"Add %s\n", L"AcDbLine");
    std::fclose(file);
    file = _wfopen(widen(path).c_str(), L"at");
    ASSERT_NE(file, nullptr);
    fwprintf(file, L"Add %s\n", L"AcDbCircle");
    // A byte write follows a wide one on the same stream and its line end is translated too, so
    // the translation cannot be the formatter's work alone.
    std::fputs("x\n", file);
    std::fclose(file);
    EXPECT_EQ(bytesOf(path), "Add AcDbLine\r\nAdd AcDbCircle\r\nx\r\n");

    file = _wfopen(widen(path).c_str(), L"r");
    ASSERT_NE(file, nullptr);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "Add AcDbLine\n");
    std::fclose(file);
}

TEST(TextFiles, BinaryModeKeepsLineEndsAndWideCharactersBecomeSingleBytes) {
    const std::string path = ostest::testFile("binary.txt");
    FILE* file = _wfopen(widen(path).c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    // U+00E9 fits in one byte and is written as E9; U+4E2D does not and becomes a question mark.
    fwprintf(file, L"a\n\u00e9\u4e2d");
    std::fclose(file);
    EXPECT_EQ(bytesOf(path), std::string("a\n\xe9?"));
}

TEST(TextFiles, BadModesAndMissingFilesGiveNoFile) {
    EXPECT_EQ(_wfopen(L"/nonexistent/dir/file.txt", L"r"), nullptr);
    // An unknown mode letter and an empty mode are both refused with a null result.
    EXPECT_EQ(_wfopen(L"/tmp/x.txt", L"q"), nullptr);
    EXPECT_EQ(_wfopen(L"/tmp/x.txt", L""), nullptr);
}

}  // namespace
