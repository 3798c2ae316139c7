#pragma once
// What the ladder's four screens build alike: the frame centred on the
// screen with its close button and title, the dim mask under it and the
// sheet it draws from (both taken away again by `release`), "Arial" texts,
// and the manager-name buttons that open a manager's card.
#include <string>

#include "eng/Node.h"
#include "eng/Ref.h"
#include "eng/Types.h"

class LBase;
class MButton;
class MLabel;
class MLabelButton;

namespace tiantisaiart {

const eng::Color3B kWhite(255, 255, 255);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kYellow(255, 226, 29);
const eng::Color3B kGrey(45, 45, 45);
const eng::Color3B kBlue(0, 120, 255);
const eng::Color3B kRed(255, 40, 40);

struct Frame {
    eng::Vec2 origin;  // the frame's top-left corner
    eng::Size size;
    MButton* close = nullptr;
};

// The dim mask, the sheets, "public_newbackground.png" (under `tag` when not
// 0) with the close button at its top right and the title at its top centre.
Frame open(LBase* screen, const char* const* sheets, int sheetCount, const char* title, eng::SEL_MenuHandler close,
           int tag = 0);
// What `open` took: the mask and the sheets' frames.
void release(const char* const* sheets, int sheetCount);

MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y,
             const eng::Color3B& colour = kWhite, const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f), int z = 3);
// A manager's name as an underlined text button carrying the uid in its
// user number; blue while touched.
MLabelButton* nameButton(eng::Node* parent, const std::string& name, int uid, float size, const eng::Color3B& colour,
                         float x, float y, eng::Ref* target, eng::SEL_MenuHandler selector,
                         const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f));
// A tapped name button: that manager's card is asked for.
void openCard(eng::Ref* nameButton);

}  // namespace tiantisaiart
