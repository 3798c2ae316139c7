#pragma once
// The player frame the card and the negotiation screen share: the frame of
// the player's star level with his name, star row, bust, position and
// strength in it.
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/Node.h"
#include "eng/Sprite.h"

namespace cardart {

// "public_playerBaseFrame" + slv + ".png" for slv 0 to 10, else frame 1.
std::string getBackgroundImagePath(int slv);

struct PlayerFrame {
    eng::Sprite* frame = nullptr;
    std::vector<eng::Sprite*> stars;
};

// The frame centred at (x, y) (whole numbers) on parent at z, holding the
// name (black, `nameSize`), `starCount` stars from the star rule of `p`
// (none below 1), the bust, the position picture and the strength.
PlayerFrame addPlayerFrame(eng::Node* parent, const SPlayerBaseInfo& p, float x, float y, int z, float nameSize,
                           int starCount);

}  // namespace cardart
