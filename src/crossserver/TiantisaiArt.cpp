/*
 * Builds and takes down what the ladder's screens share. `open` puts up the mask and adds the
 * sheets, so a screen owes one `release` with the same sheet list when it goes. Name buttons carry
 * the uid in their tag, and `openCard` reads it back from the tapped button.
 */
#include "crossserver/TiantisaiArt.h"

#include "app/MainLayer.h"
#include "framework/AudioManager.h"
#include "framework/LBase.h"
#include "net/MyDatabase.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenParts.h"

namespace tiantisaiart {

Frame open(LBase* screen, const char* const* sheets, int sheetCount, const char* title, eng::SEL_MenuHandler close,
           int tag) {
    MainLayer::share()->showMask();
    for (int i = 0; i < sheetCount; ++i) screenart::addSheet(sheets[i]);
    Frame f;
    // The tag lets a screen fetch the background again with getChildByTag, as the reward screen
    // does to hang its table on it.
    f.origin = screenart::centredBackground(screen, "public_newbackground.png", &f.size, tag);
    f.close = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", screen, close);
    screenart::placeAtTopRight(f.close, f.origin, f.size, 6, 6);
    // Drawn at 10, above the texts (3 by default) and the name buttons (4).
    if (f.close) screen->addChild(f.close, 10);
    screenart::placePicture(screen, title, eng::Vec2(0.5f, 1), f.origin.x + f.size.width / 2, f.origin.y - 8, 2);
    return f;
}

void release(const char* const* sheets, int sheetCount) {
    DialogOps::hideMask();
    for (int i = 0; i < sheetCount; ++i) screenart::removeSheet(sheets[i]);
}

MLabel* text(eng::Node* parent, const std::string& shown, float size, float x, float y, const eng::Color3B& colour,
             const eng::Vec2& anchor, int z) {
    return screenart::placeText(parent, shown, "Arial", size, colour, anchor, x, y, z);
}

MLabelButton* nameButton(eng::Node* parent, const std::string& name, int uid, float size, const eng::Color3B& colour,
                         float x, float y, eng::Ref* target, eng::SEL_MenuHandler selector, const eng::Vec2& anchor) {
    MLabelButton* b = MLabelButton::create(name, "Arial", size, colour, kBlue, target, selector);
    if (!b) return nullptr;
    b->setAnchorPoint(anchor);
    b->setPosition(x, y);
    b->setTag(uid);
    parent->addChild(b, 4);
    return b;
}

void openCard(eng::Ref* nameButton) {
    // The cast gives null for a null sender or one of another kind, and no card is asked for then.
    const auto* b = dynamic_cast<MLabelButton*>(nameButton);
    if (b) MyDatabase::share()->RUserInfoPacket(std::to_string(b->getTag()));
}

}  // namespace tiantisaiart
