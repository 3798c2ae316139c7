/*
 * Runs the two-tab combine screen: materials of a star level combined into random or chosen items,
 * and equipment composed from recipes. Taps send a request through MyDatabase; NetCmdReceived()
 * then queues the matching redraw as an action, and the redraws read the parsed answer from the
 * shared ItemsBlock. On the first tab control runs from star to material to centre and targets,
 * with m_star, m_material, m_target, m_method and m_guarantee holding the current choice.
 * m_combineSent and m_composeSent mark which cells the next pack answer must rebuild.
 */
#include "items/ItemCombine.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "items/ItemsBlock.h"
#include "items/WorkshopRules.h"
#include "items/WorkshopUi.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoItemCombine, &ItemCombine::create);

namespace {

const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kOrange(255, 90, 0);
const eng::Color3B kBlack(0, 0, 0);

using workshopui::click;
using workshopui::label;
using workshopui::lang;
using workshopui::userOf;
inline ItemsBlock& ws() { return workshopui::state(); }

// The item's picture file when the item is known and this device has it.
bool picture(int itemId, std::string* path) {
    const Item* row = ItemData::share()->getItem(itemId);
    if (!row) return false;
    *path = "public/item/" + row->icon + ".bin";
    // The path is already filled when this returns false for a missing file, so callers must go by
    // the result and not by a non-empty string.
    return ResManager::share()->fileIsExsit(*path);
}

eng::Sprite* pictureSprite(const std::string& path) {
    return widgetutil::pictureOrPlaceholder(ResManager::share()->getResPath(path), false);
}

void removeNode(eng::Node* n) {
    if (n) n->removeFromParentAndCleanup(true);
}

// An id missing from the item table shows as its number, so a cost or guarantee text still names
// something.
std::string itemName(int id) {
    const Item* row = ItemData::share()->getItem(id);
    return row ? row->name : std::to_string(id);
}

}  // namespace

ItemCombine* ItemCombine::create() {
    screenart::addSheet(kSheet);
    return finishCreate(new ItemCombine());
}

// Undoes what create() and CreateLayer() set up, so mask and sheet are given back whichever way
// the screen is closed.
ItemCombine::~ItemCombine() {
    MainLayer::share()->hideMask();
    screenart::removeSheet(kSheet);
}

// m_corner is the panel's top left corner: offsets to the right are positive and offsets downwards
// negative, which both panels rely on too. The tabs stand 125 apart, at m_corner.x + 16 and + 141.
// Tab 0 is chosen after the toggles are made, since that call marks them and sends the first
// request; the content appears when the answer arrives.
void ItemCombine::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size bs;
    m_corner = screenart::centredBackground(this, "public_newbackground.png", &bs, kPanelTag);
    MButton* close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", this,
                                       menu_selector(ItemCombine::btn_Close_Callback));
    if (close) {
        screenart::placeAtTopRight(close, m_corner, bs, 0, 0);
        addChild(close, 5);
    }
    eng::Sprite* title = screenart::frame("ic_word_combine.png");
    title->setPosition(m_corner.x + bs.width / 2, m_corner.y - 22);
    addChild(title, 1);
    const char* const pics[2][2] = {{"ic_btn_sxcl_up.png", "ic_btn_sxcl_down.png"},
                                    {"ic_btn_zbcl_up.png", "ic_btn_zbcl_down.png"}};
    for (int i = 0; i < 2; ++i) {
        MToggleButton* t = screenart::toggle(m_corner.x + 16 + 125 * static_cast<float>(i), m_corner.y - 100, pics[i][0],
                                             pics[i][1], this, menu_selector(ItemCombine::btn_Func_Option_Callback));
        if (!t) continue;
        // Standing on the line, above the option column that starts below it.
        t->setAnchorPoint(eng::Vec2(0, 0));
        t->mUserNumber = i;
        t->mLockOffMode = true;
        addChild(t, 5);
        m_tabs[i] = t;
    }
    setFuncOptionBtnState(0);
    openWithMoveToRight();
}

// Marks the tab and asks for its data without touching the panels: the old one stays in view until
// NetCmdReceived() gets the answer and swaps them.
void ItemCombine::setFuncOptionBtnState(int tab) {
    for (int i = 0; i < 2; ++i)
        if (m_tabs[i]) {
            if (i == tab) m_tabs[i]->selected();
            else m_tabs[i]->unSelected();
        }
    if (tab == 0) MyDatabase::share()->RGetCombineNumber();
    else MyDatabase::share()->REquipGetComPacket();
}

void ItemCombine::btn_Func_Option_Callback(eng::Ref* sender) {
    const int tab = userOf(sender);
    // setFuncOptionBtnState() treats any number but 0 as the equipment tab, so a stray number has
    // to stop here.
    if (tab < 0 || tab > 1) return;
    setFuncOptionBtnState(tab);
    click();
}

void ItemCombine::btn_Close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutItemCombine();
}

// Shared by the picture buttons of the equipment tab and by the lock-off selector of the material
// and target toggles. It takes the item id from the sender's mUserNumber, so whatever is wired to
// it must carry an item id there, not an index.
void ItemCombine::btn_Combine_Item_Callback(eng::Ref* sender) {
    click();
    MainLayer::share()->gotoPublicItemDes(userOf(sender), false);
}

// Puts the panel's origin on the background's top left corner, so a child at (186, -112) stands
// 186 to the right of it and 112 below.
eng::Node* ItemCombine::makePanel() {
    eng::Node* n = eng::Node::create();
    n->setPosition(m_corner);
    addChild(n, 3, kPanelTag);
    return n;
}

// Builds row i of the left column. The toggle is anchored at its top left and rows are 42 apart,
// so rows 0, 1 and 2 have their tops at -108, -150 and -192. The label is centred by the size of
// the normal picture. If the toggle cannot be made the option comes back without one; callers
// still store it, which keeps the indexes in step, and test the toggle before use.
ItemCombine::LeftFuncOption ItemCombine::makeOption(eng::Node* panel, int i, eng::SEL_MenuHandler sel) {
    LeftFuncOption o;
    o.toggle = screenart::toggle(16, -108 - 42 * static_cast<float>(i), "ic_btn_func_unselected.png",
                                 "ic_btn_func_selected.png", this, sel);
    if (!o.toggle) return o;
    o.toggle->setDisabledImg(screenart::frame("ic_btn_func_disabled.png"));
    o.toggle->setAnchorPoint(eng::Vec2(0, 1));
    o.toggle->mLockOffMode = true;
    panel->addChild(o.toggle, 2);
    const eng::Size s = o.toggle->getNormalImg() ? o.toggle->getNormalImg()->getContentSize() : eng::Size();
    o.label = label(panel, "", 18, eng::Color3B(255, 255, 255), 16 + s.width / 2, -108 - 42 * static_cast<float>(i) - s.height / 2,
                    eng::Vec2(0.5f, 0.5f), true);
    return o;
}

// The cells hold bare pointers to nodes that hang on the panel, so the nodes are taken out before
// the vector forgets them; otherwise the old pictures would stay under the new ones. Fields a kind
// of cell does not use must be null, which removeNode() skips.
void ItemCombine::clearCells(std::vector<CombineItemSC>& cells) {
    for (CombineItemSC& c : cells) {
        for (eng::Node* n : {static_cast<eng::Node*>(c.frame), static_cast<eng::Node*>(c.toggle),
                             static_cast<eng::Node*>(c.button), static_cast<eng::Node*>(c.count),
                             static_cast<eng::Node*>(c.arrow), static_cast<eng::Node*>(c.compose),
                             static_cast<eng::Node*>(c.costCaption), static_cast<eng::Node*>(c.costAmount),
                             static_cast<eng::Node*>(c.moneyKind)})
            removeNode(n);
    }
    cells.clear();
}

// ---------------------------------------------------------------- up-star materials

void ItemCombine::showUpStarPanel() {
    if (m_upStar.node) m_upStar.node->setVisible(true);
    updateUpStarPanel();
}

// The panel may not exist yet: the answer for one tab hides the other tab's panel even if that tab
// was not opened before.
void ItemCombine::hideUpStarPanel() {
    if (m_upStar.node) m_upStar.node->setVisible(false);
}

// Brings the star column in line with m_combineOpen without rebuilding it, so it can run again
// after a successful combine. Row i stands for star i + 3: three rows give stars 3, 4 and 5. A
// star without a row is passed over, and a later one fills the column up to its own index, so
// p.stars[i] keeps belonging to star i + 3.
void ItemCombine::updateUpStarPanel() {
    PanelUpStar& p = m_upStar;
    if (!p.node) p.node = makePanel();
    p.node->setVisible(true);
    ItemsBlock& w = ws();
    const int prestige = MNetData::share()->money.honor;
    const int rows = static_cast<int>(w.m_combineOpen.size());
    for (int i = 0; i < rows; ++i) {
        const SCombineOpenInfo* row = w.getCombineOpenInfoByStar(i + 3);
        if (!row) continue;
        while (static_cast<int>(p.stars.size()) <= i)
            p.stars.push_back(makeOption(p.node, static_cast<int>(p.stars.size()),
                                         menu_selector(ItemCombine::btn_UpStar_Option_Callback)));
        LeftFuncOption& o = p.stars[static_cast<size_t>(i)];
        if (!o.toggle) continue;
        o.toggle->mUserNumber = row->star;
        // Too little honor disables the option and swaps its text for the amount needed. With 500
        // needed, 499 disables it and 500 is enough. Both branches set the enabled state, since an
        // existing option may change either way between two redraws.
        if (prestige < row->honor) {
            o.toggle->setEnabled(false);
            o.label->setString(lang("c_combine_need") + std::to_string(row->honor) + lang("c_moneyType_honor"));
        } else {
            o.toggle->setEnabled(true);
            std::string text = std::to_string(row->star) + lang("c_combine_starItem");
            if (row->num >= 1) text += "(" + std::to_string(row->num) + ")";
            o.label->setString(text);
        }
        textfit::toWidth(o.label, o.toggle->getContentSize().width - 8);  // on its button, inside the screen
    }
    // A star of 0 means none is chosen yet. A redraw after a combine therefore keeps the player's
    // star and sends no further request from here.
    if (m_star == 0 && !p.stars.empty() && p.stars[0].toggle) setUpStarOptionBtnState(p.stars[0].toggle->mUserNumber);
    // The materials, centre and targets are placed by this frame, and the methods that draw them
    // return at once without it, so it is made along with the panel.
    if (!p.frame) {
        p.frame = screenart::frame("ic_combine_frame.png");
        p.frame->setAnchorPoint(eng::Vec2(0, 1));
        p.frame->setPosition(186, -112);
        p.node->addChild(p.frame, 1);
    }
}

// Records the star, then asks for its materials; the cells on screen are replaced when
// PT_GetCombineInfo arrives. combineResult() later uses m_star to find the count to lower.
void ItemCombine::setUpStarOptionBtnState(int star) {
    m_star = star;
    for (LeftFuncOption& o : m_upStar.stars) {
        if (!o.toggle) continue;
        if (o.toggle->mUserNumber == star) o.toggle->selected();
        else o.toggle->unSelected();
    }
    MyDatabase::share()->RGetCombineInfo(star);
}

void ItemCombine::btn_UpStar_Option_Callback(eng::Ref* sender) {
    setUpStarOptionBtnState(userOf(sender));
    click();
}

void ItemCombine::showUpStarLeftItems() {
    PanelUpStar& p = m_upStar;
    if (!p.node || !p.frame) return;
    clearCells(p.materials);
    const std::vector<SCombineNeedItemDataInfo>& rows = ws().m_combineNeed;
    const int n = static_cast<int>(rows.size());
    const float fx = p.frame->getPositionX();
    const float fcy = p.frame->getPositionY() - p.frame->getContentSize().height / 2;
    for (int i = 0; i < n; ++i) {
        const SCombineNeedItemDataInfo& r = rows[static_cast<size_t>(i)];
        if (!ItemData::share()->getItem(r.key)) continue;
        CombineItemSC c;
        c.itemId = r.key;
        // Centres n rows, 75 apart, on the frame's middle. For n = 3, (225 - 20) / 2 is 102 in
        // whole numbers, and less 27 that is 75, so the rows stand at +75, 0 and -75. n also
        // counts rows whose item is unknown; such a row leaves a gap.
        const float y = fcy + static_cast<float>((75 * n - 20) / 2) - 27 - 75 * static_cast<float>(i);
        c.frame = screenart::frame("ic_item_frame.png");
        c.frame->setPosition(fx + 78, y);
        p.node->addChild(c.frame, 2);
        std::string path;
        if (picture(r.key, &path)) {
            c.toggle = MToggleButton::create(fx + 78, y, nullptr, nullptr, nullptr, this,
                                             menu_selector(ItemCombine::btn_UpStar_LeftItem_Callback), false);
            if (c.toggle) {
                c.toggle->setNormalImg(pictureSprite(path));
                c.toggle->setSelectedImg(screenart::frame("ic_item_selframe.png"));
                c.toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                // Both selectors of this toggle read the number: one selects the material, the
                // other passes the id to gotoPublicItemDes().
                c.toggle->mUserNumber = r.key;
                c.toggle->mLockOffMode = true;
                c.toggle->setLockOffSelector(this, menu_selector(ItemCombine::btn_Combine_Item_Callback));
                p.node->addChild(c.toggle, 3);
            }
        }
        c.count = label(p.node, "", 18, kGreen, fx + 78, y - c.frame->getContentSize().height / 2 - 1, eng::Vec2(0.5f, 1), true);
        p.materials.push_back(c);
    }
    updateUpStarLeftItemsCondition();
    // Selecting comes last because it walks the cells just built to mark one, and it goes on to
    // redraw the centre and the targets. An empty answer selects nothing.
    if (!rows.empty()) setUpStarLeftItemsState(rows[0].key);
}

// Rewrites the counts in place, so the cells and their selection survive. A material held twice
// with three needed reads "2/3" in red; "3/3" is green.
void ItemCombine::updateUpStarLeftItemsCondition() {
    for (CombineItemSC& c : m_upStar.materials) {
        const SCombineNeedItemDataInfo* r = ws().getCombineNeedItemInfo(c.itemId);
        if (!r || !c.count) continue;
        c.count->setString(std::to_string(r->own) + "/" + std::to_string(r->num));
        c.count->setColor(r->own < r->num ? kRed : kGreen);
    }
}

// m_target is cleared before the redraws: a target belongs to the material it was chosen for, and
// a leftover id would go out with the next targeted combine.
void ItemCombine::setUpStarLeftItemsState(int itemId) {
    for (CombineItemSC& c : m_upStar.materials) {
        if (!c.toggle) continue;
        if (c.itemId == itemId) c.toggle->selected();
        else c.toggle->unSelected();
    }
    m_material = itemId;
    m_target = 0;
    showUpStarCenter(itemId);
    showUpStarRightItems(itemId);
}

void ItemCombine::btn_UpStar_LeftItem_Callback(eng::Ref* sender) {
    setUpStarLeftItemsState(userOf(sender));
    click();
}

// Rebuilds the target column from the row's `get` text, a comma list whose entries are split at
// ":" with the item id in the second field: "P:501:1,P:502:1" yields 501 and 502. Entries with
// fewer than two fields or an unknown item are skipped, and a material without a row leaves the
// column empty.
void ItemCombine::showUpStarRightItems(int itemId) {
    PanelUpStar& p = m_upStar;
    if (!p.node || !p.frame) return;
    clearCells(p.targets);
    const SCombineNeedItemDataInfo* row = ws().getCombineNeedItemInfo(itemId);
    const float fx = p.frame->getPositionX();
    const float fcy = p.frame->getPositionY() - p.frame->getContentSize().height / 2;
    if (row) {
        const std::vector<std::string> entries = Utils::split(row->get, ",");
        const int m = static_cast<int>(entries.size());
        for (int j = 0; j < m; ++j) {
            const std::vector<std::string> parts = Utils::split(entries[static_cast<size_t>(j)], ":");
            if (parts.size() < 2) continue;
            const int id = static_cast<int>(Utils::strtolong(parts[1]));
            if (!ItemData::share()->getItem(id)) continue;
            CombineItemSC c;
            c.itemId = id;
            // Centred like the materials but with a step of 71: for m = 3, (213 - 16) / 2 is 98,
            // and less 27 that is 71, giving +71, 0 and -71. For m = 2 the whole-number division
            // gives +36 and -35.
            const float y = fcy + static_cast<float>((71 * m - 16) / 2) - 27 - 71 * static_cast<float>(j);
            c.frame = screenart::frame("ic_item_frame.png");
            c.frame->setPosition(fx + 506, y);
            p.node->addChild(c.frame, 2);
            std::string path;
            if (picture(id, &path)) {
                c.toggle = MToggleButton::create(fx + 506, y, nullptr, nullptr, nullptr, this,
                                                 menu_selector(ItemCombine::btn_UpStar_RightItem_Callback), false);
                if (c.toggle) {
                    c.toggle->setNormalImg(pictureSprite(path));
                    c.toggle->setSelectedImg(screenart::frame("ic_item_selframe.png"));
                    c.toggle->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                    c.toggle->mUserNumber = id;
                    c.toggle->mLockOffMode = true;
                    c.toggle->setLockOffSelector(this, menu_selector(ItemCombine::btn_Combine_Item_Callback));
                    p.node->addChild(c.toggle, 3);
                }
            }
            // Every stack of the item counts, not only the first.
            c.count = label(p.node, std::to_string(MNetData::share()->getBagItemNumber(id)), 15, kGreen, fx + 506,
                            y - c.frame->getContentSize().height / 2 - 1, eng::Vec2(0.5f, 1), true);
            p.targets.push_back(c);
        }
    }
    // The toggles are new, so the current method's touch lock and cover have to be applied to them
    // again.
    setCombineMethod(m_method);
}

// Serves a tap on a target as well as packReloaded(), which uses it to put the mark back on
// rebuilt cells.
void ItemCombine::setUpStarRightItemsState(int itemId) {
    m_target = itemId;
    for (CombineItemSC& c : m_upStar.targets) {
        if (!c.toggle) continue;
        if (c.itemId == itemId) c.toggle->selected();
        else c.toggle->unSelected();
    }
}

void ItemCombine::btn_UpStar_RightItem_Callback(eng::Ref* sender) {
    setUpStarRightItemsState(userOf(sender));
    click();
}

// Method 0 is the random combine, 1 the targeted one. Random unmarks the targets, turns their
// touches off and lays the cover over them; targeted turns the touches on again and hides the
// cover. The cover is made the first time it is needed and placed by the frame. Its order of 10000
// keeps it above the cells, which are added at 2 and 3 and rebuilt after it.
void ItemCombine::setCombineMethod(int method) {
    m_method = method;
    PanelUpStar& p = m_upStar;
    for (CombineItemSC& c : p.targets) {
        if (!c.toggle) continue;
        if (method == 0) c.toggle->unSelected();
        c.toggle->mTouchOff = method == 0;
    }
    if (method == 0) {
        // A random combine has no target: none is remembered either.
        m_target = 0;
        if (!p.randomCover && p.frame) {
            p.randomCover = screenart::frame("ic_hint_random_combine.png");
            p.randomCover->setPosition(p.frame->getPositionX() + 506,
                                       p.frame->getPositionY() - p.frame->getContentSize().height / 2);
            p.node->addChild(p.randomCover, 10000);
        }
        if (p.randomCover) p.randomCover->setVisible(true);
    } else if (p.randomCover) {
        p.randomCover->setVisible(false);
    }
}

// The visible button shows the method in force, and a tap on it switches to the other. That is why
// the callback behind the random picture sets method 1 and the one behind the targeted picture
// sets 0.
void ItemCombine::updateMethodBtnState() {
    if (m_upStar.randomBtn) m_upStar.randomBtn->setVisible(m_method == 0);
    if (m_upStar.targetedBtn) m_upStar.targetedBtn->setVisible(m_method == 1);
}

void ItemCombine::btn_UpStar_Combine_Rand_Callback(eng::Ref*) {
    click();
    // The method is set first because both calls below read m_method, one to choose the visible
    // button, the other for the cost and where its line starts.
    setCombineMethod(1);
    updateMethodBtnState();
    showUpStarCenter(m_material);
}

void ItemCombine::btn_UpStar_Combine_DX_Callback(eng::Ref*) {
    click();
    setCombineMethod(0);
    updateMethodBtnState();
    showUpStarCenter(m_material);
}

// Nodes are made on the first call; later calls change texts and positions, so any change of
// material, method or guarantee can simply call this again. When the material has no row, the cost
// keeps its last text.
void ItemCombine::showUpStarCenter(int itemId) {
    PanelUpStar& p = m_upStar;
    if (!p.node || !p.frame) return;
    const SCombineNeedItemDataInfo* row = ws().getCombineNeedItemInfo(itemId);
    const float fx = p.frame->getPositionX(), fy = p.frame->getPositionY();
    const float fcx = fx + p.frame->getContentSize().width / 2;
    if (!p.hint) p.hint = label(p.node, lang("c_combine_upstar_hint"), 18, eng::Color3B(255, 255, 255), fcx, fy - 44, eng::Vec2(0.5f, 0), true);
    if (!p.rateCaption) {
        p.rateCaption = screenart::frame("ic_word_suc_rate.png");
        p.rateCaption->setAnchorPoint(eng::Vec2(1, 0.5f));
        p.rateCaption->setPosition(fcx, fy - 64);
        p.node->addChild(p.rateCaption, 2);
        p.rate = label(p.node, "", 18, kOrange, fcx + 2, fy - 64, eng::Vec2(0, 0.5f), false);
    }
    // The ticked guarantee shows 100% whatever the row says. Otherwise ratio is taken as a whole
    // percentage, so 35 reads "35%".
    if (m_guarantee == 1) p.rate->setString("100%");
    else if (row) p.rate->setString(std::to_string(row->ratio) + "%");
    // Takes the pointer by reference: a button already made is left alone, and one that could not
    // be made stays null and is tried again at the next redraw.
    auto place = [&](MButton*& b, const char* up, const char* down, eng::SEL_MenuHandler sel, float x, float y) {
        if (b) return;
        b = screenart::button(x, y, up, down, this, sel);
        if (!b) return;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        p.node->addChild(b, 4);
    };
    place(p.randomBtn, "ic_btn_random_up.png", "ic_btn_random_down.png", menu_selector(ItemCombine::btn_UpStar_Combine_Rand_Callback), fcx, fy - 144);
    place(p.targetedBtn, "ic_btn_dx_up.png", "ic_btn_dx_down.png", menu_selector(ItemCombine::btn_UpStar_Combine_DX_Callback), fcx, fy - 144);
    // Both method buttons stand on the same spot, so this has to follow their creation to leave
    // one of them showing.
    updateMethodBtnState();

    if (!p.guarantee) {
        p.guarantee = screenart::toggle(fx + 146, fy - 220, "ic_btn_gou_unselected.png", "ic_btn_gou_selected.png", this,
                                        menu_selector(ItemCombine::btn_UpStar_Gou_Callback));
        if (p.guarantee) {
            p.guarantee->setAnchorPoint(eng::Vec2(0, 0.5f));
            // btn_UpStar_Gou_Callback() reads the choice from the toggle's state, so clearing the
            // tick has to reach it as well as setting it.
            p.guarantee->mClickOnUnselect = true;
            p.node->addChild(p.guarantee, 4);
        }
        // A null key marks a yellow part that depends on the material; parts 1 and 3 are filled
        // below, between the fixed phrases.
        const char* keys[5] = {"c_combine_use", nullptr, "c_combine_successDec1", nullptr, "c_combine_successDec2"};
        for (int k = 0; k < 5; ++k) {
            const bool yellowPart = keys[k] == nullptr;
            p.guaranteeText[k] = label(p.node, keys[k] ? lang(keys[k]) : "", 15, yellowPart ? kYellow : eng::Color3B(255, 255, 255),
                                       0, fy - 220, eng::Vec2(0, 0.5f), yellowPart);
        }
    }
    const std::vector<std::string> need = row ? Utils::split(row->need, ":") : std::vector<std::string>();
    // Field 1 is the item id and field 2 the count: "P:77:2" puts "2" in part 1 and the name of
    // item 77 in part 3. A shorter text leaves both parts as they were.
    if (need.size() >= 3) {
        p.guaranteeText[1]->setString(need[2]);
        p.guaranteeText[3]->setString(itemName(static_cast<int>(Utils::strtolong(need[1]))));
    }
    // The widths depend on the language and the item name, so the parts are laid end to end after
    // their texts are set. With widths of 40 and 10 the first three start at fx + 176, + 216 and +
    // 226.
    float x = fx + 146 + 30;
    for (MLabel* l : p.guaranteeText) {
        l->setPositionX(x);
        x += l->getContentSize().width;
    }

    if (!p.costCaption) {
        p.costCaption = label(p.node, lang("c_combine_cost"), 15, kYellow, 0, fy - 250, eng::Vec2(0, 0.5f), false);
        p.costAmount = label(p.node, "", 15, kOrange, 0, fy - 250, eng::Vec2(0, 0.5f), true);
        p.moneyKind = label(p.node, "", 15, kYellow, 0, fy - 250, eng::Vec2(0, 0.5f), false);
        p.itemCost = label(p.node, "", 15, kOrange, 0, fy - 250, eng::Vec2(0, 0.5f), true);
    }
    if (row) {
        const workshop::CombineCost cost = workshop::combineCost(*row, m_method == 1);
        p.costAmount->setString(cost.amount);
        p.moneyKind->setString(cost.moneyKey.empty() ? "" : lang("c_moneyType_" + cost.moneyKey));
        p.itemCost->setString(cost.itemId ? itemName(cost.itemId) + "x" + cost.itemCount : "");
    }
    x = fx + (m_method == 1 ? 182 : 240);
    for (MLabel* l : {p.costCaption, p.costAmount, p.moneyKind, p.itemCost}) {
        l->setPositionX(x);
        x += l->getContentSize().width;
    }
    place(p.combine, "ic_btn_combine_up.png", "ic_btn_combine_down.png", menu_selector(ItemCombine::btn_UpStar_Combine_Callback), fcx, fy - 288);
}

void ItemCombine::btn_UpStar_Gou_Callback(eng::Ref* sender) {
    click();
    auto* t = dynamic_cast<MToggleButton*>(sender);
    m_guarantee = t && t->isSelected() ? 1 : 0;
    showUpStarCenter(m_material);
}

// m_combineSent is raised before the request, so the pack answer that follows rebuilds the target
// counts. A targeted combine without a target sends nothing and shows a hint; a random one does
// not look at m_target.
void ItemCombine::btn_UpStar_Combine_Callback(eng::Ref*) {
    if (m_method == 0) {
        m_combineSent = true;
        MyDatabase::share()->RCombineItem(m_guarantee, m_material);
        return;
    }
    if (m_target > 0) {
        m_combineSent = true;
        MyDatabase::share()->RCombineTargetItem(m_guarantee, m_material, m_target);
        return;
    }
    MainLayer::share()->showDialogWithString(lang("c_combine_unselitem_hint").c_str());
}

void ItemCombine::combineResult() {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    const eng::Vec2 from(screen.size.width / 2 + 100, screen.size.height / 2);
    MainLayer* ml = MainLayer::share();
    if (!ws().m_combineSuccess) {
        ml->showMoveWords(3, lang("c_MyPack_combinefail"), kRed, 25, from, eng::Vec2(0, 100));
        AudioManager::share()->playEffectCompoundFail();
        return;
    }
    ml->showMoveWords(2, lang("c_MyPack_combineSuccess"), kGreen, 25, from, eng::Vec2(0, 100));
    AudioManager::share()->playEffectCompoundSuccess();
    // The count is lowered before updateUpStarPanel() writes it into the option's text. It stops
    // at 0, so 1 becomes 0 and the "(1)" disappears.
    if (SCombineOpenInfo* open = ws().getCombineOpenInfoByStar(m_star))
        open->num = open->num > 0 ? open->num - 1 : 0;
    updateUpStarPanel();
    // Takes one combine's material off the held count, stopping at 0: 5 held with 3 needed leaves
    // 2, and the label then turns red as "2/3".
    if (SCombineNeedItemDataInfo* r = ws().getCombineNeedItemInfo(m_material))
        r->own = r->own > r->num ? r->own - r->num : 0;
    updateUpStarLeftItemsCondition();
    // The parser has asked for the pack once; its answer rebuilds the targets.
}

void ItemCombine::packReloaded() {
    // The flags tell a pack answer that follows a compose or a combine from one loaded for another
    // reason, which rebuilds nothing here. They are lowered first, so one request leads to one
    // rebuild.
    if (m_composeSent) {
        m_composeSent = false;
        showEquipMaterialPanel();
    }
    if (m_combineSent) {
        m_combineSent = false;
        // The rebuilt toggles carry no mark, so the target is kept aside and chosen again. Under
        // the random method it is 0 and nothing is restored.
        const int target = m_target;
        showUpStarRightItems(m_material);
        if (target) setUpStarRightItemsState(target);
    }
}

// ---------------------------------------------------------------- equipment compose

void ItemCombine::showEquipCombinePanel() {
    if (m_equip.node) m_equip.node->setVisible(true);
    updateEquipCombinePanel();
}

void ItemCombine::hideEquipCombinePanel() {
    if (m_equip.node) m_equip.node->setVisible(false);
}

// The two options are made once and numbered 0 and 1, the values m_group takes. Group 0 is
// selected again on each call, which also rebuilds its cells; with group 1 chosen, the cells stay
// as last built.
void ItemCombine::updateEquipCombinePanel() {
    EquipCombine& e = m_equip;
    if (!e.node) e.node = makePanel();
    e.node->setVisible(true);
    if (e.groups.empty()) {
        const char* keys[2] = {"c_combine_material_blue", "c_combine_material_purple"};
        for (int i = 0; i < 2; ++i) {
            LeftFuncOption o = makeOption(e.node, i, menu_selector(ItemCombine::btn_EquipCombine_Option_Callback));
            if (o.toggle) o.toggle->mUserNumber = i;
            if (o.label) o.label->setString(lang(keys[i]));
            if (o.toggle) textfit::toWidth(o.label, o.toggle->getContentSize().width - 8);
            e.groups.push_back(o);
        }
    }
    if (m_group == 0) setEquipCombineOptionBtnState(0);
}

void ItemCombine::setEquipCombineOptionBtnState(int option) {
    for (LeftFuncOption& o : m_equip.groups) {
        if (!o.toggle) continue;
        if (o.toggle->mUserNumber == option) {
            // m_group has to be set before showEquipMaterialPanel(), which picks the recipes by
            // it.
            m_group = option;
            o.toggle->selected();
            showEquipMaterialPanel();
        } else {
            o.toggle->unSelected();
        }
    }
}

void ItemCombine::btn_EquipCombine_Option_Callback(eng::Ref* sender) {
    click();
    setEquipCombineOptionBtnState(userOf(sender));
}

// Rebuilds one row per recipe: material, arrow, result, and the compose button with its cost. It
// also runs from packReloaded(), so the owned counts follow the pack.
void ItemCombine::showEquipMaterialPanel() {
    EquipCombine& e = m_equip;
    if (!e.node) return;
    clearCells(e.materials);
    clearCells(e.results);
    // Group 0, the blue materials, asks for the recipes under 3, and group 1, the purple ones, for
    // those under 4.
    const std::vector<CombineEquipConfig> recipes = ws().getEquipConfigVec(m_group == 0 ? 3 : 4);
    if (!e.frame) {
        e.frame = screenart::frame("ic_equip_combine_frame.png");
        e.frame->setAnchorPoint(eng::Vec2(0, 1));
        e.frame->setPosition(186, -112);
        e.node->addChild(e.frame, 1);
    }
    const float rx = e.frame->getPositionX(), ry = e.frame->getPositionY(), rh = e.frame->getContentSize().height;
    const int n = static_cast<int>(recipes.size());
    MNetData* d = MNetData::share();
    for (int j = 0; j < n; ++j) {
        const CombineEquipConfig& recipe = recipes[static_cast<size_t>(j)];
        // Rows are 95 apart around the frame's middle: for n = 3, (285 - 40) / 2 is 122, and less
        // 27 that is 95, giving +95, 0 and -95.
        const float y = ry - rh / 2 + static_cast<float>((95 * n - 40) / 2) - 27 - 95 * static_cast<float>(j);
        CombineItemSC mat, res;
        mat.frame = screenart::frame("ic_item_frame.png");
        mat.frame->setPosition(rx + 78, y);
        e.node->addChild(mat.frame, 2);
        mat.arrow = screenart::frame("ic_arrow.png");
        mat.arrow->setPosition(rx + 168, y);
        e.node->addChild(mat.arrow, 2);
        const float under = y - mat.frame->getContentSize().height / 2;
        res.frame = screenart::frame("ic_item_frame.png");
        res.frame->setPosition(rx + 258, y);
        e.node->addChild(res.frame, 2);
        res.itemId = recipe.id;
        std::string path;
        // Reads `path` by reference, so picture() must have succeeded for the same id just before
        // the call; otherwise the button would show the picture of the item looked up last.
        auto itemButton = [&](int id, float x) -> MButton* {
            MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, this, menu_selector(ItemCombine::btn_Combine_Item_Callback), false);
            if (!b) return nullptr;
            b->setNormalImg(pictureSprite(path));
            b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            b->mUserNumber = id;
            e.node->addChild(b, 3);
            return b;
        };
        if (picture(recipe.id, &path)) res.button = itemButton(recipe.id, rx + 258);
        res.count = label(e.node, std::to_string(d->getBagItemNumber(recipe.id)), 15, kGreen, rx + 258, under,
                          eng::Vec2(0.5f, 1), true);
        res.costCaption = label(e.node, lang("c_combine_cost"), 18, kBlack, rx + 390, y - 2, eng::Vec2(0, 0), false);
        res.costAmount = label(e.node, "", 18, kRed, 0, y - 2, eng::Vec2(0, 0), false);
        res.moneyKind = label(e.node, "", 18, kBlack, 0, y - 2, eng::Vec2(0, 0), false);
        res.compose = screenart::button(rx + 396, y, "ic_btn_combine_up.png", "ic_btn_combine_down.png", this,
                                        menu_selector(ItemCombine::btn_Equip_Combine_Callback));
        if (res.compose) {
            res.compose->setAnchorPoint(eng::Vec2(0, 1));
            res.compose->mUserNumber = recipe.id;
            e.node->addChild(res.compose, 4);
        }
        // A "P" triple is a material with its id and count, an "M" triple a price with its money
        // key and amount: "P:301:5" with 3 owned reads "3/5" in red.
        for (const auto& t : workshop::triples(recipe.sub)) {
            if (t[0] == "P") {
                const int id = static_cast<int>(Utils::strtolong(t[1]));
                const int needed = static_cast<int>(Utils::strtolong(t[2]));
                // A row has room for one material, so a further "P" triple takes the place of the
                // one before; its nodes are removed first or they would lie under the new ones.
                removeNode(mat.button);
                removeNode(mat.count);
                mat.button = nullptr;
                mat.itemId = id;
                if (picture(id, &path)) mat.button = itemButton(id, rx + 78);
                // Every stack of the material counts, as on the server: the
                // first stack alone would show a material held in full as short.
                const int owned = d->getBagItemNumber(id);
                mat.count = label(e.node, std::to_string(owned) + "/" + t[2], 15, owned >= needed ? kGreen : kRed,
                                  rx + 78, under, eng::Vec2(0.5f, 1), true);
            } else if (t[0] == "M") {
                res.costAmount->setString(t[2]);
                res.moneyKind->setString(lang("c_moneyType_" + t[1]));
            }
        }
        // Amount and money kind were created at x = 0 because their place depends on texts the
        // triples have only now filled in.
        float x = rx + 390 + res.costCaption->getContentSize().width;
        res.costAmount->setPositionX(x);
        x += res.costAmount->getContentSize().width;
        res.moneyKind->setPositionX(x);
        e.materials.push_back(mat);
        e.results.push_back(res);
    }
}

// The flag makes the pack answer after the compose rebuild the rows with the new counts.
void ItemCombine::btn_Equip_Combine_Callback(eng::Ref* sender) {
    m_composeSent = true;
    MyDatabase::share()->REquipComposePacket(userOf(sender));
}

// ---------------------------------------------------------------- answers

void ItemCombine::NetCmdReceived(MProtocolType type, void*) {
    // The redraws run as actions of this layer, not inside the network call. The message data is
    // not used.
    switch (type) {
        case PT_InitPackData: runAction(eng::CallFunc::create([this] { packReloaded(); })); break;
        case PT_EquipGetCom:
            runAction(eng::CallFunc::create([this] {
                // Hiding one panel and showing the other happens here, on the answer, so a tab's
                // content is not shown before its data is there.
                hideUpStarPanel();
                showEquipCombinePanel();
            }));
            break;
        case PT_EquipCompose:
            runAction(eng::CallFunc::create([] {
                const eng::Rect screen = ScreenRect::GetScreenRect();
                MainLayer::share()->showMoveWords(2, lang("c_MyPack_combineSuccess"), kGreen, 25,
                                                  eng::Vec2(screen.size.width / 2 + 100, screen.size.height / 2),
                                                  eng::Vec2(0, 100));
                AudioManager::share()->playEffectCompoundSuccess();
                // The pack is asked for here, and its PT_InitPackData answer leads to
                // packReloaded(), which redraws the recipes because m_composeSent is still up.
                MyDatabase::share()->RInitPackData("", "", "");
            }));
            break;
        case PT_GetCombineNumber:
            runAction(eng::CallFunc::create([this] {
                hideEquipCombinePanel();
                showUpStarPanel();
            }));
            break;
        case PT_GetCombineInfo: runAction(eng::CallFunc::create([this] { showUpStarLeftItems(); })); break;
        case PT_CombineItem:
        case PT_CombineTargetItem: runAction(eng::CallFunc::create([this] { combineResult(); })); break;
        default: break;
    }
}
