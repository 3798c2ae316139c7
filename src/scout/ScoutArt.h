#pragma once
// Pictures the seek screens share: a club's level icon and badge, and a
// player's bust with its default.
#include <string>

#include "eng/Sprite.h"

namespace scoutart {

// "icon_teamLevel<level>.png", a sprite-sheet frame.
inline std::string teamLevelFrame(int level) { return "icon_teamLevel" + std::to_string(level) + ".png"; }
// "public/teamicon/<badge>.bin", or a labelled stand-in of a badge's size.
eng::Sprite* teamBadge(const std::string& badge);
// "public/bust_big/<res>.bin", else "public/bust_big/0.bin", else a stand-in.
eng::Sprite* bust(const std::string& res);

}  // namespace scoutart
