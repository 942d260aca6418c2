#pragma once
// Resets every static of the game (single-instance slots aside, which clear themselves),
// so that a torn-down world leaves nothing behind for the next one.
namespace scopa {

void ResetGameStatics();

}  // namespace scopa
