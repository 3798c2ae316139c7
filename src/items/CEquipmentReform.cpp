/*
 * Runs the workshop screen where a worn or packed piece of equipment is chosen and then
 * strengthened, refined, raised in degree or recast. Choosing a cell leads to refreshReformInfo,
 * which stores the item key in m_selectedKey; the requests and redraws use that key. m_tab decides
 * what the right side shows and m_listMode which list is open on the left. Answers arrive in
 * NetCmdReceived, which queues the redraw. Degree-up and recast need two answers in a row, first
 * the price and then the owned materials, before their panel is drawn.
 */
#include "items/CEquipmentReform.h"
#include "eng/Numbers.h"

#include <algorithm>
#include <set>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/FormationData.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "items/ItemsBlock.h"
#include "items/WorkshopRules.h"
#include "items/WorkshopUi.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoEquipmentReform, &CEquipmentReform::create);

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGreen(0, 255, 0);
// Doubles as the picture of an empty cell or panel, and of an item whose own picture file is not
// there.
constexpr const char* kIconFrame = "equipmentReform_itemIcon.png";
// Room kept between a list button, the cells under it and the tabs beside it.
constexpr float kClearGap = 1;

using workshopui::click;
using workshopui::label;
using workshopui::lang;
using workshopui::userOf;
inline ItemsBlock& ws() { return workshopui::state(); }

// Adds at order 2, so icons added at 3 and buttons added at 4 lie above it in the same parent.
eng::Sprite* sprite(eng::Node* parent, const std::string& frame, float x, float y) {
    eng::Sprite* s = screenart::frame(frame);
    s->setPosition(x, y);
    parent->addChild(s, 2);
    return s;
}

// May return nullptr when no button could be made; callers test the result before using it.
MButton* button(eng::Node* parent, float x, float y, const char* up, const char* down, eng::Ref* target,
                eng::SEL_MenuHandler sel) {
    MButton* b = screenart::button(x, y, up, down, target, sel);
    if (b) {
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        parent->addChild(b, 4);
    }
    return b;
}

// Accepts nullptr, because the degree-up, recast and preview nodes do not exist until they are
// first drawn.
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

// The item's picture when this device has it.
bool itemPicture(const Item* row, std::string* path) {
    // Returns false for an item without a table row and leaves the path as it was. Otherwise the
    // path is filled in even when the file is absent, so the result must be tested before the path
    // is used.
    if (!row) return false;
    *path = "public/item/" + row->icon + ".bin";
    return ResManager::share()->fileIsExsit(*path);
}

std::string num(double v) { return Utils::numtostr(v); }

}  // namespace

// The two picture sheets are added before the screen is built from their frames. The destructor
// removes them again, so the calls have to stay paired.
CEquipmentReform* CEquipmentReform::create() {
    screenart::addSheet(kSheet1);
    screenart::addSheet(kSheet2);
    return finishCreate(new CEquipmentReform());
}

CEquipmentReform::~CEquipmentReform() {
    screenart::removeSheet(kSheet1);
    screenart::removeSheet(kSheet2);
}

MToggleButton* CEquipmentReform::tab(int i) const {
    auto it = m_tabs.find(i);
    return it == m_tabs.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- layout

void CEquipmentReform::CreateLayer() {
    // Builds the widgets first and fills them afterwards. Tabs and cells must exist before
    // clearListButtons measures them, and the panels before computeRestTime writes the cool-down
    // label.
    eng::Size bs;
    const eng::Vec2 corner = addCentredBackground(this, "public_background.png", &bs);
    const float left = corner.x, top = corner.y;
    button(this, left + bs.width - 25, top - 27, "btn_close_up.png", "btn_close_down.png", this,
           menu_selector(CEquipmentReform::btn_close_Callback));
    button(this, left + 25, top - 27, "btn_back_up.png", "btn_back_down.png", this,
           menu_selector(CEquipmentReform::btn_back_Callback));
    sprite(this, "equipmentReform_title.png", left + bs.width / 2, top - 25);

    struct Tab { int user; float x; const char* up; const char* down; };
    const Tab tabs[] = {
        {1, left + 446 - 5, "equipmentReform_strengthenBtn.png", "equipmentReform_strengthenBtn2.png"},
        {2, left + 446 + 85, "equipmentReform_refineBtn.png", "equipmentReform_refineBtn2.png"},
        {3, left + 655, "equipment_degreeup_mainbtn_up.png", "equipment_degreeup_mainbtn_down.png"},
        {4, left + 730, "equipment_recast_mainBtn_up.png", "equipment_recast_mainBtn_down.png"}};
    for (const Tab& t : tabs) {
        MToggleButton* b = screenart::toggle(t.x, top - 75, t.up, t.down, this, menu_selector(CEquipmentReform::btn_tab_Callback));
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The number given here is both the key in m_tabs and the value of m_tab: 1 strengthen, 2
        // refine, 3 degree-up, 4 recast.
        b->mUserNumber = t.user;
        addChild(b, 5);
        m_tabs[t.user] = b;
    }
    MButton* playerList = button(this, left + 138, top - 75, "equipmentReform_playerOptionFrame.png",
                                 "equipmentReform_playerOptionFrame2.png", this,
                                 menu_selector(CEquipmentReform::btn_playerList_Callback));
    MButton* packList = button(this, left + 350, top - 75, "equipmentReform_bagOptionFrame.png",
                               "equipmentReform_bagOptionFrame2.png", this,
                               menu_selector(CEquipmentReform::btn_packList_Callback));
    buildLists(left, top);
    clearListButtons(playerList, packList);
    buildPanels(left, top);

    m_playerKeys = playerKeyList();
    // Rounds up to whole pages and keeps at least one, so an empty squad still reads 1/1.
    m_playerPages = std::max(1, static_cast<int>((m_playerKeys.size() + kPlayersPerPage - 1) / kPlayersPerPage));
    // Positions by line-up slot: keeper, the backs, the midfield, the rest up front.
    const FormationState& f = MNetData::share()->formation;
    const LayoutType* layout = FormationData::share()->getLayoutType(f.key);
    // The slot ranges below need a layout of three lines. Without one m_positions stays empty and
    // the list shows picture 5 for the players.
    if (layout && layout->lines.size() == 3) {
        const int b = layout->lines[0], m = layout->lines[1];
        for (size_t s = 0; s < f.lineup.size() && s < 11; ++s) {
            const int slot = static_cast<int>(s);
            // With lines of 4, 4 and 2, slot 0 gets 1, slots 1 to 4 get 2, slots 5 to 8 get 3 and
            // slots 9 and 10 get 4.
            const int pos = slot == 0 ? 1 : slot <= b ? 2 : slot <= b + m ? 3 : 4;
            if (f.lineup[s] != 0) m_positions[f.lineup[s]] = pos;
        }
    }
    computeRestTime();
    refreshPlayerListInfo();
    selectToggle(m_playerToggles, 1, true);
    refreshListCurPage();
    // Chooses the first player's first worn piece, which sets m_selectedKey. The two calls after
    // it depend on that key: the strengthen tab is drawn for it, and setstate enables the tabs if
    // it is not 0.
    viewSelectPlayerEquipmentInfo(1);
    RefeshStrengthenOption();
    setstate();
    // Starts the per-frame update that counts the cool-down, once the labels it writes to have
    // been made.
    scheduleUpdate();
    openWithMoveToRight();
}

// Makes one equipment cell of either list. Icon, name and level are children of the toggle, so
// they move with it and are raised with it. The number passed in counts from 1 and comes back
// through btn_equipment_Callback. If no toggle can be made, the returned cell is empty.
CEquipmentReform::SEquipmentFrameInfo CEquipmentReform::makeEquipmentCell(eng::Node* parent, float x, float y, int user) {
    SEquipmentFrameInfo c;
    c.toggle = screenart::toggle(x, y, "equipmentReform_bagFrame.png", "equipmentReform_bagFrame2.png", this,
                                 menu_selector(CEquipmentReform::btn_equipment_Callback));
    if (!c.toggle) return c;
    c.toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    c.toggle->mUserNumber = user;
    parent->addChild(c.toggle, 500);
    c.iconFrame = sprite(c.toggle, kIconFrame, -55, 0);
    c.name = label(c.toggle, "name", 12, kBlack, -20, 10, eng::Vec2(0, 0.5f));
    c.level = label(c.toggle, "1evel", 12, kRed, -20, -10, eng::Vec2(0, 0.5f));
    setCellIcon(c, kIconFrame, false);
    return c;
}

// Replaces the cell's picture instead of stacking a new one on the old. With file set, the name is
// a path that goes through ResManager; otherwise it is a sprite frame name. The plain name is kept
// in iconName in both cases.
void CEquipmentReform::setCellIcon(SEquipmentFrameInfo& cell, const std::string& name, bool file) {
    if (!cell.toggle) return;
    if (cell.icon) cell.icon->removeFromParentAndCleanup(true);
    cell.icon = widgetutil::pictureOrPlaceholder(file ? ResManager::share()->getResPath(name) : name, !file);
    cell.icon->setPosition(-55, 0);
    cell.toggle->addChild(cell.icon, 3);
    cell.iconName = name;
}

// Works like setCellIcon, but for the large picture. It takes its place from the icon frame, so
// buildPanels has to create that frame before the first call.
void CEquipmentReform::setPanelIcon(const std::string& name, bool file) {
    if (m_panel.icon) m_panel.icon->removeFromParentAndCleanup(true);
    m_panel.icon = widgetutil::pictureOrPlaceholder(file ? ResManager::share()->getResPath(name) : name, !file);
    m_panel.icon->setPosition(m_panel.iconFrame->getPosition());
    m_panel.node->addChild(m_panel.icon, 3);
    m_panel.iconName = name;
}

// Creates both lists at the same spot and hides the pack list; the two list buttons later switch
// which one is visible. The page label and arrows below are shared by both.
void CEquipmentReform::buildLists(float left, float top) {
    m_playerFrame = screenart::frame("equipmentReform_playerSelectFrame.png");
    m_playerFrame->setAnchorPoint(eng::Vec2(0, 1));
    m_playerFrame->setPosition(left + 15, top - 60);
    addChild(m_playerFrame, 2);
    m_packFrame = screenart::frame("equipmentReform_bagSelectFrame.png");
    m_packFrame->setAnchorPoint(eng::Vec2(0, 1));
    m_packFrame->setPosition(left + 15, top - 60);
    m_packFrame->setVisible(false);
    addChild(m_packFrame, 2);
    // Player rows are numbered from 1 in the toggle and in m_playerToggles, while m_players counts
    // from 0.
    for (int i = 0; i < kPlayersPerPage; ++i) {
        SPlayerFrameInfo& p = m_players[i];
        p.toggle = screenart::toggle(120, 310 - 56 * i, "public_playerInfo_playerListBtn.png",
                                     "public_playerInfo_playerListBtn2.png", this,
                                     menu_selector(CEquipmentReform::btn_player_Callback));
        if (!p.toggle) continue;
        p.toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        p.toggle->mUserNumber = i + 1;
        m_playerFrame->addChild(p.toggle, 500);
        m_playerToggles[i + 1] = p.toggle;
        p.pos = sprite(p.toggle, "public_playerInfo_listPosImage1.png", -80, 0);
        p.name = label(p.toggle, "", 20, kBlack, 15, 0);
        p.name->createShadowLabel();
        p.name->setShadowOpacity(200);
    }
    for (int i = 0; i < 5; ++i) {
        // The five worn pieces stand beside the player rows in the same frame, at y 304, 237, 170,
        // 103 and 36.
        m_slots[i] = makeEquipmentCell(m_playerFrame, 336, 304 - 67 * i, i + 1);
        if (m_slots[i].toggle) m_slotToggles[i + 1] = m_slots[i].toggle;
    }
    for (int i = 0; i < kPackPerPage; ++i) {
        // Two columns filled row by row: i = 2 gives x 120, y 241 and i = 3 gives x 310, y 241.
        m_packCells[i] = makeEquipmentCell(m_packFrame, i % 2 ? 310 : 120, 308 - 67 * (i / 2), i + 1);
        if (m_packCells[i].toggle) m_packToggles[i + 1] = m_packCells[i].toggle;
    }
    eng::Sprite* pageFrame = sprite(this, "playercurPageFrame.png", left + 230, top - 450);
    pageFrame->setScale(0.6f);
    m_pageLabel = label(this, "1/1", 20, kWhite, left + 230, top - 450);
    m_left = button(this, left + 165, top - 450, "btn_left_up.png", "btn_left_down.png", this,
                    menu_selector(CEquipmentReform::btn_left_Callback));
    m_right = button(this, left + 285, top - 450, "btn_right_up.png", "btn_right_down.png", this,
                     menu_selector(CEquipmentReform::btn_right_Callback));
    if (m_left) m_left->setScale(0.7f);
    if (m_right) m_right->setScale(0.7f);
}

// The two list buttons stand on the lists' frame, over its first row of
// cells, and the strengthen and refine tabs beside the pack list button:
// each keeps its place where its neighbours leave it room, else the list
// buttons are lifted just clear of the cells' tops and the two tabs stand
// side by side just right of the pack list button, so a finger on a cell,
// a list button or a tab gets that one.
void CEquipmentReform::clearListButtons(MButton* playerList, MButton* packList) {
    // Starts far below the screen, so a list without cells puts no demand on the buttons' height.
    float cellsTop = -1e9f;
    for (const eng::Sprite* frame : {m_playerFrame, m_packFrame}) {
        // The frames hang from their top edge, while the cells count y from the frame's foot.
        // Adding the foot brings the cell tops into the same coordinates as the list buttons.
        const float foot = frame->getPositionY() - frame->getContentSize().height;
        for (eng::Node* n : frame->getChildren())
            if (auto* t = dynamic_cast<MToggleButton*>(n))
                cellsTop = std::max(cellsTop, foot + t->getPositionY() + t->getContentSize().height / 2);
    }
    float packRight = 0;
    for (MButton* b : {playerList, packList}) {
        if (!b) continue;
        // Raises a button but does not lower it. With cell tops at 400 and a button 40 high, its
        // centre must be at 400 + 1 + 20 = 421 or above.
        b->setPositionY(std::max(b->getPositionY(), cellsTop + kClearGap + b->getContentSize().height / 2));
        packRight = std::max(packRight, b->getPositionX() + b->getContentSize().width / 2);
    }
    float from = packRight + kClearGap;
    // The order matters, as the first tab can push the second. With packRight 430 and both half
    // widths 40, tab 1 stands at 471 or further right; if it stands at 471, its edge plus the gap
    // gives 512, so tab 2 stands at 552 or beyond.
    for (int user : {1, 2}) {
        MToggleButton* t = tab(user);
        if (!t) continue;
        const float half = t->getContentSize().width / 2;
        t->setPositionX(std::max(t->getPositionX(), from + half));
        from = t->getPositionX() + half + kClearGap;
    }
}

// Creates the strengthen and refine widgets together on two nodes; the tab functions show or hide
// them instead of building them anew. The upper node holds the item and its attributes, the lower
// one the costs, the cool-down and the action buttons.
void CEquipmentReform::buildPanels(float left, float top) {
    SReformFrameInfo& p = m_panel;
    p.node = eng::Node::create();
    p.node->setPosition(left + 446, top - 75);
    addChild(p.node, 3);
    p.frame = screenart::frame("equipmentReform_strengthenFrame.png");
    p.frame->setAnchorPoint(eng::Vec2(0, 1));
    p.frame->setPosition(0, -18);
    p.node->addChild(p.frame, 1);
    const float w = p.frame->getContentSize().width, h = p.frame->getContentSize().height;
    m_panelW = w;
    m_panelH = h;
    // The frame hangs from y -18: its own coordinates start at its bottom.
    const float by = -18 - h;
    p.iconFrame = sprite(p.node, kIconFrame, w / 2, by + 3 * h / 4);
    setPanelIcon(kIconFrame, false);
    p.levelTitle = label(p.node, lang("c_equipmentReform_level"), 20, kBlack, w / 2 - 60, by + h / 2);
    p.level = label(p.node, "1", 20, kWhite, w / 2 + 5, by + h / 2, eng::Vec2(1, 0.5f));
    p.levelArrow = sprite(p.node, "equipmentReform_arrow.png", w / 2 + 20, by + h / 2 + 3);
    p.nextLevel = label(p.node, "2", 20, kRed, w / 2 + 40, by + h / 2, eng::Vec2(0, 0.5f));
    p.freeTitle = label(p.node, lang("c_equipmentReform_freeRefineTimes"), 20, kBlack, w / 2 + 140, by + h / 2 + 130,
                        eng::Vec2(1, 0.5f));
    p.freeCount = label(p.node, "1", 20, kGreen, w / 2 + 145, by + h / 2 + 130, eng::Vec2(0, 0.5f));
    p.openRefineText = label(p.node, lang("c_equipmentReform_openRefineDes"), 15, kBlack, w / 2, by + h / 2 + 20);
    // Made without the label helper because this text has to wrap inside a box of 180 by 40.
    p.refineText = MLabel::create(lang("c_equipmentReform_refineAttrDes"), kFont, 15, eng::Size(180, 40),
                                  eng::TextHAlignment::CENTER);
    p.refineText->setColor(kBlack);
    p.refineText->setPosition(w / 2, by + h / 2 - 10);
    p.node->addChild(p.refineText, 3);
    // Names end 10 left of the middle and values start 10 right of it, so texts of different
    // length line up. The refine tab uses these three pairs for the first three attributes.
    for (int k = 0; k < 3; ++k) {
        p.attrName[k] = label(p.node, "", 16, kBlack, w / 2 - 10, by + h / 2 + 40 - 22 * k, eng::Vec2(1, 0.5f));
        p.attrValue[k] = label(p.node, "", 16, kRed, w / 2 + 10, by + h / 2 + 40 - 22 * k, eng::Vec2(0, 0.5f));
    }
    // The three balls have two uses: attributes 0 to 2 with their next value on the strengthen
    // tab, and the extra attributes 3 to 5 on the refine tab. Their parts are children of the ball
    // and placed in its coordinates.
    for (int k = 0; k < 3; ++k) {
        SReformBallInfo b;
        b.ball = sprite(p.node, "equipmentReform_ballImg.png", w / 2 - 100 + 100 * k, by + h / 2 - 72);
        const float bw = b.ball->getContentSize().width, bh = b.ball->getContentSize().height;
        b.name = label(b.ball, "", 18, kBlack, bw / 2, 20);
        b.value = label(b.ball, "", 18, kWhite, bw / 2 - 15, 40, eng::Vec2(1, 0.5f));
        b.arrow = sprite(b.ball, "equipmentReform_arrow.png", bw / 2, 40);
        b.nextValue = label(b.ball, "", 18, kRed, bw / 2 + 15, bh - 40, eng::Vec2(0, 0.5f));
        b.open = button(b.ball, bw / 2, bh - 20, "equipmentReform_openBtn.png", "equipmentReform_openBtn2.png", this,
                        menu_selector(CEquipmentReform::btn_openBtn_Callback));
        // Counts from 1, as btn_openBtn_Callback sends this number to the server unchanged; the
        // lock below counts from 0.
        if (b.open) b.open->mUserNumber = k + 1;
        b.lock = screenart::toggle(bw / 2 - 15, -47, "public_smallUnSelectBtn.png", "public_smallSelectBtn.png", this,
                                   menu_selector(CEquipmentReform::btn_sockBtn_Callback));
        if (b.lock) {
            b.lock->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            b.lock->mUserNumber = k;
            b.lock->mClickOnUnselect = true;
            b.ball->addChild(b.lock, 4);
        }
        b.lockLabel = label(b.ball, lang("c_equipmentReform_sock"), 20, eng::Color3B(203, 78, 11), bw / 2 + 23, -47);
        show(b.open, false);
        show(b.lock, false);
        show(b.lockLabel, false);
        p.balls.push_back(b);
    }

    // The lower node starts at the same point as the upper one. The frame's foot is at -18 - H
    // there, so the cost line at -30 - H stands 12 below it.
    SLowerPanel& l = m_lower;
    l.node = eng::Node::create();
    l.node->setPosition(left + 446, top - 75);
    addChild(l.node, 3);
    const float H = h;
    l.costTitle = label(l.node, lang("c_playerInfo_costQiubi"), 18, kWhite, w / 2 - 25, -30 - H);
    l.cost = label(l.node, "0", 18, eng::Color3B(240, 0, 0), w / 2 + 25, -30 - H, eng::Vec2(0, 0.5f));
    l.strengthen = button(l.node, w / 2, -60 - H, "equipmentReform_strengthenBigBtn.png",
                          "equipmentReform_strengthenBigBtn2.png", this,
                          menu_selector(CEquipmentReform::btn_strengthen_Callback));
    // Stays off until refreshReformInfo finds a chosen item that is still below its highest level.
    if (l.strengthen) l.strengthen->setEnabled(false);
    l.cdTitle = label(l.node, lang("c_equipmentReform_cdTime"), 15, kRed, w / 2 + 70, -50 - H);
    l.cd = label(l.node, "00:00:00", 15, kGreen, w / 2 + 80, -65 - H);
    l.clearCd = button(l.node, w / 2 + 155, -75 - H, "btn_yellowRight_up.png", "btn_yellowRight_down.png", this,
                       menu_selector(CEquipmentReform::btn_clearCd_Callback));
    if (l.clearCd) l.clearCd->setScale(0.6f);
    // The VIP level that may clear the cool-down is shown as it stands.
    // "VIP7" ends at its place and the cancel text starts at its own, so the
    // two never run into each other whatever the text's length.
    l.vip = label(l.node, "VIP7", 15, kRed, w / 2 - 115, -85 - H, eng::Vec2(1, 0.5f));
    l.cancelText = label(l.node, lang("c_equipmentReform_cancelCDTime"), 15, kWhite, w / 2 - 70, -85 - H, eng::Vec2(0, 0.5f));
    l.refine = button(l.node, w / 2 - 70, -80 - H, "equipmentReform_refineBigBtn.png", "equipmentReform_refineBigBtn2.png",
                      this, menu_selector(CEquipmentReform::btn_refineBtn_Callback));
    l.batchRefine = button(l.node, w / 2 + 70, -80 - H, "equipmentReform_batchRefineBtn.png",
                           "equipmentReform_batchRefineBtn2.png", this,
                           menu_selector(CEquipmentReform::btn_batchRefineBtn_Callback));
    show(l.refine, false);
    show(l.batchRefine, false);
}

// ---------------------------------------------------------------- lists

std::vector<int> CEquipmentReform::playerKeyList() {
    // Lists the line-up first and then the rest of the squad. The set drops repeats and 0 marks an
    // empty place: a line-up of 7, 0, 3, 7 with a squad of 3, 5, 7 gives 7, 3, 5.
    const MNetData* d = MNetData::share();
    std::vector<int> keys;
    std::set<int> seen;
    for (int k : d->formation.lineup)
        if (k != 0 && seen.insert(k).second) keys.push_back(k);
    for (const auto& kv : d->squad.players)
        if (seen.insert(kv.first).second) keys.push_back(kv.first);
    return keys;
}

// Fills the visible player rows from the current page of m_playerKeys. All rows are hidden and
// disabled first, so leaving the loop early at the end of the list leaves the remaining rows
// blank.
void CEquipmentReform::refreshPlayerListInfo() {
    const MNetData* d = MNetData::share();
    for (SPlayerFrameInfo& p : m_players) {
        if (!p.toggle) continue;
        p.toggle->setVisible(false);
        p.toggle->setEnabled(false);
    }
    const int first = (m_playerPage - 1) * kPlayersPerPage;
    for (int i = 0; i < kPlayersPerPage; ++i) {
        const size_t index = static_cast<size_t>(first + i);
        if (index >= m_playerKeys.size()) break;
        auto it = d->squad.players.find(m_playerKeys[index]);
        if (it == d->squad.players.end()) break;
        SPlayerFrameInfo& p = m_players[i];
        if (!p.toggle) continue;
        auto pos = m_positions.find(it->first);
        // Picture 5 stands for a player without a place in the line-up, as CreateLayer gives
        // positions 1 to 4 to those who have one.
        const int picture = pos != m_positions.end() ? pos->second : 5;
        if (p.pos) p.pos->removeFromParentAndCleanup(true);
        p.pos = sprite(p.toggle, "public_playerInfo_listPosImage" + std::to_string(picture) + ".png", -80, 0);
        p.name->setString(it->second.fname);
        p.name->setColor(it->second.qlv == 1 ? kBlack : MainLayer::getStarLevelColor(it->second.qlv));
        p.toggle->setVisible(true);
        p.toggle->setEnabled(true);
    }
}

// Serves whichever list is open, so it has to be called after a change of m_listMode or of the
// page or page count. On page 1 of 1 both arrows are off.
void CEquipmentReform::refreshListCurPage() {
    const int page = m_listMode == 1 ? m_playerPage : m_packPage;
    const int pages = m_listMode == 1 ? m_playerPages : m_packPages;
    m_pageLabel->setString(std::to_string(page) + "/" + std::to_string(pages));
    if (m_left) m_left->setEnabled(page > 1);
    if (m_right) m_right->setEnabled(page < pages);
}

// Takes the player's number from 1 over the whole list, not the row on the page. It draws the five
// worn pieces, then selects the first filled slot and shows that piece on the panel.
void CEquipmentReform::viewSelectPlayerEquipmentInfo(int index) {
    for (auto& kv : m_slotToggles) kv.second->unSelected();
    refreshPlayerEquipmentInfo(index);
    for (int s = 0; s < 5; ++s)
        if (m_slotKeys[s] > 0) {
            selectToggle(m_slotToggles, s + 1, true);
            refreshReformInfo(m_slotKeys[s]);
            return;
        }
}

// Clears the slot keys and cells before checking the index, so a number out of range leaves no
// keys of the former player behind.
void CEquipmentReform::refreshPlayerEquipmentInfo(int index) {
    for (int& k : m_slotKeys) k = 0;
    for (SEquipmentFrameInfo& c : m_slots) {
        if (!c.toggle) continue;
        c.toggle->setEnabled(false);
        show(c.name, false);
        show(c.level, false);
    }
    if (index < 1 || static_cast<size_t>(index) > m_playerKeys.size()) return;
    m_selectedPlayer = index;
    const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(m_playerKeys[static_cast<size_t>(index - 1)]);
    // The worn list is read from place 1 to 5 and place 0 is passed over, so place s belongs to
    // cell s - 1 and to picture s.
    for (int s = 1; s <= 5 && static_cast<size_t>(s) < p.equip.size(); ++s) {
        SEquipmentFrameInfo& c = m_slots[s - 1];
        const int key = p.equip[static_cast<size_t>(s)];
        if (key < 1) {
            setCellIcon(c, "public_equipment" + std::to_string(s) + ".png", false);
            continue;
        }
        m_slotKeys[s - 1] = key;
        refreshEquipmentInfo(key, c);
        if (c.toggle) c.toggle->setEnabled(true);
        show(c.name, true);
        show(c.level, true);
    }
    // Also covers places the loop above did not reach. With a worn list of size 4 it handled
    // places 1 to 3, and slots 4 and 5 get their empty pictures here.
    for (int s = 0; s < 5; ++s)
        if (m_slotKeys[s] < 1) setCellIcon(m_slots[s], "public_equipment" + std::to_string(s + 1) + ".png", false);
}

// Leaves the cell as it is when the pack has no such key. For an item without a table row the name
// falls back to its id and the picture to the empty frame.
void CEquipmentReform::refreshEquipmentInfo(int key, SEquipmentFrameInfo& cell) {
    const auto& all = MNetData::share()->bag.m_allItemInfo;
    auto it = all.find(key);
    if (key <= 0 || it == all.end()) return;
    const Item* row = ItemData::share()->getItem(it->second.id);
    std::string path;
    if (itemPicture(row, &path)) setCellIcon(cell, path, true);
    else setCellIcon(cell, kIconFrame, false);
    cell.name->setString(row ? row->name : std::to_string(it->second.id));
    cell.level->setString(lang("c_equipmentReform_level") + "   " + std::to_string(it->second.lv));
}

// Fills the pack cells of the current page. Cells past the end of m_packList are unselected and
// disabled, so they cannot be tapped while they show the empty frame.
void CEquipmentReform::refreshBagEquipmentInfo() {
    const int first = (m_packPage - 1) * kPackPerPage;
    for (int i = 0; i < kPackPerPage; ++i) {
        SEquipmentFrameInfo& c = m_packCells[i];
        if (!c.toggle) continue;
        const size_t index = static_cast<size_t>(first + i);
        if (index < m_packList.size()) {
            refreshEquipmentInfo(m_packList[index], c);
            c.toggle->setEnabled(true);
            show(c.name, true);
            show(c.level, true);
        } else {
            c.toggle->unSelected();
            c.toggle->setEnabled(false);
            setCellIcon(c, kIconFrame, false);
            show(c.name, false);
            show(c.level, false);
        }
    }
}

// The cell that shows this key in the current list, when one does.
void CEquipmentReform::refreshShownCellOf(int key) {
    // Used after an item has changed on the server. Redrawing just its cell keeps the page and the
    // selection; an item on another page is not touched.
    if (m_listMode == 1) {
        for (int s = 0; s < 5; ++s)
            if (m_slotKeys[s] == key) refreshEquipmentInfo(key, m_slots[s]);
        return;
    }
    const int first = (m_packPage - 1) * kPackPerPage;
    for (int i = 0; i < kPackPerPage; ++i) {
        const size_t index = static_cast<size_t>(first + i);
        if (index < m_packList.size() && m_packList[index] == key) refreshEquipmentInfo(key, m_packCells[i]);
    }
}

// Makes a group of toggles behave as a single choice: the one keyed by value goes on, the others
// go off. In the list frames the chosen toggle is raised to order 1000 above its neighbours at
// 500, so its larger parts are not covered; the tabs pass false and keep their order.
void CEquipmentReform::selectToggle(std::map<int, MToggleButton*>& toggles, int value, bool inFrame) {
    for (auto& kv : toggles) {
        const bool on = kv.first == value;
        if (on) kv.second->selected();
        else kv.second->unSelected();
        kv.second->mLockOffMode = on;
        if (inFrame) kv.second->setLocalZOrder(on ? 1000 : 500);
    }
}

// The tabs work on a chosen item, so they are off while the key is 0. Call it after the selection
// may have changed.
void CEquipmentReform::setstate() {
    for (auto& kv : m_tabs) kv.second->setEnabled(m_selectedKey != 0);
}

void CEquipmentReform::btn_playerList_Callback(eng::Ref*) {
    click();
    m_listMode = 1;
    m_playerPage = 1;
    m_playerFrame->setVisible(true);
    m_packFrame->setVisible(false);
    refreshPlayerListInfo();
    selectToggle(m_playerToggles, 1, true);
    refreshListCurPage();
    viewSelectPlayerEquipmentInfo(1);
    // Follows the redraw on purpose: refreshReformInfo has just brought back the strengthen and
    // refine panels, and on tab 3 or 4 they must be hidden again and the price asked for the new
    // item.
    RefrshstateAtDegreeUp();
}

void CEquipmentReform::btn_packList_Callback(eng::Ref*) {
    click();
    m_listMode = 2;
    m_packPage = 1;
    if (m_packList.empty()) {
        // Built once per opening, as the pack stood then.
        const BagState& bag = MNetData::share()->bag;
        for (int key : bag.m_allItemkey) {
            auto it = bag.m_allItemInfo.find(key);
            // Takes items whose bag value is 1 and that have attribute lines; m_packList holds
            // their keys, not copies of the items.
            if (it != bag.m_allItemInfo.end() && it->second.bag == 1 && !it->second.equ.empty()) m_packList.push_back(key);
        }
    }
    m_packPages = std::max(1, static_cast<int>((m_packList.size() + kPackPerPage - 1) / kPackPerPage));
    m_packFrame->setVisible(true);
    m_playerFrame->setVisible(false);
    refreshListCurPage();
    refreshBagEquipmentInfo();
    selectToggle(m_packToggles, 1, true);
    // Matches the mark just set on cell 1, because the list has been put back to its first page.
    if (!m_packList.empty()) refreshReformInfo(m_packList[0]);
    RefrshstateAtDegreeUp();
    setstate();
}

void CEquipmentReform::btn_player_Callback(eng::Ref* sender) {
    const int cell = userOf(sender);
    if (cell < 1 || cell > kPlayersPerPage) return;
    click();
    selectToggle(m_playerToggles, cell, true);
    // Turns the row into the number within the whole list; with P rows a page, row 2 on page 3 is
    // 2P + 2.
    viewSelectPlayerEquipmentInfo((m_playerPage - 1) * kPlayersPerPage + cell);
    RefrshstateAtDegreeUp();
    MainLayer::share()->guiding();
    setstate();
}

// Handles the cells of both lists, since makeEquipmentCell gives them the same callback.
// m_listMode tells whether the number means a worn slot or a place on the pack page.
void CEquipmentReform::btn_equipment_Callback(eng::Ref* sender) {
    const int cell = userOf(sender);
    click();
    if (m_listMode == 1) {
        if (cell < 1 || cell > 5) return;
        selectToggle(m_slotToggles, cell, true);
        refreshReformInfo(m_slotKeys[cell - 1]);
    } else {
        // A cell number of 0 on the first page would wrap to a huge index here; the range tests on
        // the next line come before the index is used.
        const size_t index = static_cast<size_t>((m_packPage - 1) * kPackPerPage + cell - 1);
        if (cell < 1 || cell > kPackPerPage || index >= m_packList.size()) return;
        selectToggle(m_packToggles, cell, true);
        refreshReformInfo(m_packList[index]);
    }
    RefrshstateAtDegreeUp();
    setstate();
}

// Turns the open list one page on. For players, the first one on the new page is selected and that
// player's equipment shown, just as after a tap on the row.
void CEquipmentReform::btn_right_Callback(eng::Ref*) {
    click();
    if (m_listMode == 1) {
        if (m_playerPage >= m_playerPages) return;
        ++m_playerPage;
        selectToggle(m_playerToggles, 1, true);
        // Place in m_playerKeys of the page's first player. viewSelectPlayerEquipmentInfo counts
        // from 1, which is why first + 1 is passed.
        const int first = (m_playerPage - 1) * kPlayersPerPage;
        if (static_cast<size_t>(first) < m_playerKeys.size()) {
            refreshPlayerListInfo();
            refreshListCurPage();
            viewSelectPlayerEquipmentInfo(first + 1);
        }
    } else {
        if (m_packPage >= m_packPages) return;
        ++m_packPage;
        refreshListCurPage();
        refreshBagEquipmentInfo();
        selectToggle(m_packToggles, 1, true);
    }
    RefrshstateAtDegreeUp();
    MainLayer::share()->guiding();
}

void CEquipmentReform::btn_left_Callback(eng::Ref*) {
    click();
    if (m_listMode == 1) {
        // Stops before page 0, which would make first negative.
        if (m_playerPage <= 1) return;
        --m_playerPage;
        selectToggle(m_playerToggles, 1, true);
        const int first = (m_playerPage - 1) * kPlayersPerPage;
        refreshPlayerListInfo();
        refreshListCurPage();
        viewSelectPlayerEquipmentInfo(first + 1);
    } else {
        if (m_packPage <= 1) return;
        --m_packPage;
        refreshListCurPage();
        refreshBagEquipmentInfo();
        selectToggle(m_packToggles, 1, true);
    }
    RefrshstateAtDegreeUp();
}

// ---------------------------------------------------------------- panel

void CEquipmentReform::showPanels(bool reform) {
    show(m_panel.node, reform);
    show(m_lower.node, reform);
    if (reform) {
        show(m_degreeUpPanel, false);
        show(m_recastPanel, false);
    }
}

// Makes key the chosen item and redraws the right side for tab 1 or 2. On tabs 3 and 4 it updates
// just the common parts, and RefrshstateAtDegreeUp has to follow to hide them. It always brings
// the ordinary panels to the front first.
void CEquipmentReform::refreshReformInfo(int key) {
    showPanels(true);
    SReformFrameInfo& p = m_panel;
    p.freeCount->setString(std::to_string(ws().m_refineFree));
    if (key != m_selectedKey)
        for (SReformBallInfo& b : p.balls)
            if (b.lock) b.lock->unSelected();  // no lock paid for on another item
    m_selectedKey = key;
    const auto& all = MNetData::share()->bag.m_allItemInfo;
    auto it = all.find(key);
    const bool have = key > 0 && it != all.end();
    // No such item in the pack: the attributes are hidden and the action buttons of the current
    // tab switched off, so no request can be started from them for this key.
    if (!have) {
        setPanelIcon(kIconFrame, false);
        for (SReformBallInfo& b : p.balls) {
            show(b.name, false);
            show(b.arrow, false);
            show(b.value, false);
            show(b.nextValue, false);
            if (b.open) b.open->setEnabled(false);
        }
        if (m_tab == 1) {
            for (eng::Node* n : {static_cast<eng::Node*>(p.level), static_cast<eng::Node*>(p.levelArrow),
                                 static_cast<eng::Node*>(p.nextLevel), static_cast<eng::Node*>(m_lower.costTitle),
                                 static_cast<eng::Node*>(m_lower.cost)})
                show(n, false);
            if (m_lower.strengthen) m_lower.strengthen->setEnabled(false);
        } else if (m_tab == 2) {
            for (int k = 0; k < 3; ++k) {
                show(p.attrName[k], false);
                show(p.attrValue[k], false);
            }
            if (m_lower.refine) m_lower.refine->setEnabled(false);
            if (m_lower.batchRefine) m_lower.batchRefine->setEnabled(false);
        }
        return;
    }
    const SItemInfo& item = it->second;
    const Item* row = ItemData::share()->getItem(item.id);
    std::string path;
    if (itemPicture(row, &path)) setPanelIcon(path, true);
    else setPanelIcon(kIconFrame, false);
    // The equipment level of the table row selects the limits and growth values; an item without a
    // row is looked up as level 0.
    const SEquipmentConfig config = ws().getEquipmentConfigByLevel(row ? row->equipLevel : 0);
    // This one test splits the two tabs: strengthening is offered below the highest level,
    // refining once it is reached.
    const bool belowMax = item.lv < config.maxLv;
    if (m_tab == 1) {
        p.level->setString(std::to_string(item.lv));
        show(p.level, true);
        show(p.levelArrow, belowMax);
        show(p.nextLevel, belowMax);
        show(m_lower.costTitle, belowMax);
        show(m_lower.cost, belowMax);
        if (belowMax) {
            p.nextLevel->setString(std::to_string(item.lv + 1));
            // The price is looked up for the level to be reached, so a piece at level 4 uses the
            // entry for level 5.
            m_lower.cost->setString(std::to_string(
                workshop::strengthenCost(ws().getEquipmentCostByLevel(item.lv + 1), config.sub)));
        }
        if (m_lower.strengthen) m_lower.strengthen->setEnabled(belowMax);
        // On this tab ball k shows attribute k. Balls without an attribute line are emptied, and
        // the arrow and next value appear just while a higher level is left.
        for (size_t k = 0; k < p.balls.size(); ++k) {
            SReformBallInfo& b = p.balls[k];
            const bool line = k < item.equ.size();
            show(b.name, line);
            show(b.value, line);
            show(b.arrow, line && belowMax);
            show(b.nextValue, line && belowMax);
            if (!line) continue;
            const float bw = b.ball->getContentSize().width, bh = b.ball->getContentSize().height;
            b.name->setString(lang("c_playerInfo_" + item.equ[k].name1));
            b.value->setString(num(item.equ[k].value1));
            if (belowMax) {
                b.value->setAnchorPoint(eng::Vec2(1, 0.5f));
                b.value->setPosition(bw / 2 - 15, bh - 40);
                // A level adds A2 to the value: 120 with an A2 of 6 is shown as 120 and 126.
                b.nextValue->setString(num(item.equ[k].value1 + config.A2));
                b.nextValue->setPosition(bw / 2 + 15, bh - 40);
            } else {
                // At the highest level there is no next value, so the number moves from the left
                // half to the middle of the ball.
                b.value->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                b.value->setPosition(47, 60);
            }
        }
    } else if (m_tab == 2) {
        // These two texts stand where the attribute lines go, so either the texts or the lines are
        // shown, depending on belowMax.
        show(p.openRefineText, belowMax);
        show(p.refineText, belowMax);
        for (int k = 0; k < 3; ++k) {
            const bool line = !belowMax && static_cast<size_t>(k) < item.equ.size();
            show(p.attrName[k], line);
            show(p.attrValue[k], line);
            if (!line) continue;
            p.attrName[k]->setString(lang("c_playerInfo_" + item.equ[static_cast<size_t>(k)].name1));
            p.attrValue[k]->setString(num(item.equ[static_cast<size_t>(k)].value1));
        }
        if (m_lower.refine) m_lower.refine->setEnabled(!belowMax);
        if (m_lower.batchRefine) m_lower.batchRefine->setEnabled(!belowMax);
        for (size_t b = 0; b < p.balls.size(); ++b) {
            SReformBallInfo& ball = p.balls[b];
            const size_t line = 3 + b;
            const bool opened = line < item.equ.size();
            show(ball.name, opened);
            show(ball.nextValue, opened);
            show(ball.value, false);
            show(ball.arrow, false);
            show(ball.lock, opened);
            show(ball.lockLabel, opened);
            show(ball.open, !opened);
            if (ball.open) ball.open->setEnabled(!belowMax);
            if (!opened) continue;
            ball.name->setString(lang("c_playerInfo_" + item.equ[line].name1));
            // The refine tab uses the nextValue label as the ball's single number; value and arrow
            // are hidden above.
            ball.nextValue->setString(num(item.equ[line].value1));
            ball.nextValue->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            ball.nextValue->setPosition(47, 60);
        }
    }
}

// Switches the strengthen widgets of the lower node together. The button that clears the cool-down
// has a stricter rule, as it also needs tab 1 and at least one second left.
void CEquipmentReform::setStrengthenOPUIView(bool on) {
    for (eng::Node* n : {static_cast<eng::Node*>(m_lower.costTitle), static_cast<eng::Node*>(m_lower.cost),
                         static_cast<eng::Node*>(m_lower.cdTitle), static_cast<eng::Node*>(m_lower.cd),
                         static_cast<eng::Node*>(m_lower.vip), static_cast<eng::Node*>(m_lower.cancelText),
                         static_cast<eng::Node*>(m_lower.strengthen)})
        show(n, on);
    show(m_lower.clearCd, on && m_tab == 1 && m_restTime >= 1);
}

// Switches to the strengthen tab. It is also the place qualifiesOrFallBack returns to when an item
// does not fit tab 3 or 4.
void CEquipmentReform::RefeshStrengthenOption() {
    // Coming from another tab drops the refine locks, so an old mark does not slip into a later
    // refine request.
    if (m_tab != 1)
        for (SReformBallInfo& b : m_panel.balls)
            if (b.lock) b.lock->unSelected();
    m_tab = 1;
    selectToggle(m_tabs, 1, false);
    SReformFrameInfo& p = m_panel;
    for (eng::Node* n : {static_cast<eng::Node*>(p.levelTitle), static_cast<eng::Node*>(p.level),
                         static_cast<eng::Node*>(p.nextLevel), static_cast<eng::Node*>(p.levelArrow)})
        show(n, true);
    for (eng::Node* n : {static_cast<eng::Node*>(p.freeTitle), static_cast<eng::Node*>(p.freeCount),
                         static_cast<eng::Node*>(p.openRefineText), static_cast<eng::Node*>(p.refineText)})
        show(n, false);
    for (int k = 0; k < 3; ++k) {
        show(p.attrName[k], false);
        show(p.attrValue[k], false);
    }
    for (SReformBallInfo& b : p.balls) {
        show(b.name, true);
        show(b.value, true);
        show(b.nextValue, true);
        show(b.arrow, true);
        show(b.open, false);
        show(b.lock, false);
        show(b.lockLabel, false);
    }
    // m_tab must already be 1 here, as the redraw depends on it. The loops above show the tab's
    // widgets in general; this call then hides those the chosen item has no use for.
    refreshReformInfo(m_selectedKey);
    setStrengthenOPUIView(true);
    show(m_lower.refine, false);
    show(m_lower.batchRefine, false);
}

// Switches to the refine tab, either straight from the tab button or when the free count arrives.
// Calling it again while on the tab keeps the locks the player has set.
void CEquipmentReform::ViewRefineAllInfo() {
    if (m_tab != 2)
        for (SReformBallInfo& b : m_panel.balls)
            if (b.lock) b.lock->unSelected();
    m_tab = 2;
    selectToggle(m_tabs, 2, false);
    SReformFrameInfo& p = m_panel;
    for (eng::Node* n : {static_cast<eng::Node*>(p.levelTitle), static_cast<eng::Node*>(p.level),
                         static_cast<eng::Node*>(p.nextLevel), static_cast<eng::Node*>(p.levelArrow)})
        show(n, false);
    for (eng::Node* n : {static_cast<eng::Node*>(p.freeTitle), static_cast<eng::Node*>(p.freeCount),
                         static_cast<eng::Node*>(p.openRefineText), static_cast<eng::Node*>(p.refineText)})
        show(n, true);
    for (SReformBallInfo& b : p.balls) {
        show(b.name, false);
        show(b.value, false);
        show(b.nextValue, false);
        show(b.arrow, false);
        show(b.lockLabel, true);
        show(b.lock, true);
        show(b.open, true);
    }
    // Narrows the general view above to the item: opened balls keep their lock and lose the open
    // button, the others the reverse.
    refreshReformInfo(m_selectedKey);
    setStrengthenOPUIView(false);
    show(m_lower.refine, true);
    show(m_lower.batchRefine, true);
}

void CEquipmentReform::btn_tab_Callback(eng::Ref* sender) {
    const int t = userOf(sender);
    click();
    if (t == 1) {
        RefeshStrengthenOption();
    } else if (t == 2) {
        // Brings back the ordinary panels in case the player comes from tab 3 or 4, also while the
        // free count is still awaited.
        showPanels(true);
        // A negative count means it has not been received yet. Just the tab button is marked for
        // now; PT_GetRefineFreeTimes then calls ViewRefineAllInfo, which sets m_tab.
        if (ws().m_refineFree < 0) {
            // The tab is drawn when the free count arrives.
            selectToggle(m_tabs, 2, false);
            MyDatabase::share()->RGetRefineFreeTimesReq();
        } else {
            ViewRefineAllInfo();
        }
    } else if (t == 3 || t == 4) {
        enterDegreeTab(t);
    }
}

void CEquipmentReform::btn_close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutEquipmentReform();
}

void CEquipmentReform::btn_back_Callback(eng::Ref*) {
    click();
    MainLayer* ml = MainLayer::share();
    ml->gotoLogisticsCenter();
    ml->goOutEquipmentReform();
}

// ---------------------------------------------------------------- strengthen

void CEquipmentReform::computeRestTime() {
    // The seconds left come from the server's end time and clock. An end at 1000 seen at 940 gives
    // 60; seen at 1040 it would be negative and becomes 0.
    const int rest = eng::satSub(ws().m_equipStime, MNetData::share()->currentServerTime());
    m_restTime = rest > 0 ? rest : 0;
    m_lower.cd->setString(workshop::restTimeString(m_restTime));
    m_lower.cd->setColor(ws().m_equipSlock ? kRed : kGreen);
}

// Called each frame, but goes on just when a second of frame time has gathered. It then takes one
// from the rest time and rewrites the label.
void CEquipmentReform::update(float dt) {
    m_accumulator += dt;
    if (m_accumulator < 1.f) return;
    m_accumulator = 0.f;
    --m_restTime;
    // The cool-down runs on whichever tab is open, while its clear button belongs to tab 1.
    if (m_restTime >= 1) {
        show(m_lower.clearCd, m_tab == 1);
    } else {
        m_restTime = 0;
        // No cool-down left: the lock goes with it, also one the server sent
        // without an end time (a strengthen it still refuses is refused by
        // the server, with its message).
        ItemsBlock& w = ws();
        w.m_equipStime = 0;
        w.m_equipSlock = false;
        show(m_lower.clearCd, false);
    }
    m_lower.cd->setString(workshop::restTimeString(m_restTime));
}

void CEquipmentReform::btn_strengthen_Callback(eng::Ref*) {
    AudioManager::share()->playEffectQiangHuaEquipment();
    // While the lock is on, the button offers to clear the cool-down instead of sending a request.
    if (ws().m_equipSlock) {
        btn_clearCd_Callback(nullptr);
        return;
    }
    MyDatabase::share()->RStrengthenEquipment(m_selectedKey);
}

// Also called directly by the strengthen button, which passes nullptr; the sender is not read.
void CEquipmentReform::btn_clearCd_Callback(eng::Ref*) {
    AudioManager::share()->playEffectHourGlass();
    const std::string text = lang("c_equipmentReform_strengthenDes1") +
                             std::to_string(workshop::clearCoolDownPrice(m_restTime)) +
                             lang("c_equipmentReform_strengthenDes2");
    // Nothing is sent until the player confirms. The price in the text comes from the seconds left
    // on this screen and is not part of the request.
    MainLayer::share()->showDialogWithStringAndTwoBtn(
        text.c_str(), this, callfunc_selector(CEquipmentReform::ReqClearStrengthenEquipmentCDTime), nullptr, nullptr, "");
}

void CEquipmentReform::ReqClearStrengthenEquipmentCDTime() {
    MyDatabase::share()->RClearStrengthenEquipmentCDTime(m_selectedKey);
}

// ---------------------------------------------------------------- refine

std::string CEquipmentReform::lockText() const {
    // Only the locks of lines shown and opened are sent: none is paid for unseen.
    bool locks[3] = {false, false, false};
    // Taken fresh from the pack, so the line count used below is the present one and not that of
    // the last drawing.
    const SItemInfo item = MNetData::share()->getItemInfoByKey(m_selectedKey);
    for (size_t b = 0; b < m_panel.balls.size() && b < 3; ++b) {
        const MToggleButton* t = m_panel.balls[b].lock;
        locks[b] = t && t->isSelected() && t->isVisible() && 3 + b < item.equ.size();
    }
    return workshop::refineLockText(locks);
}

void CEquipmentReform::btn_openBtn_Callback(eng::Ref* sender) {
    click();
    // Sends the ball's number from 1 to 3, as set in buildPanels.
    MyDatabase::share()->ROpenRefineEquipment(m_selectedKey, userOf(sender));
}

// Just the click sound: the toggle keeps its own state, and lockText reads it when a refine is
// sent.
void CEquipmentReform::btn_sockBtn_Callback(eng::Ref*) { click(); }

void CEquipmentReform::btn_refineBtn_Callback(eng::Ref*) {
    click();
    MyDatabase::share()->RRefineEquipment(m_selectedKey, lockText());
}

void CEquipmentReform::btn_batchRefineBtn_Callback(eng::Ref*) {
    click();
    // Uses the same locks as a single refine. Its answer opens the chooser screen, where one of
    // the results can be saved.
    MyDatabase::share()->RBatchRefineEquipment(m_selectedKey, lockText());
}

// ---------------------------------------------------------------- degree-up and recast

bool CEquipmentReform::qualifiesOrFallBack(int t) {
    // Tells whether the chosen item may use tab 3 or 4. On false the strengthen tab has already
    // been restored and, where an item exists, the reason shown, so callers simply return.
    const SItemInfo item = MNetData::share()->getItemInfoByKey(m_selectedKey);
    if (item.id == 0) {
        RefeshStrengthenOption();
        return false;
    }
    const Item* row = ItemData::share()->getItem(item.id);
    // An item without a table row counts as level 0 in the two tests below.
    const int star = row ? row->equipLevel : 0;
    if (t == 3 && !workshop::degreeUpOffered(star)) {
        RefeshStrengthenOption();
        MainLayer::share()->showDialogWithString(lang("C_Equipment_greenLvUp").c_str());
        return false;
    }
    if (t == 4 && !workshop::recastOffered(star)) {
        RefeshStrengthenOption();
        MainLayer::share()->showDialogWithString(lang("C_Equipment_blueLvUp").c_str());
        return false;
    }
    return true;
}

void CEquipmentReform::askDegreeUpConfig(int itemId) {
    // Remembered so that onDegreeUpConfig and onOwnedCounts can tell whether an answer still
    // belongs to the chosen item.
    m_askedItemId = itemId;
    MyDatabase::share()->ReqDegreeUpInitdata(itemId);
}

// Sets the tab before the check, since a refused item makes RefeshStrengthenOption put m_tab back
// to 1. The old panel stays in view until both answers are in and the new one is drawn.
void CEquipmentReform::enterDegreeTab(int t) {
    m_tab = t;
    selectToggle(m_tabs, t, false);
    if (!qualifiesOrFallBack(t)) return;
    askDegreeUpConfig(MNetData::share()->getItemInfoByKey(m_selectedKey).id);
}

// Called after a change of selection. On tabs 1 and 2 it does nothing; on 3 and 4 it checks the
// new item and starts the two requests again, because price and materials depend on the item.
void CEquipmentReform::RefrshstateAtDegreeUp() {
    if (m_tab != 3 && m_tab != 4) return;
    if (!qualifiesOrFallBack(m_tab)) return;
    show(m_panel.node, false);
    show(m_lower.node, false);
    // Hides the panel of the other tab: the recast panel on tab 3, the degree-up panel on tab 4.
    show(m_tab == 3 ? m_recastPanel : m_degreeUpPanel, false);
    askDegreeUpConfig(MNetData::share()->getItemInfoByKey(m_selectedKey).id);
}

void CEquipmentReform::onDegreeUpConfig() {
    // The player may have gone back to tab 1 or 2 while the answer was under way.
    if (m_tab != 3 && m_tab != 4) return;
    const ItemsBlock& w = ws();
    // An answer for an item no longer chosen draws nothing: a newer ask is on its way.
    if (m_askedItemId != MNetData::share()->getItemInfoByKey(m_selectedKey).id) return;
    // One answer carries both prices, the first text for degree-up and the second for recast.
    const workshop::Price price = workshop::readPrice(m_tab == 3 ? w.m_degreeUpSub1 : w.m_degreeUpSub2);
    m_materialIds = price.ids;
    m_materialCounts = price.counts;
    m_money = price.money;
    std::string ids;
    // Joins the ids with commas, so 11 and 12 become "11,12". The answer with the owned amounts
    // leads on to onOwnedCounts.
    for (int id : m_materialIds) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    MyDatabase::share()->RActivitiesCollectbag(ids);
}

void CEquipmentReform::onOwnedCounts() {
    // The same test as for the price: the materials in m_materialIds were read for the asked item
    // and must not be drawn for another.
    if (m_askedItemId != MNetData::share()->getItemInfoByKey(m_selectedKey).id) return;
    if (m_tab == 3) {
        showDegreeUp();
    } else if (m_tab == 4) {
        // The panel is rebuilt first, because the preview hides some of its widgets. The pending
        // mark is then cleared, so a later redraw without a new roll shows no preview.
        showRecast();
        if (m_recastPending) {
            showRecastLeftPart();
            m_recastPending = false;
        }
    }
}

// Takes a place in m_materialIds, not an item id; a place past the end counts as 0 owned.
int CEquipmentReform::ownedOf(size_t i) const {
    if (i >= m_materialIds.size()) return 0;
    return workshop::ownedCount(MNetData::share()->block<CollectBagsBlock>().ActivitiesCollectWordBagsList,
                                m_materialIds[i]);
}

// Adds a tappable item picture whose number is the item id, which the callback uses to open the
// description pop-up. Without a picture file nothing is drawn.
void CEquipmentReform::showItem(eng::Node* panel, int itemId, float x, float y) {
    const Item* row = ItemData::share()->getItem(itemId);
    std::string path;
    if (!itemPicture(row, &path)) return;
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, this, menu_selector(CEquipmentReform::Btn_Item_Callback), false);
    if (!b) return;
    b->setNormalImg(widgetutil::pictureOrPlaceholder(ResManager::share()->getResPath("public/item/item_default.bin"), false));
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->mUserNumber = itemId;
    eng::Sprite* pic = widgetutil::pictureOrPlaceholder(ResManager::share()->getResPath(path), false);
    b->addChild(pic, 1);
    panel->addChild(b, 3);
}

void CEquipmentReform::Btn_Item_Callback(eng::Ref* sender) {
    const int id = userOf(sender);
    if (id >= 1) MainLayer::share()->gotoPublicItemDes(id, false);
}

// Draws the degree-up panel from the last price and owned answers. It is thrown away and rebuilt
// each time, so old amounts cannot remain beside new ones.
void CEquipmentReform::showDegreeUp() {
    show(m_panel.node, false);
    show(m_lower.node, false);
    show(m_recastPanel, false);
    if (m_degreeUpPanel) m_degreeUpPanel->removeFromParentAndCleanup(true);
    m_degreeUpPanel = eng::Node::create();
    // The positions below count down from this point: a y of -150 lies at 330 in the screen's
    // layer.
    m_degreeUpPanel->setPosition(0, 480);
    addChild(m_degreeUpPanel, 4);
    // These pointed into the panel just removed. They are cleared at once, because the drawing
    // below can end before it sets them again.
    m_degreeUpBtn = nullptr;
    m_degreeUpCost = nullptr;
    m_materialTexts.clear();
    eng::Node* P = m_degreeUpPanel;
    eng::Sprite* frame = sprite(P, "equipmentReform_strengthenFrame.png", 445, -90);
    frame->setAnchorPoint(eng::Vec2(0, 1));
    const ItemsBlock& w = ws();
    ItemData* items = ItemData::share();
    const Item* target = items->getItem(w.m_degreeUpTar);
    const Item* current = items->getItem(w.m_degreeUpId);
    // Without a target the comparison is left out, but materials and cost are still drawn.
    if (target) {
        showItem(P, w.m_degreeUpTar, 620, -150);
        sprite(P, "equipment_degreeup_uparrow.png", 620, -200);
        sprite(P, "equipment_degreeup_leftArrow.png", 540, -230);
        sprite(P, "equipment_degreeup_rightArrow.png", 700, -230);
        if (current) {
            showItem(P, w.m_degreeUpId, 620, -240);
            // The two configurations supply the rows of the comparison, highest level and A2, with
            // the present value on the left and the target's on the right.
            const SEquipmentConfig now = w.getEquipmentConfigByLevel(current->equipLevel);
            const SEquipmentConfig next = w.getEquipmentConfigByLevel(target->equipLevel);
            eng::Sprite* maxLv = sprite(P, "equipment_degreeup_maxLv.png", 470, -290);
            const float W = maxLv->getContentSize().width;
            const eng::Vec2 bl(0, 0);
            label(P, std::to_string(now.maxLv), 14, kWhite, 520 + W, -290, bl);
            sprite(P, "equipment_degreeup_arrow.png", 650, -290);
            label(P, std::to_string(next.maxLv), 14, kWhite, 720, -290, bl);
            sprite(P, "equipment_degreeup_max.png", 470, -320);
            label(P, num(now.A2), 14, kWhite, 520 + W, -320, bl);
            sprite(P, "equipment_degreeup_arrow.png", 650, -320);
            label(P, num(next.A2), 14, kWhite, 720, -320, bl);
        }
    }
    for (size_t i = 0; i < m_materialIds.size(); ++i) {
        // Ending here also means that the button is not made, so a panel with an incomplete
        // material list cannot send a request.
        if (!items->getItem(m_materialIds[i])) return;  // the drawing ends at an unknown material
        const float fi = static_cast<float>(i);
        showItem(P, m_materialIds[i], 500 + 80 * fi, -350);
        // Owned over needed: 3 in the pack with 5 required reads "3/5".
        const std::string t = std::to_string(ownedOf(i)) + "/" + std::to_string(m_materialCounts[i]);
        m_materialTexts.push_back(t);
        label(P, t, 10, kWhite, 510 + 80 * fi, -377, eng::Vec2(0, 0));
    }
    m_degreeUpCost = label(P, lang("C_Equipment_DegreeUp_costQiubi") + "    " + m_money, 18, kWhite, 550, -420);
    m_degreeUpBtn = button(P, 580, -440, "equipment_degreeup_up.png", "equipment_degreeup_down.png", this,
                           menu_selector(CEquipmentReform::Btn_DegreeUp_CallBack));
    // The helper centres its buttons; this one is set by its left edge, so x 580 is where it
    // begins.
    if (m_degreeUpBtn) m_degreeUpBtn->setAnchorPoint(eng::Vec2(0, 0.5f));
}

void CEquipmentReform::Btn_DegreeUp_CallBack(eng::Ref*) {
    click();
    const SItemInfo item = MNetData::share()->getItemInfoByKey(m_selectedKey);
    const Item* row = ItemData::share()->getItem(item.id);
    // Checked here before anything is sent: a piece whose level is still too low for its equipment
    // level gets a message instead of a request.
    if (!workshop::degreeUpLevelReached(item.lv, row ? row->equipLevel : 0)) {
        MainLayer::share()->showDialogWithString(lang("C_Equipment_DegreeUp_reachmaxLv").c_str());
        return;
    }
    MyDatabase::share()->ReqDegreeUpRise(m_selectedKey);
}

// Draws the recast panel anew: item plus materials on top, then the growth value and up to three
// attributes with room on the right for the preview.
void CEquipmentReform::showRecast() {
    show(m_panel.node, false);
    show(m_lower.node, false);
    show(m_degreeUpPanel, false);
    if (m_recastPanel) m_recastPanel->removeFromParentAndCleanup(true);
    m_recastPanel = eng::Node::create();
    m_recastPanel->setPosition(0, 480);
    addChild(m_recastPanel, 4);
    // showRecastLeftPart tests these to see whether the drawing was completed, so they must not
    // keep addresses from the removed panel.
    m_recastBtn = nullptr;
    m_recastRange = nullptr;
    m_recastCost = nullptr;
    m_recastPreview = nullptr;
    m_materialTexts.clear();
    eng::Node* P = m_recastPanel;
    eng::Sprite* frame = sprite(P, "equipmentReform_strengthenFrame.png", 445, -90);
    frame->setAnchorPoint(eng::Vec2(0, 1));
    const SItemInfo item = MNetData::share()->getItemInfoByKey(m_selectedKey);
    // The item may have left the pack while the answers were under way; the screen then falls back
    // to the strengthen tab.
    if (item.id == 0) {
        RefeshStrengthenOption();
        return;
    }
    ItemData* items = ItemData::share();
    const Item* row = items->getItem(item.id);
    if (!row) return;
    showItem(P, item.id, 550, -150);
    sprite(P, "Equipment_plus.png", 630, -150);
    for (size_t i = 0; i < m_materialIds.size(); ++i) {
        // Leaves button, range and cost unset, and the preview is then not drawn over this panel.
        if (!items->getItem(m_materialIds[i])) return;
        const float fi = static_cast<float>(i);
        showItem(P, m_materialIds[i], 700 + 80 * fi, -150);
        const std::string t = std::to_string(ownedOf(i)) + "/" + std::to_string(m_materialCounts[i]);
        m_materialTexts.push_back(t);
        label(P, t, 10, kWhite, 710 + 80 * fi, -177);
    }
    m_recastCost = label(P, lang("C_Equipment_DegreeUp_costYanjiu") + "    " + m_money, 18, kWhite, 550, -420);
    sprite(P, "EquipmentRefo_growUpSprite.png", 485, -215);
    label(P, num(item.sgr), 16, kWhite, 570, -215);
    sprite(P, "equipment_degreeup_arrow.png", 620, -215);
    const ItemsBlock& w = ws();
    // The range runs from the A2 one equipment level lower to that of the item's own level: for
    // level 4, from the value of level 3 to the value of level 4.
    m_recastRange = label(P, "(" + num(w.getEquipmentConfigByLevel(row->equipLevel - 1).A2) + "  -  " +
                                 num(w.getEquipmentConfigByLevel(row->equipLevel).A2) + ")",
                          16, kWhite, 700, -215);
    // Up to three lines at y -245, -275 and -305; the preview places its new values at the same
    // heights.
    for (size_t k = 0; k < 3 && k < item.equ.size(); ++k) {
        const float y = -245 - 30 * static_cast<float>(k);
        label(P, lang("c_playerInfo_" + item.equ[k].name1), 14, kWhite, 485, y);
        label(P, num(item.equ[k].value1), 16, kWhite, 570, y);
        sprite(P, "equipment_degreeup_arrow.png", 620, y);
    }
    sprite(P, "equipment_lable_des.png", 480, -375);
    m_recastBtn = button(P, 570, -465, "equipment_refom_Recast_up.png", "equipment_refom_Recast_down.png", this,
                         menu_selector(CEquipmentReform::Btn_recast_CallBack));
}

void CEquipmentReform::showRecastLeftPart() {
    // Shows the outcome of a roll beside the present values, with buttons to save or cancel in
    // place of the recast button. The old texts are cleared before the test, so they are gone even
    // when nothing is drawn.
    m_previewTexts.clear();
    // Only over a whole drawing: the preview hides widgets of that drawing.
    if (!m_recastBtn || !m_recastRange || !m_recastCost) return;
    show(m_recastBtn, false);
    show(m_recastRange, false);
    show(m_recastCost, false);
    m_recastPreview = eng::Node::create();
    // Hangs under the recast panel, so the next showRecast removes it together with that panel.
    m_recastPanel->addChild(m_recastPreview, 5);
    button(m_recastPreview, 480, -465, "equipmentReform_SaveBtn_up.png", "equipmentReform_SaveBtn_down.png", this,
           menu_selector(CEquipmentReform::Btn_recast_Save_CallBack));
    button(m_recastPreview, 650, -465, "Equipment_cancle_up.png", "Equipment_cancle_down.png", this,
           menu_selector(CEquipmentReform::Btn_recast_Cancle_CallBack));
    const SItemInfo item = MNetData::share()->getItemInfoByKey(m_selectedKey);
    // The rolled growth value counts only if it was rolled for this item; otherwise the item's own
    // value is used.
    const float cgr = ws().m_recastKey == item.key ? ws().m_recastCgr : item.cgr;
    label(m_recastPreview, num(cgr), 16, kGreen, 700, -215);
    for (size_t k = 0; k < 3 && k < item.equ.size(); ++k) {
        const std::string t = num(workshop::recastPreview(item.equ[k].value1, cgr, item.sgr, item.lv));
        m_previewTexts.push_back(t);
        label(m_recastPreview, t, 16, kGreen, 700, -245 - 30 * static_cast<float>(k));
    }
}

void CEquipmentReform::Btn_recast_CallBack(eng::Ref*) {
    click();
    if (m_selectedKey == 0) return;
    // Marks that a preview is wanted. The recast answer first asks for price and amounts again,
    // and onOwnedCounts reads this mark at the end of that chain.
    m_recastPending = true;
    MyDatabase::share()->ReqRecastEquipment(m_selectedKey);
}

void CEquipmentReform::Btn_recast_Save_CallBack(eng::Ref*) {
    click();
    // The save answer runs through the same chain, but without the pending mark, so the panel
    // comes back without a preview.
    if (m_selectedKey != 0) MyDatabase::share()->ReqRecastSaveEquipment(m_selectedKey);
}

// Purely local: the preview is hidden and the widgets it replaced return. No request is sent.
void CEquipmentReform::Btn_recast_Cancle_CallBack(eng::Ref*) {
    click();
    show(m_recastPreview, false);
    show(m_recastRange, true);
    show(m_recastBtn, true);
    show(m_recastCost, true);
}

// ---------------------------------------------------------------- answers

void CEquipmentReform::later(void (CEquipmentReform::*fn)()) {
    // Queues the function as an action of this screen, so the redraw does not run inside the
    // network callback.
    runAction(eng::CallFunc::create([this, fn] { (this->*fn)(); }));
}

// If the mark stayed set, the next answer with owned amounts would draw a preview, whatever had
// asked for it.
void CEquipmentReform::NetCmdFailed(MProtocolType type) {
    // No preview of a roll that never happened.
    if (type == PT_Equipment_Recast) m_recastPending = false;
}

// Maps answers to redraws. The data itself is read from the shared state and not from the
// argument, and the handlers are queued as actions. Requests that need a follow-up, such as
// recast, start it from here.
void CEquipmentReform::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
        case PT_GetEquipmentInfo:
        case PT_Activitiescollectbags: later(&CEquipmentReform::onOwnedCounts); break;
        case PT_ClearStrengthenEquipmentCDTime:
            // At the next counted second the rest time falls below 1, so update clears the lock
            // and end time and hides the clear button.
            runAction(eng::CallFunc::create([this] { m_restTime = 0; }));
            break;
        case PT_StrengthenEquipment:
            runAction(eng::CallFunc::create([this] {
                // Updates the list cell, then the panel, then the cool-down that this strengthen
                // may have started; last, the tutorial is told to go on.
                refreshShownCellOf(m_selectedKey);
                refreshReformInfo(m_selectedKey);
                computeRestTime();
                MainLayer::share()->guiding();
            }));
            break;
        case PT_DegreeUpInitData: later(&CEquipmentReform::onDegreeUpConfig); break;
        case PT_Equipment_Recast_save:
        case PT_Equipment_Recast:
            // Both answers can change the item or its materials, so price and amounts are fetched
            // again before the panel is redrawn.
            runAction(eng::CallFunc::create(
                [this] { askDegreeUpConfig(MNetData::share()->getItemInfoByKey(m_selectedKey).id); }));
            break;
        case PT_DegreeUpRise:
            runAction(eng::CallFunc::create([this] {
                // The raised piece is taken from the answer's result, and its key becomes the
                // selection before anything is redrawn with it.
                m_selectedKey = MNetData::share()->bag.lastRaisedItem;
                refreshShownCellOf(m_selectedKey);
                const SItemInfo item = MNetData::share()->getItemInfoByKey(m_selectedKey);
                const Item* row = ItemData::share()->getItem(item.id);
                // If the piece can be raised further, its next price is requested and the panel
                // redrawn for it; otherwise no further request follows.
                if (row && workshop::degreeUpOffered(row->equipLevel)) askDegreeUpConfig(item.id);
            }));
            break;
        case PT_GetRefineFreeTimes: later(&CEquipmentReform::ViewRefineAllInfo); break;
        case PT_OpenRefineEquipment:
        case PT_RefineEquipment:
            // The new attributes are already in the shared item data, so redrawing the same key is
            // enough; the locks stay, as the item has not changed.
            runAction(eng::CallFunc::create([this] { refreshReformInfo(m_selectedKey); }));
            break;
        case PT_BatchRefineEquipment:
            runAction(eng::CallFunc::create([] { MainLayer::share()->gotoBatchRefineEquipment(); }));
            break;
        default: break;
    }
}
