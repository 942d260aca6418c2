/*
 * Sorts an SDL key press into the game's keys, trying scancodes first and the layout's symbol for
 * what they leave open, and tells which keys may repeat.
 */
#include "engine/sdl/SdlKeys.h"

namespace engine {

std::optional<Key> GameKey(const SDL_Keysym& k) {
    switch (k.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Back;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_TAB: return (k.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_SPACE: return Key::Space;
        default: break;
    }
    if (k.sym == SDLK_AC_BACK) return Key::Back;
    // The offset carries over, so scancode 3 gives Digit1 + 2; Key must keep its nine digits
    // consecutive and in order.
    if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (k.scancode - SDL_SCANCODE_1));
    // Scancodes ignore Num Lock, so the keypad gives digits in either state.
    if (k.scancode >= SDL_SCANCODE_KP_1 && k.scancode <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (k.scancode - SDL_SCANCODE_KP_1));
    // Shift+H still counts; with Ctrl, Alt or GUI held the press yields nullopt.
    if (k.sym == SDLK_h && !(k.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return Key::H;
    return std::nullopt;
}

bool KeyRepeats(Key k) {
    return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down || k == Key::Tab || k == Key::BackTab;
}

}  // namespace engine
