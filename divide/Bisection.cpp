// The bisection on X over a trial's measurement.
#include "divide/Bisection.h"

#include <cmath>

double ShareMiss(double fraction, double left, double right) {
    return std::fabs(fraction * right - (1.0 - fraction) * left);
}

BisectionResult Bisect(const BisectionRules& rules, const std::function<Trial(double)>& measure) {
    BisectionResult result;
    double lower = rules.lower, upper = rules.upper;
    bool haveBest = false;
    double bestMiss = 0.0, bestX = 0.0, bestLeft = 0.0, bestRight = 0.0;
    int missed = 0;
    for (;;) {
        const double x = (upper + lower) * 0.5;
        // The interval has shrunk to nothing: every further trial would repeat this one.
        if (!(x > lower && x < upper)) break;
        result.x = x;
        ++result.trials;
        const Trial trial = measure(x);
        if (trial.status != TrialStatus::Measured) {
            result.end = BisectionEnd::TrialFailed;
            return result;
        }
        result.left = trial.left;
        result.right = trial.right;
        // Sums that leave part of the region out, or count part twice, are not the truth.
        if (!(std::fabs(trial.left + trial.right - rules.regionArea) <= rules.sumLimit)) {
            result.end = BisectionEnd::Mismeasured;
            return result;
        }
        const double miss = ShareMiss(rules.fraction, trial.left, trial.right);
        if (miss <= 0.5 * rules.eps) {
            result.end = BisectionEnd::Met;
            return result;
        }
        if (!haveBest || miss < bestMiss) {
            haveBest = true;
            bestMiss = miss;
            bestX = x;
            bestLeft = trial.left;
            bestRight = trial.right;
        }
        if ((1.0 - rules.fraction) * trial.left < rules.fraction * trial.right)
            lower = x;
        else
            upper = x;
        ++missed;
        if (missed > rules.maxLoop) break;
    }
    result.end = BisectionEnd::Missed;
    // A negative tolerance asks for what no line gives, however fine the rounding.
    if (haveBest && rules.eps >= 0.0 && rules.eps < rules.reachable &&
        bestMiss <= 0.5 * rules.reachable) {
        result.end = BisectionEnd::Reached;
        result.x = bestX;
        result.left = bestLeft;
        result.right = bestRight;
    }
    return result;
}
