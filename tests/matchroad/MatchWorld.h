#pragma once
// The match road's screens on the root layer's real pump against the
// stand-in game server with the scripted account (its report a synthetic
// log), the match-road rows filled, and logs of a wanted outcome.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/FileUtils.h"
#include "match/BattleLogWriter.h"
#include "matchroad/GameBalance.h"
#include "matchroad/GameLottery.h"
#include "match/GameVideo.h"
#include "match/MatchData.h"
#include "matchroad/MatchReady.h"
#include "matchroad/PreMatchReady.h"
#include "matchroad/Results.h"
#include "match/SyntheticMatch.h"
#include "widgets/MButton.h"
#include "support/RootWorld.h"
#include "standin/ScriptedAccount.h"
#include "standin/TouchInjector.h"

namespace matchworld {

// A synthetic log whose home side wins (or not), from seed 1 on.
inline std::string logWhere(bool homeWins) {
    // Tries seeds 1 to 499 in order and returns the first log with the wanted outcome. A draw
    // counts as not won, so a 1:1 match satisfies logWhere(false).
    for (unsigned s = 1; s < 500; ++s) {
        std::vector<uint8_t> b = battlelog::writeBattleLog(battlelog::makeSyntheticMatch(s));
        // The score is known only once the log is loaded, so this call overwrites whatever the
        // shared store held. A log the reader rejects is skipped.
        if (!GameVideo::share()->loadNetData(reinterpret_cast<const char*>(b.data()), b.size())) continue;
        const bool won = MatchData::share()->getFinalHomeScore() > MatchData::share()->getFinalAwayScore();
        // Cleared before returning, so a caller who wants to play the log must load the returned
        // bytes itself.
        GameVideo::share()->clear();
        if (won == homeWins) return std::string(b.begin(), b.end());
    }
    // Empty when no seed gave the outcome.
    return std::string();
}

inline void fillRows() {
    using screens::Op;
    // The last argument of PreMatchReady::create is the mode, 0 to 5. The ids before it depend on
    // the mode: area, chapter and team for 0, area and chapter with team 0 for 1, a single team or
    // user id for the rest.
    screens::fill<Op::gotoPreMatchReadyFromWorldRoad>(
        [](int a, int c, int t) { return PreMatchReady::create(a, c, t, 0); });
    screens::fill<Op::gotoPreMatchReadyFromFootballStar>([](int a, int c) { return PreMatchReady::create(a, c, 0, 1); });
    screens::fill<Op::gotoPreMatchReadyFromCupMatch>([](int t) { return PreMatchReady::create(t, 2); });
    screens::fill<Op::gotoPreMatchReadyFromFriendlyMatch>([](int u) { return PreMatchReady::create(u, 3); });
    screens::fill<Op::gotoPreMatchReadyFromClubMatch>([](int u) { return PreMatchReady::create(u, 4); });
    screens::fill<Op::gotoPreMatchReadyFromGloryRoad>([](int t) { return PreMatchReady::create(t, 5); });
    screens::fill<Op::gotoMatchReady>(&MatchReady::create);
    screens::fill<Op::gotoMatchResults>(&Results::create);
    screens::fill<Op::gotoGameBalance>(&GameBalance::create);
    screens::fill<Op::gotoGameLottery>(&GameLottery::create);
}

class Fixture : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        LoopbackFixture::SetUp();
        Results::setComeFrom(0);
        GameBalance::mEnemyTeamId = 0;
        GameVideo::share()->clear();
        testsupport::ScriptedAccountConfig cfg;
        cfg.registered = true;
        // Runs through the shared store too, but leaves it empty again for the test.
        cfg.matchReport = logWhere(true);
        account = std::make_unique<testsupport::ScriptedAccount>(cfg);
        account->install(server);
        db->setSid(account->openSession("10"));
        db->setServerAreaId("10");
        fillRows();
        startRoot();
        ml->goOutLogo();
    }
    void TearDown() override {
        LoopbackFixture::TearDown();
        Results::setComeFrom(0);
        GameVideo::share()->clear();
        // The hooks are static and may capture a test's locals by reference, so they must not
        // outlive the test.
        PreMatchReady::hooks() = PreMatchReady::Hooks();
        GameLottery::hooks() = GameLottery::Hooks();
    }
    template <class T>
    T* screen(int tag) const {
        // Null both when no child has the tag and when the child is of another type.
        return dynamic_cast<T*>(ml->getChildByTag(tag));
    }
    size_t count(const std::string& call) const {
        size_t n = 0;
        for (const std::string& c : calls()) n += c == call;
        return n;
    }
    const testsupport::RecordedRequest* last(const std::string& call) const {
        // The request is copied here, so the pointer outlives clearRequests(), but the next
        // successful lookup overwrites it. Two results cannot be held side by side.
        static testsupport::RecordedRequest found;
        const testsupport::RecordedRequest* out = nullptr;
        for (const auto& r : server.requests())
            if (r.call == call) out = &(found = r);
        return out;
    }
    bool dialogShown() const { return ml->getChildByTag(1014) != nullptr; }
    // The calls of a competition's road, in order (the city's own left out):
    // each of `prefixes` is a controller ("cup/") or a whole call.
    std::vector<std::string> callsOf(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& c : calls())
            for (const char* p : prefixes) {
                const std::string pre = p;
                if (pre.back() == '/' ? c.rfind(pre, 0) == 0 : c == pre) {
                    out.push_back(c);
                    // Lists a call once even if two prefixes match it, as "cup/" and "cup/start"
                    // would.
                    break;
                }
            }
        return out;
    }
    // From the match intro to the results, continue, and the city loaded again.
    void playToTheCity() {
        ASSERT_NE(ml->getChildByTag(1029), nullptr);  // the intro took over
        // The match itself is skipped: the results open on the log that the report loaded.
        ml->goOutMatchReady();
        ml->gotoMatchResults();
        Results* r = screen<Results>(1030);
        ASSERT_NE(r, nullptr);
        touchinjector::tapNode(r->continueButton());
        ASSERT_TRUE(stepUntil([this] { return netIdle() && !screen<Results>(1030); }));
        ASSERT_TRUE(stepUntil([this] { return !ml->isLoading() && netIdle(); }));
        ASSERT_TRUE(settle());
    }
    std::unique_ptr<testsupport::ScriptedAccount> account;
};

}  // namespace matchworld
