#pragma once
// What the game state asks of the city: the manager panel's refreshes, the
// level-up prompt and banner, the mail mark. The root layer installs these
// (with its own additions) while it exists.
#include <functional>
#include <utility>

#include "data/GameStateHooks.h"

class MainUI;

class CityStateHooks : public GameStateHooks {
public:
    // city: the city while it exists (null otherwise); levelPrompt: queues
    // the level-up prompt of a level (MainLayer::pushFuncPromptDialogType(5, level)).
    CityStateHooks(std::function<MainUI*()> city, std::function<void(int level)> levelPrompt)
        : mCity(std::move(city)), mLevelPrompt(std::move(levelPrompt)) {}

    void refreshDisplay(Display d) override;
    void managerLevelRose(int newLevel) override;
    void refreshMailFlag() override;

private:
    std::function<MainUI*()> mCity;
    std::function<void(int)> mLevelPrompt;
};
