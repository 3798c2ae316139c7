/*
 * Builds two small pop-ups that put up the main layer's mask in CreateLayer and take it down in
 * onExit, while their picture sheets stay until the destructor. COnLineReward is told at creation
 * whether its reward is ready; that flag chooses the button's text and whether a tap sends a claim
 * before the pop-up leaves. EnergyLayer stays open after its request and waits for the answer,
 * which clears the shared feast flag, reports the energy and turns the button off.
 */
#include "welfare/GiftPopups.h"

#include "app/MainLayer.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Actions.h"
#include "events/GiftCalls.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "net/MyDatabase.h"
#include "welfare/WelfareArt.h"
#include "welfare/WelfareRules.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace {
void click() { AudioManager::share()->playEffectClickButton(); }
}  // namespace

// ---------------------------------------------------------------- COnLineReward

COnLineReward* COnLineReward::create(bool ready) { return finishCreate(new COnLineReward(ready)); }

COnLineReward::~COnLineReward() { screenart::removeSheet(kSheet); }

void COnLineReward::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void COnLineReward::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "onlineRewardUI.png", &size);
    mCentreX = o.x + size.width / 2;
    MButton* close = screenart::button(0, 0, "btn_old_close_up.png", nullptr, this,
                                       menu_selector(COnLineReward::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 5, 5);
    if (close) addChild(close, 10);
    screenart::placePicture(this, "onlineRewardDes.png", eng::Vec2(0.5f, 0.5f), mCentreX, o.y - 100, 1);

    mGet = screenart::placeButton(this, "getOnlineRewardBtn.png", "getOnlineRewardBtn2.png", this,
                                  menu_selector(COnLineReward::btn_Get_Callback), mCentreX, o.y - 260,
                                  eng::Vec2(0.5f, 0.5f), 5);
    mGetLabel = welfareart::text(this, "", 20, mCentreX, o.y - 260, eng::Vec2(0.5f, 0.5f), eng::Color3B(255, 0, 0), 6);
    // Called once the label exists, so the text matches the flag given at creation.
    refreshBtnState(mReady);

    const std::vector<std::string> entries = datatext::split(MNetData::share()->block<OnlineRewardBlock>().award, ',');
    const std::string& award = MNetData::share()->block<OnlineRewardBlock>().award;
    // An empty award means no slots, whatever pieces the split of an empty text gives.
    const int n = award.empty() ? 0 : static_cast<int>(entries.size());
    for (int i = 0; i < n; ++i) {
        SRewardInfoFrame slot;
        std::string count;
        const Item* item = welfareart::entryItem(entries[static_cast<size_t>(i)], false, &count);
        // The row is laid out over all n entries, those without an item included, so a slot's
        // place depends on its index alone.
        const float x = welfare::onlineRewardX(mCentreX, i, n);
        const float y = o.y - 175;
        if (item) {
            slot.frame = screenart::placeButton(this, "public_packItemFrame.png", nullptr, this,
                                                menu_selector(COnLineReward::btn_Item_Callback), x, y,
                                                eng::Vec2(0.5f, 0.5f), 4);
            // openItem takes the item to show from this number.
            if (slot.frame) slot.frame->mUserNumber = item->id;
            slot.icon = welfareart::itemPicture(item);
            slot.icon->setPosition(x, y);
            addChild(slot.icon, 5);
            slot.count = welfareart::text(this, count, 20, x + 25, y - 22, eng::Vec2(1, 0), eng::Color3B(0, 255, 0), 6);
        }
        // Pushed even when no item was found, which keeps index i of mFrames equal to entry i of
        // the award.
        mFrames.push_back(slot);
    }
}

// Without a label, as before CreateLayer, only the flag changes. The button itself stays enabled
// either way, since a tap also closes a pop-up that is not ready.
void COnLineReward::refreshBtnState(bool ready) {
    mReady = ready;
    if (mGetLabel)
        mGetLabel->setString(welfareart::lang(ready ? "c_onlineReward_getReward" : "c_onlineReward_notGetReward"));
}

// Ready or not, the pop-up closes at once; only a ready one claims.
void COnLineReward::btn_Get_Callback(eng::Ref*) {
    // The claim is sent before the pop-up is taken away, and the reward sound replaces the usual
    // click.
    if (mReady) {
        AudioManager::share()->playEffectGetReward();
        MyDatabase::share()->RGetOnlineReward();
    } else {
        click();
    }
    MainLayer::share()->goOutOnLineReward();
}

void COnLineReward::btn_Close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutOnLineReward();
}

void COnLineReward::btn_Item_Callback(eng::Ref* sender) { welfareart::openItem(sender); }

// ---------------------------------------------------------------- EnergyLayer

EnergyLayer* EnergyLayer::create() { return finishCreate(new EnergyLayer()); }

EnergyLayer::~EnergyLayer() { screenart::removeSheet(kSheet); }

void EnergyLayer::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void EnergyLayer::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "physical_Bg.png", &size, kTagFrame);
    // The background was given this tag just above. Title, text, icon and button are its children
    // and use its own coordinates, with cx and cy as its middle; the close button belongs to the
    // layer and is placed from o.
    eng::Node* frame = getChildByTag(kTagFrame);
    const float cx = size.width / 2;
    const float cy = size.height / 2;
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(EnergyLayer::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 5, 5);
    if (close) addChild(close, 10);
    screenart::placePicture(frame, "physical_Title.png", eng::Vec2(0.5f, 1), cx, size.height, 1);
    screenart::placePicture(frame, "physical_Writing.png", eng::Vec2(0.5f, 0.5f), cx, cy + 60, 1);
    // The energy's own picture, else the default item picture, else none.
    ResManager* res = ResManager::share();
    // The first file that exists ends the search, so the default is tried only when the energy's
    // own file is absent.
    for (const char* file : {"public/item/item_994.bin", "public/item/item_default.bin"}) {
        if (!res->fileIsExsit(file)) continue;
        if (eng::Sprite* icon = eng::Sprite::create(res->getResPath(file))) {
            icon->setPosition(cx, cy - 10);
            frame->addChild(icon, 2);
        }
        break;
    }
    mRestore = screenart::placeButton(frame, "physical_Restoration_Btn.png", "physical_Restoration_Btn2.png", this,
                                      menu_selector(EnergyLayer::btn_Restore_Callback), cx, cy - 60,
                                      eng::Vec2(0.5f, 0.5f), 3);
    if (mRestore) {
        mRestore->setTag(kTagRestore);
        // The button starts usable only while the last heartbeat reports the feast as 1.
        mRestore->setEnabled(MNetData::share()->heartbeat.feast == 1);
    }
    openWithMoveToRight();
}

void EnergyLayer::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_ActiveFeast) return;
    // The answer is handled as an action of this layer, not directly inside the dispatch.
    runAction(eng::CallFunc::create([this] { NetCmd_getEnergy_Callback(); }));
}

void EnergyLayer::NetCmd_getEnergy_Callback() {
    // Clearing the shared flag matters beyond this layer object: one built again while the flag is
    // still 0 starts with its button off.
    MNetData::share()->heartbeat.feast = 0;
    // The dialog names the energy the answer granted.
    const std::string text =
        welfareart::lang("c_energy_add") + std::to_string(MNetData::share()->block<FeastBlock>().jingli);
    MainLayer::share()->showDialogWithString(text.c_str());
    if (mRestore) mRestore->setEnabled(false);
}

// Nothing changes at the tap. The button goes off when the PT_ActiveFeast answer arrives, so a
// request without that answer leaves it usable.
void EnergyLayer::btn_Restore_Callback(eng::Ref*) { MyDatabase::share()->RActiveFeast(); }

void EnergyLayer::btn_Close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutEnergyLayer();
}
