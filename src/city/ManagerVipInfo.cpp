/*
 * Shows the manager's VIP standing: a header with a progress bar, a paged list of levels on the
 * left and the details of one level in the middle. vipView works out the starting state from the
 * VipState block and the ManagerVipConfig table, and CreateLayer draws it. From then on, page
 * turns, level toggles and fresh data all end in addMidInfo followed by refreshTollgeBtnState. A
 * claim is a chain: the award request, its answer, a new data request, and the answer to that
 * redraws the middle. mVip is read once in CreateLayer.
 */
#include "city/ManagerVipInfo.h"
#include "eng/Numbers.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "city/CityTables.h"
#include "city/ManagerCalls.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {

// The middle panel's pictures by level range.
struct LevelArt {
    // Both ends belong to the range.
    int from, to;
    const char* base;
    const char* bottom;
};
// The ranges join without gaps or overlaps from 1 to 15, so the order of the rows does not matter
// to the search.
const LevelArt kLevelArt[] = {
    {1, 2, "blueBaseImg.png", "blueButtomImg.png"},     {3, 4, "LightBlue.png", "blueButtomImg.png"},
    {5, 6, "yellowBaseImg.png", "yellowButtomImg.png"}, {7, 9, "orangeRed.png", "OragerRedButtomImg.png"},
    {10, 12, "redBoxImg.png", "RedButtomImg.png"},      {13, 15, "purpleBaseImg.png", "purpleButtomImg.png"},
};
const LevelArt* levelArt(int level) {
    for (const LevelArt& a : kLevelArt)
        if (level >= a.from && level <= a.to) return &a;
    return nullptr;
}

// The highest VIP level; the next-level line has nothing to show there.
constexpr int kTopVip = 15;
const eng::Color3B kGold(254, 250, 41);

// Refers to the live block, which is why addMidInfo sees newly arrived data simply by calling it
// again.
VipState& vip() { return MNetData::share()->block<VipState>(); }
std::string num(long v) { return Utils::longtostr(v); }
std::string lang(const char* key) { return screenart::lang(key); }

MLabel* colouredLabel(const std::string& text, float size, const eng::Color3B& colour) {
    MLabel* l = screenart::label(text, size);
    l->setColor(colour);
    return l;
}

}  // namespace

// Works from its arguments alone, without touching the screen. Fields it does not reach, such as
// page with no pages or fill with a max of 0, keep the defaults of VipView.
VipView vipView(const VipState& v, int rows, int lastLevel) {
    VipView out;
    // One row of the table is not counted as a level, so 16 rows make 15 levels; an empty table
    // gives 0 and not -1.
    out.levels = std::max(0, rows - 1);
    // Rounds up, so a part-filled last page counts as a page.
    out.pages = (out.levels + ManagerVipInfo::kLevelsPerPage - 1) / ManagerVipInfo::kLevelsPerPage;
    // Opens the page that holds the next level: level vip + 1 has the zero-based index vip, and
    // dividing that by the page size gives its page. A negative level is treated as 0, and the
    // clamp keeps the top level on the last page.
    if (out.pages > 0) out.page = std::clamp(std::max(v.vip, 0) / ManagerVipInfo::kLevelsPerPage + 1, 1, out.pages);
    // The middle starts on the next level to reach, except at the top: 14 gives 15, and 15 stays
    // 15.
    int middle = v.vip > kTopVip - 1 ? v.vip : v.vip + 1;
    // A level beyond the table shows the last row it has; an empty table none.
    if (rows <= 0) middle = 0;
    else if (middle > lastLevel) middle = lastLevel;
    out.middle = middle;
    out.nextLine = v.vip != kTopVip;
    // The test keeps the division away from zero, and the clamp holds the bar at full when more
    // was paid than needed: 120 of 100 gives 1, not 1.2.
    if (v.max > 0) out.fill = std::clamp(static_cast<float>(v.now) / static_cast<float>(v.max), 0.f, 1.f);
    return out;
}

ManagerVipInfo* ManagerVipInfo::create() { return eng::createAutoreleased<ManagerVipInfo>(); }

ManagerVipInfo::~ManagerVipInfo() {
    screenart::removeSheet(kSheet8);
    screenart::removeSheet(kSheet4);
}

// Takes away the mask that CreateLayer put up.
void ManagerVipInfo::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

void ManagerVipInfo::CreateLayer() {
    MainLayer::share()->showMask();
    // Both sheets are handed back in the destructor.
    screenart::addSheet(kSheet8);
    screenart::addSheet(kSheet4);
    const VipState& v = vip();
    mVip = v.vip;
    eng::Size size;
    mOrigin = screenart::centredBackground(this, "VipMainBaseImg.png", &size, kTagBackground);
    const float x0 = mOrigin.x, y0 = mOrigin.y;
    MButton* close = screenart::button(0, 0, "Xup.png", "Xdown.png", this, menu_selector(ManagerVipInfo::Btn_Close_CallBack));
    screenart::placeAtTopRight(close, mOrigin, size, 7, 5);
    if (close) addChild(close, 10);
    eng::Sprite* band = screenart::frame("VippurpleBaseTopImg.png");
    band->setAnchorPoint(eng::Vec2(0, 0));
    band->setPosition(x0 + 65, y0 - 130);
    addChild(band);

    const ManagerVipConfig* table = ManagerVipConfig::share();
    const VipView view = vipView(v, table->rowCount(), table->lastLevel());
    // Level 0 is worded as a regular member instead of as VIP0.
    mStatus = colouredLabel(mVip > 0 ? "VIP" + num(mVip) + lang("c_Vipmember") : lang("c_Vip_regularMember"), 14, kGold);
    mStatus->setPosition(x0 + 250, y0 - 90);
    addChild(mStatus, 5);
    // Says what is still missing and for which level: with 30 of 100 paid at level 2 it names 70
    // euro and level 3.
    mNextLine = colouredLabel(lang("c_Vip_cost") + num(eng::satSub(v.max, v.now)) + lang("c_moneyType_euro") + lang("c_Vip_nextVip") +
                                  num(eng::satAdd(mVip, 1)) + lang("c_Vipmember"),
                              14, eng::Color3B(177, 154, 241));
    mNextLine->setAnchorPoint(eng::Vec2(0, 0.5f));
    mNextLine->setPosition(x0 + 400, y0 - 90);
    // The label is created in any case and merely hidden at the top level, where no next level
    // exists.
    mNextLine->setVisible(view.nextLine);
    addChild(mNextLine, 5);

    eng::Sprite* bar = screenart::frame("stepBaseImg.png");
    bar->setAnchorPoint(eng::Vec2(0, 1));
    bar->setPosition(x0 + 170, y0 - 123);
    addChild(bar, 5);
    mFill = screenart::frame("stepeffect.png");
    mFill->setAnchorPoint(eng::Vec2(0, 1));
    mFill->setPosition(x0 + 175, y0 - 118);
    const float fillWidth = mFill->getContentSize().width;
    const float frameWidth = bar->getContentSize().width;
    // Stretches the picture to 98% of the bar's width times the share paid. A picture 100 wide in
    // a bar of 200 at half gets 2 * 0.98 * 0.5 = 0.98, so 98 points. Its left anchor makes it grow
    // to the right, and a picture of no width is scaled to 0 instead of dividing by it.
    mFill->setScaleX(fillWidth > 0 ? frameWidth / fillWidth * 0.98f * view.fill : 0.f);
    addChild(mFill, 6);
    MLabel* paid = screenart::label(num(v.now) + "/" + num(v.max), 14);
    paid->setPosition(x0 + 170 + frameWidth / 2, y0 - 123 - bar->getContentSize().height / 2);
    addChild(paid, 100);

    if (MButton* recharge = screenart::button(x0 + 618, y0 - 130, "rechangeup.png", "rechangedown.png", this,
                                              menu_selector(ManagerVipInfo::Btn_Recharge_Callback)))
        addChild(recharge, 5);

    // The left and middle parts get a node each, so either can be emptied and rebuilt without
    // touching the header or the other.
    mLeft = eng::Node::create();
    addChild(mLeft, 5);
    mMiddle = eng::Node::create();
    addChild(mMiddle, 5);
    // Set before addLeftInfo, which reads both to decide which levels to list.
    mPages = view.pages;
    mPage = view.page;
    addLeftInfo();
    if (view.middle > 0) {
        addMidInfo(view.middle);
        // Needed after addLeftInfo, which marks mVip + 1: at level 15 that would be 16, which is
        // not in the list, while view.middle is 15.
        refreshTollgeBtnState(view.middle);
    }

    mPageLabel = screenart::label(pageText(), 18);
    mPageLabel->setPosition(x0 + 110, y0 - 450);
    addChild(mPageLabel, 5);
    mPrev = screenart::button(x0 + 65, y0 - 457, "turnleft_up.png", "turnleft_down.png", this,
                              menu_selector(ManagerVipInfo::Btn_turnLeft_Callback));
    mNext = screenart::button(x0 + 140, y0 - 457, "turnright_up.png", "turnright_dwon.png", this,
                              menu_selector(ManagerVipInfo::Btn_TurnRight_Callback));
    for (MButton* b : {mPrev, mNext})
        if (b) {
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            addChild(b, 5);
        }
    updatePageButtons();
}

std::string ManagerVipInfo::pageText() const { return num(mPage) + "/" + num(mPages); }

// Either arrow may be null; each is off at its own end of the pages.
void ManagerVipInfo::updatePageButtons() {
    if (mPrev) mPrev->setEnabled(mPage > 1);
    if (mNext) mNext->setEnabled(mPage < mPages);
}

// Rebuilds the toggles of the current page from nothing. It marks the manager's next level at the
// end, so a caller wanting another one marked must call refreshTollgeBtnState afterwards.
void ManagerVipInfo::addLeftInfo() {
    mLeft->removeAllChildrenWithCleanup(true);
    // The toggles were children of mLeft and have just been removed, so the old pointers must not
    // stay in the list.
    mToggles.clear();
    if (mPages <= 0) return;
    const int levels = std::max(0, ManagerVipConfig::share()->rowCount() - 1);
    const int first = (mPage - 1) * kLevelsPerPage + 1;
    // Every page but the last is full, and the last takes what remains. If a page held 6 of 15
    // levels, page 3 would start at 2 * 6 + 1 = 13 and hold 15 - 12 = 3.
    const int count = mPage < mPages ? kLevelsPerPage : levels - kLevelsPerPage * (mPages - 1);
    for (int i = 0; i < count; ++i) {
        const int level = first + i;
        const std::string up = "vipup" + num(level) + ".png";
        const std::string down = "vipdown" + num(level) + ".png";
        MToggleButton* t = screenart::toggle(mOrigin.x + 70, mOrigin.y - 138 - 48 * static_cast<float>(i), up.c_str(),
                                             down.c_str(), this, menu_selector(ManagerVipInfo::BtnSelectVipInfo_Callback));
        // The height comes from i, so a toggle that could not be made leaves its place empty and
        // the others keep theirs.
        if (!t) continue;
        t->mUserNumber = level;
        t->setAnchorPoint(eng::Vec2(0, 1));
        mLeft->addChild(t);
        mToggles.push_back(t);
    }
    refreshTollgeBtnState(mVip + 1);
}

// A level that is not on the current page matches no toggle, and then none is selected.
void ManagerVipInfo::refreshTollgeBtnState(int level) {
    for (MToggleButton* t : mToggles) {
        if (t->mUserNumber == level)
            t->selected();
        else
            t->unSelected();
    }
}

// Empties the middle and draws it anew for one level, reading the block and the table again. That
// makes it the way to bring a claim's result on screen.
void ManagerVipInfo::addMidInfo(int level) {
    mMiddle->removeAllChildrenWithCleanup(true);
    // These pointed to children of mMiddle that were just removed. They are reset here because a
    // part that is not drawn again, such as the claimed picture, must read as absent.
    mGift.clear();
    mClaim = nullptr;
    mClaimed = nullptr;
    mMiddleLevel = level;
    const float x0 = mOrigin.x + 250, y0 = mOrigin.y - 135;
    // Levels outside the pictured range show their texts alone.
    if (const LevelArt* art = levelArt(level)) {
        eng::Sprite* base = screenart::frame(art->base);
        base->setAnchorPoint(eng::Vec2(0, 1));
        base->setPosition(x0, y0);
        mMiddle->addChild(base);
        eng::Sprite* bottom = screenart::frame(art->bottom);
        bottom->setAnchorPoint(eng::Vec2(0, 1));
        bottom->setPosition(x0, y0 - 230);
        mMiddle->addChild(bottom);
        eng::Sprite* badge = screenart::frame("VipLv" + num(level) + ".png");
        badge->setPosition(x0 + 50, y0 - 40);
        mMiddle->addChild(badge, 1);
    }
    // The row can be null. The cost then counts as 0 and the privileges and gift are left out,
    // while the headings are still drawn.
    const VipInfo* row = ManagerVipConfig::share()->getVipInfo(level);
    const int cost = row ? row->cost : 0;
    MLabel* costLine = screenart::label(lang("c_Vip_Get") + num(level) + lang("c_Vip_Allcost") + num(cost) +
                                            lang("c_moneyType_euro"),
                                        14);
    costLine->setAnchorPoint(eng::Vec2(0, 0.5f));
    costLine->setPosition(x0 + 100, y0 - 25);
    mMiddle->addChild(costLine, 1);
    MLabel* title = colouredLabel("VIP" + num(level), 25, kGold);
    title->setPosition(x0 + 140, y0 - 55);
    mMiddle->addChild(title, 1);
    MLabel* bag = colouredLabel(lang("c_Vip_PrivilegeBag"), 20, kGold);
    bag->setPosition(x0 + 160, y0 - 235);
    mMiddle->addChild(bag, 1);
    if (row) {
        // Each line stands 18 points lower, the third at 85 + 36 = 121 below the top, and i picks
        // the bullet with the same number.
        float y = y0 - 85;
        int i = 1;
        for (const std::string& line : row->privileges) {
            eng::Sprite* bullet = screenart::frame("point_" + num(i) + ".png");
            bullet->setPosition(x0 + 20, y);
            mMiddle->addChild(bullet, 1);
            MLabel* text = screenart::label(line, 14);
            text->setAnchorPoint(eng::Vec2(0, 0.5f));
            text->setPosition(x0 + 35, y);
            mMiddle->addChild(text, 1);
            y -= 18;
            ++i;
        }
        addGift(row->rewards);
    }
    mClaim = screenart::button(mOrigin.x + 578, mOrigin.y - 440, "VipGetReward.png", "VipGetrewardAlready.png", this,
                               menu_selector(ManagerVipInfo::Btn_Award_Callback));
    if (mClaim) {
        mClaim->mUserNumber = level;
        mClaim->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Claiming needs the total paid to reach this level's cost. The test for the row matters,
        // since a missing one has cost 0 and any payment would meet that.
        mClaim->setEnabled(row != nullptr && vip().now >= cost);
        mMiddle->addChild(mClaim, 2);
    }
    const std::vector<int>& claimed = vip().claimed;
    // For a level already claimed, a plain picture takes the same place and the button is hidden,
    // leaving nothing to tap.
    if (std::find(claimed.begin(), claimed.end(), level) != claimed.end()) {
        mClaimed = screenart::frame("VipGetrewardAlready.png");
        mClaimed->setPosition(mOrigin.x + 578, mOrigin.y - 440);
        mMiddle->addChild(mClaimed, 2);
        if (mClaim) mClaim->setVisible(false);
    }
}

// Draws one frame for each comma-separated entry. An entry P:12:3 looks up item 12 and writes 3
// beside its icon; the count is shown as text and not converted.
void ManagerVipInfo::addGift(const std::string& rewards) {
    ResManager* res = ResManager::share();
    const std::string frameFile = res->getResPath("public/item/item_default.bin");
    float x = mOrigin.x + 290;
    const float y = mOrigin.y - 310;
    for (const std::string& entry : Utils::split(rewards, ",")) {
        eng::Sprite* frame = eng::Sprite::create(frameFile);
        // A placeholder of 56 by 56 stands in when the frame's picture cannot be loaded, so the
        // lines below can use the pointer without a check.
        if (!frame) frame = eng::Sprite::createPlaceholder("public/item/item_default.bin", eng::Size(56, 56));
        frame->setScaleY(0.98f);
        frame->setPosition(x, y);
        mMiddle->addChild(frame, 1);
        MButton* button = nullptr;
        const std::vector<std::string> parts = Utils::split(entry, ":");
        // The number of parts is tested first, so a short entry is never indexed past its end.
        // Other kinds of entry, or an unknown item, give null.
        const Item* item = parts.size() >= 3 && parts[0] == "P" ? ItemData::share()->getItem(parts[1]) : nullptr;
        const std::string icon = item ? "public/item/" + item->icon + ".bin" : std::string();
        if (item && res->fileIsExsit(icon)) {
            const std::string path = res->getResPath(icon);
            button = MButton::create(x, y, path.c_str(), path.c_str(), nullptr, this,
                                     menu_selector(ManagerVipInfo::Btn_Item_Callback), false);
            if (button) {
                // The item's id goes with the button to Btn_Item_Callback, which opens its
                // description.
                button->mUserNumber = item->id;
                button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                mMiddle->addChild(button, 2);
                MLabel* count = screenart::label(parts[2], 14);
                count->setAnchorPoint(eng::Vec2(1, 0));
                count->setPosition(x + 26, y - 26);
                mMiddle->addChild(count, 3);
            }
        }
        // Recorded for every entry, with a null button where only the empty frame could be drawn,
        // so mGift follows the order of the reward string.
        mGift.emplace_back(frame, button);
        x += 60;
    }
}

// Moves the list to another page and shows that page's first level in the middle.
void ManagerVipInfo::turnTo(int page) {
    AudioManager::share()->playEffectTurnPage();
    // The lower bound drops to 0 when there are no pages, because std::clamp requires it not to
    // exceed the upper one.
    mPage = std::clamp(page, std::min(1, mPages), mPages);
    updatePageButtons();
    addLeftInfo();
    mPageLabel->setString(pageText());
    const int first = (mPage - 1) * kLevelsPerPage + 1;
    if (mPages > 0) {
        addMidInfo(first);
        // Has to come after addLeftInfo, whose own marking of the next level it replaces with the
        // page's first.
        refreshTollgeBtnState(first);
    }
}

void ManagerVipInfo::Btn_turnLeft_Callback(eng::Ref*) {
    // Tested before turnTo, so at the end of the list no page sound is played and nothing is
    // rebuilt.
    if (mPage > 1) turnTo(mPage - 1);
}

void ManagerVipInfo::Btn_TurnRight_Callback(eng::Ref*) {
    if (mPage < mPages) turnTo(mPage + 1);
}

void ManagerVipInfo::BtnSelectVipInfo_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* t = dynamic_cast<MToggleButton*>(sender);
    if (!t) return;
    // Rebuilds mMiddle only. The toggle that sent the click is a child of mLeft, so it is still
    // there for the next line.
    addMidInfo(t->mUserNumber);
    refreshTollgeBtnState(t->mUserNumber);
}

// Only sends the request. The button and the claimed picture change later, once the answers have
// come through NetCmdReceived.
void ManagerVipInfo::Btn_Award_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectGetReward();
    if (auto* b = dynamic_cast<MButton*>(sender)) MyDatabase::share()->ReqUserVipAward(b->mUserNumber);
}

void ManagerVipInfo::Btn_Item_Callback(eng::Ref* sender) {
    if (auto* b = dynamic_cast<MButton*>(sender)) MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

void ManagerVipInfo::Btn_Close_CallBack(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutManagerUserVipInfo();
}

void ManagerVipInfo::Btn_Recharge_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // Held in a local, so nothing after the screen is closed needs this object.
    MainLayer* ml = MainLayer::share();
    ml->goOutManagerUserVipInfo();
    ml->gotoRecharge();
}

// Reacts to two answers and ignores other types. The payload is not used, since the handlers read
// the shared block or send a request. Each handler runs as an action of this node instead of being
// called directly.
void ManagerVipInfo::NetCmdReceived(MProtocolType type, void*) {
    if (type == PT_UserVipInfoData)
        runAction(eng::CallFunc::create([this] { NecCmd_InitData_Callback(); }));
    else if (type == PT_UserVipInfoAward)
        runAction(eng::CallFunc::create([this] { NecCmd_GetAward_Callback(); }));
}

// The award's answer does not redraw anything itself; it asks for the VIP data again, and that
// answer brings the new list of claimed levels.
void ManagerVipInfo::NecCmd_GetAward_Callback() { MyDatabase::share()->ReqUserVipdata(); }

// The level just claimed is the last of the list; an empty list shows the
// level after the manager's own.
void ManagerVipInfo::NecCmd_InitData_Callback() {
    const std::vector<int>& claimed = vip().claimed;
    // With 1 and then 3 claimed the list ends in 3, so the middle stays on level 3 and now shows
    // it as claimed.
    const int level = claimed.empty() ? mVip + 1 : claimed.back();
    addMidInfo(level);
    refreshTollgeBtnState(level);
}

GAME_SCREEN(gotoManagerUserVipInfo, &ManagerVipInfo::create);
