/*
 * Shows the pack in two ways: as containers with fixed cells, or as a list of one category cut
 * into pages. m_nViewType chooses between them, 0 being the container view, and m_nPackIndex is
 * the container number in the first and the page number in the second. The container grid is built
 * once and its cells are repainted, while the category view is emptied and rebuilt each time. Taps
 * find their target through the mUserNumber of the button pressed. Sorting goes through the
 * server, and its answer triggers the redraw; other windows ask for one through refreshOpenPack.
 */
#include "items/CMyPack.h"

#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/LoadManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "eng/Log.h"
#include "guide/GuideKey.h"
#include "items/CPackOpenInfoData.h"
#include "net/MyDatabase.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoMyPack, &CMyPack::create);

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kGreen(0, 255, 0);

// The row number is the view number, and for rows 1 to 5 it is also compared with the item table's
// packTab. Moving a row therefore changes which items its button lists.
const char* const kViewPictures[6][2] = {
    {"pack_All_Btn_up.png", "pack_All_Btn_down.png"},         {"pack_equ_Btn_up.png", "pack_equ_Btn_down.png"},
    {"pack_item_Btn_up.png", "pack_item_Btn_down.png"},       {"pack_Bag_Btn_up.png", "pack_Bag_Btn_down.png"},
    {"pack_drawing_Btn_up.png", "pack_drawing_Btn_down.png"}, {"pack_costing_Btn_up.png", "pack_costing_Btn_down.png"}};
// Row p - 1 belongs to toggle p, so kPages must not exceed the four rows here.
const char* const kPackPictures[4][2] = {{"pack_firstPack.png", "pack_firstPack2.png"},
                                         {"pack_secondPack.png", "pack_secondPack2.png"},
                                         {"pack_thirdPack.png", "pack_thirdPack2.png"},
                                         {"pack_fourthPack.png", "pack_fourthPack2.png"}};

// Plain and toggle buttons are separate types here, so both casts are tried. The -1 for other
// senders falls outside the ranges that the cell and container handlers accept.
int userOf(eng::Ref* sender) {
    if (auto* b = dynamic_cast<MButton*>(sender)) return b->mUserNumber;
    if (auto* t = dynamic_cast<MToggleButton*>(sender)) return t->mUserNumber;
    return -1;
}

void click() { AudioManager::share()->playEffectClickButton(); }

std::string itemPicture(const Item& row) { return "public/item/" + row.icon + ".bin"; }

MLabel* countLabel() {
    MLabel* l = MLabel::create("", kFont, 20);
    l->setColor(kGreen);
    l->setPosition(15, -15);
    return l;
}

}  // namespace

CMyPack* CMyPack::create() {
    screenart::addSheet(kSheet);
    return finishCreate(new CMyPack());
}

CMyPack::~CMyPack() {
    // CreateLayer puts the mask up; taking it down in the destructor covers whichever way the pack
    // is closed.
    DialogOps::hideMask();
    screenart::removeSheet(kSheet);
}

MToggleButton* CMyPack::containerToggle(int i) const {
    auto it = m_packToggles.find(i);
    return it == m_packToggles.end() ? nullptr : it->second;
}

MToggleButton* CMyPack::viewToggle(int i) const {
    auto it = m_viewToggles.find(i);
    return it == m_viewToggles.end() ? nullptr : it->second;
}

// Builds the view toggles, the cell grid, the container toggles and the sort button, then fills
// the grid from container 1. Positions count from the background's top left corner, x0 and y0, so
// y is subtracted to go down. A button that cannot be made is skipped, and the code that runs
// later allows for the gap.
void CMyPack::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size bs;
    const eng::Vec2 corner = screenart::centredBackground(this, "public_newsmallbackground.png", &bs);
    x0 = corner.x;
    y0 = corner.y;
    m_close = screenart::button(x0 + bs.width - 25, y0 - 23, "btn_close_up.png", "btn_close_down.png", this,
                                menu_selector(CMyPack::btn_Close_Callback));
    if (m_close) addChild(m_close, 5);
    eng::Sprite* title = screenart::frame("pack_title.png");
    title->setPosition(x0 + bs.width / 2, y0 - 22);
    addChild(title, 1);
    eng::Sprite* inner = screenart::frame("Mypack_backgroundImg.png");
    inner->setAnchorPoint(eng::Vec2(0, 1));
    inner->setPosition(x0 + 15, y0 - 55);
    addChild(inner, 1);

    for (int v = 0; v < 6; ++v) {
        MToggleButton* t = screenart::toggle(x0 + 135, y0 - 70 - 60 * v, kViewPictures[v][0], kViewPictures[v][1],
                                             this, menu_selector(CMyPack::Btn_PackMainSelect_Callback));
        if (!t) continue;
        t->setAnchorPoint(eng::Vec2(1, 1));
        t->mUserNumber = kViewUserBase + v;
        addChild(t, 5);
        m_viewToggles[v] = t;
    }
    if (MToggleButton* all = viewToggle(0)) all->selected();

    eng::Sprite* green = screenart::frame("Mypack_GreenbackgroundImg.png");
    green->setAnchorPoint(eng::Vec2(0, 1));
    green->setPosition(x0 + 120, y0 - 58);
    addChild(green, 2);
    // The cells hang on a node of their own, so that changing the view can hide or show them all
    // in one step.
    m_grid = eng::Node::create();
    m_grid->setPosition(0, 0);
    addChild(m_grid, 3);

    for (int i = 0; i < kCells; ++i) {
        // Five cells to a row: cell 7 is row 1, column 2, and stands at x0 + 298, y0 - 158. The
        // cell number kept in mUserNumber is also the position asked for in getPackItemInfo.
        const int r = i / 5;
        const int c = i % 5;
        SItemInfoFrame& f = m_cells[i];
        f.button = screenart::button(x0 + 168 + 65 * c, y0 - 100 - 58 * r, "Mypack_itemBase.png", nullptr, this,
                                     menu_selector(CMyPack::btn_selectItemBtn_Callback));
        if (!f.button) continue;
        f.button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        f.button->mUserNumber = i;
        m_grid->addChild(f.button);
        f.count = countLabel();
        f.button->addChild(f.count, 2);
        setCellPicture(f, "public_packItemFrame.png", false);
    }

    for (int p = 1; p <= kPages; ++p) {
        MToggleButton* t = screenart::toggle(x0 + 170 + 85 * (p - 1), y0 - 445, kPackPictures[p - 1][0],
                                             kPackPictures[p - 1][1], this,
                                             menu_selector(CMyPack::btn_selectPack_Callback));
        if (!t) continue;
        t->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // Container numbers start at 1, unlike cell and view numbers, which start at 0.
        t->mUserNumber = p;
        addChild(t, 5);
        m_packToggles[p] = t;
    }
    m_sort = screenart::button(x0 + 25, y0 - 445, "pack_sortBtn.png", "pack_sortBtn2.png", this,
                               menu_selector(CMyPack::btn_sortItemBtn_Callback));
    if (m_sort) {
        m_sort->setAnchorPoint(eng::Vec2(0, 0.5f));
        addChild(m_sort, 5);
    }

    // The index has to be set before the refresh, because both the lock test and the item lookup
    // read it.
    m_nPackIndex = 1;
    if (MToggleButton* first = containerToggle(1)) first->selected();
    refreshPackItemInfo();
}

// Swaps the picture on a cell. The old sprite is removed first, or sprites would pile up on the
// button with each refresh. If the file gives no sprite, the same name is tried as a sheet frame.
// The cell must have a button; callers skip cells without one.
void CMyPack::setCellPicture(SItemInfoFrame& f, const std::string& name, bool file) {
    if (f.picture) f.picture->removeFromParentAndCleanup(true);
    f.picture = nullptr;
    f.pictureName = name;
    eng::Sprite* s = nullptr;
    if (file) s = eng::Sprite::create(ResManager::share()->getResPath(name));
    if (!s) s = screenart::frame(name);
    // The button's images are centred on its origin (anchor 0.5, 0.5).
    s->setPosition(0, 0);
    f.button->addChild(s, 1);
    f.picture = s;
}

// Tells whether a cell of the current container is closed to the player, and gives the text to
// show for it. The VIP rule covers the whole container and is tested first, so its text wins when
// both rules apply. A level rule holds only for cells listed in cellLevels: with 30 listed, level
// 29 is locked and level 30 is open. A container without a row in the table has no locks.
bool CMyPack::IsPackPosLock(int cell, std::string& text) const {
    text.clear();
    const SPackOpenLimitInfo* row = CPackOpenInfoData::share()->getSPackOpenLimitInfo(m_nPackIndex);
    if (!row) return false;
    const auto& user = MNetData::share()->mUserInfo;
    if (user.maxvip < row->vip) {
        text = row->lockedText;
        return true;
    }
    auto it = row->cellLevels.find(cell);
    if (it != row->cellLevels.end() && user.lv < it->second) {
        MLanguage* lang = MLanguage::share();
        text = lang->getLocalLang("c_MyPack_myLevel") + std::to_string(it->second) + lang->getLocalLang("c_MyPack_posOpen");
        return true;
    }
    return false;
}

// Repaints each cell of the current container, testing for a lock before looking for an item. Only
// an empty cell is disabled; a locked one stays enabled so that a tap can explain what opens it.
void CMyPack::refreshPackItemInfo() {
    MNetData* d = MNetData::share();
    for (int i = 0; i < kCells; ++i) {
        SItemInfoFrame& f = m_cells[i];
        if (!f.button) continue;
        // An earlier refresh may have disabled this cell as empty, so each pass starts by enabling
        // it.
        f.button->setEnabled(true);
        std::string text;
        if (IsPackPosLock(i, text)) {
            setCellPicture(f, "pack_sockImg.png", false);
            f.count->setString("");
            continue;
        }
        const SItemInfo item = d->getPackItemInfo(m_nPackIndex, i);
        if (item.id < 1) {
            f.button->setEnabled(false);
            setCellPicture(f, "Mypack_itemBase.png", false);
            f.count->setString("");
            continue;
        }
        const Item* row = ItemData::share()->getItem(item.id);
        if (!row) {
            setCellPicture(f, "public_packItemFrame.png", false);
            f.count->setString("");
            continue;
        }
        const std::string pic = itemPicture(*row);
        if (ResManager::share()->fileIsExsit(pic))
            setCellPicture(f, pic, true);
        else
            setCellPicture(f, "Mypack_itemBase.png", false);
        // Items that do not stack show no number: a limit of 1 gives an empty label, a limit of 2
        // or more gives the count, even when it is 1.
        f.count->setString(row->stackLimit >= 2 ? std::to_string(item.num) : std::string());
    }
}

// Items of one category that the category view lists, in key order. An
// item the item table does not know is left out (it has no category), so
// one unknown item no longer blanks the whole view.
static std::vector<const SItemInfo*> categoryItems(int category) {
    // The pointers lead into m_allItemInfo itself, so the list must be used before that map
    // changes; addItemInfoUi uses it up within one call.
    std::vector<const SItemInfo*> out;
    for (const auto& kv : MNetData::share()->bag.m_allItemInfo) {
        const SItemInfo& item = kv.second;
        if (item.bag != 1) continue;
        const Item* row = ItemData::share()->getItem(item.id);
        if (!row) {
            ENG_LOGW("CMyPack", "pack item %d (key %d) has no item row; not listed", item.id, item.key);
            continue;
        }
        if (row->packTab == category) out.push_back(&item);
    }
    return out;
}

// Rebuilds the category view for one page, counted from 1. The holding node is made on first use,
// then kept and emptied. The items are collected afresh each time, so the page count follows the
// current pack.
void CMyPack::addItemInfoUi(int category, int page) {
    if (!m_category) {
        m_category = eng::Node::create();
        m_category->setPosition(0, 0);
        addChild(m_category, 3);
    } else {
        m_category->removeAllChildren();
    }
    const std::vector<const SItemInfo*> items = categoryItems(category);
    const int count = static_cast<int>(items.size());
    // Rounds up: no items give 0 pages, kCells items give 1, and one more gives 2.
    m_nPageCount = (count + kCells - 1) / kCells;
    const int first = (page - 1) * kCells;
    // The loop ends at a full page or at the last item, so a page past the end draws nothing. The
    // test on first keeps a page below 1 from indexing before the list.
    for (int n = 0; n < kCells && first + n < count && first >= 0; ++n) {
        const SItemInfo& item = *items[static_cast<size_t>(first + n)];
        const float x = 323 + 65 * (n % 5);
        const float y = 380 - 58 * (n / 5);
        eng::Sprite* base = screenart::frame("Mypack_itemBase.png");
        base->setPosition(x, y);
        m_category->addChild(base);
        // The row cannot be null here, since categoryItems leaves out items without one.
        const Item* row = ItemData::share()->getItem(item.id);
        const std::string pic = itemPicture(*row);
        // An item whose picture file is missing shows only the base and gets no button, so it
        // cannot be tapped.
        if (!ResManager::share()->fileIsExsit(pic)) continue;
        eng::Sprite* picture = eng::Sprite::create(ResManager::share()->getResPath(pic));
        if (!picture) picture = eng::Sprite::createPlaceholder(pic, base->getContentSize());
        MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, this,
                                     menu_selector(CMyPack::btn_selectOtherItemBtn_Callback), false);
        if (!b) continue;
        b->setNormalImg(picture);
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // The key, not the position: items outside the containers may share a pos.
        b->mUserNumber = item.key;
        m_category->addChild(b, 1);
        MLabel* l = countLabel();
        l->setString(std::to_string(item.num));
        b->addChild(l, 2);
    }
    // Must come after m_nPageCount is worked out, because the toggles are enabled from it.
    SetStateForOther();
}

// In a category view a toggle works only if its page exists: with 2 pages, toggles 1 and 2 are on
// and the rest off; with no items all are off. In view 0 they stand for containers and are all on.
void CMyPack::SetStateForOther() {
    for (auto& kv : m_packToggles) kv.second->setEnabled(!(m_nViewType != 0 && m_nPageCount < kv.first));
}

void CMyPack::refreshShownView() {
    if (m_nViewType != 0)
        addItemInfoUi(m_nViewType, m_nPackIndex);
    else
        refreshPackItemInfo();
}

// Static, so that other windows can call it without knowing whether the pack is open; when it is
// not, nothing happens.
void CMyPack::refreshOpenPack() {
    if (CMyPack* pack = MainLayer::share()->getMyPack()) pack->refreshShownView();
}

// Switches the view and goes back to container or page 1. The grid is hidden first and shown again
// only for view 0, where the category node is emptied instead. m_nViewType must be set before the
// drawing calls, as SetStateForOther reads it. The toggles are set one by one, so that exactly the
// chosen one looks selected.
void CMyPack::Btn_PackMainSelect_Callback(eng::Ref* sender) {
    const int view = userOf(sender) - kViewUserBase;
    if (view < 0 || view > 5) return;
    if (m_grid) m_grid->setVisible(false);
    if (m_category) m_category->setVisible(true);
    click();
    m_nViewType = view;
    m_nPackIndex = 1;
    for (auto& kv : m_packToggles) {
        if (kv.first == 1)
            kv.second->selected();
        else
            kv.second->unSelected();
    }
    if (view == 0) {
        if (m_grid) m_grid->setVisible(true);
        if (m_category) m_category->removeAllChildren();
        refreshPackItemInfo();
        SetStateForOther();
    } else {
        addItemInfoUi(view, 1);
    }
    for (auto& kv : m_viewToggles) {
        if (kv.first == view)
            kv.second->selected();
        else
            kv.second->unSelected();
    }
}

// The same toggles choose a container in view 0 and a page in the category views, so the view type
// decides what is redrawn.
void CMyPack::btn_selectPack_Callback(eng::Ref* sender) {
    const int p = userOf(sender);
    if (p < 1 || p > kPages) return;
    click();
    m_nPackIndex = p;
    for (auto& kv : m_packToggles) {
        if (kv.first == p)
            kv.second->selected();
        else
            kv.second->unSelected();
    }
    if (m_nViewType != 0)
        addItemInfoUi(m_nViewType, m_nPackIndex);
    else
        refreshPackItemInfo();
}

void CMyPack::btn_selectItemBtn_Callback(eng::Ref* sender) {
    const int cell = userOf(sender);
    if (cell < 0 || cell >= kCells) return;
    std::string text;
    // The lock is tested again at the tap, against the player's current VIP and level, so a cell
    // painted as locked opens once the condition is met.
    if (IsPackPosLock(cell, text)) {
        MainLayer::share()->showDialogWithString(text.c_str());
        return;
    }
    MainLayer::share()->gotoItemInfoDes(MNetData::share()->getPackItemInfo(m_nPackIndex, cell));
}

// Here the number on the button is the item's key, so the record is found without a container or
// cell.
void CMyPack::btn_selectOtherItemBtn_Callback(eng::Ref* sender) {
    MainLayer::share()->gotoItemInfoDes(MNetData::share()->getItemInfoByKey(userOf(sender)));
}

void CMyPack::btn_sortItemBtn_Callback(eng::Ref*) { MyDatabase::share()->RSortPackItem(); }

void CMyPack::btn_compoundItemBtn_Callback(eng::Ref*) {
    click();
    MyDatabase::share()->RGetCombineNumber();
}

void CMyPack::btn_Close_Callback(eng::Ref*) {
    click();
    GuideKey* guide = GuideKey::share();
    // Outside a running guide, closing the pack is also a point where guiding can begin: loadGuide
    // runs if showFuncPromptDialog returns true, startGuide if not. The pack closes in either
    // case.
    if (!guide->guiding) {
        if (MainLayer::share()->showFuncPromptDialog())
            LoadManager::share()->loadGuide();
        else
            guide->startGuide();
    }
    MainLayer::share()->goOutMyPack();
}

void CMyPack::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
        case PT_SortPackItem:
            // The grid is repainted and the sound played only once the server has answered, not at
            // the press of the sort button.
            runAction(eng::CallFunc::create([this] {
                refreshPackItemInfo();
                AudioManager::share()->playEffectRepackingPack();
            }));
            break;
        case PT_InitPackData:
            // A reload another answer asked for (a use that gave items):
            // what is shown follows the new pack.
            runAction(eng::CallFunc::create([this] { refreshShownView(); }));
            break;
        case PT_GetCombineNumber:
            // Nothing is captured, so the step that opens combining does not depend on this pack
            // after goOutMyPack.
            runAction(eng::CallFunc::create([] {
                MainLayer* ml = MainLayer::share();
                ml->goOutMyPack();
                ml->gotoItemCombine();
            }));
            break;
        default: break;
    }
}
