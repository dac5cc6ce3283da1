// Files the OS tests write, named after the running test so that tests can run side by side.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace ostest {

inline std::string testFile(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : prefix)
        if (c == '/') c = '_';
    return std::string(TEST_BINARY_DIR) + "/" + prefix + "." + name;
}

}  // namespace ostest
