// The keys of the keyboard the game reads by name, and which of them a held key repeats.
#include <gtest/gtest.h>

#include "engine/sdl/SdlKeys.h"

using namespace engine;

namespace {
SDL_Keysym Press(SDL_Scancode code, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.scancode = code;
    k.sym = sym;
    k.mod = mod;
    return k;
}
}  // namespace

TEST(SdlKeys, EachKeyTheGameReadsAndTheRestAreAnyKey) {
    struct Case {
        const char* name;
        SDL_Keysym key;
        std::optional<Key> expected;
    };
    const Case cases[] = {
        {"escape", Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), Key::Back},
        {"android back", Press(SDL_SCANCODE_AC_BACK, SDLK_AC_BACK), Key::Back},
        {"left", Press(SDL_SCANCODE_LEFT, SDLK_LEFT), Key::Left},
        {"down", Press(SDL_SCANCODE_DOWN, SDLK_DOWN), Key::Down},
        {"tab", Press(SDL_SCANCODE_TAB, SDLK_TAB), Key::Tab},
        {"shift+tab", Press(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT), Key::BackTab},
        {"enter", Press(SDL_SCANCODE_RETURN, SDLK_RETURN), Key::Enter},
        {"keypad enter", Press(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), Key::Enter},
        {"space", Press(SDL_SCANCODE_SPACE, SDLK_SPACE), Key::Space},
        {"top-row 1", Press(SDL_SCANCODE_1, SDLK_1), Key::Digit1},
        // On a French layout the top row prints & é " ...: the key's place still names the digit.
        {"azerty 3", Press(SDL_SCANCODE_3, '"'), Key::Digit3},
        {"keypad 9", Press(SDL_SCANCODE_KP_9, SDLK_KP_9), Key::Digit9},
        {"0 plays no card", Press(SDL_SCANCODE_0, SDLK_0), std::nullopt},
        {"h", Press(SDL_SCANCODE_H, SDLK_h), Key::H},
        // A Dvorak layout prints h where QWERTY has j.
        {"dvorak h", Press(SDL_SCANCODE_J, SDLK_h), Key::H},
        {"ctrl+h", Press(SDL_SCANCODE_H, SDLK_h, KMOD_LCTRL), std::nullopt},
        {"a letter", Press(SDL_SCANCODE_A, SDLK_a), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(GameKey(c.key), c.expected) << c.name;
    for (Key k : {Key::Left, Key::Right, Key::Up, Key::Down, Key::Tab, Key::BackTab}) EXPECT_TRUE(KeyRepeats(k));
    for (Key k : {Key::Enter, Key::Space, Key::Digit1, Key::H, Key::Back}) EXPECT_FALSE(KeyRepeats(k));
}
