#pragma once
// The four fields of a card that the capture arithmetic reads. The on-screen Card carries
// them; tests and the pure rules can use the record alone.
#include <string>

namespace scopa {

struct CardRecord {
    std::string card_name;  // "d-7"; a card that became a hole keeps the name it had
    int value = 1;          // 1–10, parsed when the name is set
    std::string type;       // the suit letter
    bool cardenable = true; // false for a hole
};

}  // namespace scopa
