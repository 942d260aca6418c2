#pragma once
// JiesuanShuoming: the scoring explanation — five localised paragraphs, refreshed each
// time it is opened (the coins paragraphs read "diamonds" with the French deck). They flow
// as one text with a blank line between them, so that they are spaced alike in any language.
#include <array>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace scopa {

class JiesuanShuoming : public engine::Component<JiesuanShuoming> {
public:
    engine::Ref<engine::Node> text;
    void OnEnable() override;

    // The keys of the five paragraphs, in order, for the Italian deck or the French one.
    static std::array<const char*, 5> ParagraphKeys(bool diamonds);
};

}  // namespace scopa
