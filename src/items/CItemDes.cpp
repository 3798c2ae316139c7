/*
 * Shows the details of one item and lets the player use, discard or take it off. CreateLayer picks
 * one of two layouts by the item's type, and that choice decides which buttons exist. A button
 * either sends a request and leaves the window open until NetCmdReceived handles the answer, or
 * closes the window and opens another screen with the item's key. When the equipment page is open,
 * answers reach it through a shared set of hooks, so this code needs no knowledge of that page's
 * class.
 */
#include "items/CItemDes.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "items/CItembatchUse.h"
#include "items/CMyPack.h"
#include "items/EquipmentPageHooks.h"
#include "items/ItemArt.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoItemInfoDes, [](SItemInfo item) { return CItemDes::create(item); });

// The object is built on the first call and the same one is returned from then on, so hooks set by
// one caller are seen by all others, whatever order globals are initialised in. It outlives any
// page, which is why callers also test equipmentPageOpen().
EquipmentPageHooks& equipmentPageHooks() {
    static EquipmentPageHooks hooks;
    return hooks;
}

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kOrange(255, 80, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kCentre(0.5f, 0.5f);

std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }
void click() { AudioManager::share()->playEffectClickButton(); }
bool equipmentPageOpen() { return MainLayer::share()->getPlayerEquipment() != nullptr; }

// An unset hook tests false and is skipped, so a page may fill in only some of them. playerKey
// returns a value and is therefore tested by hand where it is used.
template <class F>
void callHook(const F& hook) {
    if (hook) hook();
}

}  // namespace

CItemDes* CItemDes::create(const SItemInfo& item) {
    return finishCreate(new CItemDes(item));
}

// Each line is also kept in m_lines in the order it is made: for a known item the name comes first
// and the selling price last. Moving a call changes those indexes.
MLabel* CItemDes::addLine(const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
                          const eng::Color3B& colour) {
    m_lines.push_back(itemart::label(this, text, size, x, y, anchor, colour));
    return m_lines.back();
}

MButton* CItemDes::addButton(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector) {
    return itemart::centredButton(this, x, y, up, down, this, selector);
}

void CItemDes::CreateLayer() {
    eng::Size bs;
    const eng::Vec2 corner = screenart::centredBackground(this, "itemdes_mainUI.png", &bs);
    const float x0 = corner.x;
    const float y0 = corner.y;
    const float w = bs.width;
    // Built before the item is looked up, so a window for an id below 1, or one with no table row,
    // can still be closed; it then shows just the background and this button. Offsets are taken
    // from the corner, with y falling down the window.
    m_close = addButton(x0 + w - 25, y0 - 27, "btn_close_up.png", "btn_close_down.png",
                        menu_selector(CItemDes::btn_close_Callback));
    if (m_item.id < 1) return;
    const Item* row = ItemData::share()->getItem(m_item.id);
    if (!row) return;

    eng::Sprite* picture = itemart::picture(row, eng::Size(80, 80), &m_picture);
    picture->setPosition(x0 + 55, y0 - 115);
    addChild(picture, 1);
    addLine(row->name, 23, x0 + w / 2, y0 - 30, kCentre, row->type == kEquipment ? kOrange : kWhite);
    // Starts as the table price, which buildEquipment may replace, so the price line has to be
    // added after the layout is built. With a table price of 100 and m_item.sell at 250, a level 3
    // piece shows 250 and a level 1 piece shows 100.
    m_sellPrice = row->sellPrice;
    if (row->type == kEquipment)
        buildEquipment(x0, y0, w);
    else
        buildOther(x0, y0, w);
    addLine(lang("c_sell_money") + std::to_string(m_sellPrice) + lang("c_moneyType_qiubi"), 20, x0 + 118, y0 - 365,
            kLeft, kRed);
}

// Relies on CreateLayer having found the row already; the second lookup here is not tested for
// null, so do not call it on its own.
void CItemDes::buildEquipment(float x0, float y0, float w) {
    const Item* row = ItemData::share()->getItem(m_item.id);
    const float x = x0 + 118;
    addLine(lang("c_MyPack_reformLevel") + std::to_string(m_item.lv) + lang("c_level"), 20, x, y0 - 75, kLeft, kWhite);
    addLine(lang("c_MyPack_reformPos") + lang("c_equipment_pos" + std::to_string(row->equipPos)), 20, x, y0 - 105,
            kLeft, kWhite);
    addLine(lang("c_equipment_posRequire") + lang("c_equipment_type" + std::to_string(row->posRequire)), 20, x,
            y0 - 135, kLeft, kWhite);
    // A raised piece sells for what the server says it is worth.
    if (m_item.lv > 1) m_sellPrice = m_item.sell;
    // The helper works out text, place and colour, and the lambda passes each to addLine, so
    // attribute lines join m_lines like the others.
    itemart::attrLines(m_item.equ, x0, y0, w, x0 + 5 + w / 2,
                       [this](const std::string& text, float lx, float ly, const eng::Color3B& colour) {
                           addLine(text, 20, lx, ly, kLeft, colour);
                       });
    // A piece gets exactly one of the two buttons: a worn one must be taken off before it can be
    // discarded from here.
    if (m_item.bag == 2) {  // worn
        m_takeOff = addButton(x0 + 200, y0 - 440, "itemdes_dischargeBtn.png", "itemdes_dischargeBtn2.png",
                              menu_selector(CItemDes::btn_dischargeBtn_Callback));
        // The position travels on the button, and btn_dischargeBtn_Callback reads it back to say
        // which slot to empty.
        if (m_takeOff) m_takeOff->mUserNumber = row->equipPos;
    } else {
        m_discard = addButton(x0 + 200, y0 - 440, "itemdes_giveUpBtn.png", "itemdes_giveUpBtn.png",
                              menu_selector(CItemDes::btn_giveUpBtn_Callback));
    }
}

void CItemDes::buildOther(float x0, float y0, float w) {
    const Item* row = ItemData::share()->getItem(m_item.id);
    addLine(lang("c_MyPack_stackNum") + std::to_string(row->stackLimit), 20, x0 + 118, y0 - 105, kLeft, kWhite);
    // Made directly instead of through addLine because the description needs a 280 by 110 box with
    // its own alignment; it is then added to m_lines by hand to keep that list complete.
    MLabel* text = MLabel::create(row->desc, kFont, 20, eng::Size(280, 110), eng::TextHAlignment::LEFT,
                                  eng::TextVAlignment::TOP);
    text->setPosition(x0 + w / 2, y0 - 255);
    addChild(text, 2);
    m_lines.push_back(text);
    const float xc = x0 + w / 2;
    const float y = y0 - 440;
    // One item needs no batch button, so two buttons sit evenly about the centre. With xc at 200
    // they stand at 120 and 280; for any other count the three stand at 80, 200 and 320.
    const bool single = m_item.num == 1;
    m_use = addButton(single ? xc + 80 : xc, y, "itemdes_useBtn.png", "itemdes_useBtn2.png",
                      menu_selector(CItemDes::btn_useBtn_Callback));
    m_discard = addButton(single ? xc - 80 : xc - 120, y, "itemdes_giveUpBtn.png", "itemdes_giveUpBtn2.png",
                          menu_selector(CItemDes::btn_giveUpBtn_Callback));
    if (!single)
        m_batchUse = addButton(xc + 120, y, "itemdes_batchUseBtn.png", "itemdes_batchUseBtn2.png",
                               menu_selector(CItemDes::btn_batchUseBtn_Callback));
}

void CItemDes::showExpCardHint() {
    AudioManager::share()->playEffectPromptTone();
    MainLayer::share()->showDialogWithString(lang("c_MyPack_expCardDes").c_str());
}

// Three routes by type: a blueprint opens the making screen, an experience card only shows a hint,
// and the rest ask the server. In the last two cases the window stays open, and PT_UsePackItem
// closes it after a use.
void CItemDes::btn_useBtn_Callback(eng::Ref*) {
    const Item* row = ItemData::share()->getItem(m_item.id);
    if (!row) return;
    ENG_LOGD("CItemDes", "CItemDes::btn_useBtn_Callback  ---- itemData->propType : %d", row->type);
    if (row->type == kBlueprint) {
        click();
        MainLayer* ml = MainLayer::share();
        const int key = m_item.key;
        ml->goOutItemInfoDes();  // this window is gone from here on
        ml->gotoItemMake(key);
    } else if (row->type == kExpCard) {
        showExpCardHint();
    } else {
        MyDatabase::share()->RUsePackItem(m_item.key, 1, 0);
    }
}

void CItemDes::btn_batchUseBtn_Callback(eng::Ref*) {
    const Item* row = ItemData::share()->getItem(m_item.id);
    if (!row) return;
    if (row->type == kExpCard) {
        showExpCardHint();
        return;
    }
    click();
    MainLayer* ml = MainLayer::share();
    // Copied while the window still exists; m_item must not be read once goOutItemInfoDes has run.
    const int key = m_item.key;
    ml->goOutItemInfoDes();
    ml->gotoItembatchUse(key, kItemBatchUse);
}

// A count of one goes at once, without a question; more opens the chooser.
void CItemDes::btn_giveUpBtn_Callback(eng::Ref*) {
    click();
    if (m_item.num > 1) {
        MainLayer* ml = MainLayer::share();
        const int key = m_item.key;
        ml->goOutItemInfoDes();
        // The same chooser serves batch use and batch discard, and the second argument tells it
        // which one is wanted.
        ml->gotoItembatchUse(key, kItemBatchDiscard);
    } else {
        // The window stays up while the request is out; the PT_DelPackItem answer refreshes the
        // list and closes it.
        MyDatabase::share()->RDelPackItem(m_item.key, 1);
    }
}

void CItemDes::btn_dischargeBtn_Callback(eng::Ref* sender) {
    // The window does not know who wears the piece, so it asks the equipment page through
    // playerKey. Without the page or the hook nothing is sent.
    if (!equipmentPageOpen() || !equipmentPageHooks().playerKey) return;
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    click();
    MyDatabase::share()->REquipPlayerEquipment(equipmentPageHooks().playerKey(), b->mUserNumber, 0);
}

void CItemDes::btn_close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutItemInfoDes();
}

// Each answer is handled in an action instead of inside the dispatch, because closing the window
// directly would remove it while its own method is still running. The lambdas capture nothing and
// reach everything through shared objects, so they do not depend on this window after it has
// closed.
void CItemDes::NetCmdReceived(MProtocolType type, void*) {
    switch (type) {
        case PT_InitPackData:
            // Also the last step of taking a piece off: the open page's list is refilled from the
            // new pack data, then the window closes.
            runAction(eng::CallFunc::create([] {
                if (equipmentPageOpen()) callHook(equipmentPageHooks().refillPackList);
                MainLayer::share()->goOutItemInfoDes();
            }));
            break;
        case PT_UsePackItem:
            // The pack is refreshed and this window closed before the award view opens, which
            // shows what the answer stored in m_useItemAdd.
            runAction(eng::CallFunc::create([] {
                AudioManager::share()->playEffectGetReward();
                CMyPack::refreshOpenPack();
                MainLayer* ml = MainLayer::share();
                ml->goOutItemInfoDes();
                ml->gotoViewGetAwardItemDes(MNetData::share()->bag.m_useItemAdd);
            }));
            break;
        case PT_DelPackItem:
            runAction(eng::CallFunc::create([] {
                if (equipmentPageOpen())
                    callHook(equipmentPageHooks().refillPackList);
                else
                    CMyPack::refreshOpenPack();
                MainLayer::share()->goOutItemInfoDes();
            }));
            break;
        case PT_EquipPlayerEquipment:
            // Does not close the window itself. With the equipment page open it asks for the pack
            // again, and the PT_InitPackData answer does the closing; otherwise no such request
            // goes out.
            runAction(eng::CallFunc::create([] {
                const EquipmentPageHooks& hooks = equipmentPageHooks();
                if (equipmentPageOpen()) {
                    callHook(hooks.refreshWornAndAttrs);
                    // Its answer closes this window.
                    MyDatabase::share()->RInitPackData("", "", "");
                }
                // Tested separately from the equipment page, so both screens are refreshed when
                // both are open.
                if (MainLayer::share()->getMyPlayerInfo()) callHook(hooks.reloadPlayerHub);
            }));
            break;
        default: break;
    }
}
