/*
 * Draws an avatar, redrawing from all twelve, not the seat's four, until it differs from the
 * human's.
 */
#include "rules/AvatarDraw.h"

namespace scopa {

int AvatarDraw::Draw(int toward, int humanAvatar, const RandomRange& range) {
    int a = toward >= 1 ? range(kPerSeat * (toward - 1), kPerSeat * toward) : range(0, kAvatarCount);
    while (a == humanAvatar) a = range(0, kAvatarCount);
    return a;
}

}  // namespace scopa
