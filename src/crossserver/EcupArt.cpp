/*
 * Builds the pieces the e-cup screens have in common. A screen's CreateLayer calls background
 * first, because that loads the sheet its title picture and later frames come from, and hangs its
 * own content on the node it gets back. The screen's destructor then passes the same path to
 * dropSheet. clubIcon turns a team picture into a button that reports to the caller's selector.
 */
#include "crossserver/EcupArt.h"

#include "eng/Texture.h"
#include "framework/ResManager.h"
#include "widgets/MButton.h"
#include "widgets/ScreenArt.h"
#include "widgets/WidgetUtil.h"
#include "worldclub/LeagueArt.h"

namespace ecupart {

namespace {
constexpr int kTagBackground = 101;
}

void addSheet(const char* plist) { screenart::addSheet(plist); }

void dropSheet(const char* plist) {
    screenart::removeSheet(plist);
    eng::TextureCache::getInstance()->removeTextureForKey(ResManager::share()->getResPath(plist));
}

MButton* clubIcon(eng::Node* parent, const std::string& ico, float x, float y, eng::Ref* target,
                  eng::SEL_MenuHandler selector, int z) {
    const std::string file = ResManager::share()->getResPath(leagueart::clubIconFile(ico));
    MButton* b = MButton::create(x, y, nullptr, nullptr, nullptr, target, selector, false);
    if (!b) return nullptr;
    // The button starts without pictures; the same file is then loaded once for each state, so a
    // press shows no change of artwork.
    b->setNormalImg(widgetutil::pictureOrPlaceholder(file, false));
    b->setSelectedImg(widgetutil::pictureOrPlaceholder(file, false));
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    parent->addChild(b, z);
    return b;
}

eng::Node* background(eng::Node* screen, const char* sheet, const char* title, eng::Size* size, eng::Ref* target,
                      eng::SEL_MenuHandler close) {
    addSheet(sheet);
    const eng::Vec2 o = screenart::centredBackground(screen, "public_newbackground.png", size, kTagBackground);
    eng::Node* bg = screen->getChildByTag(kTagBackground);
    screenart::placePicture(bg, title, eng::Vec2(0.5f, 1), size->width / 2, size->height, 1);
    if (close) {
        MButton* b = screenart::button(0, 0, "public_newcloseBtn.png", "public_newcloseBtn2.png", target, close);
        // The button is a child of the screen, not of the background, so its place is worked out
        // from the background's origin and size.
        screenart::placeAtTopRight(b, o, *size, 12, 4);
        if (b) screen->addChild(b, 10);
    }
    return bg;
}

}  // namespace ecupart
