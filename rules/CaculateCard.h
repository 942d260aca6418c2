#pragma once
// CaculateCard: the capture arithmetic every part of the match engine leans on — card
// values, the capture search, primiera points and coins. Static operations only.
// Card names may come from a saved match: a malformed name is valued 0 and logged.
#include <span>
#include <string>
#include <vector>

#include "rules/CaptureSearch.h"
#include "rules/CardId.h"
#include "rules/CardRecord.h"

namespace scopa {

using CardList = std::vector<const CardRecord*>;

class CaculateCard {
public:
    // Primiera points by value − 1: the seven counts most, the face cards least.
    static constexpr int kPrimePoints[10] = {16, 12, 13, 14, 15, 18, 21, 10, 10, 10};
    static constexpr int kDeckValues[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    static int GetValue(const std::string& card);
    static bool ContainsValue(const CardList& cards, int value);
    static bool ContainsValue(const CardList& cards, const std::string& name);
    static std::vector<CaptureSet> CaculateCardSum(const CardList& cards, int target);
    static int Sum(const CardList& cards, const std::vector<int>& indexs);
    static int Sum(const std::vector<std::string>& cards);
    static int Min(const std::vector<std::string>& cards);
    static int Min(std::span<const CardId> cards);  // the lowest value, 0 for none
    static int GetPrimePoint(const std::string& card);
    static int GetPrimePoint(const CardList& cardlist);
    static int GetPrimePoint(const std::vector<std::string>& names);
    // The best card of each suit, summed.
    static int GetPrimePoint(std::span<const CardId> cards);
    static int GetCoin(const CardList& cardlist);

    // The plain enumeration: every combination of `count` entries of `list`, appended to
    // resultList. Kept as the reference the pruned search is checked against.
    static std::vector<int> Combination(const std::vector<int>& list, int start, std::vector<int> result, int index,
                                        int count);
    static std::vector<CaptureSet> EnumerateAllThenFilter(const CardList& cards, int target);
    static std::vector<std::vector<int>> resultList;
};

}  // namespace scopa
