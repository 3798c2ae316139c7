/*
 * Draws a display-only card for one player over a mask. The registered opener hands a record to
 * create, which stores it in the page, and CreateLayer then lays out the panel, the close button
 * and the player's details from that copy. Nothing is redrawn later, so a change to the squad
 * record shows only on a newly opened card. Closing goes through the main layer, and the
 * destructor takes the mask away.
 */
#include "squad/PlayerIntroduce.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/WorldTourData.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "squad/PlayerArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/DialogOps.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPlayerIntroduce, [](SPlayerBaseInfo p) { return playerIntroduce::create(p); });

namespace {

constexpr const char* kFont = "Arial";
constexpr int kPanelTag = 9000;
// The star row's centre: a place on the design screen, under the bust.
constexpr float kStarsX = 280;

// The anchor at the lower left makes x the left edge of the text, so captions and values line up
// in columns whatever their length.
MLabel* fact(eng::Node* parent, const std::string& text, float x, float y) {
    MLabel* l = MLabel::create(text, kFont, 12);
    l->setColor(eng::Color3B::BLACK);
    l->setAnchorPoint(eng::Vec2(0, 0));
    l->setPosition(x, y);
    parent->addChild(l, 3);
    return l;
}

// The anchor decides which point of the picture lands on x, y. The sprite is returned so that a
// caller can scale it or hang children on it.
eng::Sprite* place(eng::Node* parent, const char* frame, const eng::Vec2& anchor, float x, float y, int z) {
    eng::Sprite* s = screenart::frame(frame);
    s->setAnchorPoint(anchor);
    s->setPosition(x, y);
    parent->addChild(s, z);
    return s;
}

}  // namespace

playerIntroduce* playerIntroduce::create(SPlayerBaseInfo player) {
    auto* p = new playerIntroduce();
    // The record goes in before finishCreate, so it is already there for whatever that call sets
    // off.
    p->mPlayer = std::move(player);
    return finishCreate(p);
}

// Pairs with showMask in CreateLayer, so the mask goes whichever way the card is removed.
playerIntroduce::~playerIntroduce() { DialogOps::hideMask(); }

void playerIntroduce::CreateLayer() {
    screenart::addSheet(kSheet);
    MainLayer::share()->showMask();
    eng::Size ps;
    // The returned point serves as the panel's top left corner: offsets are added to x and
    // subtracted from y, because y grows upwards.
    const eng::Vec2 o = screenart::centredBackground(this, "playerInfo_smallUI.png", &ps, kPanelTag);
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(playerIntroduce::btnClose))) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        close->setPosition(o.x + ps.width - 25, o.y - 21);
        addChild(close, 99);
    }
    addPlayerintroduceImage(o.x, o.y);
    openWithMoveToRight();
}

// Takes the panel's top left corner. The base picture and the lower blue box do not follow y: they
// stand at fixed heights of 15 and 40, so moving the panel vertically would not carry them along.
void playerIntroduce::addPlayerintroduceImage(float x, float y) {
    const SPlayerBaseInfo& p = mPlayer;
    const eng::Vec2 centre(0.5f, 0.5f), topLeft(0, 1), bottomLeft(0, 0);
    place(this, "playerInfo_playerIntroduce.png", centre, x + 245, y - 22, 2);
    place(this, "playerIntorduceBaseImg.png", bottomLeft, x + 15, 15, 1);
    place(this, "playImageBase.png", topLeft, x + 25, y - 80, 2);
    place(this, "playImage_Up_bluebox.png", topLeft, x + 25, y - 83, 3);
    place(this, "playImage_Buttom_bluebox.png", bottomLeft, x + 25, 40, 3);

    // The casts cut off fractions, giving the frame, bust, name, position badge and strength one
    // whole-number centre. With x at 100.6, the sum 228.6 becomes 228.
    const float X = static_cast<float>(static_cast<int>(x + 128)), Y = static_cast<float>(static_cast<int>(y - 270));
    eng::Sprite* frame = place(this, "public_playerBaseFrame1.png", centre, X, Y, 4);
    frame->setScaleX(0.97f);
    frame->setScaleY(0.9f);
    eng::Sprite* bust = playerart::bust(p);
    bust->setPosition(X, Y + 10);
    addChild(bust, 5);
    MLabel* name = MLabel::create(p.name, kFont, 15);
    name->setColor(eng::Color3B::BLACK);
    name->setPosition(X, Y + 150);
    addChild(name, 6);
    // The joined name is a temporary that lives until this statement ends, long enough for the
    // call. A pt of 3 picks "playerInfo_posBigImage3.png".
    place(this, ("playerInfo_posBigImage" + std::to_string(p.pt) + ".png").c_str(), centre, X - 55, Y - 140, 6);
    if (MNumber* ap = MNumber::create(p.AP, "public_numberImage.png", 20, 22, true)) {
        ap->setPosition(X + 40, Y - 140);
        addChild(ap, 6);
    }
    // The first star shows even for a row of none.
    const int count = playerart::starCount(p);
    mStars = playerart::addStarRow(this, p, count < 1 ? 1 : count, kStarsX, y - 160, 6, true);

    place(this, "playerIntroduce_smallFrame.png", centre, x + 347, y - 137, 2);
    MLanguage* lang = MLanguage::share();
    const PlayerBookClubSC* club = PlayerBookClubConfig::share()->getPlayerBookClub(p.team);
    // Each entry holds a caption key, the drop below the panel's top, the value's text and the
    // value's x offset. With y at 500 the height line lies at 395. The club value starts 20
    // further right than the others, and a club that is not found shows an empty text.
    const struct {
        const char* key;
        float y;
        std::string value;
        float valueX;
    } lines[] = {
        {"c_playerInfo_height", 105, std::to_string(p.height), 315},
        {"c_playerInfo_nationality", 125, CNationConfig::share()->getNationNameById(p.country), 315},
        {"c_playerInfo_birth", 145, "?", 315},
        {"c_playerInfo_club", 165, club ? club->name : std::string(), 335},
        {"c_playerInfo_position", 185, p.pos, 315},
    };
    for (const auto& l : lines) {
        fact(this, lang->getLocalLang(l.key), x + 250, y - l.y);
        fact(this, l.value, x + l.valueX, y - l.y);
    }
    // Weight shares the height line as a second column, which is why it stands outside the table.
    fact(this, lang->getLocalLang("c_playerInfo_weight"), x + 365, y - 105);
    fact(this, std::to_string(p.weight) + "Kg", x + 425, y - 105);

    eng::Sprite* desc = place(this, "playerIntroduce_bigFrame.png", centre, x + 347, y - 323, 2);
    const eng::Size fs = desc->getContentSize();
    // The text box is 40 narrower than its frame and starts at x 20, leaving 20 free on each side:
    // a frame 300 wide gives lines of 260. The text is a child of the frame, so its position
    // counts from the frame's corner.
    MLabel* text = MLabel::create(p.desc, kFont, 14, eng::Size(fs.width - 40, fs.height - 40), eng::TextHAlignment::LEFT,
                                  eng::TextVAlignment::TOP);
    text->setColor(eng::Color3B::BLACK);
    text->setAnchorPoint(eng::Vec2(0, 1));
    text->setPosition(20, fs.height - 40);
    desc->addChild(text, 1);
}

void playerIntroduce::btnClose(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMyPlayerIntroduce();
}
