/*
 * Builds two windows around recharging: FristRecharge shows a gift with its claim button,
 * DoubleFeedback a row of priced packs. In both, item icons are buttons whose mUserNumber carries
 * the item id, which the tap handler passes on to the item description. FristRecharge works from
 * the shared FirstRechargeBlock, sends the claim and hero requests and acts on their answers
 * through NetCmdReceived. DoubleFeedback reads its packs from a table and sends no request itself;
 * its pay buttons lead to the recharge offers.
 */
#include "shops/RechargeGifts.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "commerce/RechargeCalls.h"
#include "commerce/RechargeTables.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

constexpr const char* kItemFrame = "public/item/item_default.bin";

// The picture of an item as a button holding its id, or null when the
// item's icon file is not there.
MButton* itemIconButton(const Item* item, eng::Ref* target, eng::SEL_MenuHandler selector) {
    const std::string icon = "public/item/" + item->icon + ".bin";
    // The empty name is tested on its own, since it would otherwise give the path
    // "public/item/.bin". On null the callers leave out the icon but keep the frame around it.
    if (item->icon.empty() || !ResManager::share()->fileIsExsit(icon)) return nullptr;
    MButton* b = MButton::create(0, 0, icon.c_str(), icon.c_str(), nullptr, target, selector, false);
    // Set from the item's own row; both callers then write the id they looked the item up by.
    if (b) b->mUserNumber = item->id;
    return b;
}

// A picture of the sheet at (x, y) from the top-left corner `o`.
void addPicture(eng::Node* parent, const char* name, const eng::Vec2& o, float x, float down, int z = 2) {
    // Heights grow upwards while `down` counts from the top edge, hence the subtraction: 40 down
    // is o.y - 40.
    eng::Sprite* s = screenart::frame(name);
    s->setPosition(o.x + x, o.y - down);
    parent->addChild(s, z);
}

}  // namespace

// ---------------------------------------------------------------- FristRecharge

FristRecharge* FristRecharge::create() { return finishCreate(new FristRecharge()); }

FristRecharge::~FristRecharge() { screenart::removeSheet(kSheet); }

// The sheet is added before any of its pictures is asked for; the destructor removes it again.
void FristRecharge::CreateLayer() {
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_newbackground.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(FristRecharge::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 7, 5);
    if (close) addChild(close, 10);
    // The title over the gift's panel, the girl at the left, the caption line.
    addPicture(this, "FirstRechageMainLable.png", o, size.width / 2, 40, 3);
    addPicture(this, "FirstRechageMainBase.png", o, size.width / 2 + 90, 250, 1);
    addPicture(this, "FirstRechageMM.png", o, 120, 270, 2);
    addPicture(this, "FirstRechageWordLabe.png", o, size.width / 2 + 90, 300, 3);

    addRewards(o);

    // The state is read only while the window is built. A later claim answer disables the button
    // but does not choose between the two again.
    const FirstRechargeBlock& gift = MNetData::share()->block<FirstRechargeBlock>();
    // Both buttons stand on the same spot, so hiding one lets the other take its place without any
    // moving.
    mRechargeBtn = screenart::button(o.x + 395, o.y - 435, "FistRechageFastRechage_up.png",
                                     "FistRechageFastRechage_down.png", this,
                                     menu_selector(FristRecharge::btn_Recharge_Callback));
    mGetBtn = screenart::button(o.x + 395, o.y - 435, "FristRechage_getRewad_up.png", "FristRechage_getRewad_down.png",
                                this, menu_selector(FristRecharge::btn_GetAward_Callback));
    for (MButton* b : {mRechargeBtn, mGetBtn})
        if (b) addChild(b, 10);
    // The server's state decides which shows: 1 not yet recharged, 2 earned.
    if (gift.state == 1 && mGetBtn) mGetBtn->setVisible(false);
    if (gift.state == 2 && mRechargeBtn) mRechargeBtn->setVisible(false);

    eng::Sprite* player = screenart::frame("playerLuyis.png");
    player->setPosition(o.x + size.width / 2 + 250, o.y - 150);
    addChild(player, 4);
    mViewBtn = screenart::button(0, 0, "FirstRechageView_up.png", "FirstRechageView_down.png", this,
                                 menu_selector(FristRecharge::btn_ViewPlayer_Callback));
    if (mViewBtn) {
        mViewBtn->setAnchorPoint(eng::Vec2(0.5f, 1));
        // Anchored at its top centre, the button hangs 4 below the player's picture: for a picture
        // 100 high, that is 50 + 4 = 54 under its centre.
        mViewBtn->setPosition(player->getPositionX(),
                              player->getPositionY() - player->getContentSize().height / 2 - 4);
        addChild(mViewBtn, 10);
    }
}

// Shows the gift's items in a row. The award text holds entries parted by commas, each with parts
// parted by colons: "P:1001:5,P:1002:1" gives item 1001 with the count 5 and item 1002 with the
// count 1. The first part is not read, and an empty text shows no row.
void FristRecharge::addRewards(const eng::Vec2& o) {
    const std::string& award = MNetData::share()->block<FirstRechargeBlock>().award;
    if (award.empty()) return;
    const std::vector<std::string> entries = datatext::split(award, ',');
    for (size_t k = 0; k < entries.size(); ++k) {
        const std::vector<std::string> parts = datatext::split(entries[k], ':');
        // An entry with fewer than three parts is treated like an unknown item, so parts[1] and
        // parts[2] are there to read further down.
        const Item* item = parts.size() >= 3 ? ItemData::share()->getItem(parts[1]) : nullptr;
        if (!item) {
            ENG_LOGD("FristRecharge", "reward \"%s\" names no known item: not shown", entries[k].c_str());
            continue;
        }
        // The place follows the entry's index, not the number shown so far. Of three entries with
        // an unknown second one, the others stand at 270 and 440, with a gap at 355.
        const eng::Vec2 at(o.x + 270 + 85 * static_cast<float>(k), o.y - 370);
        eng::Sprite* frame = widgetutil::pictureOrPlaceholder(kItemFrame, false);
        frame->setPosition(at);
        addChild(frame, 5);
        mRewardFrames.push_back(frame);
        // A missing icon file leaves the frame and the count in place, so mRewardButtons can be
        // shorter than mRewardFrames and their indexes need not match.
        if (MButton* icon = itemIconButton(item, this, menu_selector(FristRecharge::btn_Item_Callback))) {
            icon->mUserNumber = datatext::toInt(parts[1]);
            icon->setPosition(at);
            addChild(icon, 6);
            mRewardButtons.push_back(icon);
        }
        MLabel* count = MLabel::create(parts[2], "Arial", 14);
        count->setColor(eng::Color3B(0, 229, 252));
        count->setAnchorPoint(eng::Vec2(1, 0));
        const eng::Size fs = frame->getContentSize();
        // The label is anchored at its bottom-right corner and sits just inside the frame's: for
        // an 80 by 80 frame that is 37 right of and 38 below the centre.
        count->setPosition(at.x + fs.width / 2 - 3, at.y - fs.height / 2 + 2);
        addChild(count, 7);
    }
}

// Picks the handler by message type and runs it as an action of this node, not directly inside the
// delivery.
void FristRecharge::NetCmdReceived(MProtocolType type, void*) {
    void (FristRecharge::*callback)() = nullptr;
    if (type == PT_InitConfig) callback = &FristRecharge::NETCMD_FS_InitPlayerInfo;
    else if (type == PT_FirstRechageInfoGetAward) callback = &FristRecharge::NetCmd_FirstRechageGetReard_Callback;
    else return;
    runAction(eng::CallFunc::create([this, callback] { (this->*callback)(); }));
}

void FristRecharge::NetCmd_FirstRechageGetReard_Callback() {
    // Done on the answer and not at the tap, so a claim that gets no answer can be tapped again.
    if (mGetBtn) mGetBtn->setEnabled(false);
}

// Completes btn_ViewPlayer_Callback: that tap only asks for the hero's data, and the player screen
// opens when the PT_InitConfig answer reaches this window.
void FristRecharge::NETCMD_FS_InitPlayerInfo() { MainLayer::share()->gotoSeekPlayerInfo(0, 5); }

void FristRecharge::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutFirstRechage();
}

void FristRecharge::btn_Recharge_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* ml = MainLayer::share();
    // This window goes first, then the offers open. MainLayer is fetched beforehand and no member
    // is used afterwards, so the handler does not depend on the window outliving this call.
    ml->goOutFirstRechage();
    ml->gotoRecharge();
}

void FristRecharge::btn_GetAward_Callback(eng::Ref*) {
    AudioManager::share()->playEffectGetReward();
    // Only sends the request; the button changes in NetCmd_FirstRechageGetReard_Callback.
    MyDatabase::share()->RFirstRechageGetAwardPacker();
}

void FristRecharge::btn_ViewPlayer_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The hero's id is read at the tap, so it is the one the block holds then, not the one from
    // when the window was built.
    const int id = MNetData::share()->block<FirstRechargeBlock>().hero.id;
    MyDatabase::share()->RInitConfigPacket("hero", std::to_string(id));
}

void FristRecharge::btn_Item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* b = dynamic_cast<MButton*>(sender);
    // The cast gives null for a sender of another kind, and ids below 1 name no item; both end
    // here with only the click sound played.
    if (b && b->mUserNumber >= 1) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

// ---------------------------------------------------------------- DoubleFeedback

namespace {

// The caption of pack `id`.
const char* packCaption(int id) {
    // Returns a text key, not the text itself. Pack 1 and any id outside 2 to 4 share the common
    // caption.
    switch (id) {
    case 2: return "c_DoubleFeedback_highqualitybag";
    case 3: return "c_DoubleFeedback_highGradebag";
    case 4: return "c_DoubleFeedback_luxurybag";
    default: return "c_DoubleFeedback_commonbag";
    }
}

}  // namespace

DoubleFeedback* DoubleFeedback::create() { return finishCreate(new DoubleFeedback()); }

DoubleFeedback::~DoubleFeedback() { screenart::removeSheet(kSheet); }

void DoubleFeedback::CreateLayer() {
    // Nothing else reads the packs: the table comes with the window's first build.
    DoubleFeedbackConfig* table = DoubleFeedbackConfig::share();
    // Has to come before the getConfig calls in the loop below.
    table->load();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "DoubleFeedbackBaseImg.png", &size);
    // The origin is the background's top-left corner; the girl and the boxes are placed upwards
    // from this lower edge.
    const float bottom = o.y - size.height;
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(DoubleFeedback::btn_Close_Callback));
    if (close) {
        close->setAnchorPoint(eng::Vec2(0, 0));
        // Set in the layer's own coordinates and not from `o`, so it does not move along if the
        // background's size or place changes.
        close->setPosition(760, 440);
        addChild(close, 10);
    }
    eng::Sprite* girl = screenart::frame("DoubleFeedbackmm.png");
    girl->setAnchorPoint(eng::Vec2(0, 0));
    girl->setPosition(o.x + 5, bottom + 5);
    addChild(girl, 1);

    for (int id = 1; id <= kPacks; ++id) {
        const DoufeedConfigInfo* pack = table->getConfig(id);
        // Stops at the first missing id and does not skip it: with pack 2 absent, packs 3 and 4
        // would not show either.
        if (!pack) break;
        eng::Sprite* box = screenart::frame("DoubleFeedbacksmallBox.png");
        box->setAnchorPoint(eng::Vec2(0, 0));
        // The boxes stand 163 apart, so pack 3 starts at 130 + 2 * 163 = 456 from the left edge.
        box->setPosition(o.x + 130 + 163 * static_cast<float>(id - 1), bottom + 40);
        addChild(box, 2);
        // The pack's column in its box: the item frame, its icon, the caption,
        // the price and the pay button all stand centred on the frame's x.
        const eng::Vec2 at(78, 135);
        // From here on, positions are in the box's own coordinates, because the nodes become its
        // children. The caption lands at y = 87, the price at 65 and the button at 35.
        eng::Sprite* frame = widgetutil::pictureOrPlaceholder(kItemFrame, false);
        frame->setPosition(at);
        box->addChild(frame, 1);
        // An unknown item or a missing icon file leaves the frame empty; the caption, price and
        // pay button are still added.
        if (const Item* item = ItemData::share()->getItem(pack->itemId)) {
            if (MButton* icon = itemIconButton(item, this, menu_selector(DoubleFeedback::btn_Item_Callback))) {
                // The tap opens the id given in the pack's table row.
                icon->mUserNumber = pack->itemId;
                icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                icon->setPosition(at);
                box->addChild(icon, 2);
                mItemButtons.push_back(icon);
            }
        }
        if (MLabel* caption = screenart::text(packCaption(id), 14)) {
            caption->setPosition(at.x, at.y - 48);
            box->addChild(caption, 3);
        }
        MLabel* price = MLabel::create(screenart::lang("c_Annoucement_MMpricelable") + pack->price +
                                           screenart::lang("c_moneyType_euro"),
                                       "Arial", 14);
        price->setPosition(at.x, at.y - 70);
        box->addChild(price, 3);
        MButton* pay = screenart::button(at.x, at.y - 100, "DoubleFeedbackPay_up.png", "DoubleFeedbackPay_down.png",
                                         this, menu_selector(DoubleFeedback::btn_Pay_Callback));
        if (pay) {
            pay->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            pay->mUserNumber = pack->payValue;
            box->addChild(pay, 4);
            mPayButtons.push_back(pay);
        }
    }
}

// The held pay value is not read: the recharge offers open as they are,
// above this window.
void DoubleFeedback::btn_Pay_Callback(eng::Ref*) { MainLayer::share()->gotoRecharge(); }

void DoubleFeedback::btn_Item_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    // Checked before the sound is played, so a tap without a valid item stays silent, unlike in
    // FristRecharge.
    if (!b || b->mUserNumber < 1) return;
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

void DoubleFeedback::btn_Close_Callback(eng::Ref*) { MainLayer::share()->goOutDoubleFeedback(); }

// Registers each window's factory under the name of the call that opens it.
GAME_SCREEN(gotoFirstRechage, &FristRecharge::create);
GAME_SCREEN(gotoDoubleFeedback, &DoubleFeedback::create);
