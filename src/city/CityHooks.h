#pragma once
// What the city asks of the root layer's navigator: opening and closing the
// screens it leads to, asking whether one is open, and the refreshes of open
// screens its answers trigger. MainLayer installs them; until then (and in
// tests that install their own) nothing opens.
#include <functional>
#include <string>

namespace city {

// The navigator tags of the screens the city leads to (one child tag per
// screen kind, as the root layer keeps them).
enum ScreenTag {
    kTagOpenFunction = 1009,
    kTagFuncPromptBase = 1010,
    kTagManagerVipInfo = 1046,
    kTagMainStadium = 1019,
    kTagTacticsDepartment = 1057,
    kTagFormation = 1072,
    kTagGameSet = 1075,
    kTagShopCenter = 1077,
    kTagShopBuyPanel = 1078,
    kTagAnnouncement = 1080,
    kTagBallbetGame = 1082,
    kTagScoutCenter = 1083,
    kTagTrainGround = 1095,
    kTagMyPlayerInfo = 1102,
    kTagLogisticsCenter = 1114,
    kTagBusinessCenter = 1122,
    kTagMyPack = 1125,
    kTagMyTask = 1131,
    kTagRankSort = 1132,
    kTagEnergyLayer = 1133,
    kTagMailSystem = 1134,
    kTagOnLineReward = 1136,
    kTagDayInfo = 1139,
    kTagEcup = 1141,
    kTagFirstRecharge = 1148,
    kTagTiantisai = 1150,
    kTagMysteriousShop = 1154,
};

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
