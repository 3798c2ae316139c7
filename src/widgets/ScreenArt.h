#pragma once
// Pictures, buttons and texts of the side screens (manager card, VIP,
// settings, help, account login). Every picture is a sprite-sheet frame;
// one that is not in the cache stands in as a labelled placeholder of its
// manifest size, so a screen lays out, takes touches and can be looked at
// without its artwork.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Sprite.h"
#include "eng/Types.h"

class MButton;
class MToggleButton;
class MLabel;

namespace screenart {

// The sheet's frames, from the resource folder (an update first).
void addSheet(const std::string& plist);
void removeSheet(const std::string& plist);
bool hasFrame(const std::string& name);

eng::Sprite* frame(const std::string& name);
// Buttons from frames (down may be null); missing frames become
// placeholders, so the button keeps its size and touch area. A button
// given no disabled frame is greyed when disabled.
MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler selector,
                const char* disabled = nullptr);
MToggleButton* toggle(float x, float y, const char* up, const char* down, eng::Ref* target,
                      eng::SEL_MenuHandler selector);
// A label of a player-visible text given by its MLanguage key.
MLabel* text(const std::string& key, float size);
MLabel* label(const std::string& shown, float size);
std::string lang(const std::string& key);

// The frame `name` centred on the visible screen, anchored at its top-left
// corner, added to `parent` (under `tag` when not 0). Returns that corner;
// `size` takes the picture's size.
eng::Vec2 centredBackground(eng::Node* parent, const std::string& name, eng::Size* size = nullptr, int tag = 0);
// Places a button with its top-right corner `inX` in from the right edge and
// `downY` down from the top of the rectangle whose top-left is `topLeft`.
void placeAtTopRight(MButton* button, const eng::Vec2& topLeft, const eng::Size& size, float inX, float downY);

// A frame picture, a label and a frame button placed in `parent` with the
// anchor given (positions in the parent's space).
eng::Sprite* placePicture(eng::Node* parent, const std::string& frame, const eng::Vec2& anchor, float x, float y,
                          int z = 0);
MLabel* placeText(eng::Node* parent, const std::string& shown, const char* font, float size, const eng::Color3B& color,
                  const eng::Vec2& anchor, float x, float y, int z = 1);
MButton* placeButton(eng::Node* parent, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler sel,
                     float x, float y, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 2);
// A button of the packaged picture file `path` (resolved through
// ResManager), centred at (x, y); null, and nothing added, when this device
// lacks the file.
MButton* placeFileButton(eng::Node* parent, const std::string& path, eng::Ref* target, eng::SEL_MenuHandler sel,
                         float x, float y, int z = 2);

}  // namespace screenart
