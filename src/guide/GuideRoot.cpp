// How the tutorial is bound into the root layer: the overlay in the
// navigator's slot, the script in the staged loader, the controller behind
// the root layer's pump and answer hooks.
#include "app/LoaderWork.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "guide/Guide.h"
#include "guide/GuideConfig.h"
#include "guide/GuideKey.h"
#include "guide/GuideRoot.h"
#include "login/CreateRole.h"
#include "matchroad/GameLottery.h"
#include "matchroad/PreMatchReady.h"

GAME_LOADER_WORK(GuideConfig, [] { GuideConfig::share()->load(); });

namespace guide {

namespace {
Guide* asGuide(eng::Node* n) { return dynamic_cast<Guide*>(n); }
}  // namespace

void bindToRoot() {
    screens::fill<screens::Op::gotoGuide>(&Guide::create);
    MainLayer::FeatureHooks& f = MainLayer::featureHooks();
    f.isGuiding = [] { return GuideKey::exists() && GuideKey::share()->guiding; };
    f.isGuideSkipRequested = [] { return GuideKey::exists() && GuideKey::share()->isSkipAnswered(); };
    f.skipGuide = [] { GuideKey::share()->takeSkipAnswer(); };
    f.guideGoOn = [](eng::Node* n) {
        if (Guide* g = asGuide(n)) g->guiding();
    };
    f.guideStart = [](eng::Node* n) {
        if (Guide* g = asGuide(n)) g->startEvent();
    };
    f.guideClear = [](eng::Node* n) {
        if (Guide* g = asGuide(n)) g->clearPanel();
        // Taken down with no step end after it: touch must not stay off.
        if (GuideKey::exists()) GuideKey::share()->restoreTouch();
    };
    f.startGuideIntoMainUI = [] { GuideKey::share()->startGuideIntoMainUIJustNow(); };
    f.pauseGuide = [] { GuideKey::share()->pauseGuide(); };
    f.endGuide = [] { GuideKey::share()->endGuide(); };
    CreateRole::guideNameHook() = [](const std::string& name) { GuideKey::share()->nameText = name; };
    f.dropGuide = [] {
        GuideKey::destroy();
        GuideConfig::destroy();
    };
    // The match road's start points: leaving the pre-match screen pauses a
    // running step (the pump takes its overlay down on the next frame, the
    // events stay for a later start), going into the match ends it; the card
    // draw may start the next.
    PreMatchReady::hooks().pauseGuide = [] {
        if (GuideKey::exists() && GuideKey::share()->guiding) GuideKey::share()->paused = true;
    };
    PreMatchReady::hooks().endGuideWithToMatch = [] { GuideKey::share()->endGuideWithToMatch(); };
    GameLottery::hooks().startGuide = [] {
        GuideKey* g = GuideKey::share();
        g->startGuide();
        return !g->events.empty();
    };
}

namespace {
const bool kBound = (bindToRoot(), true);
}  // namespace

}  // namespace guide
