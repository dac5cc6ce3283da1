// The program's alias files: the one beside the program, then the user's in the home folder,
// whose bad lines are reported with file and line and skipped while its good ones work.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(AliasFile, TheUsersFileAddsAliasesAndItsBadLinesAreReported) {
    const std::string home = std::string(TEST_BINARY_DIR) + "/AliasFile.home";
    std::system(("rm -rf " + home + " && mkdir -p " + home).c_str());
    std::ofstream(home + "/.cadhost.pgp") << "; mine\nTH, *TINYHELLO\nCIR CLE\nRR, *RECTANG\n";
    const std::string script = home + "/aliases.scr";
    std::ofstream(script) << "RR 0,0 4,3\nTH\nL 0,0 1,1\n\nAA O 4,1\n";
    const std::string out = home + "/out.txt";
    const int status = std::system(("env HOME=" + home + " " + CADHOST_PROGRAM + " -l " +
                                    TINY_MODULE_ARX + " -s " + script + " > " + out + " 2>&1")
                                       .c_str());
    const std::string shown = readFile(out);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
    EXPECT_NE(shown.find("Alias file \"" + home +
                         "/.cadhost.pgp\", line 3: expected \"ALIAS, *COMMAND\"; the line is "
                         "skipped."),
              std::string::npos)
        << shown;
    // The user's aliases (one for a module's command) and the shipped ones.
    EXPECT_NE(shown.find("Command: RR\nSpecify first corner point: 0,0"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Tiny says hello from TINYHELLO."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Command: L\nSpecify first point: 0,0"), std::string::npos) << shown;
    // The 4 x 3 rectangle picked at its right side.
    EXPECT_NE(shown.find("Command: AA\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Area = 12.0000, Perimeter = 14.0000"), std::string::npos) << shown;
}

}  // namespace
