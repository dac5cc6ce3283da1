// The divide-line search's rules as a value: a bisection on X over a function that measures
// one trial. It calls no host function, so its rules hold for any measurement given.
#pragma once

#include <functional>

// How one trial came out: its two sums, or why it has none.
enum class TrialStatus {
    Measured,
    NotCut,     // the scan line could not be cut against the region
    NotTraced,  // a span, an area or a host call failed: the sums leave part of it out
};

struct Trial {
    double left = 0.0;
    double right = 0.0;
    TrialStatus status = TrialStatus::NotTraced;
};

struct BisectionRules {
    double lower = 0.0, upper = 0.0;  // the region's extents in X
    double fraction = 0.5;            // the share of the area wanted left of the line
    double eps = 0.0;                 // the settings' tolerance
    int maxLoop = 1;                  // trials that may miss it (the settings' MAXLOOP)
    double regionArea = 0.0;          // what left + right must make up
    double sumLimit = 0.0;            // by how much they may miss it
    // The smallest miss the trials can be sure to reach (the region's rounding); below it eps
    // cannot be told from the rounding.
    double reachable = 0.0;
};

enum class BisectionEnd {
    Met,          // a trial met eps
    Reached,      // eps lies below what can be reached; the best trial is within reach
    TrialFailed,  // a trial could not be measured
    Mismeasured,  // a trial's sums do not make up the region
    Missed,       // no trial met eps within the trials allowed, or the interval ran out
};

struct BisectionResult {
    BisectionEnd end = BisectionEnd::Missed;
    double x = 0.0;  // the line decided; else the last trial's X
    double left = 0.0, right = 0.0;
    int trials = 0;
    bool found() const { return end == BisectionEnd::Met || end == BisectionEnd::Reached; }
};

// The miss of a trial's left sum from its share: fraction * right - (1 - fraction) * left, in
// size. At a half it is half of |right - left|, so that halving meets eps as |right - left|.
double ShareMiss(double fraction, double left, double right);

// Bisects between the rules' bounds: each trial X is the middle of the two, measured; a trial
// whose sums miss the region's area by more than the sum limit ends the search; one whose miss
// is at most half of eps ends it with that line; otherwise the bound on the side with too much
// area moves to X. After MAXLOOP + 1 trials, or once the middle is no longer between the
// bounds, the search has missed, unless eps lies below the reachable miss and the best trial
// is within that: then it has reached the best line there is.
BisectionResult Bisect(const BisectionRules& rules, const std::function<Trial(double)>& measure);
