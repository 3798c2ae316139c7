/*
 * Turns the key of one pack item into a window showing the recipe found for that item's id, and
 * asks the server to carry it out. CreateLayer does the drawing once, from the pack as it stands
 * then; the have/need counts are not redrawn later. The blueprint and the materials are buttons
 * that carry their item id, so one callback serves them all. Pressing make only sends a request:
 * the window leaves on PT_InitPackData, after an open pack has been redrawn.
 */
#include "items/CItemMake.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "items/CEquipMakeConfig.h"
#include "items/CMyPack.h"
#include "items/ItemArt.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

// The argument is the item's key in the pack, not its item id; CreateLayer finds the record by
// that key and takes the id from it.
GAME_SCREEN(gotoItemMake, [](int key) { return CItemMake::create(key); });

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kRed(255, 0, 0);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kLightBlue(10, 210, 240);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kCentre(0.5f, 0.5f);

void click() { AudioManager::share()->playEffectClickButton(); }

}  // namespace

CItemMake* CItemMake::create(int blueprintKey) {
    // The sheet goes in before the window is built, so that frames can be taken from it by name
    // while drawing; the destructor takes it out again.
    screenart::addSheet(kSheet);
    return finishCreate(new CItemMake(blueprintKey));
}

CItemMake::~CItemMake() { screenart::removeSheet(kSheet); }

MButton* CItemMake::addButton(float x, float y, const char* up, const char* down, eng::SEL_MenuHandler selector) {
    return itemart::centredButton(this, x, y, up, down, this, selector);
}

MLabel* CItemMake::addText(const std::string& text, float x, float y, const eng::Vec2& anchor,
                           const eng::Color3B& colour) {
    return itemart::label(this, text, 20, x, y, anchor, colour);
}

// Gives back an empty frame, with a null button, when the item table has no row for the id or the
// button cannot be made, so the button must be tested before the frame is used. A need of 0 leaves
// out the have/need label, which is how the blueprint is drawn.
CItemMake::ItemFrame CItemMake::addItemInfoFrame(float x, float y, int itemId, int have, int need) {
    ItemFrame f;
    const Item* row = ItemData::share()->getItem(itemId);
    if (!row) return f;
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, this, menu_selector(CItemMake::btn_item_Callback),
                                 false);
    if (!b) return f;
    b->setNormalImg(itemart::picture(row, eng::Size(60, 60)));
    b->setAnchorPoint(kCentre);
    b->mUserNumber = itemId;
    addChild(b, 4);
    f.itemId = itemId;
    f.button = b;
    if (need != 0) {
        MLabel* l = MLabel::create(std::to_string(have) + "/" + std::to_string(need), kFont, 18);
        l->setAnchorPoint(eng::Vec2(1, 0.5f));
        l->setPosition(25, -15);
        // Holding exactly enough counts as enough: 4/5 is red, 5/5 is green.
        l->setColor(have < need ? kRed : kGreen);
        b->addChild(l, 2);
        f.count = l;
    }
    return f;
}

void CItemMake::CreateLayer() {
    eng::Size bs;
    const eng::Vec2 corner = screenart::centredBackground(this, "public_background3.png", &bs);
    const float x0 = corner.x;
    const float y0 = corner.y;
    const float w = bs.width;
    m_close = addButton(x0 + w - 25, y0 - 27, "btn_close_up.png", "btn_close_down.png",
                        menu_selector(CItemMake::btn_close_Callback));
    eng::Sprite* title = screenart::frame("equipmentMake_title.png");
    title->setPosition(x0 + w / 2, y0 - 25);
    addChild(title, 1);
    eng::Sprite* frame = screenart::frame("equipmentMake_frameImg.png");
    frame->setPosition(x0 + w / 2, y0 - 220);
    addChild(frame, 1);
    m_make = addButton(x0 + w / 2, y0 - 445, "equipmentMake_makeBtn.png", "equipmentMake_makeBtn2.png",
                       menu_selector(CItemMake::btn_makeBtn_Callback));

    MNetData* d = MNetData::share();
    const SItemInfo blueprint = d->getItemInfoByKey(m_blueprintKey);
    m_blueprint = addItemInfoFrame(x0 + 205, y0 - 105, blueprint.id, 0, 0);
    const SEquipMakeConfigInfo* recipe = CEquipMakeConfig::share()->getEquipMakeConfigInfoByItemID(blueprint.id);
    // Without a recipe the window stays open with its buttons and the blueprint, if that is known;
    // the name and cost labels stay null and the material list empty.
    if (!recipe) return;

    if (const Item* made = ItemData::share()->getItem(recipe->makeId)) {
        eng::Sprite* picture = itemart::picture(made, eng::Size(60, 60));
        picture->setPosition(x0 + 140, y0 - 198);
        addChild(picture, 3);
        m_madeName = addText(made->name, x0 + 175, y0 - 198, kLeft, kLightBlue);
    }
    // The place sets the column: place 0 stands at x0 + 107, place 2 at x0 + 307. A material
    // without an item row leaves its column blank and is not kept in m_materials.
    for (const RecipeMaterial& mat : recipeMaterials(*recipe)) {
        ItemFrame f = addItemInfoFrame(x0 + 107 + 100.f * mat.place, y0 - 287, mat.itemId,
                                       d->getBagItemNumber(mat.itemId), mat.count);
        if (f.button) m_materials.push_back(f);
    }
    std::string qiubi, yanjiu;
    recipeCosts(*recipe, qiubi, yanjiu);
    MLanguage* lang = MLanguage::share();
    addText(lang->getLocalLang("c_playerInfo_costQiubi"), x0 + 40, y0 - 403, kLeft, kWhite);
    m_qiubi = addText(qiubi, x0 + 135, y0 - 403, kLeft, kRed);
    addText(lang->getLocalLang("c_playerInfo_costYanjiu"), x0 + 220, y0 - 403, kLeft, kWhite);
    m_yanjiu = addText(yanjiu, x0 + 335, y0 - 403, kLeft, kRed);
}

// Always enabled: what is short the server refuses, and its error shows.
void CItemMake::btn_makeBtn_Callback(eng::Ref*) {
    click();
    MyDatabase::share()->RMakeEquipment(MNetData::share()->getItemInfoByKey(m_blueprintKey).key, 0);
}

// mUserNumber holds the item id that addItemInfoFrame stored, not a pack key, so this also works
// for a material the player has none of.
void CItemMake::btn_item_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    if (!b) return;
    click();
    MainLayer::share()->gotoPublicItemDes(b->mUserNumber, false);
}

void CItemMake::btn_close_Callback(eng::Ref*) {
    click();
    MainLayer::share()->goOutItemMake();
}

// The make answer asks for the pack; that load's answer closes the window.
void CItemMake::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_InitPackData) return;
    // The lambda captures nothing, so it uses no member of this window while closing it.
    runAction(eng::CallFunc::create([] {
        CMyPack::refreshOpenPack();
        MainLayer::share()->goOutItemMake();
    }));
}
