/*
 * Runs the page that sets one player's worn equipment and attribute values beside the pack pieces
 * that fit him. CreateLayer first copies the player record, then filters the pack by it, then
 * builds the widgets that show both, so the redraw methods need nothing but mPlayer and mPack.
 * Buttons carry an item key as their user number, and the callbacks turn that key into a window or
 * a request. The slots are not touched when a request goes out: the equip answer reloads the
 * player and asks for the pack again, and the pack answer rebuilds the right-hand column from its
 * first page.
 */
#include "squad/CPlayerEquipment.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/OpenFuncConfig.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "framework/TextFit.h"
#include "net/MyDatabase.h"
#include "squad/PlayerPageArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoPlayerEquipment, [](int key) { return CPlayerEquipment::create(key); });

namespace {

const eng::Color3B kValue(255, 80, 0);
const eng::Color3B kAverage(210, 158, 40);

const char* const kGroupNames[5] = {"attack", "organize", "defend", "quality", "keepGoal"};

// The colour titles a position lights: keeper, back, midfielder, forward.
bool groupHighlighted(int pt, int group) {
    // The group numbers index kGroupNames, so a pt of 3 lights organize and defend. A pt outside 1
    // to 4 lights none of the five titles.
    switch (pt) {
        case 1: return group == 4;
        case 2: return group == 2 || group == 3;
        case 3: return group == 1 || group == 2;
        case 4: return group == 0 || group == 3;
        default: return false;
    }
}

// The 20 main values in the panel's order (three attributes, then the average, per group).
int mainValue(const SPlayerBaseInfo& p, int i) {
    // This order has to agree with the way addPlayerAttrInfo fills mMain: row r of group g at g *
    // 4 + r, the average at g * 4 + 3. Index 6 is therefore P23 and index 7 is P2avg. The index
    // must lie in 0 to 19.
    const int v[20] = {p.P11, p.P12, p.P13, p.P1avg, p.P21, p.P22, p.P23, p.P2avg, p.P31, p.P32,
                       p.P33, p.P3avg, p.P41, p.P42, p.P43, p.P4avg, p.P51, p.P52, p.P53, p.P5avg};
    return v[i];
}

int specialValue(const SPlayerBaseInfo& p, int i) {
    // Entry i is the value whose name label is built from "c_playerInfo_P8" plus i, so the two
    // orders must change together. The index must lie in 0 to 9.
    const int v[10] = {p.P80, p.P81, p.P82, p.P83, p.P84, p.P85, p.P86, p.P87, p.P88, p.P89};
    return v[i];
}

// The item key a button carries.
int keyOf(eng::Ref* sender) {
    // A sender that is null or not an MButton yields 0, the same number an empty slot carries.
    auto* b = dynamic_cast<MButton*>(sender);
    return b ? b->mUserNumber : 0;
}

}  // namespace

CPlayerEquipment* CPlayerEquipment::create(int playerKey) {
    auto* page = new CPlayerEquipment();
    // The key is stored before finishCreate, so CreateLayer finds it whenever it runs and loads
    // the right player.
    page->mPlayerKey = playerKey;
    return finishCreate(page);
}

// Gives back the sheet that CreateLayer adds; the two calls belong together.
CPlayerEquipment::~CPlayerEquipment() { playerpage::dropSheet(kSheet); }

void CPlayerEquipment::CreateLayer() {
    // The sheet goes in before the first picture is asked for by name.
    screenart::addSheet(kSheet);
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = screenart::frame("playerInfo_smallUI.png");
    const eng::Size bs = bg->getContentSize();
    // This is the top edge of a background centred vertically: a screen 640 high and a background
    // 500 high give 640 - 70 = 570. Most of the page is placed downward from mTop, so it moves
    // with the background on other screen heights.
    mTop = screen.size.height - (screen.size.height - bs.height) / 2;
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(0, mTop);
    addChild(bg, 0, 9000);
    eng::Sprite* side = screenart::frame("playerEquipmentChangeMainBase.png");
    side->setAnchorPoint(eng::Vec2(0, 1));
    side->setPosition(bs.width, mTop);
    addChild(side);
    eng::Sprite* base = screenart::frame("playerIntorduceBaseImg.png");
    base->setAnchorPoint(eng::Vec2(0, 0));
    base->setPosition(15, 15);
    addChild(base, 1);
    eng::Sprite* change = screenart::frame("playerEquipmentChangeBase.png");
    change->setAnchorPoint(eng::Vec2(0, 0));
    change->setPosition(base->getContentSize().width + 35, 15);
    addChild(change, 1);

    if (MButton* close = screenart::button(775, mTop - 21, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CPlayerEquipment::btn_Close_Callback))) {
        close->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(close, 99);
    }
    eng::Sprite* title = screenart::frame("playerInfo_equipment.png");
    title->setPosition(250, mTop - 23);
    addChild(title, 2);
    eng::Sprite* changeTitle = screenart::frame("playerInfo_changeEquipment.png");
    changeTitle->setPosition(638, mTop - 23);
    addChild(changeTitle, 2);
    eng::Sprite* figure = screenart::frame("playerEquipment_playerImg.png");
    figure->setPosition(125, mTop - 260);
    addChild(figure, 2);

    // Centres of the five slots, in slot order. Slots count from 1 in the picture names and in
    // mPlayer.equip but from 0 in this array and in mSlots, hence the n - 1 below.
    const eng::Vec2 slotAt[kSlots] = {{75, mTop - 180}, {175, mTop - 247}, {175, mTop - 325},
                                      {75, mTop - 358}, {175, mTop - 400}};
    for (int n = 1; n <= kSlots; ++n) {
        SEquipmentBtn& s = mSlots[n - 1];
        s.frame = screenart::frame("public_iconFrame.png");
        s.frame->setPosition(slotAt[n - 1]);
        addChild(s.frame, 3);
        // The same name is built again in refreshPlayerEquipmentInfo to restore the look of an
        // empty slot, so a renamed picture has to change in both places.
        const std::string empty = "public_equipment" + std::to_string(n) + ".png";
        s.button = screenart::button(slotAt[n - 1].x, slotAt[n - 1].y, empty.c_str(), empty.c_str(), this,
                                     menu_selector(CPlayerEquipment::btn_selecteEquipment_Callback));
        s.button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(s.button, 4);
    }

    // The order matters here. This call loads mPlayer, whose pt the pack filter and the lit group
    // titles read, and the cells have to be built before refreshPackEquipmentInfo can fill them.
    refreshPlayerEquipmentInfo();
    fillPackEquipmentDateInfo();
    addPlayerAttrInfo();
    addPackEquipmentInfo();
    refreshPackEquipmentInfo();
    openWithMoveToRight();
}

// ---------------------------------------------------------------- the attribute panel

void CPlayerEquipment::addPlayerAttrInfo() {
    constexpr float kContentHeight = 885;
    // Everything in the panel is placed in this node's own coordinates, with y running from 0 at
    // the foot to 885 at the top.
    mContainer = eng::Node::create();
    mContainer->setContentSize(eng::Size(238, kContentHeight));
    MLabel* mainTitle = screenart::text("c_playerInfo_mainAttr", 20);
    mainTitle->setPosition(119, 875);
    mContainer->addChild(mainTitle, 2);
    // The five group blocks, 90 apart (the last 95) with rows 25 apart,
    // reach down to about 412; the special block, as a whole, stands
    // kSpecialDrop lower than its own title line of 510 would put it, so
    // its title and rows start below the keep-goal block instead of on it,
    // and the main frame is drawn tall enough to hold all five blocks.
    constexpr float kSpecialDrop = 116;
    // Both frames hang from their top edges: the main one from the top of
    // the panel, the special one over the special title, and the main one
    // is stretched to end 4 points over the special one.
    constexpr float kMainFrameTop = 862;
    // With a drop of 116 this is 406, which puts the foot of the main frame at 410 and makes that
    // frame 862 - 410 = 452 high.
    constexpr float kSpecialFrameTop = 522 - kSpecialDrop;
    constexpr float kMainFrameFoot = kSpecialFrameTop + 4;
    eng::Sprite* mainFrame = screenart::frame("Playinfo_equ_Info.png");
    mainFrame->setAnchorPoint(eng::Vec2(0.5f, 1));
    mainFrame->setPosition(119, kMainFrameTop);
    // The frame is anchored at its top edge, so the stretch moves only its foot. A picture 226
    // high would be scaled by 452 / 226 = 2; one without height is left alone to avoid a division
    // by zero.
    if (const float h = mainFrame->getContentSize().height; h > 0)
        mainFrame->setScaleY((kMainFrameTop - kMainFrameFoot) / h);
    mContainer->addChild(mainFrame);
    eng::Sprite* specialFrame = screenart::frame("PlayerInfo_equ_specialInfo.png");
    specialFrame->setAnchorPoint(eng::Vec2(0.5f, 1));
    specialFrame->setPosition(119, kSpecialFrameTop);
    mContainer->addChild(specialFrame);

    constexpr float kBlockTops[5] = {850, 760, 670, 580, 485};
    constexpr float kRowStep = 25, kValueRight = 120;
    // A name leaves room for a three-digit value and a small gap before
    // it; a longer name is drawn smaller rather than under the value.
    float nameRoom = kValueRight;
    // If "000" is 30 wide, names get 120 - 30 - 4 = 86. Should the measuring label not be made,
    // names may use the full width.
    if (MLabel* widest = screenart::label("000", 18)) nameRoom -= widest->getContentSize().width + 4;
    for (int g = 0; g < 5; ++g) {
        const float top = kBlockTops[g];
        const std::string group = kGroupNames[g];
        // The colour title lights up behind the group picture.
        eng::Sprite* picture = screenart::frame("public_playerInfo_" + group + "Img.png");
        picture->setPosition(32, top - 22);
        mContainer->addChild(picture, 2);
        mTitles[g] = screenart::frame("public_playerInfo_" + group + "Colour.png");
        mTitles[g]->setPosition(32, top - 22);
        mContainer->addChild(mTitles[g], 1);
        for (int r = 0; r < 3; ++r) {
            const float y = top - kRowStep * static_cast<float>(r);
            MLabel* name = screenart::text("c_playerInfo_P" + std::to_string(g + 1) + std::to_string(r + 1), 18);
            name->setColor(eng::Color3B::BLACK);
            name->setAnchorPoint(eng::Vec2(0, 1));
            name->setPosition(70, y);
            textfit::toWidth(name, nameRoom);
            mContainer->addChild(name, 2);
            MLabel* value = screenart::label("0", 18);
            value->setColor(kValue);
            value->setAnchorPoint(eng::Vec2(1, 1));
            value->setPosition(70 + kValueRight, y);
            mContainer->addChild(value, 2);
            // Three rows and the average make four entries a group, so row 1 of group 2 is entry
            // 9, which mainValue answers with P32.
            mMain[g * 4 + r] = value;
        }
        MLabel* average = screenart::label("0", 20);
        average->setColor(kAverage);
        average->setPosition(32, top - 52);
        mContainer->addChild(average, 2);
        // The average takes the fourth place of its group, after the three rows.
        mMain[g * 4 + 3] = average;
    }

    MLabel* specialTitle = screenart::text("c_playerInfo_specialAttr", 20);
    specialTitle->setPosition(119, 510 - kSpecialDrop);
    mContainer->addChild(specialTitle, 2);
    eng::Sprite* specialRows = screenart::frame("playerInfo_specialAttrFrame.png");
    specialRows->setAnchorPoint(eng::Vec2(0.5f, 1));
    specialRows->setPosition(119, 495 - kSpecialDrop);
    mContainer->addChild(specialRows, 1);
    for (int i = 0; i < 10; ++i) {
        // The rows run from 364 down to 94 in steps of 30, so all ten stay inside the content.
        const float y = 480 - kSpecialDrop - 30 * static_cast<float>(i);
        MLabel* name = screenart::text("c_playerInfo_P8" + std::to_string(i), 18);
        name->setColor(eng::Color3B::BLACK);
        name->setAnchorPoint(eng::Vec2(0, 0.5f));
        name->setPosition(45, y);
        mContainer->addChild(name, 2);
        MLabel* value = screenart::label("0", 18);
        value->setColor(kValue);
        value->setAnchorPoint(eng::Vec2(1, 0.5f));
        value->setPosition(195, y);
        mContainer->addChild(value, 2);
        mSpecial[i] = value;
    }

    // The titles are set here once, from the pt loaded earlier; refreshPlayerAttrData changes
    // numbers only.
    for (int g = 0; g < 5; ++g) mTitles[g]->setVisible(groupHighlighted(mPlayer.pt, g));

    mScroll = eng::ScrollView::create(eng::Size(238, 400), mContainer);
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    mScroll->setContentSize(eng::Size(238, kContentHeight));
    // The offset is the view height less the content height, 400 - 885 = -485, which opens the
    // panel at its top. It has to follow if either height changes.
    mScroll->setContentOffset(eng::Vec2(0, -485));
    mScroll->setDelegate(this);
    mScroll->setPosition(230, mTop - 460);
    addChild(mScroll, 3);
    refreshPlayerAttrData();
}

void CPlayerEquipment::refreshPlayerAttrData() {
    // mScroll is set after all thirty value labels are made, so a non-null mScroll also means that
    // every label below exists.
    if (!mScroll) return;
    for (int i = 0; i < 20; ++i) mMain[i]->setString(std::to_string(mainValue(mPlayer, i)));
    for (int i = 0; i < 10; ++i) mSpecial[i]->setString(std::to_string(specialValue(mPlayer, i)));
}

// ---------------------------------------------------------------- the slots

void CPlayerEquipment::refreshPlayerEquipmentInfo() {
    // The record is fetched again on each call, so the values an answer has changed reach mPlayer.
    // refreshPlayerAttrData reads only this copy and so has to run afterwards.
    mPlayer = MNetData::share()->getPlayerBaseInfoByKey(mPlayerKey);
    // Slot n reads equip[n]; entry 0 is not used here. A list of six entries covers all five
    // slots, while a list of three covers slots 1 and 2 and leaves the others as they were.
    for (int n = 1; n <= kSlots && n < static_cast<int>(mPlayer.equip.size()); ++n) {
        MButton* b = mSlots[n - 1].button;
        const int key = mPlayer.equip[static_cast<size_t>(n)];
        // A key below 1 means nothing is worn. The slot gets its empty picture back and is
        // disabled, so that a tap does not ask for the description of item 0.
        if (key < 1) {
            const std::string empty = "public_equipment" + std::to_string(n) + ".png";
            b->setNormalImg(screenart::frame(empty));
            b->setSelectedImg(screenart::frame(empty));
            b->mUserNumber = 0;
            b->setEnabled(false);
        } else {
            refreshEquipmentInfo(key, b);
        }
    }
}

// Puts one worn item on a slot button. When the item table or the picture file has nothing for it,
// the button keeps its present picture but still takes the key and is enabled.
void CPlayerEquipment::refreshEquipmentInfo(int key, MButton* button) {
    const SItemInfo item = MNetData::share()->getItemInfoByKey(key);
    if (const Item* row = ItemData::share()->getItem(item.id)) {
        const std::string pic = "public/item/" + row->icon + ".bin";
        if (eng::Sprite* normal = playerpage::fileSprite(pic)) {
            button->setNormalImg(normal);
            button->setSelectedImg(playerpage::fileSprite(pic));
        }
    }
    button->mUserNumber = key;
    button->setEnabled(true);
}

// ---------------------------------------------------------------- the pack column

void CPlayerEquipment::fillPackEquipmentDateInfo() {
    // Rebuilds mPack from nothing, in the order of m_allItemkey. Paging goes back to page 1, so a
    // caller has to follow with refreshPackEquipmentInfo or the cells and the page label would
    // show the old list.
    mPack.clear();
    const MNetData* d = MNetData::share();
    for (int key : d->bag.m_allItemkey) {
        auto it = d->bag.m_allItemInfo.find(key);
        // The order of the keys and the item records are held separately; a key without a record
        // is passed over.
        if (it == d->bag.m_allItemInfo.end()) continue;
        const SItemInfo& item = it->second;
        if (item.bag != 1 || item.equ.empty()) continue;
        const Item* row = ItemData::share()->getItem(item.id);
        // A posRequire of 0 suits every player, any other value only a player with the same pt: a
        // piece with posRequire 1 is listed for pt 1 alone. Pieces the item table does not know
        // are left out as well.
        if (!row || (row->posRequire != 0 && row->posRequire != mPlayer.pt)) continue;
        mPack.push_back(item);
    }
    mPage = 1;
    const int n = static_cast<int>(mPack.size());
    // Rounds up, so nine pieces make (9 + 3) / 4 = 3 pages. An empty list still counts as one
    // page, which keeps mPage within 1 to mPageCount.
    mPageCount = n == 0 ? 1 : (n + kCellsPerPage - 1) / kCellsPerPage;
}

// Builds the four cells and the paging row once. Turning pages refills these same widgets instead
// of making new ones.
void CPlayerEquipment::addPackEquipmentInfo() {
    constexpr float kX = 639;
    for (int d = 0; d < kCellsPerPage; ++d) {
        SPackEquipment& c = mCells[d];
        // The cells stand 84 apart, from mTop - 137 down to mTop - 389, which leaves the paging
        // row at mTop - 437 below the last one.
        const float y = mTop - 95 - 42 - 84 * static_cast<float>(d);
        c.frame = screenart::frame("playerInfo_equipmentFrame.png");
        c.frame->setPosition(kX, y);
        addChild(c.frame, 2);
        // The contents hang from the frame's edges, not its centre: a frame 300 wide has its edges
        // at 489 and 789, which puts the icon at 531 and the put-on button at 744.
        const float left = kX - c.frame->getContentSize().width / 2;
        const float right = kX + c.frame->getContentSize().width / 2;
        c.iconFrame = screenart::frame("public_iconFrame.png");
        c.iconFrame->setPosition(left + 42, y);
        addChild(c.iconFrame, 3);
        c.icon = screenart::button(left + 42, y, "public_iconFrame.png", nullptr, this,
                                   menu_selector(CPlayerEquipment::btn_selecteBagEquipment_Callback));
        c.icon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(c.icon, 4);
        c.name = screenart::label("", 18);
        c.name->setColor(eng::Color3B::BLACK);
        c.name->setAnchorPoint(eng::Vec2(0, 0.5f));
        c.name->setPosition(left + 85, y + 14);
        addChild(c.name, 4);
        c.level = screenart::label("", 16);
        c.level->setColor(eng::Color3B(0, 120, 0));
        c.level->setAnchorPoint(eng::Vec2(0, 0.5f));
        c.level->setPosition(left + 85, y - 14);
        addChild(c.level, 4);
        c.putOn = screenart::button(right - 45, y, "itemdes_equipBtn.png", "itemdes_equipBtn2.png", this,
                                    menu_selector(CPlayerEquipment::btn_viewEquipmentBtn_Callback));
        c.putOn->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        c.putOn->setScale(0.8f);
        addChild(c.putOn, 4);
    }
    const float y = mTop - 437;
    mPageFrame = screenart::frame("playerInfo_TurnpageBaseImg.png");
    mPageFrame->setPosition(kX, y);
    addChild(mPageFrame, 2);
    mPageLabel = screenart::label("1/1", 20);
    mPageLabel->setPosition(kX, y);
    addChild(mPageLabel, 3);
    mPrev = screenart::button(549, y, "playerInfo_leftBtn_down.png", "playerInfo_leftBtn_up.png", this,
                              menu_selector(CPlayerEquipment::btn_lastPageBtn_Callback));
    mPrev->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(mPrev, 3);
    mNext = screenart::button(729, y, "playerInfo_rightBtn_down.png", "playerInfo_rightBtn_up.png", this,
                              menu_selector(CPlayerEquipment::btn_nextPageBtn_Callback));
    mNext->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    addChild(mNext, 3);
}

void CPlayerEquipment::refreshPackEquipmentInfo() {
    // Without the page label the cells have not been built either, and there is nothing to redraw.
    if (!mPageLabel) return;
    // Everything is hidden first and only cells that have a piece are shown again, so a short last
    // page keeps nothing of the page before it.
    for (SPackEquipment& c : mCells) {
        c.name->setVisible(false);
        c.level->setVisible(false);
        c.putOn->setVisible(false);
        c.iconFrame->setVisible(false);
        c.icon->setVisible(false);
        c.frame->setVisible(false);
    }
    for (eng::Node* n : {static_cast<eng::Node*>(mPageFrame), static_cast<eng::Node*>(mPageLabel),
                         static_cast<eng::Node*>(mPrev), static_cast<eng::Node*>(mNext)})
        n->setVisible(false);

    for (int d = 0; d < kCellsPerPage; ++d) {
        // On page 2, cell 1 shows entry (2 - 1) * 4 + 1 = 5. Cells past the end of mPack stay
        // hidden.
        const size_t index = static_cast<size_t>((mPage - 1) * kCellsPerPage + d);
        if (index >= mPack.size()) continue;
        const SItemInfo& item = mPack[index];
        SPackEquipment& c = mCells[d];
        for (eng::Node* n : {static_cast<eng::Node*>(c.frame), static_cast<eng::Node*>(c.name),
                             static_cast<eng::Node*>(c.level), static_cast<eng::Node*>(c.putOn),
                             static_cast<eng::Node*>(c.iconFrame), static_cast<eng::Node*>(c.icon)})
            n->setVisible(true);
        const Item* row = ItemData::share()->getItem(item.id);
        c.name->setString(row ? row->name : std::string());
        c.level->setString(std::to_string(item.lv) + screenart::lang("c_level"));
        if (row)
            if (eng::Sprite* pic = playerpage::fileSprite("public/item/" + row->icon + ".bin")) {
                c.icon->setNormalImg(pic);
                c.icon->setSelectedImg(playerpage::fileSprite("public/item/" + row->icon + ".bin"));
            }
        // Cells are shared by all pages, so both buttons have to take the new key on each redraw;
        // an old key would open or put on a piece from another page.
        c.icon->mUserNumber = item.key;
        c.putOn->mUserNumber = item.key;
    }
    // With no pieces at all the paging row stays hidden too.
    if (mPack.empty()) return;
    mPageFrame->setVisible(true);
    mPageLabel->setVisible(true);
    mPrev->setVisible(true);
    mNext->setVisible(true);
    mPageLabel->setString(std::to_string(mPage) + "/" + std::to_string(mPageCount));
    // At either end the matching button is disabled; with a single page both are.
    mPrev->setEnabled(mPage > 1);
    mNext->setEnabled(mPage < mPageCount);
}

// ---------------------------------------------------------------- buttons

void CPlayerEquipment::btn_Close_Callback(eng::Ref*) {
    // No mask was shown by this page, so none is taken off.
    MainLayer::share()->goOutPlayerEquipment();
    AudioManager::share()->playEffectClickButton();
}

// Opens the description of the worn item whose key refreshEquipmentInfo left on the button.
void CPlayerEquipment::btn_selecteEquipment_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoItemInfoDes(MNetData::share()->getItemInfoByKey(keyOf(sender)));
    MainLayer::share()->guiding();
}

void CPlayerEquipment::btn_selecteBagEquipment_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoItemInfoDes(MNetData::share()->getItemInfoByKey(keyOf(sender)));
}

void CPlayerEquipment::btn_viewEquipmentBtn_Callback(eng::Ref* sender) {
    MNetData* d = MNetData::share();
    // While the function is closed at the user's level the press is dropped without a sound or a
    // message.
    if (!OpenFuncConfig::share()->isOpen(kPutOnFunction, d->mUserInfo.lv)) return;
    AudioManager::share()->playEffectPutOnEquipment();
    const int key = keyOf(sender);
    // The item is looked up again at the press, because the pack may have changed since the cell
    // was drawn.
    auto it = d->bag.m_allItemInfo.find(key);
    const Item* row = it == d->bag.m_allItemInfo.end() ? nullptr : ItemData::share()->getItem(it->second.id);
    if (!row) return;  // gone from the pack, or unknown to the item table: nothing to send
    // The request carries the player, the position from the item table and the item key. Nothing
    // is redrawn here; the new look comes with the PT_EquipPlayerEquipment answer. When the main
    // layer holds no equipment page, a message is shown instead of sending.
    if (MainLayer::share()->getPlayerEquipment()) {
        MyDatabase::share()->REquipPlayerEquipment(mPlayerKey, row->equipPos, key);
        MainLayer::share()->guiding();
    } else {
        MainLayer::share()->showDialogWithString(screenart::lang("c_MyPack_equipmentDes").c_str());
    }
}

void CPlayerEquipment::btn_lastPageBtn_Callback(eng::Ref*) {
    // Keeps mPage at 1 or above even if the call does not come from the button, which is disabled
    // on the first page.
    if (mPage <= 1) return;
    AudioManager::share()->playEffectTurnPage();
    --mPage;
    refreshPackEquipmentInfo();
}

void CPlayerEquipment::btn_nextPageBtn_Callback(eng::Ref*) {
    // The upper limit, matching the one in btn_lastPageBtn_Callback; without it the redraw would
    // find no entries for its cells.
    if (mPage >= mPageCount) return;
    AudioManager::share()->playEffectTurnPage();
    ++mPage;
    refreshPackEquipmentInfo();
}

// ---------------------------------------------------------------- answers

void CPlayerEquipment::NetCmdReceived(MProtocolType type, void*) {
    void (CPlayerEquipment::*handler)() = nullptr;
    switch (type) {
        case PT_InitPackData: handler = &CPlayerEquipment::NetCmd_refresh_Callback; break;
        case PT_EquipPlayerEquipment: handler = &CPlayerEquipment::NetCmd_EquipItem_Callback; break;
        // Other answers leave the page alone.
        default: return;
    }
    // The handler runs as an action of the page, not inside the dispatch call. The member pointer
    // is captured by value, since the local is gone by then.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void CPlayerEquipment::NetCmd_EquipItem_Callback() {
    MainLayer* root = MainLayer::share();
    if (root->getPlayerEquipment()) {
        // The slots come first because that call reloads mPlayer, from which the attribute values
        // are then drawn. The pack is requested last, and its PT_InitPackData answer updates the
        // right-hand column.
        refreshPlayerEquipmentInfo();
        refreshPlayerAttrData();
        MyDatabase::share()->RInitPackData("", "", "");
    }
    // This runs even when the equipment page is no longer open.
    playerpage::refreshHubCurrent();
}

void CPlayerEquipment::NetCmd_refresh_Callback() {
    if (!MainLayer::share()->getPlayerEquipment()) return;
    // Refilling also returns the list to page 1, whichever page was showing.
    fillPackEquipmentDateInfo();
    refreshPackEquipmentInfo();
}
