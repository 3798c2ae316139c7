/*
 * Lets the player choose a game server and start with it. A long table lists the platform servers
 * and two one-row tables show the recent and the newest one; all three read the list in MNetData,
 * and the screen's mSelectedSid holds the one choice they share. The start button sends that
 * choice with the channel login texts. The answers then lead either to role creation or, after
 * init/main, to the main screen, and the login texts are cleared at whichever of these is reached.
 */
#include "login/SelServer.h"

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "eng/SpriteFrame.h"
#include "framework/AudioManager.h"
#include "framework/ScreenRect.h"
#include "login/ScreenCreate.h"
#include "net/MyDatabase.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

GAME_SCREEN(gotoSelServer, &SelServer::create);

namespace {
const SelServerSC& serverList() { return MNetData::share()->login.servers; }

// A picture anchored at (ax, ay) at (x, y).
eng::Sprite* placed(const char* frame, float ax, float ay, float x, float y) {
    eng::Sprite* s = widgetutil::pictureOrPlaceholder(frame, true);
    s->setAnchorPoint(eng::Vec2(ax, ay));
    s->setPosition(eng::Vec2(x, y));
    return s;
}

MTableView* makeTable(eng::TableViewDataSource* source, eng::TableViewDelegate* delegate, const eng::Size& size,
                      const eng::Vec2& at) {
    MTableView* t = MTableView::create(source, size);
    t->setDirection(eng::ScrollViewDirection::VERTICAL);
    t->setVerticalFillOrder(eng::TableViewVerticalFillOrder::TOP_DOWN);
    t->setDelegate(delegate);
    t->setAnchorPoint(eng::Vec2(0, 0));
    t->setPosition(at);
    t->reloadData();
    return t;
}
}  // namespace

// ---------------------------------------------------------------- rows

MTableViewCell* ServerListBase::buildRow(const ServerItemSC& server, bool firstFrame, int highlightTag) {
    MTableViewCell* cell = MTableViewCell::create();
    const char* frameName = firstFrame ? "ss_server_firstselserver_frame.png" : "ss_btn_selserver_frame_up.png";
    cell->addChild(placed(frameName, 0, 0, 20, 5));
    // The highlight lies at the same place as the frame and starts hidden; the caller decides
    // whether to show it. It can be reached by highlightTag from the cell and by sid from
    // mHighlights, where a row built again replaces the earlier sprite of the same sid.
    eng::Sprite* highlight = placed("ss_btn_selserver_frame_down.png", 0, 0, 20, 5);
    highlight->setVisible(false);
    cell->addChild(highlight, 0, highlightTag);
    addSelectItem(highlight);
    mHighlights[server.sid] = highlight;

    // The highlight starts 5 above the cell's bottom, so its middle is at half its height plus 5:
    // a height of 60 puts the name at 35.
    const eng::Size hs = highlight->getContentSize();
    MLabel* name = MLabel::create(server.name, "Arial", 20);
    name->setColor(eng::Color3B(72, 72, 72));
    name->setAnchorPoint(eng::Vec2(0, 0.5f));
    name->setPosition(eng::Vec2(35, hs.height / 2 + 5));
    cell->addChild(name);
    const bool newest = server.sid == serverList().newest.sid;
    cell->addChild(placed(newest ? "ss_new_Icon.png" : "ss_firle_Icon.png", 1, 1, hs.width, 53), 100);
    return cell;
}

void ServerListBase::clickSoundFor(int row) {
    // The click sounds only when the row differs from the one touched before. Rows 2, 2, 3, 2
    // sound at the first, third and fourth touch.
    if (mTouched.empty() || mTouched.back() != row) AudioManager::share()->playEffectClickButton();
    mTouched.push_back(row);
}

// ---------------------------------------------------------------- the two small lists

void OneServerList::CreateLayer() {
    mTable = makeTable(this, this, mViewSize, eng::Vec2());
    addChild(mTable);
    scheduleUpdate();
}

eng::TableViewCell* OneServerList::tableCellAtIndex(eng::TableView*, unsigned) {
    MTableViewCell* cell = buildRow(server(), firstFrame(), kTagHighlight);
    if (eng::Node* h = cell->getChildByTag(kTagHighlight))
        h->setVisible(mOwner && mOwner->getSelectedSid() == server().sid);
    return cell;
}

eng::Sprite* OneServerList::getHighlight() const {
    eng::TableViewCell* cell = mTable ? mTable->cellAtIndex(0) : nullptr;
    return cell ? dynamic_cast<eng::Sprite*>(cell->getChildByTag(kTagHighlight)) : nullptr;
}

// The owner's choice is polled each frame, so the long table need not tell this list about a
// touch. With the recent server "7" lit, choosing "9" in the long table puts this highlight out at
// the next update. Without an owner the highlight stays hidden.
void OneServerList::update(float) {
    if (eng::Sprite* h = getHighlight()) h->setVisible(mOwner && mOwner->getSelectedSid() == server().sid);
}

void OneServerList::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    clickSoundFor(static_cast<int>(cell->getIdx()));
    // Lit at once for the touch; the owner then takes over the sid, which keeps the highlight on
    // in the following updates.
    if (eng::Node* h = cell->getChildByTag(kTagHighlight)) h->setVisible(true);
    if (mOwner) mOwner->selectFromSmallList(server().sid);
}

RecentServer::RecentServer(SelServer* owner) : OneServerList(owner, eng::Size(335, 80)) {}
RecentServer* RecentServer::create(SelServer* owner) { return finishCreate(new RecentServer(owner)); }
const ServerItemSC& RecentServer::server() const { return serverList().recent; }

RecommentServer::RecommentServer(SelServer* owner) : OneServerList(owner, eng::Size(335, 130)) {}
RecommentServer* RecommentServer::create(SelServer* owner) { return finishCreate(new RecommentServer(owner)); }
const ServerItemSC& RecommentServer::server() const { return serverList().newest; }

// ---------------------------------------------------------------- SelServer

SelServer* SelServer::create() { return finishCreate(new SelServer()); }

SelServer::~SelServer() { mHighlights.clear(); }

void SelServer::CreateLayer() {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"selserver/selserver_a8.plist", "public/pb_shangguang_a4.plist", "public/public_a8res1.plist"})
        frames->addSpriteFramesWithFile(sheet);

    const eng::Vec2 origin = addCentredBackground(this, "ss_background.png");
    const float x0 = origin.x, y0 = origin.y;
    addChild(placed("ss_selserver_base.png", 0, 1, x0 + 55, y0 - 30));
    addChild(placed("ss_server_sprite.png", 0, 1, x0, y0));

    // The recent server is the selection at open, before any row is built.
    mSelectedSid = serverList().recent.sid;

    mTable = makeTable(this, this, eng::Size(335, 355), eng::Vec2(53, 45));
    addChild(mTable);
    if (RecentServer* recent = RecentServer::create(this)) {
        recent->setPosition(eng::Vec2(400, 130));
        addChild(recent, 0, kTagRecent);
    }
    if (RecommentServer* newest = RecommentServer::create(this)) {
        newest->setPosition(eng::Vec2(400, 260));
        addChild(newest, 0, kTagNewest);
    }

    mStart = MButton::create(x0 + 430, y0 - 440, nullptr, nullptr, nullptr, this,
                             menu_selector(SelServer::btn_Login_Callback), true);
    // The button is made without pictures and gets them here. They have to be in before its
    // content size is read below, as the shine is centred by that size.
    mStart->setNormalImg(widgetutil::pictureOrPlaceholder("ss_btn_start_game_up.png", true));
    mStart->setSelectedImg(widgetutil::pictureOrPlaceholder("ss_btn_start_game_down.png", true));
    mStart->unSelected();
    mStart->setAnchorPoint(eng::Vec2(0, 0));
    addChild(mStart);
    // The shine over the button: nine frames, then hidden for a second.
    const eng::Size ss = mStart->getContentSize();
    eng::Sprite* shine = widgetutil::pictureOrPlaceholder("pb_shangguang_1.png", true);
    shine->setPosition(eng::Vec2(ss.width / 2, ss.height / 2));
    mStart->addChild(shine, 10);
    // Show ends each round because Hide came before the pause; without it the shine would stay
    // invisible from the second round on. If no animation can be made, the picture simply stands
    // still.
    if (eng::Animate* anim = MainLayer::createAnimateForFrameAni(9, 0.1f, "pb_shangguang_"))
        shine->runAction(eng::RepeatForever::create(eng::Sequence::create(
            anim, eng::Hide::create(), eng::DelayTime::create(1.f), eng::Show::create())));
}

unsigned SelServer::numberOfCellsInTableView(eng::TableView*) {
    return static_cast<unsigned>(serverList().platform.size());
}

eng::TableViewCell* SelServer::tableCellAtIndex(eng::TableView*, unsigned idx) {
    const auto& list = serverList().platform;
    // An index past the end gets an empty cell instead of a read beyond the list.
    if (idx >= list.size()) return MTableViewCell::create();
    MTableViewCell* cell = buildRow(list[idx], idx == 0, kTagHighlight);
    // A cell can be built again, so the mark is taken from mLastRow, the row touched last, and not
    // from the old cell.
    if (eng::Node* h = cell->getChildByTag(kTagHighlight)) h->setVisible(static_cast<int>(idx) == mLastRow);
    return cell;
}

void SelServer::tableCellTouched(eng::TableView*, eng::TableViewCell* cell) {
    const auto& list = serverList().platform;
    const unsigned idx = cell->getIdx();
    if (idx >= list.size()) return;
    mLastRow = static_cast<int>(idx);
    // The old marks go out before the touched row is lit; in the other order the new mark could be
    // cleared as well.
    setVisibility(false);
    clickSoundFor(mLastRow);
    if (eng::Node* h = cell->getChildByTag(kTagHighlight)) h->setVisible(true);
    mSelectedSid = list[idx].sid;
}

void SelServer::selectFromSmallList(const std::string& sid) {
    mSelectedSid = sid;
    // Matching by sid also lights the row of the same server in the long table, if that row has
    // been built, and puts out the others.
    for (auto& kv : mHighlights) kv.second->setVisible(kv.first == mSelectedSid);
}

void SelServer::btn_Login_Callback(eng::Ref*) {
    MyDatabase* db = MyDatabase::share();
    db->setServerAreaId(mSelectedSid);
    DownloadTask* task = DownloadTask::share();
    // The texts stay until the road has gone through (the city's load starts
    // or the manager creation opens), so start sends the same pair again
    // after any failure on the way: a refused or lost c=game/login, or a
    // c=init/main that failed after it.
    if (!task->getQofFirst().empty() && !task->getQofSecond().empty())
        db->RGameLoginPacket(task->getQofFirst(), task->getQofSecond());
    else
        ENG_LOGW("SelServer", "start pressed without channel login texts: nothing sent");
}

void SelServer::NetCmdReceived(MProtocolType type, void*) {
    void (SelServer::*handler)() = nullptr;
    switch (type) {
    case PT_GameLogin:
    case PT_GameMain: handler = &SelServer::onLoginAnswered; break;
    case PT_InitMain: handler = &SelServer::onInitMainAnswered; break;
    case PT_PassportTime: handler = &SelServer::onPassportTimeAnswered; break;
    default: return;
    }
    // Run as an action, not inside the dispatch, because the handlers may close this screen. The
    // handler pointer is captured by value, as the local is gone once this method returns.
    runAction(eng::CallFunc::create([this, handler] { (this->*handler)(); }));
}

void SelServer::onLoginAnswered() {
    if (MNetData::share()->mGameMain.mRegister) {
        // The screen stays open and keeps the login texts while init/main is under way, so after a
        // failure the start button can send them again.
        MyDatabase::share()->RInitMainPacket();
        return;
    }
    DownloadTask::share()->clearLoginTexts();
    MainLayer* root = MainLayer::share();
    // Holds the screen through goOutSelServer, which may drop the last other reference while this
    // method still runs; autorelease gives the reference back later.
    retain();
    root->goOutSelServer();
    root->gotoCreateRole();
    autorelease();
}

void SelServer::onInitMainAnswered() {
    DownloadTask::share()->clearLoginTexts();
    MainLayer* root = MainLayer::share();
    retain();
    root->goOutSelServer();
    root->gotoMainUI(1);
    autorelease();
}

// Logs in with the stored name and password, unlike the start button, which sends the channel
// texts from DownloadTask.
void SelServer::onPassportTimeAnswered() {
    MyDatabase* db = MyDatabase::share();
    db->RGameLoginPacket(db->getUserName(), db->getUserPasswrod());
}
