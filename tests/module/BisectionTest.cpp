// The divide-line search's rules, on trials given as values: no host takes part. The region
// is a 10 x 4 rectangle from x = 0, so the area left of X is 4 X, unless a row measures
// otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "divide/Bisection.h"

namespace {

constexpr double kArea = 40.0;

Trial Rectangle(double x) {
    return {4 * x, kArea - 4 * x, TrialStatus::Measured};
}

struct Row {
    const char* name;
    BisectionRules rules;
    std::function<Trial(double)> measure;
    BisectionEnd end;
    std::vector<double> trials;  // the X of every trial, in order
    double x;                    // the line decided, or the last trial's X
};

BisectionRules Rules(double eps, int maxLoop, double fraction = 0.5, double reachable = 0.0) {
    BisectionRules rules;
    rules.lower = 0.0;
    rules.upper = 10.0;
    rules.fraction = fraction;
    rules.eps = eps;
    rules.maxLoop = maxLoop;
    rules.regionArea = kArea;
    rules.sumLimit = 1e-9;
    rules.reachable = reachable;
    return rules;
}

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const Row kRows[] = {
    // The middle halves it, with no tolerance at all (no settings file): met at once.
    {"EqualSumsWithoutSettingsMeet", Rules(0.0, 1), Rectangle, BisectionEnd::Met, {5}, 5},
    // Sums that differ by exactly EPS count as halved: at 2.5 the sums are 10 and 30.
    {"DifferenceOfExactlyEpsMeets",
     Rules(20.0, 1),
     [](double x) { return Rectangle(x / 2); },
     BisectionEnd::Met,
     {5},
     5},
    {"DifferenceJustOverEpsMisses",
     Rules(std::nextafter(20.0, 0.0), 0),
     [](double x) { return Rectangle(x / 2); },
     BisectionEnd::Missed,
     {5},
     5},
    // Too little on the left moves the line right, too much moves it left; MAXLOOP 1 allows
    // two trials, 0 and -3 one.
    {"TooLittleLeftMovesRight",
     Rules(0.0, 1),
     [](double x) { return Rectangle(x * 0.9); },
     BisectionEnd::Missed,
     {5, 7.5},
     7.5},
    {"TooMuchLeftMovesLeft",
     Rules(0.0, 1),
     [](double x) { return Rectangle(x * 1.1); },
     BisectionEnd::Missed,
     {5, 2.5},
     2.5},
    {"MaxLoopZeroOneTrial",
     Rules(0.0, 0),
     [](double x) { return Rectangle(x * 1.1); },
     BisectionEnd::Missed,
     {5},
     5},
    {"MaxLoopNegativeOneTrial",
     Rules(0.0, -3),
     [](double x) { return Rectangle(x * 1.1); },
     BisectionEnd::Missed,
     {5},
     5},
    // A negative tolerance is never met.
    {"NegativeEpsNeverMet",
     Rules(-1.0, 2, 0.5, 1.0),
     Rectangle,
     BisectionEnd::Missed,
     {5, 2.5, 3.75},
     3.75},
    // A share: a quarter left of the line, at X = 2.5.
    {"QuarterShare", Rules(1e-9, 60, 0.25), Rectangle, BisectionEnd::Met, {5, 2.5}, 2.5},
    // A trial that could not be measured, or whose sums do not make up the region, ends the
    // search at once.
    {"FailedTrialEnds",
     Rules(1e-6, 60),
     [](double) { return Trial{}; },
     BisectionEnd::TrialFailed,
     {5},
     5},
    {"SumsMissingTheRegionEnd",
     Rules(1e-6, 60),
     [](double x) {
         return Trial{4 * x, 30 - 4 * x, TrialStatus::Measured};
     },
     BisectionEnd::Mismeasured,
     {5},
     5},
};

class BisectionTest : public ::testing::TestWithParam<Row> {};

TEST_P(BisectionTest, FollowsTheSearchRules) {
    const Row& row = GetParam();
    std::vector<double> trials;
    const BisectionResult result = Bisect(row.rules, [&](double x) {
        trials.push_back(x);
        return row.measure(x);
    });
    EXPECT_EQ(result.end, row.end);
    EXPECT_EQ(trials, row.trials);
    EXPECT_EQ(result.trials, static_cast<int>(trials.size()));
    EXPECT_EQ(result.x, row.x);
}

INSTANTIATE_TEST_SUITE_P(Rules, BisectionTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

// Sums that round: the left sum of a trial is off by 1e-7 one way or the other, more than EPS.
Trial Rounded(double x) {
    const double noise = (static_cast<long long>(x * 1e6) % 2 == 0 ? 1 : -1) * 1e-7;
    return {4 * x + noise, kArea - 4 * x - noise, TrialStatus::Measured};
}

// Where EPS lies below what the trials can reach, the best trial within reach is taken, and
// said to be; where EPS could be reached, a search that misses it still misses.
TEST(BisectionReach, TakesTheBestTrialWithinReachOnlyWhereEpsIsBelowIt) {
    const BisectionResult reached = Bisect(Rules(1e-12, 60, 0.5, 1e-6), Rounded);
    EXPECT_EQ(reached.end, BisectionEnd::Reached);
    EXPECT_NEAR(reached.x, 5.0, 1e-6 / 4);
    EXPECT_LE(ShareMiss(0.5, reached.left, reached.right), 0.5e-6);

    const BisectionResult missed = Bisect(Rules(1e-12, 60, 0.5, 1e-13), Rounded);
    EXPECT_EQ(missed.end, BisectionEnd::Missed);
    // The rectangle halves exactly at 5, the first trial: met, not merely reached.
    EXPECT_EQ(Bisect(Rules(0.0, 60, 0.5, 1e-6), Rectangle).end, BisectionEnd::Met);
}

}  // namespace
