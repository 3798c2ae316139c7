/*
 * Fills a pop-up with the details of one item. CreateLayer turns the constructor's number into an
 * item table row, directly or through a temporary item's record, and then picks one of several
 * layouts: received equipment with its own level and attributes, table equipment with general
 * data, or a plain item with its description. Name, picture and sell price appear in each of them.
 * Texts are gathered in m_lines in drawing order, with the name first and the price last.
 */
#include "items/CCombineItemDes.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "items/ItemArt.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

GAME_SCREEN(gotoPublicItemDes, [](int idOrKey, bool temporary) { return CCombineItemDes::create(idOrKey, temporary); });

namespace {

constexpr const char* kFont = "Arial";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kOrange(255, 80, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kBottomLeft(0, 0);

std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }

}  // namespace

CCombineItemDes* CCombineItemDes::create(int idOrKey, bool temporary) {
    return finishCreate(new CCombineItemDes(idOrKey, temporary));
}

// Keeps the new label in m_lines as well as returning it, so the caller can still change it, as is
// done with the colour of the name.
MLabel* CCombineItemDes::addLine(const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
                                 const eng::Color3B& colour) {
    m_lines.push_back(itemart::label(this, text, size, x, y, anchor, colour));
    return m_lines.back();
}

// Centres the line on the background, so x0 and w must be set before the first call.
void CCombineItemDes::addCutLine(float y) {
    eng::Sprite* cut = screenart::frame("public_cutLine.png");
    cut->setPosition(x0 + w / 2, y);
    addChild(cut, 1);
}

void CCombineItemDes::CreateLayer() {
    eng::Size bs;
    const eng::Vec2 corner = screenart::centredBackground(this, "pub_itemDecImg.png", &bs);
    x0 = corner.x;
    y0 = corner.y;
    w = bs.width;
    // The close button is made before the item is looked up: this layer takes the touches, and an
    // unknown item must still leave the player a way out.
    m_close = screenart::button(x0 + w - 25, y0 - 27, "btn_close_up.png", "btn_close_down.png", this,
                                menu_selector(CCombineItemDes::btn_close_Callback));
    if (m_close) addChild(m_close, 5);
    // The pop-up starts at scale 0 and grows to full size in 0.2 seconds; the content added below
    // grows with it.
    setScale(0.f);
    runAction(eng::ScaleTo::create(0.2f, 1.f));

    SItemInfo record;
    int itemId = m_idOrKey;
    if (m_temporary) {
        // For a temporary item the number is a key. Its record supplies the table id and also the
        // level and attribute lines shown further down.
        record = MNetData::share()->getTemporaryItemInfoByKey(m_idOrKey);
        itemId = record.id;
    }
    // An id of 0 or less, or one the table lacks, leaves the empty background with its close
    // button.
    if (itemId <= 0) return;
    const Item* row = ItemData::share()->getItem(itemId);
    if (!row) return;

    eng::Sprite* picture = itemart::picture(row, eng::Size(80, 80), &m_picture);
    picture->setPosition(x0 + 55, y0 - 115);
    addChild(picture, 1);
    MLabel* name = addLine(row->name, 23, x0 + w / 2, y0 - 45, eng::Vec2(0.5f, 0.5f), kWhite);
    addCutLine(y0 - 65);
    const bool equipment = row->type == 1;
    const std::string pos = lang("c_equipment_pos" + std::to_string(row->equipPos));
    const std::string require = lang("c_equipment_type" + std::to_string(row->posRequire));

    if (m_temporary) {
        // A temporary item that is not equipment gets no lines here, so it shows its name, picture
        // and price alone.
        if (equipment) {
            name->setColor(kOrange);
            const float x = x0 + 118;
            // The level comes from the received record, whereas the table branch below shows the
            // level of the table row.
            addLine(lang("c_MyPack_reformLevel") + std::to_string(record.lv) + lang("c_level"), 20, x, y0 - 90, kLeft,
                    kWhite);
            addLine(lang("c_MyPack_reformPos") + pos, 20, x, y0 - 120, kLeft, kWhite);
            addLine(lang("c_equipment_posRequire") + require, 20, x, y0 - 150, kLeft, kWhite);
            addCutLine(y0 - 175);
            // The attribute lines are laid out by itemart and handed back through this callback,
            // so they too end up in m_lines.
            itemart::attrLines(record.equ, x0, y0, w, x0 + 10 + w / 2,
                               [this](const std::string& text, float lx, float ly, const eng::Color3B& colour) {
                                   addLine(text, 20, lx, ly, kLeft, colour);
                               });
            addCutLine(y0 - 315);
        }
    } else {
        addCutLine(y0 - 175);
        const float x = x0 + 118;
        if (equipment) {
            // The item table's column 14; a row without it shows level 1.
            const int level = row->equipLevel > 0 ? row->equipLevel : 1;
            addLine(lang("c_equipment_equip_level") + std::to_string(level) + lang("c_level"), 20, x, y0 - 96,
                    kBottomLeft, kWhite);
            addLine(lang("c_equipment_equip_pos") + pos, 20, x, y0 - 126, kBottomLeft, kWhite);
            addLine(lang("c_equipment_posRequire") + require, 20, x, y0 - 156, kBottomLeft, kWhite);
        } else {
            addLine(lang("c_MyPack_stackNum") + std::to_string(row->stackLimit), 20, x, y0 - 105, kLeft, kWhite);
            // The description needs a box of 280 by 110 to wrap in, which addLine does not offer;
            // the label is therefore made here and added to m_lines by hand.
            MLabel* text = MLabel::create(row->desc, kFont, 20, eng::Size(280, 110), eng::TextHAlignment::LEFT,
                                          eng::TextVAlignment::TOP);
            text->setPosition(x0 + w / 2, y0 - 255);
            addChild(text, 2);
            m_lines.push_back(text);
        }
        addCutLine(y0 - 315);
    }
    addLine(lang("c_sell_money") + std::to_string(row->sellPrice) + lang("c_moneyType_qiubi"), 20, x0 + 118, y0 - 340,
            kLeft, kRed);
}

void CCombineItemDes::btn_close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPublicItemDes();
}
