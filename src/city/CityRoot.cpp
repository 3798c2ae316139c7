// How the city is bound into the root layer: its screens in the navigator's
// slots, its tables in the staged loader, the navigator behind the city's
// hooks, and the city's part of what the game state asks.
#include "app/LoaderWork.h"
#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/CBuildingConfigData.h"
#include "city/CityHooks.h"
#include "city/CityStateHooks.h"
#include "city/DeskController.h"
#include "city/FuncPromptDialog.h"
#include "city/FunctionButtons.h"
#include "city/MainUI.h"
#include "city/OpenFuncConfig.h"
#include "city/OpenFunction.h"
#include "city/UserPanel.h"
#include "eng/Log.h"
#include "guide/GuideKey.h"

GAME_LOADER_WORK(OpenFuncConfig, [] { OpenFuncConfig::share()->load(); });
GAME_LOADER_WORK(CBuildingConfigData, [] { CBuildingConfigData::share()->load(); });

DeskController* MainLayer::getDeskController() const { return mainUI ? getMainUI()->getDeskController() : nullptr; }
UserPanel* MainLayer::getUserPanel() const { return mainUI ? getMainUI()->getUserPanel() : nullptr; }
FunctionButtons* MainLayer::getUserButten() const { return mainUI ? getMainUI()->getUserButten() : nullptr; }

namespace city {

// The navigator behind the city's hooks. Screens with one argument get it;
// the rest open as the table's row.
CityHooks rootHooks() {
    CityHooks h;
    h.open = [](int tag, int arg) {
        MainLayer* ml = MainLayer::share();
        switch (tag) {
        case kTagShopCenter: ml->gotoShopCenter(arg); break;
        case kTagShopBuyPanel: ml->gotoShopBuyPanel(arg, 0); break;
        case kTagBallbetGame: ml->gotoBallbetGame(arg); break;
        case kTagOnLineReward: ml->gotoOnLineReward(arg != 0); break;
        case kTagOpenFunction: ml->gotoOpenFunction(arg); break;
        default:
            if (!ml->openByTag(tag)) ENG_LOGW("city", "no screen under tag %d", tag);
            break;
        }
    };
    h.close = [](int tag) {
        if (tag == kTagOpenFunction) MainLayer::share()->goOutOpenFunction();
    };
    h.isOpen = [](int tag) { return MainLayer::share()->getChildByTag(tag) != nullptr; };
    // The shop centre and the online-reward pop-up redraw through their
    // feature hooks; nothing else redraws by its tag.
    h.refresh = [](int tag) {
        const MainLayer::FeatureHooks& f = MainLayer::featureHooks();
        if (tag == kTagShopCenter && f.refreshShopGoods) f.refreshShopGoods();
        else if (tag == kTagOnLineReward && f.refreshOnlineReward) f.refreshOnlineReward(true);
        else ENG_LOGD("city", "nothing to refresh under tag %d", tag);
    };
    h.guiding = [] { MainLayer::share()->guiding(); };
    h.startGuide = [] { GuideKey::share()->startGuide(); };
    h.prompt = [](int type, const std::string& key, const std::string& from, const std::string& to) {
        MainLayer::share()->gotoFuncPromptDialog(type, key, from, to);
    };
    h.promptClosed = [] { MainLayer::share()->goOutFuncPromptDialog(); };
    return h;
}

namespace {

CityStateHooks& stateHooks() {
    static CityStateHooks h([] { return MainLayer::share()->getMainUI(); }, nullptr);
    return h;
}

}  // namespace

void bindToRoot() {
    screens::fillCityAs<MainUI>(&MainUI::create);
    screens::fill<screens::Op::gotoOpenFunction>([](int level) { return OpenFunction::create(level); });
    screens::fill<screens::Op::gotoFuncPromptDialog>(
        [](int type, std::string a, std::string b, std::string c) { return FuncPromptDialog::create(type, a, b, c); });
    setHooks(rootHooks());
    MainLayer::FeatureHooks& f = MainLayer::featureHooks();
    f.openAnnounce = [] { FunctionButtons::m_bopenAnnounce = true; };
    f.isFuncOpenLevel = [](int level) { return OpenFuncConfig::share()->isLevelExsits(level) != 0; };
    f.refreshDisplay = [](GameStateHooks::Display d) { stateHooks().refreshDisplay(d); };
    f.managerLevelRose = [](int level) { stateHooks().managerLevelRose(level); };
    f.refreshMailFlag = [] { stateHooks().refreshMailFlag(); };
}

namespace {
const bool kBound = (bindToRoot(), true);
}  // namespace
}  // namespace city
