/*
 * Shows one player's break-up state and sends his two kinds of break request. The page works on
 * its own copy, mPlayer: the buttons only send calls, and when an answer arrives the copy is read
 * again from MNetData, the page redrawn from it and the hub refreshed. addPlayerBreakInfo creates
 * the widgets once, and refreshPlayerBreakInfo later changes them in place where it can. Sprites
 * whose picture may be missing can stay null, so the refresh code tests for them.
 */
#include "squad/PlayerBreakUp.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Numbers.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "squad/PlayerArt.h"
#include "squad/PlayerPageArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/MNumber.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPlayerBreakUp, [](SPlayerBaseInfo p) { return playerBreakUp::create(p); });

namespace {

constexpr float kStarX = 400;
// Two columns of three, in the coordinates of mFrame. Index i here is type i + 1 in the picture
// names.
const eng::Vec2 kTypeAt[playerBreakUp::kTypes] = {{55, 285}, {55, 200}, {55, 115}, {385, 285}, {385, 200}, {385, 115}};

std::string typePicture(int type, bool broken) {
    return (broken ? "playerInfo_breakType" : "playerInfo_unBreakType") + std::to_string(type) + ".png";
}

// An adv of 1 names picture 3. Values from the server can lead to a name with no frame, so callers
// ask hasFrame first.
std::string remainingPicture(int adv) { return "playerInfo_breakTimes" + std::to_string(4 - adv) + ".png"; }

}  // namespace

bool playerBreakUp::typeBroken(const std::string& ads, int i) {
    // One character per type, where anything sorting above "0" counts as broken: "101000" has
    // types 0 and 2 broken. A string too short for i reads as unbroken.
    return i >= 0 && static_cast<size_t>(i) < ads.size() && ads.substr(static_cast<size_t>(i), 1) > "0";
}

playerBreakUp* playerBreakUp::create(SPlayerBaseInfo player) {
    auto* page = new playerBreakUp();
    page->mPlayer = std::move(player);
    return finishCreate(page);
}

// Counterpart of CreateLayer, which shows the mask and adds the sheet. Keep the two pairs matched.
playerBreakUp::~playerBreakUp() {
    MainLayer::share()->hideMask();
    playerpage::dropSheet(kSheet);
}

void playerBreakUp::CreateLayer() {
    MainLayer::share()->showMask();
    // The sheet has to be added before addPlayerBreakInfo, which looks up its frames by name.
    screenart::addSheet(kSheet);
    const eng::Vec2 o = playerpage::addSmallPanel(this, menu_selector(playerBreakUp::btn_Close_Callback));
    addPlayerBreakInfo(o.x, o.y);
    openWithMoveToRight();
}

void playerBreakUp::addPlayerBreakInfo(float x, float y) {
    eng::Sprite* base = screenart::frame("playerIntorduceBaseImg.png");
    base->setAnchorPoint(eng::Vec2(0, 0));
    base->setPosition(x + 15, 15);
    addChild(base, 1);
    eng::Sprite* title = screenart::frame("playerInfo_break.png");
    title->setPosition(x + 245, y - 22);
    addChild(title, 2);
    // What is added to mFrame below uses coordinates relative to the frame. The base, the title
    // and the stars are children of the page and use page coordinates.
    mFrame = screenart::frame("playerInfo_breakFrame.png");
    mFrame->setPosition(x + 245, y - 265);
    addChild(mFrame, 2);
    const float w = mFrame->getContentSize().width;

    mBust = playerart::bust(mPlayer);
    mBust->setAnchorPoint(eng::Vec2(0.5f, 0));
    mBust->setPosition(w / 2 + 10, 45);
    mFrame->addChild(mBust, 1);
    mName = screenart::label(mPlayer.name, 20);
    mName->setColor(eng::Color3B::BLACK);
    mName->setPosition(w / 2, 375);
    mFrame->addChild(mName, 2);

    int broken = 0;
    for (int i = 0; i < kTypes; ++i) {
        const bool b = typeBroken(mPlayer.ads, i);
        // Counted before the picture test, so a type without a picture still counts toward
        // unlocking the star break. Its mTypes entry gets no button, which setTypePicture allows
        // for.
        broken += b ? 1 : 0;
        if (!screenart::hasFrame(typePicture(i + 1, false))) continue;  // no picture, no button
        const std::string pic = typePicture(i + 1, b);
        mTypes[i] = screenart::button(kTypeAt[i].x, kTypeAt[i].y, pic.c_str(), nullptr, this,
                                      menu_selector(playerBreakUp::btn_breakTypeBtn_Callback));
        mTypes[i]->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Zero-based, and sent to the server as it is by btn_breakTypeBtn_Callback, while the
        // picture number is one higher.
        mTypes[i]->mUserNumber = i;
        mFrame->addChild(mTypes[i], 3);
    }
    mStarBreak = screenart::button(w / 2, 90, "playerInfo_breakLimitBtn.png", "playerInfo_breakLimitBtn2.png", this,
                                   menu_selector(playerBreakUp::btn_breakLimitBtn_Callback));
    mStarBreak->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The star break opens only when all kTypes types are broken; five out of six keep it
    // disabled.
    mStarBreak->setEnabled(broken == kTypes);
    mFrame->addChild(mStarBreak, 3);

    mPosition = screenart::frame("posImage" + std::to_string(mPlayer.pt) + ".png");
    mPosition->setPosition(155, 20);
    mFrame->addChild(mPosition, 3);
    mStrength = MNumber::create(mPlayer.AP, "public_numberImage.png", 20, 22, true);
    if (mStrength) {
        mStrength->setPosition(250, 20);
        mFrame->addChild(mStrength, 3);
    }
    if (screenart::hasFrame(remainingPicture(mPlayer.adv))) {
        mRemaining = screenart::frame(remainingPicture(mPlayer.adv));
        mRemaining->setPosition(225, 315);
        mFrame->addChild(mRemaining, 3);
    }
    resetPlayerStars(eng::satAdd(mPlayer.qlv, mPlayer.adv), kStarX, 360, mStars);
}

// A row centred on x; its first star is always yellow.
void playerBreakUp::resetPlayerStars(int count, float x, float y, std::vector<eng::Sprite*>& stars) {
    if (count <= 0) return;
    // Old stars leave the page before the vector that names them is replaced, otherwise they would
    // stay on screen under the new row.
    for (eng::Sprite* s : stars) s->removeFromParent();
    stars = playerart::addStarRow(this, mPlayer, count, x, y, 5, true);
}

void playerBreakUp::setTypePicture(int i) {
    const std::string pic = typePicture(i + 1, typeBroken(mPlayer.ads, i));
    if (!mTypes[i] || !screenart::hasFrame(pic)) return;  // a missing picture keeps the old one
    mTypes[i]->setNormalImg(screenart::frame(pic));
}

// Draws only from mPlayer, so setPlayerBaseInfoByKey has to run first or the old values appear
// again.
void playerBreakUp::refreshPlayerBreakInfo() {
    mFrame->setVisible(true);
    const float w = mFrame->getContentSize().width;
    // The bust comes from a picture file rather than a named frame, so it is rebuilt, with the
    // same anchor and place as in addPlayerBreakInfo.
    mBust->removeFromParent();
    mBust = playerart::bust(mPlayer);
    mBust->setAnchorPoint(eng::Vec2(0.5f, 0));
    mBust->setPosition(w / 2 + 10, 45);
    mFrame->addChild(mBust, 1);
    mName->setString(mPlayer.name);
    resetPlayerStars(eng::satAdd(mPlayer.qlv, mPlayer.adv), kStarX, 365, mStars);
    const std::string pos = "posImage" + std::to_string(mPlayer.pt) + ".png";
    // A position type without a frame keeps the picture already shown.
    if (screenart::hasFrame(pos)) mPosition->setSpriteFrame(pos);
    if (mStrength) mStrength->setNumber(mPlayer.AP);
    int broken = 0;
    for (int i = 0; i < kTypes; ++i) {
        broken += typeBroken(mPlayer.ads, i) ? 1 : 0;
        setTypePicture(i);
    }
    mStarBreak->setEnabled(broken == kTypes);
    const std::string remaining = remainingPicture(mPlayer.adv);
    // Leaves the method early, so any new refresh step belongs above this line.
    if (!screenart::hasFrame(remaining)) return;
    // Null when the adv the page opened with had no picture, in which case the sprite is created
    // on the first refresh that finds one.
    if (mRemaining) {
        mRemaining->setSpriteFrame(remaining);
    } else {
        mRemaining = screenart::frame(remaining);
        mRemaining->setPosition(225, 315);
        mFrame->addChild(mRemaining, 3);
    }
}

// The key is taken by value, so callers can pass mPlayer.key although mPlayer is overwritten here.
void playerBreakUp::setPlayerBaseInfoByKey(int key) { mPlayer = MNetData::share()->getPlayerBaseInfoByKey(key); }

void playerBreakUp::NetCmdReceived(MProtocolType type, void*) {
    void (playerBreakUp::*handler)() = nullptr;
    switch (type) {
        case PT_PlayerBreakAttr: handler = &playerBreakUp::NetCmd_breakAttr_Callback; break;
        case PT_PlayerBreakStar: handler = &playerBreakUp::NetCmd_breakStar_Callback; break;
        default: return;
    }
    // The handler runs as an action of the page instead of inside the dispatch. The answer's data
    // is ignored because the handlers read the player from MNetData.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void playerBreakUp::NetCmd_breakAttr_Callback() {
    // Order matters: the copy is reloaded, then the page drawn from it, then the hub refreshed for
    // the same key.
    setPlayerBaseInfoByKey(mPlayer.key);
    refreshPlayerBreakInfo();
    playerpage::refreshHub(mPlayer.key, false);
    AudioManager::share()->playEffectClickButton();
}

void playerBreakUp::NetCmd_breakStar_Callback() {
    setPlayerBaseInfoByKey(mPlayer.key);
    refreshPlayerBreakInfo();
    playerpage::refreshHub(mPlayer.key, true);
}

void playerBreakUp::btn_breakTypeBtn_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    AudioManager::share()->playEffectPlayerTuPo();
    // Nothing on the page changes yet; the button's picture turns only after the
    // PT_PlayerBreakAttr answer.
    MyDatabase::share()->RPlayerBreakAttr(mPlayer.key, b->mUserNumber);
}

// Makes no test of its own and relies on mStarBreak being disabled until all types are broken.
void playerBreakUp::btn_breakLimitBtn_Callback(eng::Ref*) { MyDatabase::share()->RPlayerBreakStar(mPlayer.key); }

void playerBreakUp::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMyPlayerBreakUp();
}
