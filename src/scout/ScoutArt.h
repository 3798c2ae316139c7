#pragma once
// Pictures the seek screens share: a club's level icon and badge, and a
// player's bust with its default.
#include <string>

#include "eng/Node.h"
#include "eng/Sprite.h"

namespace scoutart {

// "icon_teamLevel<level>.png", a sprite-sheet frame.
inline std::string teamLevelFrame(int level) { return "icon_teamLevel" + std::to_string(level) + ".png"; }
// "public/teamicon/<badge>.bin", or a labelled stand-in of a badge's size.
eng::Sprite* teamBadge(const std::string& badge);
// "public/bust_big/<res>.bin", else "public/bust_big/0.bin", else a stand-in.
eng::Sprite* bust(const std::string& res);

// The tag of a pressed button (its slot, option or item id); -1 for a
// sender that is no node.
inline int tagOf(eng::Ref* sender) {
    auto* n = dynamic_cast<eng::Node*>(sender);
    return n ? n->getTag() : -1;
}

}  // namespace scoutart
