/*
 * Turns one statistics record into display strings. Of fills a whole page, leaving the share of
 * wins to WonText and the average to AverageText, and puts a dash where there is nothing to count
 * yet. All state is in the arguments and the returned page; the one side effect is a log warning
 * for impossible win counts.
 */
#include "progression/StatsPage.h"

#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "presentation/TextFormat.h"

namespace scopa {

namespace {
const std::string kNone = "-";
}

std::string StatsPage::WonText(int won, int finished) {
    if (finished <= 0) return kNone;
    double percent = static_cast<double>(static_cast<float>(won) * 100.0f / static_cast<float>(finished));
    if (percent > 100) {
        // Only a hand-edited store wins more matches than it finished.
        engine::Log::Warning("statistics: " + std::to_string(won) + " won of " + std::to_string(finished) +
                             " finished, shown as 100%");
        percent = 100;
    }
    // One decimal, halves rounded away from zero.
    double tenths = std::floor(percent * 10 + 0.5);
    // An int takes at most 11 characters and the percentage is capped at 100, so 48 bytes are
    // enough.
    char buf[48];
    // For 2 won of 3, 66.67 becomes 667 tenths and prints as "2(66.7%)".
    std::snprintf(buf, sizeof buf, "%d(%.1f%%)", won, tenths / 10);
    return buf;
}

std::string StatsPage::AverageText(float average) {
    if (!std::isfinite(average) || average < 0) average = 0;
    // The cast drops what is left after two decimals: 3.456 gives 345, so whole is 3 and rest 45.
    long long hundredths = static_cast<long long>(static_cast<double>(average * 100.0f));
    long long whole = hundredths / 100, rest = hundredths % 100;
    std::string s = std::to_string(whole);
    if (rest == 0) return s;
    char frac[4];
    // The padding keeps a leading zero: 4.0625 gives a rest of 6, written "06", so the text is
    // "4.06" and not "4.6".
    std::snprintf(frac, sizeof frac, "%02lld", rest);
    s += '.';
    s += frac[0];
    if (frac[1] != '0') s += frac[1];
    return s;
}

StatsPage StatsPage::Of(const ProfileData& r, bool matchInProgressHere, const ResultWords& words) {
    StatsPage p;
    // The average depends on completed rounds, not on started games, so it is set before the early
    // return below and keeps its own dash rule.
    p.avePoint = r.roundsCompleted <= 0 ? kNone : AverageText(r.avePoint());
    if (r.gamesStart <= 0) {
        p.gamesWon = p.roundsComplete = p.maxPoint = p.scopa = p.stebello = p.rebello = p.napola = kNone;
        p.lastWin = p.lastWinCount = p.maxWinCount = kNone;
        return p;
    }
    // During the very first match this passes 0 finished games, and WonText answers with the dash.
    p.gamesWon = WonText(r.gamesWon, matchInProgressHere ? r.gamesStart - 1 : r.gamesStart);
    p.roundsComplete = std::to_string(r.roundsCompleted);
    p.maxPoint = std::to_string(r.maxPointOfRounds);
    p.scopa = std::to_string(r.scopa);
    p.stebello = std::to_string(r.stebello);
    p.rebello = std::to_string(r.rebello);
    p.napola = std::to_string(r.napola);
    // The stored result is -1, 0 or 1; anything else (a hand-edited store) reads as none yet.
    p.lastWin = r.lastWin == 1 ? words.won : r.lastWin == 0 ? words.lost : kNone;
    // The opponent is added only to a real result, and only when both the pattern and the name are
    // there; otherwise the bare word stays.
    if (p.lastWin != kNone && !words.opponent.empty() && !words.against.empty())
        p.lastWin = FormatText(words.against, {p.lastWin, words.opponent});
    p.lastWinCount = std::to_string(r.lastWinCount);
    p.maxWinCount = std::to_string(r.maxWinCount);
    return p;
}

}  // namespace scopa
