/*
 * Lets the player pick a number for one pack item and sends it as either a use or a discard. The
 * constructor copies the item's record, and that copy gives the upper limit for as long as the
 * window lives. The count buttons change m_count and then call refreshItemNumber, which brings the
 * label and the buttons' enabled state back in line with it. What differs between the two kinds of
 * batch sits in the kKinds table, so the drawing and sending code is shared. The server's answer
 * redraws an open pack, closes the window and, after a use, shows what was gained.
 */
#include "items/CItembatchUse.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "items/CMyPack.h"
#include "items/ItemArt.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

// The key picks the pack item; the type picks the texts and the request, and stays fixed for the
// life of the window.
GAME_SCREEN(gotoItembatchUse, [](int key, EItemBatchType type) { return CItembatchUse::create(key, type); });

namespace {

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kYellow(255, 255, 0);
const eng::Color3B kRed(255, 0, 0);

// What each kind of batch says and sends.
struct BatchKind {
    const char* titleKey;
    const char* questionKey;
    void (*send)(int key, int count);
};
// The order matters: kindOf takes row 0 for use and row 1 for discard. The lambdas must stay
// without captures, since they are stored as plain function pointers.
const BatchKind kKinds[2] = {
    {"c_MyPack_batchUse", "c_MyPack_use", [](int key, int n) { MyDatabase::share()->RUsePackItem(key, n, 0); }},
    {"c_MyPack_delItem", "c_MyPack_del", [](int key, int n) { MyDatabase::share()->RDelPackItem(key, n); }},
};

// A type other than discard is treated as use, so the index cannot leave the table.
const BatchKind& kindOf(EItemBatchType t) { return kKinds[t == kItemBatchDiscard ? 1 : 0]; }

std::string lang(const char* key) { return MLanguage::share()->getLocalLang(key); }

MLabel* label(eng::Node* parent, const std::string& text, float size, float x, float y, const eng::Color3B& colour) {
    return itemart::label(parent, text, size, x, y, eng::Vec2(0.5f, 0.5f), colour);
}

}  // namespace

// m_count reads m_item.num, which works because the class declares m_item before m_count and
// members are initialised in the order of their declaration.
CItembatchUse::CItembatchUse(int itemKey, EItemBatchType type)
    : m_item(MNetData::share()->getItemInfoByKey(itemKey)), m_type(type), m_count(m_item.num) {}

CItembatchUse* CItembatchUse::create(int itemKey, EItemBatchType type) {
    return finishCreate(new CItembatchUse(itemKey, type));
}

MButton* CItembatchUse::button(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector) {
    return itemart::centredButton(this, x, y, up, down, this, selector);
}

void CItembatchUse::CreateLayer() {
    eng::Size bs;
    const eng::Vec2 corner = screenart::centredBackground(this, "public_smallInfoWindow.png", &bs);
    const float x0 = corner.x;
    const float y0 = corner.y;
    const float xc = x0 + bs.width / 2;
    button(x0 + bs.width - 25, y0 - 27, "btn_close_up.png", "btn_close_down.png",
           menu_selector(CItembatchUse::btn_close_Callback));
    // An empty record or an unknown item leaves a window with only its close button; the labels
    // and other buttons stay null, which is why refreshItemNumber tests them.
    if (m_item.id < 1) return;
    const Item* row = ItemData::share()->getItem(m_item.id);
    if (!row) return;

    const BatchKind& kind = kindOf(m_type);
    m_title = label(this, lang(kind.titleKey), 22, xc, y0 - 28, kYellow);
    m_question = label(this, lang(kind.questionKey) + row->name + "?", 20, xc, y0 - 80, kWhite);
    label(this, lang("c_MyPack_putNumber"), 20, xc - 125, y0 - 125, kWhite);
    m_reduce = button(xc - 65, y0 - 125, "itemdes_reduceBtn.png", "itemdes_reduceBtn2.png",
                      menu_selector(CItembatchUse::btn_reduce_Callback));
    eng::Sprite* frame = screenart::frame("itemdes_numberFrame.png");
    frame->setPosition(xc - 15, y0 - 125);
    addChild(frame, 2);
    m_countLabel = label(this, "", 20, xc - 15, y0 - 125, kRed);
    m_add = button(xc + 35, y0 - 125, "itemdes_addBtn.png", "itemdes_addBtn2.png",
                   menu_selector(CItembatchUse::btn_add_Callback));
    m_all = button(xc + 105, y0 - 125, "itemdes_allNumberBtn.png", "itemdes_allNumberBtn2.png",
                   menu_selector(CItembatchUse::btn_all_Callback));
    m_sure = button(xc - 80, y0 - 190, "public_sureBtn.png", "public_sureBtn2.png",
                    menu_selector(CItembatchUse::btn_sure_Callback));
    m_cancel = button(xc + 80, y0 - 190, "public_cancelBtn.png", "public_cancelBtn2.png",
                      menu_selector(CItembatchUse::btn_cancel_Callback));
    // Fills the count label, made empty above, and sets the buttons' first state; it has to come
    // after they all exist.
    refreshItemNumber();
}

// With 5 items and a count of 5, add and all are off and reduce is on; at a count of 1, reduce is
// off and the other two are on. With a single item all three are off.
void CItembatchUse::refreshItemNumber() {
    if (m_countLabel) m_countLabel->setString(std::to_string(m_count));
    const bool more = m_count < m_item.num;
    if (m_add) m_add->setEnabled(more);
    if (m_all) m_all->setEnabled(more);
    if (m_reduce) m_reduce->setEnabled(m_count > 1);
}

void CItembatchUse::btn_add_Callback(eng::Ref*) {
    if (m_count >= m_item.num) return;
    ++m_count;
    refreshItemNumber();
}

void CItembatchUse::btn_reduce_Callback(eng::Ref*) {
    if (m_count <= 1) return;
    --m_count;
    refreshItemNumber();
}

void CItembatchUse::btn_all_Callback(eng::Ref*) {
    m_count = m_item.num;
    refreshItemNumber();
}

void CItembatchUse::btn_sure_Callback(eng::Ref*) {
    // A record with num 0 starts the count at 0, and this test keeps such a request from being
    // sent.
    if (m_item.id < 1 || m_count < 1) return;
    kindOf(m_type).send(m_item.key, m_count);
    AudioManager::share()->playEffectClickButton();
}

void CItembatchUse::btn_cancel_Callback(eng::Ref*) { MainLayer::share()->goOutItembatchUse(); }

void CItembatchUse::btn_close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutItembatchUse();
}

void CItembatchUse::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_UsePackItem && type != PT_DelPackItem) return;
    // The answer's type, not m_type, decides whether the gains are shown. It is captured by value
    // because the lambda may run after this handler has returned.
    const bool used = type == PT_UsePackItem;
    runAction(eng::CallFunc::create([used] {
        CMyPack::refreshOpenPack();
        MainLayer* ml = MainLayer::share();
        ml->goOutItembatchUse();
        if (used) ml->gotoViewGetAwardItemDes(MNetData::share()->bag.m_useItemAdd);
    }));
}
