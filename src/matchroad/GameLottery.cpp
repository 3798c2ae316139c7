/*
 * Runs a one-time card draw whose prize comes from the server. CreateLayer puts the cards off to
 * the left and update slides them in; touchCard then fixes mDrawn and sends the request. The reply
 * comes through NetCmdReceived, which puts the prize on the drawn card and turns it, and the
 * remaining cards follow. Some ways out wait for further replies, so the screen is closed from the
 * reply cases as well as from the buttons.
 */
#include "matchroad/GameLottery.h"

#include <functional>
#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "framework/AudioManager.h"
#include "framework/LoadManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "matchroad/MatchRoadCalls.h"
#include "data/MatchRoadState.h"
#include "matchroad/MatchScreens.h"
#include "matchroad/Results.h"
#include "net/MyDatabase.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoGameLottery, &GameLottery::create);

namespace {
constexpr const char* kSheet4 = "gameshow/gamelottery/gameLottery_4plist.plist";
constexpr const char* kSheet8 = "gameshow/gamelottery/gameLottery_8plist.plist";
constexpr int kTagPrizeLabel = 71;
constexpr int kTagPrizeIcon = 72;
constexpr float kViewW = 770, kViewH = 250;
}  // namespace

// One function-local object, made on first use, serves every draw screen, so it can be filled
// before any of them exists.
GameLottery::Hooks& GameLottery::hooks() {
    static Hooks h;
    return h;
}

GameLottery* GameLottery::create() { return finishCreate(new GameLottery()); }

GameLottery::~GameLottery() {
    matchscreens::removeSheet(kSheet4);
    matchscreens::removeSheet(kSheet8);
}

void GameLottery::CreateLayer() {
    matchscreens::addSheet(kSheet4);
    matchscreens::addSheet(kSheet8);
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "public_bluebackground.png", &size);
    const float w = size.width;
    matchscreens::addFrame(this, "lotteryLable.png", eng::Vec2(o.x + 407, o.y - 28));

    mContainer = eng::Layer::create();
    mContainer->setContentSize(eng::Size(kViewW, kViewH));
    mScroll = eng::ScrollView::create(eng::Size(kViewW, kViewH), mContainer);
    mScroll->setContentSize(eng::Size(kViewW, kViewH));
    mScroll->setDelegate(this);
    mScroll->setTouchEnabled(false);  // the screen itself takes the touches
    mScroll->setPosition(eng::Vec2(o.x + 18, o.y - 338));
    addChild(mScroll);
    for (int i = 0; i < kCards; ++i) {
        eng::Sprite* card = widgetutil::pictureOrPlaceholder("gl_card_back.png", true);
        const eng::Size cs = card->getContentSize();
        card->setPosition(eng::Vec2(76 + i * (cs.width + 2), cs.height / 2));
        mContainer->addChild(card);
        mCards.push_back(card);
    }
    // Starts one view width to the left. At 35 points a call, 22 updates bring -770 to exactly 0;
    // the 23rd goes past it, is set back to 0 and ends the updates.
    mOffsetX = -kViewW;
    slideTo(mOffsetX);
    scheduleUpdate();

    // Makes a button that stays hidden until touchCard shows it, so none of the three can be used
    // before a card is chosen.
    auto hidden = [this](const char* up, const char* down, const eng::Vec2& at, eng::SEL_MenuHandler sel) {
        MButton* b = matchscreens::addButton(this, up, down, at, eng::Vec2(0.5f, 0.5f), this, sel);
        b->setLocalZOrder(10);
        b->setVisible(false);
        return b;
    };
    mContinue = hidden("btn_continue_up.png", "btn_continue_down.png", eng::Vec2(o.x + w / 2 + 150, o.y - 420),
                       menu_selector(GameLottery::btn_Continue_Callback));
    mBattleAgain = hidden("gl_btn_battle_again_up.png", "gl_btn_battle_again_down.png",
                          eng::Vec2(o.x + w / 2 - 150, o.y - 420), menu_selector(GameLottery::btn_Battle_Again_Callback));
    mTask = hidden("btn_task_up.png", "btn_task_down.png", eng::Vec2(o.x + w - 67, o.y - 440),
                   menu_selector(GameLottery::btn_Task_Callback));
}

// The slide-in: 35 points a frame until the cards stand in place.
void GameLottery::update(float) {
    mOffsetX += kSlideStep;
    if (mOffsetX > 0) {
        mOffsetX = 0;
        unscheduleUpdate();
    }
    slideTo(mOffsetX);
}

// The slide starts left of the content's own ends; the offset stands as set.
void GameLottery::slideTo(float x) { mScroll->setContentOffset(eng::Vec2(x, 0)); }

void GameLottery::touchCard(eng::Touch* touch) {
    AudioManager::share()->playEffectGetReward();
    // One draw per screen: nothing in the class clears mIsDrawn again. The sound above still plays
    // for later touches.
    if (mIsDrawn) return;
    const eng::Vec2 at = touch->getLocation();
    for (eng::Sprite* card : mCards) {
        const eng::Rect r = widgetutil::anchoredWorldRect(card, card->getAnchorPoint(), 1.f);
        if (!r.containsPoint(at)) continue;
        // The card is remembered before the request goes out, because the reply turns over
        // whatever mDrawn points to. The packet carries the battle key alone, so the choice of
        // card is not part of the request.
        mDrawn = card;
        mIsDrawn = true;
        mContinue->setVisible(true);
        mBattleAgain->setVisible(true);
        mTask->setVisible(true);
        MyDatabase::share()->RLotteryDrawPacket(MNetData::share()->prematch.battleKey);
        return;
    }
}

std::string GameLottery::prizeText(eng::Sprite* card) {
    MLabel* l = card ? dynamic_cast<MLabel*>(card->getChildByTag(kTagPrizeLabel)) : nullptr;
    return l ? l->getString() : std::string();
}

// Adds a prize's icon and text to a card, hidden at first. Kind 0 takes both from the item, 1
// shows the yanjiu amount and 2 the qiubi amount. Another kind, or an item id that is not found,
// leaves the card bare.
void GameLottery::addCardItem(eng::Sprite* card, int kind, int itemId, int yanjiu, int qiubi) {
    const float x = card->getContentSize().width / 2;
    std::string icon, text;
    MLanguage* lang = MLanguage::share();
    if (kind == 0) {
        const Item* item = ItemData::share()->getItem(itemId);
        if (!item) return;
        icon = "public/item/" + item->icon + ".bin";
        text = item->name;
    } else if (kind == 1) {
        icon = "public/item/item_11.bin";
        text = std::to_string(yanjiu) + " " + lang->getLocalLang("c_yjpoint");
    } else if (kind == 2) {
        icon = "public/item/item_10.bin";
        text = std::to_string(qiubi) + " " + lang->getLocalLang("c_moneyType_qiubi");
    } else {
        return;
    }
    // Timed to match flip, which has to start together with it: after 0.5 s the front face is due
    // and the prize fades in. The negative x scale cancels the mirroring of a card turned by 180
    // degrees.
    auto reveal = [](eng::Node* n) {
        n->setScaleX(-1);  // the card has turned over
        n->setVisible(false);
        n->setOpacity(0);
        n->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::Show::create(), eng::FadeIn::create(0.1f)));
    };
    // Without an icon file the text appears alone.
    if (ResManager::share()->fileIsExsit(icon)) {
        if (eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(icon))) {
            s->setPosition(eng::Vec2(x, 156));
            card->addChild(s, 1, kTagPrizeIcon);
            reveal(s);
        }
    }
    MLabel* label = MLabel::create(text, "Arial", 14, eng::Size(112, 0), eng::TextHAlignment::CENTER);
    label->setColor(eng::Color3B(247, 172, 10));
    label->setPosition(eng::Vec2(x, 52));
    card->addChild(label, 1, kTagPrizeLabel);
    reveal(label);
}

void GameLottery::flip(eng::Sprite* card, std::function<void()> then) {
    // The card swings from 0 to 100 degrees, changes its face just past edge-on, and covers the
    // last 80 degrees to end at 180. A given `then` runs after that, 0.75 s from the start.
    std::vector<eng::FiniteTimeAction*> steps = {
        eng::OrbitCamera::create(0.5f, 1, 0, 0, 100, 0, 0), eng::CallFunc::create([card] {
            if (eng::SpriteFrame* f = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("gL_card_front.png"))
                card->setSpriteFrame(f);
        }),
        eng::OrbitCamera::create(0.25f, 1, 0, 100, 80, 0, 0)};
    if (then) steps.push_back(eng::CallFunc::create(then));
    card->runAction(eng::Sequence::create(steps));
}

// The drawn card turns over first; the others show what they held once it
// has (its 0.5 s and 0.25 s turns).
void GameLottery::NetCmd_Lottery_Callback() {
    // Without a touched card there is nothing to turn.
    if (!mDrawn) return;
    const PreMatchState& pm = MNetData::share()->prematch;
    addCardItem(mDrawn, pm.lotteryKind, pm.lotteryItemId, pm.lotteryYanjiu, pm.lotteryQiubi);
    flip(mDrawn, [this] { failCardReset(); });
    MainLayer::share()->guiding();
    sendMilestoneEvent("finishPrizeDraw_1");
}

// The other cards show what they held, in the order the card list gives.
void GameLottery::failCardReset() {
    const std::vector<std::string>& rest = MNetData::share()->prematch.balance.cjList;
    // Counts undrawn cards, not positions: with card 2 drawn, cards 0, 1, 3 and 4 take entries 0,
    // 1, 2 and 3.
    size_t i = 0;
    for (eng::Sprite* card : mCards) {
        if (card == mDrawn) continue;
        std::string kind, key;
        int n = 0;
        // A missing entry, or one that does not split, adds no prize, yet the card still turns and
        // i still moves on.
        if (i < rest.size() && matchroad::splitEntry(rest[i], &kind, &key, &n)) {
            if (kind == "P") addCardItem(card, 0, std::atoi(key.c_str()), 0, 0);
            else if (kind == "M" && key == "yanjiu") addCardItem(card, 1, 0, n, 0);
            else if (kind == "M" && key == "qiubi") addCardItem(card, 2, 0, 0, n);
        }
        ++i;
        flip(card);
    }
}

void GameLottery::close() {
    // Keeps the screen alive past its removal, so a caller's method can finish its remaining lines
    // after close returns.
    retain();
    MainLayer::share()->goOutGameLottery();
    autorelease();
}

void GameLottery::btn_Continue_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer* root = MainLayer::share();
    // The first case that applies wins: a running guide, a prompt dialog, then a guide started by
    // the hook; all three close the screen here. Otherwise it stays up while the stage and road
    // requests are answered, and the PT_WorldRoadGetInfo case closes it.
    const MainLayer::FeatureHooks& fh = MainLayer::featureHooks();
    if (fh.isGuiding && fh.isGuiding()) {
        retain();
        close();
        root->guiding();
        autorelease();
        return;
    }
    if (root->showFuncPromptDialog()) {
        LoadManager::share()->loadGuide();
        close();
        return;
    }
    if (hooks().startGuide && hooks().startGuide()) {
        close();
        return;
    }
    MyDatabase::share()->RWorldTourStagePacket();
}

void GameLottery::btn_Battle_Again_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The stage just played, with its own chapter.
    const MatchRoadBlock& m = MNetData::share()->block<MatchRoadBlock>();
    // The screen stays open for now: the PT_MatchStart case goes on to ask for the report, and the
    // PT_GetReport case closes it and opens the ready screen.
    MyDatabase::share()->RMatchStartPacket(m.lastStageTeamId, m.lastStageChapter);
}

void GameLottery::btn_Task_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    close();
    MyDatabase::share()->RGetCurStepMainTask();
}

void GameLottery::NetCmdReceived(MProtocolType type, void*) {
    // The switch only picks the work; it runs as an action when the layer's actions next step, not
    // inside the dispatch. Types without a case are ignored.
    std::function<void()> run;
    switch (type) {
    case PT_WorldTourGetStage:
        run = [] {
            const MatchRoadBlock::OpenStage& s = MNetData::share()->block<MatchRoadBlock>().mOpenStage;
            MyDatabase::share()->RWorldRoadGetInfoPacket(s.raceId, s.chapterId);
        };
        break;
    case PT_WorldRoadGetInfo:
        run = [this] {
            retain();
            close();
            MainLayer::share()->gotoNewWorldTourLayer();
            autorelease();
        };
        break;
    case PT_MatchStart:
        run = [] {
            const std::string& key = MNetData::share()->prematch.battleKey;
            // Without a battle key there is no report to ask for, so the player gets a message and
            // stays on this screen.
            if (key.empty()) {
                MainLayer::share()->showDialogWithString(MLanguage::share()->getLocalLang("c_net_req_con_error").c_str());
                return;
            }
            // Set before the request goes out; NetCmdFailed puts it back to 0 if the report fails.
            Results::setComeFrom(2);
            MyDatabase::share()->RGetReportPacket(key, 0);
        };
        break;
    case PT_GetReport:
        run = [this] {
            MainLayer* root = MainLayer::share();
            // The hold spans all the steps: this screen leaves, then the main UI, and the ready
            // screen enters last.
            retain();
            close();
            root->goOutMainUI();
            root->gotoMatchReady();
            autorelease();
        };
        break;
    case PT_LotteryDraw: run = [this] { NetCmd_Lottery_Callback(); }; break;
    case PT_GetCurStepMainTaskInfo: run = [this] { close(); }; break;
    default: return;
    }
    runAction(eng::CallFunc::create(run));
}

void GameLottery::NetCmdFailed(MProtocolType type) {
    if (type == PT_GetReport) Results::setComeFrom(0);
}
