#pragma once
// What the game state asks of the screens when a value changes: the money
// bar refreshes, the open shop's money labels, the level-up prompt, the mail
// mark of the city buttons and the payment kit's parameters. The app installs
// an implementation that forwards to MainLayer, UserPanel, ShopCenter,
// DeskController and CallJava; until then (and in tests) nothing happens.
#include <string>
#include <vector>

class GameStateHooks {
public:
    // The displays of the money bar (UserPanel::refreshQiuBi, ...).
    enum class Display {
        QiuBi,          // refreshQiuBi
        ResearchPoint,  // refreshResearchPoint
        Dollar,         // refreshDollar (dollars and euro)
        Honour,         // refreshHonour (honour and chips)
        Renown,         // refreshRenown (prestige)
        Energy,         // refreshEnergy
        Fans,           // refreshFans
        Exp,            // refreshExp
        Level,          // refreshLevel
    };

    virtual ~GameStateHooks() = default;
    // The money bar's display, when the money bar exists.
    virtual void refreshDisplay(Display) {}
    // ShopCenter::refreshMoneyInfo of the open shop center.
    virtual void refreshShopMoney() {}
    // The manager level rose: MainLayer::pushFuncPromptDialogType(5, level)
    // and, when the city desk exists, DeskController::updateFuncLevelLimit().
    virtual void managerLevelRose(int newLevel) {}
    // The mail mark of the city's user button bar (refreshMsgFlag).
    virtual void refreshMailFlag() {}
    // After init/main: CallJava::setSdkPayParms with these ten texts.
    virtual void setSdkPayParms(const std::vector<std::string>& params) {}
};

// The installed hooks; never null (a do-nothing set when none is installed).
GameStateHooks& gameStateHooks();
// Installs hooks (not owned; null restores the do-nothing set). Returns the
// previous ones (null when they were the do-nothing set).
GameStateHooks* setGameStateHooks(GameStateHooks* hooks);
