#pragma once
// Which of the game's keys an SDL key press is. Digits and arrows go by the key's place on the
// keyboard (the top row's 1 is the 1 on any layout), letters by what the layout prints on it.
#include <SDL.h>

#include <optional>

#include "engine/Input.h"

namespace engine {

// None for a key the game does not read by name (it is still "any key").
std::optional<Key> GameKey(const SDL_Keysym& k);
// Whether holding the key down moves on again (the arrows and Tab step through a row); a
// held Enter or digit plays once.
bool KeyRepeats(Key k);

}  // namespace engine
