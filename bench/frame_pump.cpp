// One idle frame of the root layer's pump with 500 nodes in the scene, and
// one frame with each sweep screen open (the stage sweep, the cup sweep),
// their one-second ticks included, and one with the negotiation rooms open;
// the skill page's countdown, the snatch bar, the club league board, the
// mysterious shop, the souvenir sale and the seven-day targets likewise; the
// ball bet's and the daily activity's arrows; base training with its runners
// and countdown; the world-road chapter screen with its five stage panels
// (only the next stage's frame animation loops); the black market spinning
// and the middleman's plan counting down.
#include <benchmark/benchmark.h>

#include <string>

#include "FrameShare.h"

#include "app/MainLayer.h"
#include "app/MainScene.h"
#include "commerce/BusinessCalls.h"
#include "commerce/MysticCalls.h"
#include "competitions/CCupFast.h"
#include "competitions/SeizeScreens.h"
#include "competitions/SeizeState.h"
#include "crossserver/EcupBlock.h"
#include "crossserver/LadderBlock.h"
#include "crossserver/TiantisaiLayer.h"
#include "data/CupState.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "data/WorldTourData.h"
#include "eng/Director.h"
#include "eng/Node.h"
#include "events/ActiveCalls.h"
#include "events/EventCalls.h"
#include "framework/Utils.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "scout/BlackMarketState.h"
#include "scout/MiddlemanState.h"
#include "scout/NegotiationRoomState.h"
#include "squad/CPlayerOtherInfo.h"
#include "squad/SquadBlock.h"
#include "data/MatchRoadState.h"
#include "stadium/RewardSweepState.h"
#include "stadium/WorldTourFastLayer.h"
#include "training/TrainingBlock.h"
#include "framework/Utils.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "welfare/CDayinfo.h"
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

// The same frame with the e-cup's main screen open: a full bracket (31
// clubs, the lines lit) and the stage countdown ticking each second.
void BM_FrameWithEcupBracketOpen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        EcupShowInfo& info = MNetData::share()->block<EcupBlock>().mEcupShowInfo;
        for (int k = 0; k < ecup::kBracketKeys; ++k) {
            EcupMap& m = info.map[k];
            m.uid = k < 16 ? 100 + k : 100 + 2 * (k - 16);
            m.name = "Club " + std::to_string(k);
            m.ico = "t1";
        }
        info.time = MNetData::share()->currentServerTime() + 36000;
        root->gotoEcup();
        return root->getChildByTag(1141) != nullptr;
    });
}
BENCHMARK(BM_FrameWithEcupBracketOpen);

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
// The same frame with the souvenir sale open while a sale runs, eight
// special souvenirs on two pages: the sale's countdown is its only
// per-frame work.
void BM_FrameWithSouvenirSale(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MNetData* d = MNetData::share();
        d->city.serverTime = 1800000000;
        d->city.receiptTime = Utils::getCurrentTime();
        BusinessState& s = d->block<BusinessState>();
        s.mSouvenirShop = -2;
        s.mSouvenirCd = d->currentServerTime() + 86400;
        s.mSouvenirNextUsd = "M:meijin:20";
        s.mSouvenirList = {{-1, 3, 1, 40, 0}, {-2, 2, 2, 80, 0}, {-3, 1, 3, 0, 200}};
        for (int i = 0; i < 8; ++i) s.mSouvenirList.push_back({3001 + i, 1, 10 + i, 0, 0});
        root->gotoSouvenirSell();
        return root->getChildByTag(1124) != nullptr;
    });
}
BENCHMARK(BM_FrameWithSouvenirSale);

// The same frame with the ball bet open on three current games: its hint
// arrows follow the strip every frame.
void BM_FrameWithBallBet(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        root->gotoBallbetGame(912);
        BallbetState& b = MNetData::share()->block<BallbetState>();
        for (int id = 1; id <= 3; ++id) b.mBallbetGames[id].id = id;
        MyDatabase::share()->Dispatch(PT_BallbetGetGameInfo, nullptr);
        eng::Director::getInstance()->step(1);
        return root->getChildByTag(1082) != nullptr;
    });
}
BENCHMARK(BM_FrameWithBallBet);

// The same frame with the daily activity open on twelve tiles: its arrows
// follow the tile list every frame.
void BM_FrameWithDailyActivity(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        std::string rows = "<r><k>x</k><rows>";
        for (int i = 0; i < 12; ++i)
            rows += "<row><n>Tile</n><j>Arena</j><i>1</i><k>k" + std::to_string(10 + i) +
                    "</k><p>5:1|10:3</p><o>lv:1</o></row>";
        CDailyRegisterConfig::destroy();
        CDailyRegisterConfig::share()->loadFromBytes(rows + "</rows></r>");
        root->gotoMyActive();
        return root->getChildByTag(1137) != nullptr;
    });
    CDailyRegisterConfig::destroy();
}
BENCHMARK(BM_FrameWithDailyActivity);

// Base training over a squad of 60, every place taken (the pass and ball
// runners run) and the selected player's countdown ticking.
void BM_FrameWithBaseTrainRunning(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MNetData* d = MNetData::share();
        TrainingBlock& b = training::state();
        const int end = d->currentServerTime() + 86400;
        for (int k = 1; k <= 60; ++k) {
            SPlayerBaseInfo p;
            p.key = k;
            p.fname = "Player";
            d->squad.players[k] = p;
        }
        for (int place = 0; place < 7; ++place) {
            b.mPlayerTrainInfos[place + 1] = {place + 1, place, end, 1, false};
            b.mPosTrainInfos[place] = {place + 1, place, end, 1, false};
        }
        root->gotoBaseTrain();
        return root->getChildByTag(1096) != nullptr;
    });
}
BENCHMARK(BM_FrameWithBaseTrainRunning);

// The seven-day targets on day 3's detail, its countdown running: the
// one-second step is the only per-frame work it adds.
void BM_FrameWithSevenDaysOpen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MNetData* d = MNetData::share();
        d->city.serverTime = 1800000000;
        d->city.receiptTime = Utils::getCurrentTime();
        DayInfoBlock& b = d->block<DayInfoBlock>();
        b.log = d->currentServerTime() - 30 * 3600;
        for (int i = 0; i < 7; ++i) b.days[i] = {i == 0 ? 3 : i == 1 ? 2 : 1, 0, i + 1, 0, 1};
        root->gotoDayInfo();
        auto* s = dynamic_cast<CDayinfo*>(root->getChildByTag(1139));
        if (!s) return false;
        s->showDay(2);
        return s->countdownSeconds() > 0;
    });
}
BENCHMARK(BM_FrameWithSevenDaysOpen);

// The same frame with the world-road chapter screen open on five stage
// panels, all won with their stars but the last, the next to beat.
void BM_FrameWithWorldRoadOpen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        WorldTourData* w = WorldTourData::share();
        auto* area = new Race_Area;
        area->id = "1";
        area->chapters = {1, 2};
        w->addRaceArea(area);
        auto* c = new Chapter;
        c->id = "1";
        c->str1 = "Opening rounds";
        c->str6 = "12";
        w->addChapter("1", c);
        MatchRoadBlock& road = MNetData::share()->block<MatchRoadBlock>();
        for (int id = 1; id <= 5; ++id) {
            auto* t = new Team;
            t->id = std::to_string(id);
            t->str1 = "Team " + t->id;
            t->str6 = "5";
            t->chapter = "1";
            w->addTeam(t);
            WR_Page p;
            p.id = id;
            p.val = {1, 1, id < 5 ? 1 : 0, 0, 0};
            p.starNum = id < 5 ? 3 : 2;
            road.page[t->id] = p;
        }
        road.mOpenStage = {1, 1, 5};
        road.off = 15;
        root->gotoWorldRoad(1, 1);
        return root->getChildByTag(1023) != nullptr;
    });
}
BENCHMARK(BM_FrameWithWorldRoadOpen);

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

// The same frame with the black market's turntable spinning while a draw
// animation runs on the market page: the light run's and the draw's steps.
// The ring has 600 cells (twelve placed), so one run lasts three minutes.
void BM_FrameWithBlackMarketSpinning(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        ItemData::destroy();
        ItemData::share()->loadFromBytes("<root><row><id>1001</id><icon>ball</icon><name>Ball</name></row></root>");
        BlackMarketBlock& b = blackmarket::block();
        for (int i = 0; i < 3; ++i) {
            b.mBlackMarketPlayers[i] = SPlayerBaseInfo();
            b.mBlackMarketPrices.push_back({1000});
        }
        for (int k = 0; k < 5; ++k) {
            SPlayerBaseInfo p;
            p.id = 10 + k;
            p.name = "Face";
            b.mBlackMarketDrawPlayers.push_back(p);
        }
        for (int id = 1; id <= 600; ++id) b.mTurnTable[id] = STurnTableInfo{id, false, "P:1001:1"};
        root->gotoBlackMarket(false);
        if (!root->getChildByTag(1092)) return false;
        MyDatabase* db = MyDatabase::share();
        db->Dispatch(PT_GetBlackMarketTurnTableInfo, nullptr);
        eng::Director::getInstance()->step(1);
        b.mTurnTableWonId = 599;
        db->Dispatch(PT_DoBlackMarketTurnTable, nullptr);
        db->Dispatch(PT_BuyBlackMarketPlayer, nullptr);
        NetQueue::share()->clear();
        return true;
    });
    ItemData::destroy();
}
BENCHMARK(BM_FrameWithBlackMarketSpinning)->Iterations(20000);

// The same frame with the middleman's plan open on a plan of three options,
// its countdown ticking.
void BM_FrameWithMiddlemanDealOpen(benchmark::State& state) {
    timeFramesWithScreen(state, [](MainLayer* root) {
        MiddlemanConfig::destory();
        MiddlemanConfig::share()->loadFromBytes(
            "<root><r><c>900</c><c>bubble</c><c>says</c><c>one#two#three</c><c>1#2#1</c>"
            "<c>A:1#B:2#C:3</c><c>Legend</c><c>h900</c><c>x</c></r></root>");
        MiddlemanBlock& b = middleman::block();
        b.mMiddlemanPlanId = 900;
        b.mMiddlemanPlanTime = MNetData::share()->currentServerTime() + 100000;
        b.mMiddlemanLegend.fname = "Legend";
        root->gotoMiddlemanPlan();
        return root->getChildByTag(1093) != nullptr;
    });
    MiddlemanConfig::destory();
}
BENCHMARK(BM_FrameWithMiddlemanDealOpen);

BENCHMARK_MAIN();
