#pragma once
// What the mail, activity, ball-bet and ranking screens draw alike: a tab
// row of toggles that keeps the shown tab on a second tap and an item's
// icon as a button.
#include <map>
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"

class MButton;
class MToggleButton;
struct Item;

namespace activityart {

// A tab toggle of sheet frames carrying `number`, centred at (x, y) by
// `anchor`; a tap on the shown tab keeps it shown.
MToggleButton* tab(eng::Node* parent, int number, float x, float y, const char* up, const char* down, eng::Ref* target,
                   eng::SEL_MenuHandler selector, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f));
// Selects the tab carrying `number`, unselects the others.
void selectTab(const std::map<int, MToggleButton*>& tabs, int number);

// The item's picture file ("public/item/<icon>.bin", or the default item
// picture when that file is missing).
std::string itemIconFile(const Item* row);
// The item's icon as a button centred at (x, y), holding `value` in
// mUserNumber; a placeholder stands in when even the default is missing.
MButton* itemButton(eng::Node* parent, const Item* row, int value, float x, float y, eng::Ref* target,
                    eng::SEL_MenuHandler selector, int z = 100);

}  // namespace activityart
