/*
 * Runs the start of the game: the logo pictures are shown one at a time for kSecondsPerLogo each,
 * driven by update, and after the last one the root layer moves on to the update screen. The
 * second screen here is an about panel that lists captions with their texts from the language
 * table and the client version, and closes on a touch. Its dialog mask goes up in CreateLayer and
 * comes down in the destructor.
 */
#include "login/Logo.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/SpriteFrame.h"
#include "framework/MLanguage.h"
#include "framework/ScreenRect.h"
#include "login/ScreenCreate.h"
#include "update/MVersionManager.h"
#include "widgets/DialogOps.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoLogo, &Logo::create);
GAME_SCREEN(gotoGameAbout, &GameAbout::create);

Logo* Logo::create() { return finishCreate(new Logo()); }

void Logo::CreateLayer() {
    addKeloLogo();
    scheduleUpdate();
}

void Logo::addLogo(const char* file) {
    eng::Sprite* s = widgetutil::pictureOrPlaceholder(file, false);
    s->setPosition(ScreenRect::Center());
    s->setVisible(false);
    addChild(s);
    mLogos.push_back(s);
}

void Logo::addKeloLogo() { addLogo("natural/logo/logo_kelo.bin"); }

void Logo::addPlatformLogo() { addLogo("natural/logo/logo_pf.bin"); }

// With one logo, mIndex goes from 0 to 1 after 3 seconds, equals the list size and ends the
// screen. With two, the first change gives 1 of 2 and the next frame shows the second logo. The
// list needs at least one entry, because the index is raised before it is compared.
void Logo::update(float dt) {
    mElapsed += dt;
    for (size_t i = 0; i < mLogos.size(); ++i) mLogos[i]->setVisible(static_cast<int>(i) == mIndex);
    if (mElapsed < kSecondsPerLogo) return;
    mElapsed = 0;
    if (++mIndex != static_cast<int>(mLogos.size())) return;
    unscheduleUpdate();
    MainLayer* root = MainLayer::share();
    retain();  // closing removes this screen; finish the frame with it alive
    root->goOutLogo();
    root->gotoDownload();
    autorelease();
}

// ---------------------------------------------------------------- GameAbout

GameAbout* GameAbout::create() { return finishCreate(new GameAbout()); }

// The mask belongs to the root layer's dialogs; this never asks for the root
// layer, which may be going away itself.
GameAbout::~GameAbout() { DialogOps::hideMask(); }

void GameAbout::CreateLayer() {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gameabout/gameabout.plist");
    MainLayer::share()->showMask();
    eng::Sprite* panel = widgetutil::pictureOrPlaceholder("public_newsmallbackground.png", true);
    const eng::Size size = panel->getContentSize();
    const eng::Vec2 center = ScreenRect::Center();
    // Top-left corner of the centred panel, from which the rest is laid out. A 600 by 400 panel
    // around (480, 320) gives left 180 and top 520.
    const float left = center.x - size.width / 2, top = center.y + size.height / 2;
    panel->setAnchorPoint(eng::Vec2(0, 1));
    panel->setPosition(eng::Vec2(left, top));
    addChild(panel);
    eng::Sprite* title = widgetutil::pictureOrPlaceholder("gb_title_gameabout.png", true);
    title->setAnchorPoint(eng::Vec2(0.5f, 1));
    title->setPosition(eng::Vec2(center.x, top - 22));
    addChild(title);

    MLanguage* lang = MLanguage::share();
    // A null text key marks the version row, whose value comes from the version manager instead of
    // the language table.
    const std::pair<const char*, const char*> rows[] = {
        {"c_appname", "c_appname_des"},     {"c_apptype", "c_apptype_des"}, {"c_dev_company", "c_dev_company_des"},
        {"c_agency", "c_agency_des"},       {"c_server_qq", "c_server_qq_des"}, {"c_mianze", "c_mianze_des"},
        {"c_version", nullptr}};
    // y is the top of the current row. A value 20 high moves it down 35, one 60 high moves it down
    // 70.
    float y = top - 70;
    for (const auto& r : rows) {
        MLabel* key = MLabel::create(lang->getLocalLang(r.first) + ": ", "Arial", 20);
        key->setColor(eng::Color3B::BLACK);
        key->setAnchorPoint(eng::Vec2(0, 1));
        key->setPosition(eng::Vec2(left + 30, y));
        addChild(key);
        const float valueX = left + 30 + key->getContentSize().width;
        std::string value =
            r.second ? lang->getLocalLang(r.second) : MVersionManager::share()->getLocalClientVersion();
        // The disclaimer wraps inside the panel.
        MLabel* v = r.second && std::string(r.first) == "c_mianze"
                        ? MLabel::create(value, "Arial", 20, eng::Size(left + size.width - 30 - valueX, 60),
                                         eng::TextHAlignment::LEFT)
                        : MLabel::create(value, "Arial", 20);
        v->setColor(eng::Color3B::BLACK);
        v->setAnchorPoint(eng::Vec2(0, 1));
        v->setPosition(eng::Vec2(valueX, y));
        addChild(v);
        // Rows 35 apart; the disclaimer's box, higher than a row, pushes the
        // version row below it.
        y -= std::max(35.f, v->getContentSize().height + 10);
    }
}

void GameAbout::onTouchEnded(eng::Touch*) { MainLayer::share()->goOutGameAbout(); }

// A touch that the system breaks off closes the panel too; it would otherwise bring no
// onTouchEnded and leave the panel open.
void GameAbout::onTouchCancelled(eng::Touch*) { MainLayer::share()->goOutGameAbout(); }
