/*
 * Builds the tab toggles and item icon buttons that several screens share. A caller keeps the
 * toggles from tab in a map under their numbers and passes that map to selectTab on each change,
 * while itemButton takes its picture from itemIconFile.
 */
#include "activity/ActivityArt.h"

#include "data/ItemData.h"
#include "framework/ResManager.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"

namespace activityart {

MToggleButton* tab(eng::Node* parent, int number, float x, float y, const char* up, const char* down, eng::Ref* target,
                   eng::SEL_MenuHandler selector, const eng::Vec2& anchor) {
    MToggleButton* t = screenart::toggle(x, y, up, down, target, selector);
    if (!t) return nullptr;
    t->setAnchorPoint(anchor);
    t->mUserNumber = number;
    t->mLockOffMode = true;  // a tap on the shown tab keeps it shown
    parent->addChild(t, 5);
    return t;
}

void selectTab(const std::map<int, MToggleButton*>& tabs, int number) {
    for (const auto& kv : tabs) {
        // A tab that could not be made may sit in the map as null and is passed over.
        if (!kv.second) continue;
        if (kv.first == number) kv.second->selected();
        else kv.second->unSelected();
    }
}

std::string itemIconFile(const Item* row) {
    // A null row has no path to test and ends at the default picture.
    const std::string file = row ? "public/item/" + row->icon + ".bin" : std::string();
    if (row && ResManager::share()->fileIsExsit(file)) return file;
    return "public/item/item_default.bin";
}

MButton* itemButton(eng::Node* parent, const Item* row, int value, float x, float y, eng::Ref* target,
                    eng::SEL_MenuHandler selector, int z) {
    const std::string file = itemIconFile(row);
    MButton* b = nullptr;
    // itemIconFile does not test the default picture, so it is tested here; without it, or when
    // create fails, the same name goes to screenart::button.
    if (ResManager::share()->fileIsExsit(file)) {
        const std::string path = ResManager::share()->getResPath(file);
        b = MButton::create(x, y, path.c_str(), nullptr, nullptr, target, selector, false);
    }
    if (!b) b = screenart::button(x, y, file.c_str(), nullptr, target, selector);
    if (!b) return nullptr;
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->mUserNumber = value;
    parent->addChild(b, z);
    return b;
}

}  // namespace activityart
