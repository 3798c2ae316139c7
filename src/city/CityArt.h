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

}  // namespace cityart
