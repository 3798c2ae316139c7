/*
 * Shows a list of rewards in a small pop-up, each as a framed icon with a name, a count and a
 * description on click. The reward text is a comma-separated list of entries whose fields are
 * split by colons. If no entry is marked "TBP", everything is drawn while the layer is built;
 * otherwise the marked keys are requested first and drawing waits for the item answer. Frames are
 * created first and placed afterwards, because the layout depends on how many there are in the
 * end.
 */
#include "activity/CViewRewardItem.h"

#include "activity/ActivityArt.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "competitions/ScreenBits.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "framework/AudioManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoViewRewardItem, [](std::string rewards) { return CViewRewardItem::create(rewards); });

namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kPending = "TBP";
const eng::Color3B kGreen(0, 255, 0);

// The places of one to six frames, by their number (x right, y down).
const float kGrid[6][6][2] = {
    {{130, 130}},
    {{35, 130}, {225, 130}},
    {{35, 108}, {225, 108}, {35, 188}},
    {{35, 108}, {225, 108}, {35, 188}, {225, 188}},
    {{35, 90}, {225, 90}, {35, 155}, {225, 155}, {35, 220}},
    {{35, 90}, {225, 90}, {35, 155}, {225, 155}, {35, 220}, {225, 220}},
};
// Equal to the row distance of the six-frame grid (90, 155, 220), so added rows continue it
// evenly.
constexpr float kRowStep = 65;

}  // namespace

CViewRewardItem* CViewRewardItem::create(const std::string& rewards) {
    return finishCreate(new CViewRewardItem(rewards));
}

// Gives the offset of frame i out of n from the window's origin; i must be below n. The check for
// 0 comes first because n - 1 would wrap round for an unsigned number.
eng::Vec2 CViewRewardItem::slot(size_t i, size_t n) {
    if (n == 0) return eng::Vec2();
    if (n <= 6) return eng::Vec2(kGrid[n - 1][i][0], kGrid[n - 1][i][1]);
    // Past six: the full grid first, then rows of two further down.
    if (i < 6) return eng::Vec2(kGrid[5][i][0], kGrid[5][i][1]);
    // Even extras go left and odd ones right. Frame 6 has extra 0 and lands at (35, 285), frame 7
    // at (225, 285), and frame 8 starts the next row at (35, 350).
    const size_t extra = i - 6;
    return eng::Vec2(kGrid[5][extra % 2][0], kGrid[5][4][1] + kRowStep * static_cast<float>(extra / 2 + 1));
}

// The root layer's dim mask lies behind the pop-up while it is open.
void CViewRewardItem::onExit() {
    // Undoes the showMask of CreateLayer. Being in onExit rather than in the close button, it also
    // runs when the layer is taken away in another way.
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void CViewRewardItem::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size size;
    mOrigin = screenart::centredBackground(this, "public_smallInfoWindow.png", &size);
    mWidth = size.width;
    screenart::placeButton(this, "btn_close_up.png", "btn_close_down.png", this,
                           menu_selector(CViewRewardItem::btn_Close_Callback), mOrigin.x + mWidth - 25,
                           mOrigin.y - 27, eng::Vec2(0.5f, 0.5f), 10);
    screenart::placeText(this, screenart::lang("c_item_reward"), kFont, 22, eng::Color3B(255, 255, 0),
                         eng::Vec2(0.5f, 0.5f), mOrigin.x + mWidth / 2, mOrigin.y - 40);
    // Collects the keys of the marked entries into one comma-separated string:
    // "TBP:12:1,3:45:2,TBP:15:1" gives "12,15".
    for (const std::string& entry : Utils::split(mRewardText, ",")) {
        const std::vector<std::string> t = Utils::split(entry, ":");
        if (t.size() >= 2 && t[0] == kPending) mPendingKeys += (mPendingKeys.empty() ? "" : ",") + t[1];
    }
    // Nothing is drawn yet in this case, not even the plain items, since their places depend on
    // the full count. onItemData does the drawing later.
    if (!mPendingKeys.empty()) {
        MyDatabase::share()->RItemsData(mPendingKeys, "", "");
        return;
    }
    drawTriples(false);
    setItemPos();
}

// The item triples of the list; the "TBP" ones are drawn from the item data.
void CViewRewardItem::drawTriples(bool skipPending) {
    for (const std::vector<std::string>& t : Utils::rewardTriples(mRewardText)) {
        if (skipPending && t[0] == kPending) continue;
        const int key = datatext::toIntTrunc(t[1]);
        // For a plain item the key serves both as the item id and as the value its description is
        // opened with.
        addItemInfoFrame(key, key, datatext::toIntTrunc(t[2]), false);
    }
}

// itemId finds the item's row, while value is kept for the description; the two can differ for a
// temporary item.
void CViewRewardItem::addItemInfoFrame(int itemId, int value, int count, bool temporary) {
    const Item* row = ItemData::share()->getItem(std::to_string(itemId));
    // An unknown item adds to neither list, so the grid gets no gap and the icon numbers still
    // match.
    if (!row) return;
    eng::Sprite* frame =
        screenart::placePicture(this, "public_packItemFrame.png", eng::Vec2(0.5f, 0.5f), mOrigin.x, mOrigin.y, 3);
    const eng::Size fs = frame->getContentSize();
    // The current size of mShown is the index this item gets when pushed below, so the button must
    // be made before the push.
    MButton* icon = activityart::itemButton(frame, row, static_cast<int>(mShown.size()), fs.width / 2, fs.height / 2,
                                            this, menu_selector(CViewRewardItem::btn_Item_Callback), 100);
    // A single item shows no number.
    if (icon && count > 1)
        screenart::placeText(icon, std::to_string(count), kFont, 18, kGreen, eng::Vec2(0.5f, 0.5f), 15, -15, 101);
    MLabel* name = MLabel::create(row->name, kFont, 18, eng::Size(135, 0), eng::TextHAlignment::LEFT);
    if (name) {
        name->setColor(kGreen);
        name->setAnchorPoint(eng::Vec2(0, 0.5f));
        name->setPosition(fs.width / 2 + 30, fs.height / 2);
        frame->addChild(name, 102);
    }
    // Both lists grow together, so index i means the same item in each.
    mItemFrames.push_back(frame);
    mShown.push_back(Shown{value, temporary});
}

// Runs after the last frame has been added. The grid counts y downwards, so it is subtracted: a
// lone item sits 130 right of and 130 below the origin.
void CViewRewardItem::setItemPos() {
    const size_t n = mItemFrames.size();
    for (size_t i = 0; i < n; ++i) {
        const eng::Vec2 at = slot(i, n);
        mItemFrames[i]->setPosition(mOrigin.x + at.x, mOrigin.y - at.y);
    }
}

// Draws the plain items first and the marked ones after them, whatever their order in the text.
void CViewRewardItem::onItemData() {
    drawTriples(true);
    for (const std::string& k : Utils::split(mPendingKeys, ",")) {
        const int key = datatext::toIntTrunc(k);
        // The temporary item data supplies the id for the item's row, while the key itself is kept
        // as the value for the description.
        addItemInfoFrame(MNetData::share()->getTemporaryItemInfoByKey(key).id, key, 1, true);
    }
    setItemPos();
}

void CViewRewardItem::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutViewRewardItem();
}

void CViewRewardItem::btn_Item_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    const int i = static_cast<MButton*>(sender)->mUserNumber;
    if (i < 0 || static_cast<size_t>(i) >= mShown.size()) return;
    // The temporary flag travels with the value, because a temporary item passes its key here and
    // a plain one its item id.
    MainLayer::share()->gotoPublicItemDes(mShown[static_cast<size_t>(i)].value, mShown[static_cast<size_t>(i)].temporary);
}

void CViewRewardItem::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_ItemsData) screenbits::later(this, &CViewRewardItem::onItemData);
}
