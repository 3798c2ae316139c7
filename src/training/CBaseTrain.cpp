/*
 * Builds the base-training screen, its squad list and the training-type choice, and keeps all
 * three in step with the state held in the shared TrainingBlock. A tap on a list row travels
 * through MainLayer to refreshTopFrame, which stores the row index and redraws the top panel; the
 * action buttons then send requests for the player found at that index in mKeys. Replies reach
 * NetCmdReceived, which queues a handler, and the handler redraws the panel, the list and, where
 * needed, the ground. List and screen hold separate copies of the same key order, so a reorder
 * must also replace the list.
 */
#include "training/CBaseTrain.h"

#include <string>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "city/CBuildingConfigData.h"
#include "data/CLevel.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "framework/AudioManager.h"
#include "framework/ResManager.h"
#include "framework/TextFit.h"
#include "framework/Utils.h"
#include "guide/GuideKey.h"
#include "net/MyDatabase.h"
#include "squad/PlayerArt.h"
#include "training/TrainingBlock.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MDoubleProgressBar.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"

namespace {
constexpr const char* kTag = "CBaseTrain";
const char* const kSheets[] = {"mainui/trainGround/baseTrainImg.plist", "mainui/trainGround/playerPassImg.plist",
                               "mainui/trainGround/playBall_1.plist"};
// These counts must match the numbered pictures in the sheets. The ball names are built as
// "playBall000" plus the number, which gives the right four digits only up to 9.
constexpr int kBallFrames = 9;
constexpr int kPassFrames = 61;

// Training states and countdowns are worked out against server time, so the device's own clock
// plays no part in them.
long long now() { return MNetData::share()->currentServerTime(); }
// exists() is asked first, so share() is not called when there is no guide object.
bool guiding() { return GuideKey::exists() && GuideKey::share()->guiding; }
const eng::Vec2 kLeft(0, 0.5f);
const eng::Color3B kBlack(0, 0, 0);
const eng::Color3B kWhite(255, 255, 255);

MLabel* addLabel(eng::Node* parent, const std::string& text, float size, const eng::Color3B& color, float x, float y,
                 const eng::Vec2& anchor = eng::Vec2(0.5f, 0.5f)) {
    return screenart::placeText(parent, text, "Arial", size, color, anchor, x, y, 5);
}
// Accepts null because many widgets here may be missing: with an empty squad addTopPanel never
// runs, and its buttons and labels stay null.
void show(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}
}  // namespace

// ---------------------------------------------------------------- the list

BaseTrainOption* BaseTrainOption::create(const std::vector<int>& keys) {
    // The keys are stored before init(), so that they are in place for whatever gets built from
    // them. The object is handed to the autorelease pool only once init() has succeeded; a failed
    // one is deleted here and the caller gets null.
    auto* o = new BaseTrainOption();
    o->mKeys = keys;
    if (o->init()) {
        o->autorelease();
        return o;
    }
    delete o;
    return nullptr;
}

// Sets up one table row per key. The scroll arrows and the per-frame update that moves them are
// added only when the rows are taller than the view.
void BaseTrainOption::CreateLayer() {
    if (!addTable({static_cast<int>(mKeys.size()), kCellWidth, kViewHeight, kCellWidth, kCellHeight},
                  eng::ScrollViewDirection::VERTICAL))
        return;
    if (guiding()) mTable->setTouchSwitch(false);
    // Three rows take 360 of the 429 points and fit; a fourth makes 480, and the arrows are
    // needed. The direct update(0) sets the arrows before the first scheduled frame.
    if (static_cast<int>(mKeys.size()) * kCellHeight > kViewHeight) {
        mArrows.add(this, kCellWidth / 2.f, static_cast<float>(kViewHeight), 10);
        scheduleUpdate();
        update(0);
    }
}

// Hands the arrows the current scroll offset, the view height and the full content height, from
// which they follow the two ends of the list.
void BaseTrainOption::update(float) {
    if (!mTable) return;
    mArrows.followEnds(mTable->getContentOffset().y, static_cast<float>(kViewHeight),
                       static_cast<float>(mKeys.size() * kCellHeight));
}

// Builds a row from the current data: picture, star count, name and training dot. An index past
// the keys gets the bare cell, so mKeys is never read out of range.
eng::TableViewCell* BaseTrainOption::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = optionCell(table, "trainGround_leftItemBg_2.png", "trainGround_leftItemBg_1.png");
    if (idx >= mKeys.size()) return cell;
    // The highlight is derived from mSelected and not from the cell, so the right row is marked
    // when cells are asked for again after scrolling.
    if (eng::Node* sel = cell->getChildByTag(kTagSelected)) sel->setVisible(static_cast<int>(idx) == mSelected);
    const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(mKeys[idx]);
    eng::Sprite* head = playerart::filePicture("public/head/" + p.ico + ".bin", "public/head/icon_default.bin",
                                               eng::Size(70, 70));
    if (head) {
        head->setPosition(kCellWidth / 2.f, 70);
        cell->addChild(head, 2);
    }
    screenart::placePicture(cell, "trainGround_star.png", eng::Vec2(0.5f, 0.5f), 20, 100, 3);
    addLabel(cell, std::to_string(p.slv), 15, eng::Color3B(242, 113, 9), 34, 100);
    addLabel(cell, p.fname, 20, eng::Color3B(238, 245, 6), kCellWidth / 2.f, 18);
    // The state is worked out at the moment the cell is built. An idle player gets no dot, one in
    // training gets the first picture, and the remaining state gets the second.
    const training::TrainState s =
        training::trainState(training::state().getPlayerTrainInfoByKey(p.key), now());
    if (s != training::TrainState::Idle)
        screenart::placePicture(cell, s == training::TrainState::Training ? "trainGround_point_1.png"
                                                                          : "trainGround_point_2.png",
                                eng::Vec2(0.5f, 0.5f), kCellWidth - 14.f, 100, 4);
    return cell;
}

// Marks the row and passes its index, not its key, to the screen. That works because the screen's
// mKeys has the same order as this list, which refreshLeftItem preserves by rebuilding the list
// after each reorder.
void BaseTrainOption::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const unsigned idx = cell->getIdx();
    if (idx >= mKeys.size()) return;
    selectRow(cell);
    mSelected = static_cast<int>(idx);
    if (CBaseTrain* screen = MainLayer::share()->getBaseTrain()) screen->refreshTopFrame(mSelected);
}

// ---------------------------------------------------------------- the screen

CBaseTrain* CBaseTrain::create() {
    // The sheets are loaded before the screen is created, because CreateLayer looks up pictures by
    // their frame names. The destructor removes the same set.
    for (const char* s : kSheets) screenart::addSheet(s);
    return eng::createAutoreleased<CBaseTrain>();
}

CBaseTrain::~CBaseTrain() {
    for (const char* s : kSheets) screenart::removeSheet(s);
}

// Lays out the screen from the background's top left corner o, with y falling towards the bottom.
// The order matters: the panel and the places must exist before orderByTrainState fills the panel,
// and the list is created last, from the final key order.
void CBaseTrain::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "public_bluebackground.png", &size);
    MButton* close = screenart::button(0, 0, "public_blueLayerCloseBtn_up.png", "public_blueLayerCloseBtn_down.png",
                                       this, menu_selector(CBaseTrain::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 20, 20);
    if (close) addChild(close, 10);
    screenart::placeButton(this, "public_blueLayerBackBtn_up.png", "public_blueLayerBackBtn_down.png", this,
                           menu_selector(CBaseTrain::btn_Back_Callback), o.x + 145, o.y - 10, eng::Vec2(0, 1), 10);
    screenart::placePicture(this, "trainGround_baseTrain.png", eng::Vec2(0.5f, 1), o.x + size.width / 2, o.y, 3);

    // This first list of keys serves to decide whether there is a panel to build at all;
    // orderByTrainState replaces it with the sorted one a few steps later.
    mKeys = training::squadKeyList();
    if (!mKeys.empty()) addTopPanel(o, size);
    addTrainPos(o, size);
    orderByTrainState();
    // Kept as a member because refreshLeftItem has to put each new list at the same spot.
    mListPos = eng::Vec2(o.x + 20, o.y - size.height + 10);
    BaseTrainOption* list = BaseTrainOption::create(mKeys);
    if (list) {
        list->showLocation(mListPos);
        addChild(list, 1, kListTag);
    }
    scheduleUpdate();
    openWithMoveToRight();
}

// Creates the selected player's panel with empty texts; RefreshSelectPlayerUIInfo fills them in
// later. It is skipped for an empty squad, so users of these members have to allow for null.
void CBaseTrain::addTopPanel(const eng::Vec2& o, const eng::Size& size) {
    const float x0 = o.x + 150;
    const float top = o.y - 55;
    screenart::placePicture(this, "trainGround_topBg.png", eng::Vec2(0, 1), x0, top, 2);
    mName = addLabel(this, "", 20, kBlack, x0 + 110, top - 22, kLeft);
    mExpBar = MDoubleProgressBar::create("trainGround_expFrame2.png", "trainGround_expFrame.png",
                                         eng::Rect(0, 0, 200, 16), true);
    if (mExpBar) {
        mExpBar->setPosition(x0 + 110, top - 55);
        addChild(mExpBar, 4);
    }
    mLevel = addLabel(this, "", 26, kWhite, x0 + 60, top - 40);
    mGr = addLabel(this, "", 20, kBlack, x0 + 330, top - 22, kLeft);
    mDetail = screenart::placeButton(this, "trainGround_detailBtn.png", "trainGround_detailBtn2.png", this,
                                     menu_selector(CBaseTrain::btn_detailBtn_Callback), x0 + 410, top - 30);
    // The three action buttons stand on the same spot. RefreshSelectPlayerUIInfo hides them all
    // and then shows the one that fits the player's state.
    const float ax = o.x + size.width - 110, ay = top - 50;
    mTrain = screenart::placeButton(this, "trainGround_trainBtn.png", "trainGround_trainBtn2.png", this,
                                    menu_selector(CBaseTrain::btn_trainBtn_Callback), ax, ay);
    mFastTrain = screenart::placeButton(this, "trainGround_fastTrainBtn.png", "trainGround_fastTrainBtn2.png", this,
                                        menu_selector(CBaseTrain::btn_fastTrainBtn_Callback), ax, ay);
    mCollect = screenart::placeButton(this, "trainGround_getRewardBtn.png", "trainGround_getRewardBtn2.png", this,
                                      menu_selector(CBaseTrain::btn_getRewardBtn_Callback), ax, ay);
    mCountdown = addLabel(this, "", 24, kBlack, ax, ay + 38);
}

// Builds the ground: a button for each place and a stack of hidden animation frames for each pair.
// It also counts the open places for the label, so it must finish its loop before
// setPlayerRunImageType writes that label.
void CBaseTrain::addTrainPos(const eng::Vec2& o, const eng::Size& size) {
    const float cx = o.x + 150 + (size.width - 170) / 2, cy = o.y - 300;
    screenart::placePicture(this, "trainGround_trainGroundImg.png", eng::Vec2(0.5f, 0.5f), cx, cy, 1);
    screenart::placePicture(this, "trainGround_trainPosInfoFrame.png", eng::Vec2(0.5f, 0.5f), cx, cy + 112, 2);
    mPlacesLabel = addLabel(this, "1/1", 22, kWhite, cx, cy + 112);
    screenart::placePicture(this, "trainGround_messigeBg.png", eng::Vec2(0.5f, 0.5f), cx, cy - 150, 2);
    const TrainingBlock& b = training::state();
    mOpenPlaces = 0;
    for (int id = 0; id < kPlaces; ++id) {
        const bool locked = b.getPlayerTrainInfoByPos(id).lock;
        // Places are numbered down each pair, then to the next one. Place 5 is pair 2, side 1,
        // which puts it at x = cx + 75 and y = cy - 50.
        const int pair = id / 2, side = id % 2;
        const float x = cx - 225 + 150.f * static_cast<float>(pair);
        const float y = cy + 40 - 90.f * static_cast<float>(side);
        MButton* btn = screenart::placeButton(
            this, locked ? "trainGround_lockBarrierImage.png" : "trainGround_barrierImage.png", nullptr, this,
            menu_selector(CBaseTrain::btn_posImageBtn_Callback), x, y, eng::Vec2(0.5f, 0.5f), 3);
        if (btn) {
            // A locked place carries its id, so that a tap can look up what opens it. An open
            // place carries -1, which btn_posImageBtn_Callback ignores. The buttons start hidden;
            // setPlayerRunImageType shows those of the free pairs.
            btn->mUserNumber = locked ? id : -1;
            btn->setVisible(false);
        }
        if (!locked) ++mOpenPlaces;
        mPlaceButtons[static_cast<size_t>(id)] = btn;
    }
    // Each pair gets its 9 ball and 61 pass pictures stacked at one point, centred on its column.
    // Animation is a matter of showing one of them at a time.
    for (int j = 0; j < 4; ++j) {
        STrainPosPlayerRun& r = mRuns[static_cast<size_t>(j)];
        const float x = cx - 225 + 150.f * static_cast<float>(j), y = cy - 5;
        // Frames are appended in number order, so frame f is found at index f - 1. update()
        // depends on this when it picks the picture to show.
        auto add = [&](const std::string& name, std::vector<eng::Sprite*>& to) {
            eng::Sprite* s = screenart::frame(name);
            s->setScale(0.7f);
            s->setPosition(x, y);
            s->setVisible(false);
            addChild(s, 4);
            to.push_back(s);
        };
        for (int f = 1; f <= kBallFrames; ++f) add("playBall000" + std::to_string(f) + ".png", r.ball);
        for (int f = 1; f <= kPassFrames; ++f) add("playerPassImg" + std::to_string(f) + ".png", r.pass);
    }
    // Runs only after the buttons and sprites exist, since it changes the buttons and sets the run
    // states that the next loop reads.
    setPlayerRunImageType();
    // Shows the first picture of each occupied pair straight away; update() changes nothing until
    // the first frame interval has passed.
    for (STrainPosPlayerRun& r : mRuns) {
        if (r.state == 1) r.ball[0]->setVisible(true);
        if (r.state == 2) r.pass[0]->setVisible(true);
    }
}

// Returns 0 when the selected index does not point into mKeys, for example with an empty squad.
int CBaseTrain::getTrainPlayerKey() const { return selectionInside() ? mKeys[static_cast<size_t>(mSelected)] : 0; }

void CBaseTrain::refreshTopFrame(int index) {
    mSelected = index;
    RefreshSelectPlayerUIInfo();
}

// Redraws the whole top panel for the selected player and restarts the countdown from the server
// time. It changes nothing when there is no valid selection. The list, the reply handlers and the
// end of the countdown all come through here, so it must stay usable at any moment after
// CreateLayer.
void CBaseTrain::RefreshSelectPlayerUIInfo() {
    if (!selectionInside()) return;
    const SPlayerBaseInfo p = MNetData::share()->getPlayerBaseInfoByKey(getTrainPlayerKey());
    if (mName) mName->setString(p.fname);
    if (mLevel) mLevel->setString(std::to_string(p.lv));
    if (mExpBar) {
        const int need = CLevel::share()->getPlayerExpByLevel(p.lv);
        // The share of the level already filled, limited to 0..1. With 400 needed and 100 from
        // getPlayerRemainExp the bar stands at 0.25; a need of 0 gives an empty bar instead of a
        // division by zero.
        const float fill = need > 0 ? static_cast<float>(CLevel::share()->getPlayerRemainExp(p.exp)) / need : 0.f;
        mExpBar->setProgress(fill < 0 ? 0 : fill > 1 ? 1 : fill);
    }
    // The position picture differs from player to player, so the old sprite is removed and a new
    // one placed to the right of the name. Without the removal the pictures would pile up with
    // each selection.
    if (mPosImage) removeChild(mPosImage, true);
    // Only pictures 1 to 4 are asked for; any other value falls back to 4.
    const int pt = p.pt >= 1 && p.pt <= 4 ? p.pt : 4;
    mPosImage = screenart::placePicture(this, "publicHeadFrame_posImage" + std::to_string(pt) + ".png",
                                        eng::Vec2(0.5f, 0.5f), mName ? mName->getPositionX() + 190 : 0,
                                        mName ? mName->getPositionY() : 0, 5);
    if (mGr) mGr->setString(Utils::numtostr(static_cast<double>(p.gr)));
    show(mTrain, false);
    show(mFastTrain, false);
    show(mCollect, false);
    // Cleared before the state is known, so that update() stops counting when the new player is
    // not in training.
    mRemaining = 0;
    const SPlayerTrainInfo t = training::state().getPlayerTrainInfoByKey(p.key);
    switch (training::trainState(t, now())) {
    case training::TrainState::Idle: show(mTrain, true); break;
    case training::TrainState::Training:
        mRemaining = static_cast<int>(training::remainingSeconds(t, now()));
        show(mFastTrain, true);
        break;
    case training::TrainState::Finished: show(mCollect, true); break;
    }
    if (mCountdown) {
        mCountdown->setString(Utils::clockText(mRemaining));
        mCountdown->setVisible(mRemaining > 0);
    }
}

// Sorts the keys again and goes back to the first row. An old index would point to a different
// player after the sort, and a newly created list also starts with row 0 marked, so both sides
// agree.
void CBaseTrain::orderByTrainState() {
    mKeys = training::trainOrder(now(), guiding(), MNetData::share()->mUserInfo.tcap);
    mSelected = 0;
    RefreshSelectPlayerUIInfo();
}

// Replaces the list instead of reloading it, because a list keeps the keys it was created with.
// The old one is found by its tag and removed first; the new one takes the same tag, so the next
// call finds it. The selection moves to the first row on the way.
void CBaseTrain::refreshLeftItem() {
    removeChildByTag(kListTag, true);
    orderByTrainState();
    BaseTrainOption* list = BaseTrainOption::create(mKeys);
    if (!list) return;
    list->showLocation(mListPos);
    addChild(list, 1, kListTag);
}

// Recounts who stands where and derives the pairs from it. Pair j covers places 2j and 2j + 1.
// With players on places 0, 1 and 4, the states become 2, 0, 1, 0 and the label begins with 3.
// Call it after any change to the places; update() animates only from the states set here.
void CBaseTrain::setPlayerRunImageType() {
    const TrainingBlock& b = training::state();
    bool occupied[kPlaces];
    mOccupied = 0;
    for (int i = 0; i < kPlaces; ++i) {
        occupied[i] = b.getPlayerTrainInfoByPos(i).hero > 0;
        if (occupied[i]) ++mOccupied;
    }
    for (int j = 0; j < 4; ++j) {
        const int n = (occupied[2 * j] ? 1 : 0) + (occupied[2 * j + 1] ? 1 : 0);
        mRuns[static_cast<size_t>(j)].state = n;
        // Both buttons of a pair give way as soon as one of its places is taken, because the
        // animation is drawn between them.
        show(mPlaceButtons[static_cast<size_t>(2 * j)], n == 0);
        show(mPlaceButtons[static_cast<size_t>(2 * j + 1)], n == 0);
    }
    if (mPlacesLabel) mPlacesLabel->setString(std::to_string(mOccupied) + "/" + std::to_string(mOpenPlaces));
}

// Does two separate jobs each frame: it counts the selected player's remaining time down by whole
// seconds, and it steps the animation of the four pairs.
void CBaseTrain::update(float dt) {
    mAccumulator += dt;
    if (mAccumulator >= 1) {
        // The accumulator starts again at 0 and drops the fraction, so a step lasts a second or
        // slightly more. RefreshSelectPlayerUIInfo takes the figure from the server time again.
        mAccumulator = 0;
        if (mRemaining > 0) {
            --mRemaining;
            if (mRemaining <= 0) {
                mRemaining = 0;
                // At zero the state is asked for again instead of being assumed finished. If the
                // server time still leaves some seconds, mRemaining is set anew and the countdown
                // goes on.
                RefreshSelectPlayerUIInfo();
            } else if (mCountdown) {
                mCountdown->setString(Utils::clockText(mRemaining));
            }
        }
    }
    for (STrainPosPlayerRun& r : mRuns) {
        // A pair that has become free may still show its last picture, so all its sprites are
        // hidden.
        if (r.state == 0) {
            for (eng::Sprite* s : r.ball) s->setVisible(false);
            for (eng::Sprite* s : r.pass) s->setVisible(false);
            continue;
        }
        // Time runs at half speed for a single player. At 60 frames a second, two players change
        // picture every second frame (0.033 s) and one player every fourth.
        r.timer += r.state == 1 ? dt / 2 : dt;
        if (r.timer < 0.03f) continue;
        r.timer = 0;
        ++r.frame;
        std::vector<eng::Sprite*>& shown = r.state == 1 ? r.ball : r.pass;
        std::vector<eng::Sprite*>& hidden = r.state == 1 ? r.pass : r.ball;
        // Frames count from 1, so 62 wraps to 1 for the 61 pass pictures. The same test covers a
        // change of set: a pair that was at frame 40 and now has one player goes past 9 and starts
        // at 1.
        if (r.frame > static_cast<int>(shown.size())) r.frame = 1;
        // The other set is hidden as well, since the pair may have gone from one player to two, or
        // back, since the last step.
        for (eng::Sprite* s : hidden) s->setVisible(false);
        for (size_t i = 0; i < shown.size(); ++i) shown[i]->setVisible(static_cast<int>(i) + 1 == r.frame);
    }
}

// Picks the handler for the reply and queues it as an action on this screen, so it does not run
// inside the network call. Calling through the member pointer still honours an override, as the
// handlers are virtual. Other message types are ignored.
void CBaseTrain::NetCmdReceived(MProtocolType type, void*) {
    void (CBaseTrain::*cb)() = nullptr;
    switch (type) {
    case PT_DoFastTrain: cb = &CBaseTrain::NetCmd_DoFastTrain_Callback; break;
    case PT_GetTrainReward: cb = &CBaseTrain::NetCmd_GetTrainReward_Callback; break;
    default: return;
    }
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

// Applies the finished fast training to the local data by setting the time to 0. The same record
// is held by player key and by place, and both copies have to be written or the two lookups would
// disagree.
void CBaseTrain::NetCmd_DoFastTrain_Callback() {
    if (!selectionInside()) return;
    TrainingBlock& b = training::state();
    SPlayerTrainInfo t = b.getPlayerTrainInfoByKey(getTrainPlayerKey());
    t.time = 0;
    b.mPlayerTrainInfos[getTrainPlayerKey()] = t;
    b.mPosTrainInfos[t.id] = t;
    RefreshSelectPlayerUIInfo();
    refreshLeftItem();
}

// Refreshes the panel, the list and the ground after a reward. The pair comes from the place noted
// when the request was sent (place 5 is pair 2), and its animation starts again at frame 1 for
// whoever still trains there.
void CBaseTrain::NetCmd_GetTrainReward_Callback() {
    RefreshSelectPlayerUIInfo();
    refreshLeftItem();
    const int j = mCollectPlace / 2;
    if (j >= 0 && j < 4) {
        mRuns[static_cast<size_t>(j)].frame = 1;
        mRuns[static_cast<size_t>(j)].timer = 0;
    }
    setPlayerRunImageType();
}

void CBaseTrain::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutBaseTrain();
}

// The screen is closed first and the training ground opened after it. After goOutBaseTrain() only
// MainLayer is used, not members of this object; keep it so when adding steps.
void CBaseTrain::btn_Back_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutBaseTrain();
    MainLayer::share()->gotoTrainGround();
}

void CBaseTrain::btn_detailBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (selectionInside()) MainLayer::share()->gotoSeekPlayerInfo(getTrainPlayerKey(), 3);
}

// Opens the type choice without passing a player: CTrainType asks this screen for the selected key
// when a type is picked.
void CBaseTrain::btn_trainBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoTrainType();
}

// Asks for confirmation with a price worked out from the seconds left on the countdown at the tap.
// The request goes out from reqDoFastTrain only on a yes, whereas the milestone event is sent as
// soon as the question is shown.
void CBaseTrain::btn_fastTrainBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    const std::string text = screenart::lang("c_public_clearCDDes1") +
                             std::to_string(training::fastTrainCount(mRemaining)) +
                             screenart::lang("c_public_clearCDDes2");
    MainLayer::share()->showDialogWithStringAndTwoBtn(text.c_str(), this, callfunc_selector(CBaseTrain::reqDoFastTrain),
                                                      nullptr, nullptr, "");
    sendMilestoneEvent("speedUpTrain");
}

// Called by the dialog's yes button. The selection is checked again, because the dialog stood
// between the tap and this call.
void CBaseTrain::reqDoFastTrain() {
    if (!selectionInside()) return;
    MyDatabase::share()->RDoFastTrain(getTrainPlayerKey());
    MainLayer::share()->guiding();
}

void CBaseTrain::btn_getRewardBtn_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    if (!selectionInside()) return;
    // The place is noted before the request is sent, because the reply handler needs it to find
    // the pair and carries no place itself.
    mCollectPlace = training::state().getPlayerTrainInfoByKey(getTrainPlayerKey()).id;
    MyDatabase::share()->RGetTrainReward(getTrainPlayerKey());
    MainLayer::share()->guiding();
    sendMilestoneEvent("getReward");
}

// Tells what opens a locked place. A building condition comes before a VIP one: a building id
// above 0 gives name, level and the common ending, otherwise a maxvip of 5 gives "VIP5" and that
// ending. A building missing from its table is logged and leaves the name out.
void CBaseTrain::btn_posImageBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* btn = dynamic_cast<MButton*>(sender);
    if (!btn || btn->mUserNumber < 0) return;
    const SBaseTrainPosConfig c = training::state().getBaseTrainPosConfig(btn->mUserNumber);
    std::string text;
    if (c.buildingId > 0) {
        const auto* building = CBuildingConfigData::share()->getBuildingConfig(c.buildingId);
        if (!building) ENG_LOGW(kTag, "building %d is not in the building table", c.buildingId);
        text = (building ? building->name : std::string()) + std::to_string(c.buildingLevel) +
               screenart::lang("c_train_trainPos_levelOpen");
    } else if (c.maxvip > 0) {
        text = "VIP" + std::to_string(c.maxvip) + screenart::lang("c_train_trainPos_levelOpen");
    }
    MainLayer::share()->showDialogWithString(text.c_str());
}

GAME_SCREEN(gotoBaseTrain, &CBaseTrain::create);

// ---------------------------------------------------------------- the type choice

namespace {
constexpr float kTypePitch = 192;  // the type columns' centres apart
constexpr float kTypeGap = 12;     // kept clear between two columns' texts
}  // namespace

CTrainType* CTrainType::create() { return eng::createAutoreleased<CTrainType>(); }

// Takes down the mask that CreateLayer put up. Doing it here and not in the close button covers
// the other way out too, when NetCmd_DoBaseTrain_Callback closes the screen.
void CTrainType::onExit() {
    MainLayer::share()->hideMask();
    LBase::onExit();
}

// Both conditions have to be met, and an equal value is enough. A building at level 3 with 4
// required locks the type whatever the VIP level is.
bool CTrainType::trainIsLock(int vip, int buildingId, int buildingLevel) {
    const MNetData* d = MNetData::share();
    return d->getBuildingLevelByID(buildingId) < buildingLevel || d->mUserInfo.vip < vip;
}

// Builds three fixed columns that the pages share. The columns are created empty, and
// refreshCurPageTrainType fills them at the end, once the slots and the page buttons exist.
void CTrainType::CreateLayer() {
    MainLayer::share()->showMask();
    eng::Size size;
    const eng::Vec2 o = screenart::centredBackground(this, "trainGround_baseTrainTypeUI.png", &size);
    MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                       menu_selector(CTrainType::btn_Close_Callback));
    screenart::placeAtTopRight(close, o, size, 25, 20);
    if (close) addChild(close, 10);
    mPageCount = training::typePages(static_cast<int>(training::state().mBaseTrainTypeConfigs.size()));
    mPage = 1;
    // k counts slots from 1, as typeOfSlot expects, while mSlots is indexed from 0. The third
    // column is centred at o.x + 103 + 384.
    for (int k = 1; k <= 3; ++k) {
        STrainTypeInfo& s = mSlots[static_cast<size_t>(k - 1)];
        const float x = o.x + 103 + kTypePitch * static_cast<float>(k - 1);
        const float top = o.y - 80;
        s.name = addLabel(this, "", 20, eng::Color3B(20, 180, 165), x, top);
        screenart::placePicture(this, "trainGround_biglExpImg.png", eng::Vec2(0.5f, 0.5f), x - 50, top - 50, 3);
        screenart::placePicture(this, "trainGround_timeImg.png", eng::Vec2(0.5f, 0.5f), x - 50, top - 103, 3);
        screenart::placePicture(this, "trainGround_costImg.png", eng::Vec2(0.5f, 0.5f), x - 50, top - 165, 3);
        s.exp = addLabel(this, "", 20, kBlack, x - 25, top - 50, kLeft);
        s.time = addLabel(this, "", 20, kBlack, x - 25, top - 103, kLeft);
        s.price = addLabel(this, "", 20, kBlack, x - 25, top - 165, kLeft);
        s.need = addLabel(this, "", 18, eng::Color3B(255, 0, 0), x, top - 225);
        s.lock = screenart::placePicture(this, "trainGround_lockImage.png", eng::Vec2(0.5f, 0.5f), x, top - 230, 4);
        s.train = screenart::placeButton(this, "trainGround_trainBtn.png", "trainGround_trainBtn2.png", this,
                                         menu_selector(CTrainType::btn_trainBtn_Callback), x, top - 235);
        // The button remembers its slot, not its type: the type depends on the page showing when
        // it is tapped.
        if (s.train) s.train->mUserNumber = k;
        show(s.lock, false);
        show(s.need, false);
    }
    mLeft = screenart::placeButton(this, "trainGround_typeLeftBtn.png", "trainGround_typeLeftBtn2.png", this,
                                   menu_selector(CTrainType::btn_Left_Callback), o.x, o.y - size.height / 2);
    mRight = screenart::placeButton(this, "trainGround_typeRightBtn.png", "trainGround_typeRightBtn2.png", this,
                                    menu_selector(CTrainType::btn_Right_Callback), o.x + size.width,
                                    o.y - size.height / 2);
    refreshCurPageTrainType();
}

// Writes training type t into slot k, with k from 1 to 3. The caller makes sure that t does not go
// past the last type.
void CTrainType::fillSlot(int k, int t) {
    STrainTypeInfo& s = mSlots[static_cast<size_t>(k - 1)];
    const SBaseTrainTypeConfig c = training::state().getBaseTrainTypeConfig(t);
    // The name and the requirement are centred on the column: each drawn
    // smaller rather than over the next column.
    if (s.name) {
        s.name->setString(screenart::lang("c_train_trainTypeName" + std::to_string(t)));
        textfit::toWidth(s.name, kTypePitch - kTypeGap);
    }
    if (s.exp) s.exp->setString(std::to_string(c.exp));
    if (s.time) s.time->setString(training::typeTimeText(c.cd));
    std::string price;
    // Only one price is shown. An amount in qiubi wins over one in meijin, and when both are 0 the
    // text stays empty.
    if (c.qiubi != 0)
        price = std::to_string(c.qiubi) + screenart::lang("c_moneyType_qiubi");
    else if (c.meijin != 0)
        price = std::to_string(c.meijin) + screenart::lang("c_moneyType_meijin");
    if (s.price) s.price->setString(price);
    if (s.need) {
        s.need->setString(screenart::lang("c_train_trainNeedBuild") + std::to_string(c.buildingLevel) +
                          screenart::lang("c_level"));
        textfit::toWidth(s.need, kTypePitch - kTypeGap);
    }
    // The lock and the requirement appear together, and the train button exactly when they do not,
    // so a locked type cannot be sent from here.
    const bool locked = trainIsLock(c.vip, c.buildingId, c.buildingLevel);
    show(s.lock, locked);
    show(s.need, locked);
    show(s.train, !locked);
}

// A slot past the last type hides its button (on the first page too): it
// would send a type the server does not have.
void CTrainType::refreshCurPageTrainType() {
    const int types = static_cast<int>(training::state().mBaseTrainTypeConfigs.size());
    for (int k = 1; k <= 3; ++k) {
        const int t = training::typeOfSlot(mPage, k);
        if (t <= types) {
            fillSlot(k, t);
        } else {
            STrainTypeInfo& s = mSlots[static_cast<size_t>(k - 1)];
            show(s.train, false);
        }
    }
    setLeftRightBtnState();
}

// Disables the page buttons at the two ends. The callbacks check the limits once more before
// changing mPage, so it stays between 1 and mPageCount.
void CTrainType::setLeftRightBtnState() {
    if (mLeft) mLeft->setEnabled(mPage > 1);
    if (mRight) mRight->setEnabled(mPage < mPageCount);
}

void CTrainType::btn_Close_Callback(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutTrainType();
}

void CTrainType::btn_Left_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage > 1) --mPage;
    refreshCurPageTrainType();
}

void CTrainType::btn_Right_Callback(eng::Ref*) {
    AudioManager::share()->playEffectTurnPage();
    if (mPage < mPageCount) ++mPage;
    refreshCurPageTrainType();
}

// Combines the player selected on the screen below with the type in the tapped slot on the current
// page. Without that screen there is no player key, so it only logs and sends nothing. This screen
// stays open until the reply.
void CTrainType::btn_trainBtn_Callback(eng::Ref* sender) {
    AudioManager::share()->playEffectClickButton();
    auto* btn = dynamic_cast<MButton*>(sender);
    CBaseTrain* base = MainLayer::share()->getBaseTrain();
    if (!btn || !base) {
        ENG_LOGW(kTag, "train type chosen without the base-training screen");
        return;
    }
    MyDatabase::share()->RDoBaseTrain(base->getTrainPlayerKey(), training::typeOfSlot(mPage, btn->mUserNumber));
    MainLayer::share()->guiding();
}

void CTrainType::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_DoBaseTrain) return;
    runAction(eng::CallFunc::create([this] { NetCmd_DoBaseTrain_Callback(); }));
}

// Closes the choice and brings the screen below up to date: panel, list, then the ground, where a
// new player may have taken a place. MainLayer and the base screen are fetched into locals before
// goOutTrainType(), so no member of this object is needed after it.
void CTrainType::NetCmd_DoBaseTrain_Callback() {
    MainLayer* ml = MainLayer::share();
    CBaseTrain* base = ml->getBaseTrain();
    ml->goOutTrainType();
    if (!base) return;
    base->RefreshSelectPlayerUIInfo();
    base->refreshLeftItem();
    base->setPlayerRunImageType();
}

GAME_SCREEN(gotoTrainType, &CTrainType::create);
