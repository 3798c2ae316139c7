/*
 * Runs the page that raises a player by one star. CreateLayer loads the sheet, builds the fixed
 * widgets in addPlayerUpStarInfo and then fills them in refreshPlayerUpStarInfo, which can run
 * again since it only rewrites texts, item slots and the star row. A press on the button sends the
 * request; the page changes when PT_PlayerUpStart arrives, upon which the player is read again
 * from MNetData and the refresh repeats with mAnimating set. Two timers follow: updateOncemore
 * lights the fire on the new star, and updateOnce opens the prompt.
 */
#include "squad/PlayerUpStar.h"

#include <algorithm>
#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Numbers.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "squad/PlayerArt.h"
#include "squad/PlayerPageArt.h"
#include "squad/PlayerRules.h"
#include "squad/SquadBlock.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPlayerUpStar, [](SPlayerBaseInfo p) { return playerUpStar::create(p); });

namespace {

// The star row has a fixed place on the screen, not one taken from the panel: star i stands at x
// 340 + 25 * i, so the third is at 390.
constexpr float kStarX = 340;
constexpr float kStarY = 373;
constexpr float kStarStep = 25;
const eng::Color3B kNow(255, 90, 0);
const eng::Color3B kCost(255, 102, 0);

MLabel* valueLabel(eng::Node* parent, float x, float y, const eng::Color3B& colour, float size = 14) {
    MLabel* l = screenart::label("", size);
    l->setColor(colour);
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, y);
    parent->addChild(l, 2);
    return l;
}

MLabel* nameLabel(eng::Node* parent, const char* key, float x, float y, float size) {
    MLabel* l = screenart::text(key, size);
    l->setColor(eng::Color3B::BLACK);
    l->setAnchorPoint(eng::Vec2(0, 1));
    l->setPosition(x, y);
    parent->addChild(l, 2);
    return l;
}

}  // namespace

playerUpStar* playerUpStar::create(SPlayerBaseInfo player) {
    auto* page = new playerUpStar();
    page->mPlayer = std::move(player);
    return finishCreate(page);
}

playerUpStar::~playerUpStar() {
    MainLayer::share()->hideMask();
    playerpage::dropSheet(kSheet);
    playerpage::dropSheet(kFireSheet);
}

void playerUpStar::CreateLayer() {
    screenart::addSheet(kSheet);
    MainLayer::share()->showMask();
    const eng::Vec2 o = playerpage::addSmallPanel(this, menu_selector(playerUpStar::btn_Close_Callback));
    addPlayerUpStarInfo(o.x, o.y);
    // Comes after addPlayerUpStarInfo because it writes through the label and button pointers
    // stored there.
    refreshPlayerUpStarInfo();
    openWithMoveToRight();
}

void playerUpStar::addPlayerUpStarInfo(float x, float y) {
    eng::Sprite* base = screenart::frame("playerIntorduceBaseImg.png");
    base->setAnchorPoint(eng::Vec2(0, 0));
    base->setPosition(x + 15, 15);
    addChild(base, 1);
    eng::Sprite* title = screenart::frame("playerInfo_upStar.png");
    title->setPosition(x + 245, y - 22);
    addChild(title, 2);
    eng::Sprite* award = screenart::frame("playerInfo_upStarLabelAward.png");
    award->setAnchorPoint(eng::Vec2(0, 1));
    award->setPosition(182, y - 58);
    addChild(award, 3);

    // The attribute frame: five group rows, then the two limits beside the first two.
    eng::Sprite* frame = screenart::frame("playerInfo_upStarFrame.png");
    frame->setPosition(x + 245, y - 160);
    addChild(frame, 2);
    const float top = frame->getContentSize().height;
    MLabel* heading = screenart::text("c_playerInfo_maxStar", 16);
    heading->setColor(eng::Color3B::BLACK);
    heading->setAnchorPoint(eng::Vec2(0, 1));
    heading->setPosition(60, top - 8);
    frame->addChild(heading, 2);
    const char* const groups[5] = {"c_playerInfo_attack", "c_playerInfo_organize", "c_playerInfo_defend",
                                   "c_playerInfo_quality", "c_playerInfo_keepGoal"};
    for (int g = 0; g < 5; ++g) {
        const float ry = top - 30 - 22 * static_cast<float>(g);
        // A name longer than its column pushes its two values right.
        const float push = std::max(0.f, nameLabel(frame, groups[g], 25, ry, 14)->getContentSize().width - 46);
        // Each group owns two neighbouring entries, 2g for the present value and 2g + 1 for the
        // one after the raise; the refresh uses the same sums.
        mValues[2 * g] = valueLabel(frame, 75 + push, ry, kNow);
        mValues[2 * g + 1] = valueLabel(frame, 100 + push, ry, eng::Color3B::BLACK);
    }
    const char* const limits[2] = {"c_playerInfo_maxTrainLevel", "c_playerInfo_maxPotentiality"};
    for (int r = 0; r < 2; ++r) {
        const float ry = top - 30 - 22 * static_cast<float>(r);
        nameLabel(frame, limits[r], 210, ry, 14);
        // r = 1 has to land on kPotentialNow and kPotentialNext, which the refresh fills by name,
        // so those two indexes must stay right behind the training pair. The money loop below
        // leans in the same way on kYanjiuCost following kQiubiCost.
        mValues[kTrainLevelNow + 2 * r] = valueLabel(frame, 320, ry, kNow);
        mValues[kTrainLevelNext + 2 * r] = valueLabel(frame, 345, ry, eng::Color3B::BLACK);
    }

    // The cost frame: the two money rows, five item slots and the button.
    eng::Sprite* cost = screenart::frame("playerInfo_upStarRequitbase.png");
    cost->setPosition(x + 245, y - 357);
    addChild(cost, 2);
    eng::Sprite* costTitle = screenart::frame("playerInfo_upStarRequit.png");
    costTitle->setAnchorPoint(eng::Vec2(0, 1));
    costTitle->setPosition(182, y - 227);
    addChild(costTitle, 3);
    const float ctop = cost->getContentSize().height;
    const char* const money[2] = {"c_playerInfo_costQiubi", "c_playerInfo_costYanjiu"};
    for (int m = 0; m < 2; ++m) {
        const float mx = 30 + 210 * static_cast<float>(m);
        MLabel* name = nameLabel(cost, money[m], mx, ctop - 10, 18);
        mValues[kQiubiCost + m] = valueLabel(cost, mx + name->getContentSize().width + 6, ctop - 10, kCost, 18);
    }
    for (int i = 0; i < kItemSlots; ++i) {
        SItemImageInfo& s = mSlots[i];
        s.button = screenart::button(70 + 80 * static_cast<float>(i), ctop - 80, "public_iconFrame.png", nullptr, this,
                                     menu_selector(playerUpStar::btn_viewUpStarItemBtn_Callback));
        s.button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        cost->addChild(s.button, 3);
        s.icon = playerpage::fileSprite("public/item/item_default.bin");
        // s.icon is given a sprite even when the file is absent, since the refresh calls
        // removeFromParent on it unchecked.
        if (!s.icon) s.icon = eng::Sprite::createPlaceholder("public/item/item_default.bin", eng::Size(56, 56));
        s.button->addChild(s.icon, 1);
        s.count = MLabel::create("", "Arial", 14);
        s.count->setColor(eng::Color3B(0, 255, 0));
        s.count->setAnchorPoint(eng::Vec2(0, 1));
        s.count->setPosition(0, 20);
        s.button->addChild(s.count, 2);
        s.button->setVisible(false);
    }
    mUpStar = screenart::button(350, 55, "playerInfo_upStarBigBtn.png", "playerInfo_upStarBigBtn2.png", this,
                                menu_selector(playerUpStar::btn_upPlayerStarBtn_Callback));
    mUpStar->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    cost->addChild(mUpStar, 3);
}

void playerUpStar::refreshPlayerUpStarInfo() {
    resetPlayerStars(eng::satAdd(mPlayer.qlv, mPlayer.adv), kStarX, kStarY, mStars);
    const SquadBlock& b = MNetData::share()->block<SquadBlock>();
    const SPlayerUpStarConfig now = b.getPlayerUpStarConfigByLevel(mPlayer.slv);
    const int nextLevel = eng::satAdd(mPlayer.slv, 1);
    const SPlayerUpStarConfig next = b.getPlayerUpStarConfigByLevel(nextLevel);
    // The cost is that of reaching the next star, so it is looked up by nextLevel and not by the
    // present slv.
    const playerrules::CostText cost =
        playerrules::readCostText(b.getPlayerUpStarCostConfig(nextLevel, mPlayer.qlv, mPlayer.type == 1));

    const std::string arrow = screenart::lang("c_playerInfo_arrows");
    const int averages[5] = {mPlayer.P1avg, mPlayer.P2avg, mPlayer.P3avg, mPlayer.P4avg, mPlayer.P5avg};
    for (int g = 0; g < 5; ++g) {
        mValues[2 * g]->setString(std::to_string(averages[g]));
        // A preview worked out here: an average of 50 with a next.att of 3 shows 50 and, after the
        // arrow, 53.
        mValues[2 * g + 1]->setString(arrow + std::to_string(averages[g] + next.att));
    }
    mValues[kTrainLevelNow]->setString(std::to_string(now.lv));
    mValues[kTrainLevelNext]->setString(arrow + std::to_string(next.lv));
    mValues[kPotentialNow]->setString(std::to_string(now.ilv));
    mValues[kPotentialNext]->setString(arrow + std::to_string(next.ilv));
    mValues[kQiubiCost]->setString(cost.qiubi);
    mValues[kYanjiuCost]->setString(cost.yanjiu);

    // All slots are hidden first, so a cost with fewer items than the last leaves no old slot
    // showing.
    for (SItemImageInfo& s : mSlots) s.button->setVisible(false);
    if (cost.items.size() > static_cast<size_t>(kItemSlots)) return;  // more than the row holds: none shown
    MNetData* d = MNetData::share();
    for (size_t i = 0; i < cost.items.size(); ++i) {
        const playerrules::ItemCost& c = cost.items[i];
        SItemImageInfo& s = mSlots[i];
        s.button->setVisible(true);
        if (const Item* row = ItemData::share()->getItem(c.id))
            if (eng::Sprite* pic = playerpage::fileSprite("public/item/" + row->icon + ".bin")) {
                s.icon->removeFromParent();
                s.icon = pic;
                s.button->addChild(pic, 1);
            }
        // Carries the item id to btn_viewUpStarItemBtn_Callback, which has only the sender to go
        // by.
        s.button->mUserNumber = c.id;
        const int owned = d->getBagItemNumber(c.id);
        s.count->setString(std::to_string(owned) + "/" + std::to_string(c.count));
        // Owning 2 of 5 shows "2/5" in red; 5 of 5 is enough and turns green.
        s.count->setColor(owned < c.count ? eng::Color3B(255, 0, 0) : eng::Color3B(0, 255, 0));
    }
}

void playerUpStar::resetPlayerStars(int count, float x, float y, std::vector<eng::Sprite*>& stars) {
    // A count of 0 or less returns before the clearing, so a row drawn earlier stays.
    if (count <= 0) return;
    count = playerart::starRowLength(count);
    for (eng::Sprite* s : stars) s->removeFromParent();
    stars.clear();
    for (int i = 0; i < count; ++i) {
        eng::Sprite* s = screenart::frame(playerrules::starPicture(i, mPlayer.slv, mPlayer.qlv, false));
        s->setPosition(x + kStarStep * static_cast<float>(i), y);
        addChild(s, 5);
        stars.push_back(s);
    }
    // Outside an answer the work ends here. The range test guards the index slv - 1: with slv 3 in
    // a row of 5 the star at index 2 is swapped, with slv 0 there is none to swap.
    if (!mAnimating || mPlayer.slv < 1 || mPlayer.slv > count) return;
    // The star just gained flies in from the middle of the screen.
    eng::Sprite*& target = stars[static_cast<size_t>(mPlayer.slv - 1)];
    // Position and z order are read from the old star before it is removed, as the removal may
    // free it. target refers into stars, so the grey sprite takes over its entry and the next
    // reset clears it.
    eng::Sprite* grey = screenart::frame("public_star_gray.png");
    grey->setPosition(target->getPosition());
    addChild(grey, target->getLocalZOrder());
    target->removeFromParent();
    target = grey;
    eng::Sprite* flying =
        screenart::frame(mPlayer.qlv < mPlayer.slv ? "public_breakStarImg.png" : "public_star_yellow.png");
    flying->setPosition(400, 240);
    // Not kept in stars, so a reset does not remove it; updateOncemore finds it by this tag.
    addChild(flying, 0, kFlyingStarTag);
    flying->runAction(eng::EaseOut::create(eng::MoveTo::create(0.2f, target->getPosition()), 0.3f));
    // The flight takes 0.2 s; the fire is timed for 0.3 s so that the star has landed.
    scheduleOnce(schedule_selector(playerUpStar::updateOncemore), 0.3f);
}

void playerUpStar::setPlayerBaseInfoByKey(int key) { mPlayer = MNetData::share()->getPlayerBaseInfoByKey(key); }

void playerUpStar::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_PlayerUpStart) return;
    // Handed to an action on this page instead of being called directly in the dispatch. The
    // answer's data is not used: MNetData must already hold the new record.
    runAction(eng::CallFunc::create([this] { NetCmd_upStar_Callback(); }));
}

void playerUpStar::NetCmd_upStar_Callback() {
    // Set only around this refresh, so opening the page draws the stars at rest.
    mAnimating = true;
    setPlayerBaseInfoByKey(mPlayer.key);
    refreshPlayerUpStarInfo();
    mAnimating = false;
    playerpage::refreshHub(mPlayer.key, true);
    scheduleOnce(schedule_selector(playerUpStar::updateOnce), 1.5f);
}

// The fire on the star that has just flown in (the newest one).
void playerUpStar::updateOncemore(float) {
    screenart::addSheet(kFireSheet);
    eng::Node* star = nullptr;
    // Earlier flying stars stay among the children with the same tag; the loop runs to the end so
    // that the last match is kept.
    for (eng::Node* n : getChildren())
        if (n->getTag() == kFlyingStarTag) star = n;
    if (!star) return;
    eng::Animate* fire = MainLayer::createAnimateForFrameAni(5, 0.2f, "starup_");
    if (!fire) return;
    eng::Sprite* flame = eng::Sprite::create();
    flame->setPosition(star->getPosition());
    addChild(flame, 1);
    flame->runAction(fire);
}

void playerUpStar::updateOnce(float) {
    MainLayer* root = MainLayer::share();
    // The text joins type and the new slv: type 1 at 4 stars gives "1_4".
    root->gotoFuncPromptDialog(8, std::to_string(mPlayer.type) + "_" + std::to_string(mPlayer.slv), "", "");
    root->guiding();
}

void playerUpStar::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutMyPlayerUpStar();
}

void playerUpStar::btn_upPlayerStarBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RPlayerUpStartPacket(mPlayer.key);
    sendMilestoneEvent("PlayerRiseStar");
}

void playerUpStar::btn_viewUpStarItemBtn_Callback(eng::Ref* sender) {
    if (auto* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}
