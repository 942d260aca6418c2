#pragma once
// Table slots as card records, written as names: "c-5" is a live card, "" an empty slot and
// "#c-5" a hole whose hidden card still carries the name and value of the c-5.
#include <memory>
#include <string>
#include <vector>

#include "rules/CaculateCard.h"
#include "rules/CardName.h"

namespace matchtest {

struct Slots {
    std::vector<std::unique_ptr<scopa::CardRecord>> records;
    scopa::CardList list;
    std::vector<std::string> names;  // the dealer's name list: holes as ""

    explicit Slots(const std::vector<std::string>& written) {
        for (const std::string& s : written) {
            auto r = std::make_unique<scopa::CardRecord>();
            bool hole = s.empty() || s[0] == '#';
            std::string name = !s.empty() && s[0] == '#' ? s.substr(1) : s;
            r->card_name = name;
            if (auto p = scopa::ParseCardName(name)) {
                r->value = p->value;
                r->type = p->suit;
            }
            r->cardenable = !hole;
            names.push_back(hole ? "" : name);
            list.push_back(r.get());
            records.push_back(std::move(r));
        }
    }
};

}  // namespace matchtest
