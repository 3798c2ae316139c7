#pragma once
// The city's pictures and buttons. Every picture is a sprite-sheet frame;
// one that is not in the cache stands in as a labelled placeholder of its
// manifest size, so the city lays out, takes touches and can be looked at
// without its artwork.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "eng/Types.h"

class MButton;
class MLabel;

namespace cityart {

eng::Sprite* frame(const std::string& name);
// An MButton from frames (down may be null); missing frames become
// placeholders, so the button keeps its size and touch area.
MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler selector);
// A label of a player-visible text given by its MLanguage key.
MLabel* text(const std::string& key, float size);
MLabel* label(const std::string& shown, float size);

// The framed blue window of the city's panels, centred on the screen: the
// background, the back button at its top-left corner, the title 5 points
// below its top edge and the close button inset 1 point from its top-right
// corner. Returns the background's rectangle.
eng::Rect blueWindow(eng::Node* parent, const std::string& titleKey, eng::Ref* target, eng::SEL_MenuHandler onBack,
                     eng::SEL_MenuHandler onClose);

// A building's entry panel: "public_bluebackground.png" centred on the
// visible screen with the title frame at its top centre, the close button
// centred 45 in from its right edge and 22 down, and the building level-up
// button at its left edge 44.5 down. The panel then drops from one screen
// height above in 0.6 s. Returns the background's top-left corner.
struct EntryPanel {
    eng::Vec2 topLeft;
    eng::Size size;
    MButton* close = nullptr;
    MButton* levelUp = nullptr;
};
EntryPanel entryPanel(eng::Node* panel, const char* title, eng::Ref* target, eng::SEL_MenuHandler onClose,
                      eng::SEL_MenuHandler onLevelUp);

}  // namespace cityart
