// One idle frame of the root layer's pump with 500 nodes in the scene, and
// one frame with each sweep screen open (the stage sweep, the cup sweep),
// their one-second ticks included, and one with the negotiation rooms open;
// the skill page's countdown, the snatch bar, the club league board and the
// mysterious shop likewise.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameShare.h"

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "commerce/MysticCalls.h"
#include "competitions/CCupFast.h"
#include "competitions/SeizeScreens.h"
#include "competitions/SeizeState.h"
#include "crossserver/LadderBlock.h"
#include "crossserver/TiantisaiLayer.h"
#include "data/CupState.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "scout/NegotiationRoomState.h"
#include "squad/CPlayerOtherInfo.h"
#include "squad/SquadBlock.h"
#include "stadium/RewardSweepState.h"
#include "stadium/WorldTourFastLayer.h"
#include "framework/Utils.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "worldclub/LeagueState.h"

namespace {

// One screen over the root layer with nothing on the wire: `open` builds it
// (false: it did not open), then the frames are timed and everything is
// dropped again.
template <class Open>
void timeFramesWithScreen(benchmark::State& state, Open open) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(MainScene::share());
    MainLayer* root = MainLayer::share();
    root->setPumpHooks(MainLayer::PumpHooks());
    if (open(root)) {
        director->step(1);
        stepFramesReportingShare(state);  // the target: under 1 percent
    } else {
        state.SkipWithError("the screen did not open");
    }
    NetQueue::share()->clear();
    MainScene::purge();
    MainLayer::purge();
    MNetData::destroy();
    WorldTourData::destroy();
    director->reset();
}

void BM_IdleFrameWith500Nodes(benchmark::State& state) {
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->runWithScene(MainScene::share());
    MainLayer* root = MainLayer::share();
    // Ten screens of 49 nodes each: 502 nodes with the screens, the root and the scene.
    for (int s = 0; s < 10; ++s) {
        eng::Node* screen = eng::Node::create();
        root->addChild(screen, 0, 1100 + s);
        for (int i = 0; i < 49; ++i) {
            eng::Node* n = eng::Node::create();
            n->setPosition(static_cast<float>(i * 10), static_cast<float>(s * 40));
            screen->addChild(n, i % 3);
        }
    }
    director->step(1);
    stepFramesReportingShare(state);  // the target: well under 1 percent
    MainScene::purge();
    MainLayer::purge();
    director->reset();
}
BENCHMARK(BM_IdleFrameWith500Nodes);

// The same frame with the stage sweep open, idle with a count typed: its
// one-second tick prices the runs.
void BM_FrameWithSweepScreenOpen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        auto* team = new Team;
        team->id = "1011";
        team->str1 = "Rovers";
        WorldTourData::share()->addTeam(team);
        StageSweepBlock& s = MNetData::share()->block<StageSweepBlock>();
        s.time = 60;
        s.freeNum = 2;
        s.subJingli = 6;
        s.subEuro = 5;
        MNetData::share()->mUserInfo.curJingli = 80;
        root->gotoWorldTourFast(1011);
        if (auto* w = dynamic_cast<WorldTourFastLayer*>(root->getChildByTag(1081))) {
            if (w->editBox()) w->editBox()->setInputText("3");  // each tick prices three runs
            for (int i = 0; i < 10; ++i) w->addOneLog("a line of the log", eng::Color3B(255, 255, 255));
            return true;
        }
        return false;
    });
}
BENCHMARK(BM_FrameWithSweepScreenOpen);

// The same frame with the cup sweep open and running: its one-second tick
// is the only per-frame work it adds.
void BM_FrameWithCupSweepRunning(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        CupFastState& f = MNetData::share()->block<CupBlock>().fast;
        f.time = 60;
        f.maxNum = 10;
        root->gotoCupFast(1);
        CCupFast* sweep = root->getCupFast();
        if (!sweep) return false;
        sweep->countField()->setInputText("10");
        sweep->update(1.f);
        sweep->NetCmd_Start_CupFast_Callback();
        return true;
    });
}
BENCHMARK(BM_FrameWithCupSweepRunning);

// The same frame with the seize screen open: its protection countdown runs
// and a seize result animation plays.
void BM_FrameWithSeizeScreen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MNetData::share()->block<SeizeBlock>().info.safe = MNetData::share()->currentServerTime() + 100000;
        root->gotoTorobLayer();
        return root->getChildByTag(1147) != nullptr;
    });
}
BENCHMARK(BM_FrameWithSeizeScreen);

// The same frame with the negotiation rooms open, four common rooms on the
// page each counting down: their per-slot one-second timers.
void BM_FrameWithNegotiationRoomsOpen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        NegotiationRoomBlock& b = rooms::block();
        for (int i = 0; i < 8; ++i) {
            SNegotiationRoomInfo r;
            r.time = MNetData::share()->currentServerTime() + 100000 + i;
            r.maxPoint = 100;
            r.hero.fname = "Player";
            b.mNegotiationRooms.push_back(r);
        }
        root->gotoNegotiationRoom();
        return root->getChildByTag(1090) != nullptr;
    });
}
BENCHMARK(BM_FrameWithNegotiationRoomsOpen);
// The same frame with the skill page's understand panel open on an
// understanding in progress: its one-second countdown runs.
void BM_FrameWithSkillPageCountdown(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        SquadBlock& b = MNetData::share()->block<SquadBlock>();
        SPlayerCache c;
        for (int i = 0; i < 8; ++i) c.rs[i] = 100 + i;
        b.m_playerCache = c;
        b.m_playerSkillInfo.cache[0] = c;
        b.m_playerSkillInfo.ttl = 360000;
        SPlayerBaseInfo p;
        p.key = 21;
        p.slv = 9;
        p.skill = {{11, 0, 1}};
        root->gotoMyPlayerOtherInfo(6, p);
        CPlayerOtherInfo* page = root->getPlayerOtherInfo();
        if (!page) return false;
        page->slots()[0].understand->click();
        return page->countdownRunning();
    });
}
BENCHMARK(BM_FrameWithSkillPageCountdown);

// The same frame with the snatch result's 10 s bar running.
void BM_FrameWithSnatchBar(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        root->gotoSnatchObjectResult("Rovers", "");
        return root->getChildByTag(1111) != nullptr;
    });
}
BENCHMARK(BM_FrameWithSnatchBar);
// The same frame with the club league board open: its chip hour, cooling
// and hegemony countdowns run every frame over five opponents.
void BM_FrameWithLeagueBoard(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MNetData* d = MNetData::share();
        d->city.serverTime = 1000000;
        d->city.receiptTime = Utils::getCurrentTime();
        ClubLeague& l = league::state().mClubLeague;
        l.slvl = "C";
        l.time = 1000000 + 100000;
        l.NTM = 1000000 + 100000;
        l.hedgeTime = 600;
        l.TMoney = 5;
        for (int i = 0; i < 5; ++i) {
            ClubPlayer p;
            p.name = "Club";
            p.uid = std::to_string(100 + i);
            p.order = i;
            l.player.push_back(p);
        }
        root->gotoWorldClubLeague();
        return root->getChildByTag(1039) != nullptr;
    });
}
BENCHMARK(BM_FrameWithLeagueBoard);
// The same frame with the mysterious shop open on eight offers: its renewal
// countdown is the only per-frame work it adds.
void BM_FrameWithMysteriousShop(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MNetData* d = MNetData::share();
        d->city.serverTime = 1800000000;
        d->city.receiptTime = Utils::getCurrentTime();
        MysticState& m = d->block<MysticState>();
        m.next = d->currentServerTime() + 86400;  // a day to go: the countdown runs throughout
        m.refresh = "M:euro:20";
        for (int i = 0; i < 8; ++i)
            m.list.push_back({i + 1, "P:1001:" + std::to_string(i + 1), "M:euro:30", 0, i % 2});
        root->gotoMysteriousShop();
        return root->getChildByTag(1154) != nullptr;
    });
}
BENCHMARK(BM_FrameWithMysteriousShop);

// The same frame with the ladder's main screen counting down the queue's
// wait: its top ten drawn and its one-second timer running. The frames
// stay within the 30-second wait (1800 frames).
void BM_FrameWithLadderQueueCounting(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        LadderBlock& b = ladder::state();
        for (int i = 0; i < 10; ++i) b.mLadderSortRows[i] = TTsortRowMap{100 + i, "Club", "3", i, 2000 - i};
        b.mLadderLwin = {12, 5, 3};
        root->gotoTiantisaiLayer();
        auto* t = dynamic_cast<TiantisaiLayer*>(root->getChildByTag(1150));
        if (!t) return false;
        t->btn_Queue_Callback(t->queueButton());
        MyDatabase::share()->Dispatch(PT_TiantisaiAdd, nullptr);
        eng::Director::getInstance()->step(2);
        NetQueue::share()->clear();
        while (MyDatabase::share()->getOpenRequests() > 0) MyDatabase::share()->NetRequestEnd();
        return t->timerOn();
    });
}
BENCHMARK(BM_FrameWithLadderQueueCounting)->Iterations(1700);

}  // namespace

BENCHMARK_MAIN();
