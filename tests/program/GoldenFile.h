// Golden files: a text a test produced compared with the one checked in. On a mismatch the
// text is written beside the golden file, with ".actual" before its extension (git ignores
// it), and the failure names both files and the first line that differs. With the environment
// variable UPDATE_GOLDEN=1 the text is written to the golden file instead and the check passes.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace programtest {

::testing::AssertionResult MatchesGoldenFile(const std::string& goldenPath,
                                             const std::string& actual);

}  // namespace programtest
