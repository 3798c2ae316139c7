#include "items/CCombineItemDes.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

GAME_SCREEN(gotoPublicItemDes, [](int idOrKey, bool temporary) { return CCombineItemDes::create(idOrKey, temporary); });

namespace {

constexpr const char* kFont = "Arial";
constexpr const char* kDefaultPicture = "public/item/item_default.bin";
const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kGreen(0, 255, 0);
const eng::Color3B kBlue(63, 203, 255);
const eng::Color3B kOrange(255, 80, 0);
const eng::Color3B kRed(255, 0, 0);
const eng::Vec2 kLeft(0, 0.5f);
const eng::Vec2 kBottomLeft(0, 0);

std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }

}  // namespace

CCombineItemDes* CCombineItemDes::create(int idOrKey, bool temporary) {
    auto* p = new CCombineItemDes(idOrKey, temporary);
    if (p->init()) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

MLabel* CCombineItemDes::addLine(const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
                                 const eng::Color3B& colour) {
    MLabel* l = MLabel::create(text, kFont, size);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    l->setColor(colour);
    addChild(l, 2);
    m_lines.push_back(l);
    return l;
}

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
    m_close = screenart::button(x0 + w - 25, y0 - 27, "btn_close_up.png", "btn_close_down.png", this,
                                menu_selector(CCombineItemDes::btn_close_Callback));
    if (m_close) addChild(m_close, 5);
    setScale(0.f);
    runAction(eng::ScaleTo::create(0.2f, 1.f));

    SItemInfo record;
    int itemId = m_idOrKey;
    if (m_temporary) {
        record = MNetData::share()->getTemporaryItemInfoByKey(m_idOrKey);
        itemId = record.id;
    }
    if (itemId <= 0) return;
    const Item* row = ItemData::share()->getItem(itemId);
    if (!row) return;

    const std::string file = "public/item/" + row->icon + ".bin";
    m_picture = ResManager::share()->fileIsExsit(file) ? file : kDefaultPicture;
    eng::Sprite* picture = eng::Sprite::create(ResManager::share()->getResPath(m_picture));
    if (!picture) picture = eng::Sprite::createPlaceholder(m_picture, eng::Size(80, 80));
    picture->setPosition(x0 + 55, y0 - 115);
    addChild(picture, 1);
    MLabel* name = addLine(row->name, 23, x0 + w / 2, y0 - 45, eng::Vec2(0.5f, 0.5f), kWhite);
    addCutLine(y0 - 65);
    const bool equipment = row->type == 1;
    const std::string pos = lang("c_equipment_pos" + std::to_string(row->equipPos));
    const std::string require = lang("c_equipment_type" + std::to_string(row->posRequire));

    if (m_temporary) {
        if (equipment) {
            name->setColor(kOrange);
            const float x = x0 + 118;
            addLine(lang("c_MyPack_reformLevel") + std::to_string(record.lv) + lang("c_level"), 20, x, y0 - 90, kLeft,
                    kWhite);
            addLine(lang("c_MyPack_reformPos") + pos, 20, x, y0 - 120, kLeft, kWhite);
            addLine(lang("c_equipment_posRequire") + require, 20, x, y0 - 150, kLeft, kWhite);
            addCutLine(y0 - 175);
            const size_t n = record.equ.size();
            const bool twoColumns = n >= 4;
            addLine(lang("c_MyPack_equipmentAttr"), 20, twoColumns ? x0 + 10 : x0 + 120, y0 - 200, kLeft, kGreen);
            if (twoColumns) addLine(lang("c_MyPack_refineAttr"), 20, x0 + 5 + w / 2, y0 - 200, kLeft, kBlue);
            for (size_t i = 0; i < n; ++i) {
                const SEquipmentAttr& a = record.equ[i];
                const std::string text = lang("c_playerInfo_" + a.name1) + "        +" + Utils::numtostr(a.value1);
                if (!twoColumns)
                    addLine(text, 20, x0 + 120, y0 - 235 - 30.f * i, kLeft, kGreen);
                else if (i < 3)
                    addLine(text, 20, x0 + 10, y0 - 235 - 30.f * i, kLeft, kGreen);
                else
                    addLine(text, 20, x0 + 10 + w / 2, y0 - 235 - 30.f * (i - 3), kLeft, kBlue);
            }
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
