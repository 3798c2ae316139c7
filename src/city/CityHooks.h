#pragma once
// What the city asks of the root layer's navigator: opening and closing the
// screens it leads to, asking whether one is open, and the refreshes of open
// screens its answers trigger. MainLayer installs them; until then (and in
// tests that install their own) nothing opens.
#include <functional>
#include <string>

#include "app/ScreenSlots.h"

namespace city {

// The navigator tags of the screens the city leads to, as the screen table
// gives them to their openers.
constexpr int kTagOpenFunction = screens::Opener<screens::Op::gotoOpenFunction>::kTag;
constexpr int kTagFuncPromptBase = screens::Opener<screens::Op::gotoFuncPromptDialog>::kTag;
constexpr int kTagManagerVipInfo = screens::Opener<screens::Op::gotoManagerUserVipInfo>::kTag;
constexpr int kTagMainStadium = screens::Opener<screens::Op::gotoMainStadium>::kTag;
constexpr int kTagTacticsDepartment = screens::Opener<screens::Op::gotoTacticsDepartment>::kTag;
constexpr int kTagFormation = screens::Opener<screens::Op::gotoFormation>::kTag;
constexpr int kTagGameSet = screens::Opener<screens::Op::gotoGameSet>::kTag;
constexpr int kTagShopCenter = screens::Opener<screens::Op::gotoShopCenter>::kTag;
constexpr int kTagShopBuyPanel = screens::Opener<screens::Op::gotoShopBuyPanel>::kTag;
constexpr int kTagAnnouncement = screens::Opener<screens::Op::gotoAnnoucement>::kTag;
constexpr int kTagBallbetGame = screens::Opener<screens::Op::gotoBallbetGame>::kTag;
constexpr int kTagScoutCenter = screens::Opener<screens::Op::gotoScoutCenter>::kTag;
constexpr int kTagTrainGround = screens::Opener<screens::Op::gotoTrainGround>::kTag;
constexpr int kTagMyPlayerInfo = screens::Opener<screens::Op::gotoMyPlayerInfo>::kTag;
constexpr int kTagLogisticsCenter = screens::Opener<screens::Op::gotoLogisticsCenter>::kTag;
constexpr int kTagBusinessCenter = screens::Opener<screens::Op::gotoBusinessCenter>::kTag;
constexpr int kTagMyPack = screens::Opener<screens::Op::gotoMyPack>::kTag;
constexpr int kTagMyTask = screens::Opener<screens::Op::gotoMyTask>::kTag;
constexpr int kTagRankSort = screens::Opener<screens::Op::gotoRankSort>::kTag;
constexpr int kTagEnergyLayer = screens::Opener<screens::Op::gotoEnergyLayer>::kTag;
constexpr int kTagMailSystem = screens::Opener<screens::Op::gotoMailSystem>::kTag;
constexpr int kTagOnLineReward = screens::Opener<screens::Op::gotoOnLineReward>::kTag;
constexpr int kTagDayInfo = screens::Opener<screens::Op::gotoDayInfo>::kTag;
constexpr int kTagEcup = screens::Opener<screens::Op::gotoEcup>::kTag;
constexpr int kTagFirstRecharge = screens::Opener<screens::Op::gotoFirstRechage>::kTag;
constexpr int kTagTiantisai = screens::Opener<screens::Op::gotoTiantisaiLayer>::kTag;
constexpr int kTagMysteriousShop = screens::Opener<screens::Op::gotoMysteriousShop>::kTag;
constexpr int kTagDoubleFeedback = screens::Opener<screens::Op::gotoDoubleFeedback>::kTag;

struct CityHooks {
    // goto<Screen> of that tag; `arg` is the screen's one number (shop type,
    // bet mode, goods id, ready flag, level) and 0 for screens without one.
    std::function<void(int tag, int arg)> open;
    std::function<void(int tag)> close;
    // get<Screen> of that tag is not null.
    std::function<bool(int tag)> isOpen;
    // Tells the open screen of that tag to redraw what an answer changed
    // (the shop centre's goods, the task screen's tasks, the online-reward
    // popup's button).
    std::function<void(int tag)> refresh;
    // MainLayer::guiding(): a waiting tutorial step goes on.
    std::function<void()> guiding;
    // GuideKey::startGuide(): the tutorial step of a new feature begins.
    std::function<void()> startGuide;
    // MainLayer::gotoFuncPromptDialog / goOutFuncPromptDialog.
    std::function<void(int type, const std::string& key, const std::string& from, const std::string& to)> prompt;
    std::function<void()> promptClosed;
};

// The root layer's navigator behind every slot (installed at start-up).
CityHooks rootHooks();
// Binds the city into the root layer: the city screen, the new-function
// panel and the prompt in the navigator's slots, the navigator behind the
// city's hooks, the city's part of the root layer's feature hooks. Done at
// start-up; again after a test cleared the slots.
void bindToRoot();

// The installed hooks; every call through them is safe when a slot is empty.
CityHooks& hooks();
void setHooks(CityHooks h);

void open(int tag, int arg = 0);
void close(int tag);
bool isOpen(int tag);
void refresh(int tag);
void guiding();
void startGuide();
void prompt(int type, const std::string& key, const std::string& from = "", const std::string& to = "");
void promptClosed();

}  // namespace city
