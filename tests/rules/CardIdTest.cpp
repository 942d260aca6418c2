// A card as one byte: every name of the deck and back, and a name that is no card giving none,
// as a damaged saved match may hold.
#include <gtest/gtest.h>

#include "rules/CardId.h"

using namespace scopa;

namespace {

TEST(CardId, EveryDeckCardByNameAndBack) {
    for (int i = 0; i < kDeckSize; ++i) {
        CardId c = CardId::FromIndex(i);
        std::string name = std::string(1, "cdhs"[i / 10]) + "-" + std::to_string(i % 10 + 1);
        EXPECT_EQ(c.name(), name);
        EXPECT_EQ(CardId(name), c) << name;
        EXPECT_EQ(CardId::Of(c.suit(), c.value()), c) << name;
        EXPECT_EQ(c.coins(), name[0] == 'd') << name;
        EXPECT_EQ(c.index(), i);
    }
    EXPECT_LT(CardId("c-10"), CardId("d-1"));  // the deck order, not the order of the names
}

TEST(CardId, ANameThatIsNoCardIsNone) {
    for (const char* name : {"", "-", "d", "d-", "d-0", "d-07", "d-11", "d-1x", "D-7", "x-3", "dd-7", "d-7 ", " d-7", "d--7"}) {
        CardId c(name);
        EXPECT_TRUE(c.none()) << '"' << name << '"';
        EXPECT_EQ(CardId::Parse(name), std::nullopt) << '"' << name << '"';
        EXPECT_EQ(c, CardId()) << '"' << name << '"';
    }
    CardId none;
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.value(), 0);
    EXPECT_EQ(none.index(), -1);
    EXPECT_EQ(none.bit() & ((uint64_t{1} << kDeckSize) - 1), 0u);  // beyond the deck
    EXPECT_EQ(CardId::FromIndex(40), none);
    EXPECT_EQ(CardId::FromIndex(-1), none);
    EXPECT_EQ(CardId::Of(4, 1), none);
    EXPECT_EQ(CardId::Of(0, 11), none);
}

TEST(CardId, ListsOfNamesKeepHolesOnlyWhereAsked) {
    const std::vector<std::string> names = {"c-5", "", "x-9", "s-10"};
    EXPECT_EQ(CardsOf(names, true), (std::vector<CardId>{"c-5", {}, {}, "s-10"}));
    EXPECT_EQ(CardsOf(names), (std::vector<CardId>{"c-5", "s-10"}));
    EXPECT_EQ(NamesOf(CardsOf(names, true)), (std::vector<std::string>{"c-5", "", "", "s-10"}));
}

}  // namespace
