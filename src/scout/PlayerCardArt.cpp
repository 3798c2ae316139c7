/*
 * Builds a player's picture as one frame sprite with all other parts as its children, so moving or
 * removing the frame takes them along. The star level picks the frame, and its width gives the
 * middle line from which the parts are placed.
 */
#include "scout/PlayerCardArt.h"

#include "squad/PlayerArt.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenArt.h"

namespace cardart {

std::string getBackgroundImagePath(int slv) {
    return "public_playerBaseFrame" + std::to_string(slv >= 0 && slv <= 10 ? slv : 1) + ".png";
}

PlayerFrame addPlayerFrame(eng::Node* parent, const SPlayerBaseInfo& p, float x, float y, int z, float nameSize,
                           int starCount) {
    PlayerFrame out;
    out.frame = screenart::frame(getBackgroundImagePath(p.slv));
    // The casts cut the fraction off, so 100.7 becomes 100.
    out.frame->setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
    parent->addChild(out.frame, z);
    const float w = out.frame->getContentSize().width;
    if (MLabel* name = screenart::label(p.name, nameSize)) {
        name->setColor(eng::Color3B::BLACK);
        name->setPosition(w / 2, 315);
        out.frame->addChild(name, 3);
    }
    // The count is the caller's and independent of the `slv` that chose the frame; below 1
    // `out.stars` stays empty.
    if (starCount >= 1) out.stars = playerart::addStarRow(out.frame, p, starCount, w / 2, 290, 3);
    eng::Sprite* bust = playerart::bust(p);
    bust->setAnchorPoint(eng::Vec2(0.5f, 0));
    bust->setPosition(w / 2, 35);
    // Depth 1 keeps the bust behind the position picture and strength at 2 and the name at 3.
    out.frame->addChild(bust, 1);
    eng::Sprite* pos = screenart::frame("posImage" + std::to_string(p.pt) + ".png");
    pos->setAnchorPoint(eng::Vec2(0, 0.5f));
    pos->setPosition(w / 2 - 85, 20);
    out.frame->addChild(pos, 2);
    if (MNumber* ap = MNumber::create(p.AP, "public_numberImage.png", 20, 22, true)) {
        // MNumber centres itself on its position: its right edge at w/2 + 60.
        ap->setPosition(w / 2 + 60 - ap->getSize().width / 2, 20);
        out.frame->addChild(ap, 2);
    }
    return out;
}

}  // namespace cardart
