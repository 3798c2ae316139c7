/*
 * Gives a state test an empty store and a level table loaded from a fixture file, and records what
 * the store reports through its hooks. A test needs one StateFixture in scope; it then works on
 * the store through d and reads the reports from hooks.
 */
#pragma once
// A fresh game state and a hook recorder for the state tests.
#include <string>
#include <vector>

#include "data/CLevel.h"
#include "data/GameStateHooks.h"
#include "data/MNetData.h"

struct RecordingHooks : GameStateHooks {
    std::vector<Display> displays;
    int shopRefreshes = 0;
    std::vector<int> levelUps;
    int mailFlags = 0;
    std::vector<std::vector<std::string>> payParams;

    void refreshDisplay(Display d) override { displays.push_back(d); }
    void refreshShopMoney() override { ++shopRefreshes; }
    void managerLevelRose(int lv) override { levelUps.push_back(lv); }
    void refreshMailFlag() override { ++mailFlags; }
    void setSdkPayParms(const std::vector<std::string>& p) override { payParams.push_back(p); }
    int count(Display d) const {
        int n = 0;
        for (Display x : displays) n += x == d;
        return n;
    }
};

// Installs the recorder on a fresh store and a fresh level table (1,100,2,300,3,600).
struct StateFixture {
    RecordingHooks hooks;
    MNetData* d;
    StateFixture() {
        MNetData::destroy();
        CLevel::destroy();
        CLevel::share()->loadFromFile(std::string(GAME_FIXTURES) + "/data/level.xml");
        setGameStateHooks(&hooks);
        d = MNetData::share();
    }
    ~StateFixture() {
        // The recorder is a member and dies with this object, so it is unhooked before the store
        // is destroyed.
        setGameStateHooks(nullptr);
        MNetData::destroy();
        CLevel::destroy();
    }
};
