// Test names for rows of a table: the letters and digits of the row's `what`.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace editortest {

template <class Row>
std::string caseName(const ::testing::TestParamInfo<Row>& info) {
    std::string name;
    for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
}

}  // namespace editortest
