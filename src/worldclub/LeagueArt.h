#pragma once
// What the league's screens draw alike: a button from sheet frames placed by
// its anchor, an item icon button (only when the item and its picture
// exist), a club icon with its fallback, and the board's sheet, which the
// side screens borrow while the board lies under them.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Types.h"

class MButton;
class MLabel;

namespace leagueart {

constexpr const char* kBoardSheet = "mainui/stadium/worldclub/worldclubleague/worldClubLeague.plist";
constexpr const char* kArenaSheet = "mainui/stadium/worldclub/world_club_a8.plist";

MButton* button(eng::Node* parent, float x, float y, const char* up, const char* down, eng::Ref* target,
                eng::SEL_MenuHandler selector, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 5);
// An "Arial" label at (x, y) by `anchor`, in `colour`.
MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y,
             const eng::Vec2& anchor = eng::Vec2(0, 0.5f), const eng::Color3B& colour = eng::Color3B(255, 255, 255),
             int z = 3);
// The item's icon as a button keeping the item id in its tag; null when the
// item is not in the item table or its picture file is missing.
MButton* itemIcon(eng::Node* parent, int itemId, float x, float y, eng::Ref* target, eng::SEL_MenuHandler selector);
// "public/teamicon/<ico>.bin", or the first team icon when that is missing.
std::string clubIconFile(const std::string& ico);
// One reward of the reward tables: the item icon, the sign `signDx` to the
// right and the count `countDx` to the right, both `dy` lower. False (nothing
// drawn) when the item is not in the item table.
bool reward(eng::Node* parent, int itemId, int count, float x, float y, float signDx, float countDx, float dy,
            eng::Ref* target, eng::SEL_MenuHandler selector);

}  // namespace leagueart
