// The system variables Morvat holds while it drives the host: at every tracing command of the
// search, echo, fill and snap are off, whatever they were before; afterwards they are back.
#include <gtest/gtest.h>

#include <string>

#include "MorvatTestSupport.h"

namespace {

using namespace moduletest;

struct GuardCase {
    const char* name;
    const char* shape;  // a row of Shapes(): traced by boundaries, or by hatches
};

// Shows the case by its name in test listings.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class MorvatGuardsTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(MorvatGuardsTest, EchoFillAndSnapAreOffAtEveryTrace) {
    const Shape& shape = ShapeNamed(GetParam().shape);
    Session session(std::string("morvat-guards-") + GetParam().name, ShippedSettings().c_str());
    ASSERT_TRUE(session.loaded());
    shape.make(session);
    for (const wchar_t* name : {L"CMDECHO", L"FILLMODE", L"SNAPMODE"}) session.setShortVar(name, 1);
    ASSERT_TRUE(session.app().recordVariablesAtCommands({L"CMDECHO", L"FILLMODE", L"SNAPMODE"}));
    ASSERT_TRUE(session.run(std::wstring(L"Morvat\n") + shape.pick + L"\n"));
    ASSERT_TRUE(PrintedResult(session.transcript()).has_value());

    int traces = 0;
    for (const cadhost::CommandVariables& run : session.app().variablesAtCommands()) {
        if (run.command != L"-BOUNDARY" && run.command != L"-HATCH") continue;
        ++traces;
        for (const auto& value : run.values)
            EXPECT_EQ(value.second.shortValue, 0)
                << std::string(value.first.begin(), value.first.end()) << " at trace " << traces;
    }
    EXPECT_GT(traces, 0);
    for (const wchar_t* name : {L"CMDECHO", L"FILLMODE", L"SNAPMODE"})
        EXPECT_EQ(session.shortVar(name), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, MorvatGuardsTest,
                         ::testing::Values(GuardCase{"Boundaries", "LShape"},
                                           GuardCase{"Hatches", "HalfEllipse"}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
