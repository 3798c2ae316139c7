/*
 * Draws the parts the item windows have in common: an item's picture, labels, centred buttons and
 * the attribute lines of equipment. attrLines() decides on text, place and colour but adds no node
 * itself; it hands them to the caller's add function, taking the line texts from attrText().
 */
#include "items/ItemArt.h"

#include "data/ItemData.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace itemart {

const eng::Color3B kAttrGreen(0, 255, 0);
const eng::Color3B kRefineBlue(63, 203, 255);

// `file` receives the name iconFile() chose before loading is tried, so it is set even when a
// placeholder is drawn.
eng::Sprite* picture(const Item* row, const eng::Size& size, std::string* file) {
    const std::string name = ItemData::iconFile(row);
    if (file) *file = name;
    eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(name));
    return s ? s : eng::Sprite::createPlaceholder(name, size);
}

MLabel* label(eng::Node* parent, const std::string& text, float size, float x, float y, const eng::Vec2& anchor,
              const eng::Color3B& colour) {
    MLabel* l = MLabel::create(text, "Arial", size);
    l->setAnchorPoint(anchor);
    l->setPosition(x, y);
    l->setColor(colour);
    parent->addChild(l, 3);
    return l;
}

MButton* centredButton(eng::Node* parent, float x, float y, const char* up, const char* down, eng::Ref* target,
                       eng::SEL_MenuHandler selector) {
    MButton* b = screenart::button(x, y, up, down, target, selector);
    if (!b) return nullptr;
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    parent->addChild(b, 5);
    return b;
}

std::string attrText(const SEquipmentAttr& a) {
    return MLanguage::share()->getLocalLang("c_playerInfo_" + a.name1) + "        +" + Utils::numtostr(a.value1);
}

void attrLines(const std::vector<SEquipmentAttr>& equ, float x0, float y0, float w, float rightX, const AddLine& add) {
    MLanguage* lang = MLanguage::share();
    const size_t n = equ.size();
    const bool twoColumns = n >= 4;
    add(lang->getLocalLang("c_MyPack_equipmentAttr"), twoColumns ? x0 + 10 : x0 + 120, y0 - 200, kAttrGreen);
    if (twoColumns) add(lang->getLocalLang("c_MyPack_refineAttr"), x0 + 5 + w / 2, y0 - 200, kRefineBlue);
    for (size_t i = 0; i < n; ++i) {
        const std::string text = attrText(equ[i]);
        if (!twoColumns)
            add(text, x0 + 120, y0 - 235 - 30.f * i, kAttrGreen);
        else if (i < 3)
            add(text, x0 + 10, y0 - 235 - 30.f * i, kAttrGreen);
        else
            add(text, rightX, y0 - 235 - 30.f * (i - 3), kRefineBlue);
    }
}

}  // namespace itemart
