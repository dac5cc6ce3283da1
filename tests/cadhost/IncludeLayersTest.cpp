// The folders depend one way: every quoted #include of cadhost's sources and of the module's
// folders names a folder at or below its own in the layer table here, and the module reaches
// cadhost only through cadhost/include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Bottom first: a folder may include its own files and those of the folders listed before it.
// A folder listed but not (yet) present is simply skipped.
const std::vector<std::string> kHostLayers = {
    "os",        // platform stand-ins: C run-time, Win32, files, call counts, fault switch
    "db",        // database, objects, symbol tables, model-space access
    "geometry",  // Open CASCADE behind the entity classes
    "trace",     // boundary tracing over the drawing's curves
    "loader",    // loading and unloading modules
    "editor",    // application, editor, prompts, system variables, command stack
    "dxf",       // drawing files
    "render",    // pictures
    "program",   // the program's files: the drawing opened, the outputs written
    "commands",  // built-in commands
};
const std::vector<std::string> kModuleLayers = {"host", "resources", "divide", "watch", "app"};

struct Include {
    std::string file;  // relative to the root
    int line;
    std::string target;  // as written between the quotes
};

std::vector<Include> quotedIncludes(const fs::path& root, const fs::path& folder) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Include> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, match, include))
                found.push_back({fs::relative(entry.path(), root).string(), line, match[1]});
    }
    std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return found;
}

int rankOf(const std::vector<std::string>& layers, const std::string& folder) {
    const auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

std::string firstFolder(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// One line per include that runs up the table or out of its side: the file, the line, and
// the two folders. base: where the layer folders lie; publicHeaders: the headers anyone may use.
std::vector<std::string> wrongIncludes(const fs::path& root, const fs::path& base,
                                       const std::vector<std::string>& layers,
                                       const fs::path& publicHeaders) {
    std::vector<std::string> wrong;
    for (const std::string& folder : layers) {
        const int rank = rankOf(layers, folder);
        for (const Include& include : quotedIncludes(root, base / folder)) {
            const fs::path from = root / include.file;
            const std::string where = include.file + ":" + std::to_string(include.line) + ": ";
            if (fs::exists(from.parent_path() / include.target) ||
                fs::exists(publicHeaders / include.target))
                continue;  // beside the file, or public
            const std::string target = firstFolder(include.target);
            const int targetRank = rankOf(layers, target);
            if (targetRank < 0)
                wrong.push_back(where + folder + " includes \"" + include.target +
                                "\", which is in no folder of the table");
            else if (targetRank > rank)
                wrong.push_back(where + folder + " includes " + target + ", which is above it");
        }
    }
    return wrong;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const fs::path kRoot = SOURCE_DIR;

TEST(IncludeLayers, HostFoldersIncludeOnlyDownward) {
    const auto wrong =
        wrongIncludes(kRoot, kRoot / "cadhost/src", kHostLayers, kRoot / "cadhost/include");
    EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

TEST(IncludeLayers, ModuleFoldersIncludeOnlyDownwardAndThePublicHeaders) {
    const auto wrong = wrongIncludes(kRoot, kRoot, kModuleLayers, kRoot / "cadhost/include");
    EXPECT_TRUE(wrong.empty()) << joined(wrong);
}

// The check itself, on a small tree: one include down, one beside, one public, one up, one
// into a folder outside the table.
TEST(IncludeLayers, TheCheckNamesTheFileTheLineAndBothFolders) {
    const fs::path root = fs::path(TEST_BINARY_DIR) / "include_layers";
    fs::remove_all(root);
    const auto write = [&](const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    write("include/public.h", "");
    write("src/low/Low.h", "");
    write("src/low/Low.cpp", "#include \"low/Low.h\"\n#include \"high/High.h\"\n");
    write("src/high/High.h", "#include \"low/Low.h\"\n#include \"public.h\"\n");
    write("src/high/High.cpp", "#include \"High.h\"\n\n#include \"elsewhere/Other.h\"\n");
    const auto wrong =
        wrongIncludes(root, root / "src", {"low", "absent", "high"}, root / "include");
    EXPECT_EQ(wrong, (std::vector<std::string>{
                         "src/low/Low.cpp:2: low includes high, which is above it",
                         "src/high/High.cpp:3: high includes \"elsewhere/Other.h\", which is in "
                         "no folder of the table",
                     }));
    fs::remove_all(root);
}

}  // namespace
