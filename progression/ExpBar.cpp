/*
 * Turns an experience total into a level by walking a table of per-level costs, then writes the
 * result to whichever of the three widgets are set. Both UpdateExp overloads go through LevelOf
 * and differ only in where the total comes from and in the prefix of the level label.
 */
#include "progression/ExpBar.h"

#include <algorithm>

#include "engine/Node.h"
#include "presentation/Localization.h"
#include "settings/ProfileData.h"

namespace scopa {

const std::array<int, 98> ExpBar::expTier = {
    10,     32,     55,     80,     107,    137,    168,    203,    240,    280,    323,    370,    420,    474,
    533,    596,    665,    739,    819,    905,    998,    1099,   1208,   1325,   1452,   1589,   1737,   1897,
    2069,   2256,   2457,   2674,   2909,   3163,   3436,   3732,   4051,   4396,   4769,   5171,   5606,   6075,
    6582,   7129,   7720,   8359,   9048,   9793,   10597,  11465,  12403,  13417,  14511,  15692,  16968,  18347,
    19835,  21443,  23179,  25054,  27079,  29267,  31629,  34180,  36935,  39911,  43124,  46595,  50343,  54392,
    58764,  63486,  68585,  74093,  80041,  86465,  93403,  100896, 108989, 117729, 127168, 137362, 148372, 160262,
    173104, 186973, 201952, 218129, 235600, 254469, 274847, 296856, 320625, 346296, 374020, 403963, 436300, 471225};

ExpLevel ExpBar::LevelOf(float total) {
    ExpLevel l;
    if (!(total >= 0)) total = 0;  // negative or not a number: nothing earned yet
    // The cap keeps the cast in range even where long has 32 bits. It lies far above the sum of
    // the table, so it changes no level.
    long whole = static_cast<long>(std::min(total, 2.0e9f));
    long sum = 0;
    for (int t : expTier) {
        if (whole < sum + t) {
            l.progress = static_cast<int>(whole - sum);
            l.needed = t;
            // Uses the uncut total, so the bar moves between whole points. A total of 50.5 passes
            // 10 and 32 (sum 42) and stops at level 3: progress 8, needed 55, fill 8.5 / 55.
            l.fill = (total - static_cast<float>(sum)) / static_cast<float>(t);
            return l;
        }
        ++l.level;
        sum += t;
    }
    // Reached once all 98 steps are paid for: level is 99, while progress and needed keep their
    // zeros.
    l.fill = 1;  // the top level is full
    return l;
}

void ExpBar::UpdateExp() {
    ExpLevel l = LevelOf(static_cast<float>(ProfileData::exp()));
    if (expbarText) expbarText->SetText(std::to_string(l.progress) + "/" + std::to_string(l.needed));
    if (expProgress) expProgress->fillAmount = l.fill;
    if (levelText) levelText->SetText(Localization::instance().GetStringByKey("Lv") + " " + std::to_string(l.level));
}

void ExpBar::UpdateExp(float exp_temp) {
    ExpLevel l = LevelOf(exp_temp);
    if (expbarText) expbarText->SetText(std::to_string(l.progress) + "/" + std::to_string(l.needed));
    if (expProgress) expProgress->fillAmount = l.fill;
    if (levelText) levelText->SetText("Lv. " + std::to_string(l.level));
}

}  // namespace scopa
