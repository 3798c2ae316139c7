#pragma once
// The league's screens over a root layer with nothing on the wire: their
// rows filled, a board answer in the game state, the server clock set, the
// money displays recorded, and marker nodes for the rows of other
// subsystems the league opens.
#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "data/GameStateHooks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Clock.h"
#include "framework/Utils.h"
#include "support/PictureSizes.h"
#include "support/Taps.h"
#include "worldclub/ItemExchange.h"
#include "worldclub/LeagueAwards.h"
#include "worldclub/LeagueConfig.h"
#include "worldclub/LeagueState.h"
#include "worldclub/MyRanking.h"
#include "worldclub/PastLog.h"
#include "worldclub/WorldClubArena.h"
#include "worldclub/WorldClubLeague.h"

namespace leagueworld {

struct DisplayRecorder : GameStateHooks {
    void refreshDisplay(Display d) override { shown.push_back(d); }
    std::vector<Display> shown;
};

inline void fillLeagueRows() {
    using screens::Op;
    screens::fill<Op::gotoWorldClubArena>(&WorldClubArena::create);
    screens::fill<Op::gotoWorldClubLeague>(&WorldClubLeague::create);
    screens::fill<Op::gotoItemExchange>(&ItemExchange::create);
    screens::fill<Op::gotoHegemonyAward>(&HegemonyAward::create);
    screens::fill<Op::gotoFirstUpAward>(&FirstUpAward::create);
    screens::fill<Op::gotoMyRanking>(&MyRanking::create);
    screens::fill<Op::gotoPastLog>(&PastLog::create);
    screens::fill<Op::gotoWorldclubleagueRule>(&CWorldclubleagueRule::create);
}

// A plain node standing in for another subsystem's screen.
template <screens::Op id>
void marker() {
    screens::fillAs<id, eng::Node>([](auto&&...) -> eng::Node* { return eng::Node::create(); });
}

class Fixture : public taps::NoWireTapFixture {
protected:
    void SetUp() override {
        rootworld::NoWireFixture::SetUp();
        previousHooks = setGameStateHooks(&displays);
        fillLeagueRows();
        for (int id : {1001, 1002}) {
            auto* item = new Item();
            item->id = id;
            item->name = "Item " + std::to_string(id);
            item->icon = "i" + std::to_string(id);
            ItemData::share()->addItem(std::to_string(id), item);
        }
        // The server clock: init/main said 1 000 000 just now.
        MNetData::share()->city.serverTime = 1000000;
        MNetData::share()->city.receiptTime = Utils::getCurrentTime();
        ClubLeague& l = board();
        l.slvl = "B";
        l.maxNum = 10;
        l.lastNum = 3;
        l.buyNum = 1;
        l.TMoney = 7;
        l.hedgeTime = 90;
        l.player = {player("A", "44", 0), player("B", "45", 1), player("C", "46", 2)};
    }
    void TearDown() override {
        setGameStateHooks(previousHooks);
        ItemData::destroy();
        LeagueConfig::destroy();
        rootworld::NoWireFixture::TearDown();
    }
    static ClubPlayer player(const char* name, const char* uid, int order) {
        ClubPlayer p;
        p.name = name;
        p.uid = uid;
        p.order = order;
        p.AP = 500 + order;
        return p;
    }
    static LeagueBlock& block() { return league::state(); }
    static ClubLeague& board() { return league::state().mClubLeague; }
    // The server clock now.
    static int serverNow() { return MNetData::share()->currentServerTime(); }
    // Lets `seconds` pass on every clock, then runs a frame.
    void pass(double seconds) {
        eng::Clock::advance(seconds);
        frames(1);
    }
    // Moves the clock just past a whole second, so a screen built now counts
    // whole seconds from a known start.
    static void alignClock() {
        const double t = eng::Clock::monotonicSeconds();
        eng::Clock::advance(static_cast<double>(static_cast<long long>(t)) + 1.001 - t);
    }
    WorldClubLeague* openBoard() {
        alignClock();
        MNetData::share()->city.receiptTime = Utils::getCurrentTime();
        ml->gotoWorldClubLeague();
        frames(1);
        taps::endMoves();
        return screen<WorldClubLeague>(1039);
    }
    int dollarRefreshes() const {
        int n = 0;
        for (GameStateHooks::Display d : displays.shown) n += d == GameStateHooks::Display::Dollar;
        return n;
    }

    testsupport::PictureSizes pictures{GAME_FIXTURES "/worldclub/res"};
    DisplayRecorder displays;
    GameStateHooks* previousHooks = nullptr;
};

}  // namespace leagueworld
