// The chat screen with the real root layer and pump, its client talking to
// the stand-in chat server over loopback: what each received text shows in
// which channel, sending, the caller panel, the per-frame bounds, and that
// closing (or switching account) leaves no thread or descriptor.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "chat/ChatController.h"
#include "chat/ChatView.h"
#include "data/MNetData.h"
#include "eng/Director.h"
#include "events/ChatSocket.h"
#include "support/RootWorld.h"
#include "standin/SceneQuery.h"
#include "standin/StandInChatServer.h"
#include "standin/StandInServer.h"
#include "standin/TouchInjector.h"
#include "support/Layout.h"
#include "support/Taps.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/MLabel.h"

namespace {

using namespace std::chrono_literals;

// System lines are expected in this yellow and the name buttons in the green below; the text of a
// chat line is white.
const eng::Color3B kYellow(240, 255, 0);
const eng::Color3B kGreen(0, 255, 102);

// Each test opens the screen through the root layer and then waits on what it shows or on what the
// server received, because the socket is read on a thread of its own and answers arrive some
// frames later.
class ChatScreenTest : public rootworld::LoopbackFixture {
protected:
    void SetUp() override {
        rootworld::LoopbackFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(GAME_FIXTURES "/chat/res");
        // Both baselines are taken before the root starts and before a chat is opened. Waiting for
        // zero first lets a chat thread of an earlier test finish, so that it is not counted as
        // belonging here.
        threadsBefore = testsupport::awaitThreadsNamed("chat", 0);
        fdsBefore = testsupport::openDescriptors();
        ChatController::bindToRoot();  // the row and hook a reset emptied
        startRoot();
        ml->goOutLogo();
        MNetData::share()->mUserInfo.uid = 77;
        MNetData::share()->mUserInfo.name = "Coach";
        // A short limit keeps a failing connection from using up the time until() allows; TearDown
        // puts the default back.
        db->setConnectTimeoutMs(500);
    }
    // The screen goes first, then the client's thread, then the server it talks to, so nothing is
    // still using a part when that part ends. The settings are shared with later tests and get
    // their defaults back. The null check covers a SetUp that stopped before the root was there.
    void TearDown() override {
        if (ml) ml->goOutChatController();
        SocketThread::getInstance()->stop();
        chat.stop();
        db->setChatHost(MyDatabase::kDefaultChatHost);
        db->setChatPort(MyDatabase::kDefaultChatPort);
        db->setConnectTimeoutMs(MyDatabase::kDefaultConnectTimeoutMs);
        rootworld::LoopbackFixture::TearDown();
        EXPECT_EQ(testsupport::awaitThreadsNamed("chat", threadsBefore), threadsBefore);
    }
    // Starts the server only while it has no port, so a second call in the same test reaches the
    // same server, with the lines it has already recorded. Host and port must be set before
    // gotoChatController(), which begins the connection.
    ChatController* open() {
        if (chat.port() == 0) {
            EXPECT_TRUE(chat.start());
        }
        db->setChatHost(chat.host());
        db->setChatPort(std::to_string(chat.port()));
        ml->gotoChatController();
        return ml->getChatController();
    }
    // Frames with a little real time each, until `done` or ~5 s.
    template <class F>
    bool until(F done) {
        // 2500 rounds of at least 2 ms each make 5 s or a little more. The sleep gives the socket
        // and server threads time to work between frames.
        for (int i = 0; i < 2500; ++i) {
            if (done()) return true;
            frameStep();
            std::this_thread::sleep_for(2ms);
        }
        // The last round ran a frame after its check, so the condition is asked once more.
        return done();
    }
    // Does not check for a missing screen; call it only while the chat is open.
    ChatView* view(int c) { return ml->getChatController()->getChatView(c); }
    static std::vector<MLabel*> lineLabels(ChatView* v) {
        std::vector<MLabel*> out;
        for (size_t i = 0; i < v->lineCount(); ++i) out.push_back(v->lineLabel(i));
        return out;
    }
    // A tap at the middle of where the button takes touches.
    template <class B>
    static bool tapButton(B* b) {
        // A missing button gives false, so the caller's ASSERT_TRUE fails instead of the test
        // crashing. True means only that a tap was sent: it goes to the point on the screen, and a
        // control lying above the button would get it.
        if (!b) return false;
        const eng::Rect r = b->touchRect();
        touchinjector::tap(r.getMidX(), r.getMidY());
        return true;
    }
    // The answer to the login is the first line channel 0 gets, whether it was accepted or
    // refused, so one line there means the login is settled. The screen is checked first because
    // view() needs it.
    bool loggedIn() { return until([&] { return ml->getChatController() && view(0)->lineCount() >= 1; }); }

    testsupport::StandInChatServer chat;
    size_t threadsBefore = 0;
    size_t fdsBefore = 0;
};

}  // namespace

TEST_F(ChatScreenTest, ALoginAnswerShowsOneYellowSystemLineInChannelZero) {
    struct Case {
        bool accepted;
        const char* key;
    } cases[] = {{true, "c_chat_system_hint"}, {false, "c_chat_system_hint1"}};
    // Started here because the answer to the login is chosen before open() runs; open() then finds
    // a port and leaves the server running through both cases.
    ASSERT_TRUE(chat.start());
    for (const Case& c : cases) {
        chat.setLoginAccepted(c.accepted);
        ChatController* screen = open();
        ASSERT_NE(screen, nullptr);
        EXPECT_NE(screen->getChildByTag(ChatController::kTagBase), nullptr);
        EXPECT_NE(screen->getChildByTag(ChatController::kTagInput), nullptr);
        ASSERT_TRUE(loggedIn());
        frames(3);
        ASSERT_EQ(view(0)->lineCount(), 1u);
        // The flag tells the two answers apart: 0 for an accepted login, 1 for a refused one. The
        // text expected below differs with it.
        EXPECT_EQ(view(0)->messages()[0].flag, c.accepted ? 0 : 1);
        const std::vector<MLabel*> labels = lineLabels(view(0));
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), ChatView::getChannelName(0) + MLanguage::share()->getLocalLang(c.key));
        EXPECT_EQ(labels[0]->textColor(), kYellow);
        for (int ch = 1; ch < 5; ++ch) EXPECT_EQ(view(ch)->lineCount(), 0u) << ch;
        // Without closing, the next open() would keep this connection and send no second login,
        // and the refused case would never be answered.
        ml->goOutChatController();
        frames(1);  // the connection ends
    }
    // The login went out with the session's sid, once per opening.
    const std::vector<std::string> lines = chat.lines();
    // Two openings, one login each. A repeated login on one connection would make this three or
    // more.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "{\"dbc\":1,\"id\":0,\"sid\":\"s1\"}");
}

TEST_F(ChatScreenTest, AChatLineShowsInChannelsZeroAndThreeWithItsNameAsAGreenButton) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(loggedIn());
    chat.sendAll(testsupport::StandInChatServer::chatLine("Ann", "hello", 9));
    // The same line with "id" and "uid" as texts.
    chat.sendAll("{\"id\":\"2\",\"msg\":\"again\",\"name\":\"Ann\",\"uid\":\"9\"}\n");
    // Lines arrive in order, so two in channel 3 mean that both texts have been handled, in
    // channel 0 as well.
    ASSERT_TRUE(until([&] { return view(3)->lineCount() >= 2; }));
    for (int ch : {0, 3}) {
        ChatView* v = view(ch);
        const std::vector<MLabel*> labels = lineLabels(v);
        // Channel 0 also holds the login's system line, which makes 1 + 2 = 3; channel 3 holds
        // just the two chat lines.
        ASSERT_EQ(labels.size(), ch == 0 ? 3u : 2u) << ch;
        // The prefix comes from the line's own id, 2, and not from the channel it is shown in, so
        // it is the same in both lists.
        const std::string world = ChatView::getChannelName(2);
        // Counting from the end skips the login line: the index is 1 of 3 in channel 0 and 0 of 2
        // in channel 3.
        EXPECT_EQ(labels[labels.size() - 2]->getString(), world + "[Ann]:hello");
        EXPECT_EQ(labels.back()->getString(), world + "[Ann]:again");
        EXPECT_EQ(labels.back()->textColor(), eng::Color3B::WHITE);
        std::vector<MLabelButton*> names = scenequery::findAll<MLabelButton>(v);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0]->getString(), "[Ann]:");
        EXPECT_EQ(names[0]->getLabel()->textColor(), kGreen);
        // The button's tag carries the sender's uid, which the caller panel needs later. This is
        // the second line, whose uid came as the text "9" and must still end up as the number 9.
        EXPECT_EQ(names[1]->getTag(), 9);
    }
    // Channel 2 stays empty too, although the lines carry id 2 and its name.
    for (int ch : {1, 2, 4}) EXPECT_EQ(view(ch)->lineCount(), 0u) << ch;
}

TEST_F(ChatScreenTest, TextsThatAreNoChatObjectShowNothing) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(loggedIn());
    // Eight texts in one go: an array, a string, a number, an empty object, plain words, an
    // unknown id, an id 0 whose msg is "maybe", and an object that breaks off. None may show a
    // line or stop the reading of what follows.
    chat.sendAll("[\"x\"]\n\"x\"\n5\n{}\nnot json\n{\"id\":7,\"msg\":\"m\"}\n{\"id\":0,\"msg\":\"maybe\"}\n{\"id\":2,\"msg\"\n");
    // A good line sent last marks the end: once it shows, the texts before it have been handled,
    // so the counts below are final and not just early.
    chat.sendAll(testsupport::StandInChatServer::chatLine("B", "last", 2));
    ASSERT_TRUE(until([&] { return view(3)->lineCount() >= 1; }));
    frames(3);
    EXPECT_EQ(view(0)->lineCount(), 2u);  // the login answer, the last line
    EXPECT_EQ(view(3)->lineCount(), 1u);
    // Straight into the screen too, with no line at all.
    for (const char* t : {"", "[1,2]", "null", "\"s\"", "{\"id\":[]}"})
        ml->getChatController()->updateWithString(t);
    // Two frames, so that a line added late would be seen by the count.
    frames(2);
    EXPECT_EQ(view(0)->lineCount(), 2u);
}

TEST_F(ChatScreenTest, SendingPutsTheTypedLineOnTheWireAndEmptiesTheInput) {
    ChatController* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loggedIn());
    // The quotes check the escaping: they must reach the wire as \" or the JSON would end inside
    // the message.
    screen->getInput()->setInputText("hi \"all\"");
    screen->btnSend(nullptr);
    EXPECT_EQ(screen->getInput()->getInputText(), "");
    screen->btnSend(nullptr);  // an empty input still goes out
    // Three lines are the login and the two sends; the login is lines[0], so the sends are checked
    // from index 1. Name and uid are those SetUp gave the user.
    ASSERT_TRUE(chat.waitForLines(3, 3s));
    const std::vector<std::string> lines = chat.lines();
    EXPECT_EQ(lines[1], "{\"dbc\":1,\"id\":2,\"msg\":\"hi \\\"all\\\"\",\"name\":\"Coach\",\"uid\":77}");
    EXPECT_EQ(lines[2], "{\"dbc\":1,\"id\":2,\"msg\":\"\",\"name\":\"Coach\",\"uid\":77}");
    // Not shown until the server sends it back.
    ASSERT_TRUE(until([&] { return view(3)->lineCount() >= 2; }));
    // The server sends each chat line back, and only this copy appears in the list, under the name
    // of channel 2.
    EXPECT_EQ(lineLabels(view(3))[0]->getString(), ChatView::getChannelName(2) + "[Coach]:hi \"all\"");
}

TEST_F(ChatScreenTest, AFloodShowsAtMostThirtyTwoLinesAFrameAndKeepsTwoHundred) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(loggedIn());
    std::string flood;
    // Each message is its own number, so the last line shown tells whether the newest part of the
    // flood was kept.
    for (int i = 0; i < 100000; ++i) flood += testsupport::StandInChatServer::chatLine("F", std::to_string(i), 1);
    chat.sendAll(flood);
    ASSERT_TRUE(chat.waitForFlush(20s));
    // Let the reader drain the socket: the queue keeps only its newest 256.
    const auto end = std::chrono::steady_clock::now() + 20s;
    // No frame runs during this wait, so nothing is taken from the queue and each line is either
    // dropped or among the 256 kept. The reader is done when 100000 - 256 = 99744 have been
    // dropped.
    while (SocketThread::getInstance()->connection().droppedIncoming() + 256 < 100000 &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(2ms);
    EXPECT_LE(SocketThread::getInstance()->connection().queuedIncoming(), chat::kReceiveQueueMax);
    size_t before = view(3)->lineCount();
    // At 32 lines a frame the 256 queued lines need 8 frames, and the list reaches its 200 in the
    // seventh (7 * 32 = 224). Twelve frames therefore empty the queue with some to spare.
    for (int f = 0; f < 12; ++f) {
        eng::Director::getInstance()->step(1);
        const size_t now = view(3)->lineCount();
        // The counts are unsigned, so a list that got shorter would wrap to a huge difference and
        // fail here too. At the limit the difference is 0, as an old line goes for each new one.
        EXPECT_LE(now - before, 32u);
        before = now;
    }
    EXPECT_EQ(view(3)->lineCount(), ChatView::kMaxLines);
    EXPECT_EQ(view(0)->lineCount(), ChatView::kMaxLines);
    EXPECT_EQ(view(3)->messages().back().msg, "99999");
    // The list scrolled to the newest line; the bar shows.
    ChatView* v = view(3);
    EXPECT_TRUE(v->isScrollBarShown());
    // The offset is measured from the top of the content, so the end of the list is the content's
    // height less the visible height.
    EXPECT_FLOAT_EQ(v->scrollOffset(), v->contentHeight() - ChatView::kHeight);
    eng::Node* content = scenequery::findByTag(v, ChatView::kTagContent);
    ASSERT_NE(content, nullptr);
    // The labels hang under the content's first child. Counting them there shows that lines
    // dropped from the list took their labels with them.
    EXPECT_EQ(content->getChildren().front()->getChildren().size(), ChatView::kMaxLines);  // no label left behind
}

TEST_F(ChatScreenTest, TappingANameOpensTheCallerPanelWhoseViewButtonAsksForTheCard) {
    // Set before the tap, so the server has an answer ready when the view button asks.
    server.answer("user/info", R"({"code":0,"data":{}})");
    ChatController* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loggedIn());
    // The name is tapped through its place on the screen, so its channel must be the one on show;
    // the tab is set to match.
    screen->showChatView(3);
    screen->setFuncBtnSelected(3);
    chat.sendAll(testsupport::StandInChatServer::chatLine("Ann", "hello", 9));
    ASSERT_TRUE(until([&] { return view(3)->lineCount() >= 1; }));
    // While the screen slides in, its buttons move with it, and a touch rectangle read now would
    // be out of date at the tap.
    frames(70);  // past the slide-in
    MLabelButton* name = scenequery::findFirst<MLabelButton>(view(3));
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(tapButton(name));
    frames(1);
    ASSERT_TRUE(view(3)->isCallPanelShown());
    // Anywhere else in the list closes it.
    const eng::Rect list = scenequery::worldRect(view(3));
    // 20 units above the list's lower edge, well away from the only name in it.
    touchinjector::tap(list.getMidX(), list.getMinY() + 20);
    frames(1);
    EXPECT_FALSE(view(3)->isCallPanelShown());
    ASSERT_TRUE(tapButton(name));
    frames(1);
    ASSERT_TRUE(view(3)->isCallPanelShown());
    std::vector<MButton*> buttons = scenequery::findAll<MButton>(view(3)->callPanel());
    ASSERT_EQ(buttons.size(), 2u);
    // The private chat button (no action) takes its touch before the screen,
    // which would close the panel.
    {
        eng::TouchDispatcher* touch = eng::TouchDispatcher::getInstance();
        const eng::Rect p = buttons[0]->touchRect();
        // The touch is begun and ended separately, so that its claimants can be read while it is
        // held.
        touchinjector::begin(p.getMidX(), p.getMidY());
        const std::vector<const eng::TouchDelegate*> claimed = touch->claimantsOf(0);
        ASSERT_FALSE(claimed.empty());
        // The front claimant gets the touch first. The cast to Node is needed because the
        // dispatcher knows its claimants only as touch delegates.
        EXPECT_EQ(dynamic_cast<const eng::Node*>(claimed.front()), buttons[0]);
        touchinjector::end(p.getMidX(), p.getMidY());
        frames(1);
        EXPECT_TRUE(view(3)->isCallPanelShown());
    }
    // The view button both closes the panel and asks for the user's card; the key must be 9, the
    // uid sent with the chat line.
    ASSERT_TRUE(tapButton(buttons[1]));
    ASSERT_TRUE(until([&] { return !view(3)->isCallPanelShown(); }));
    bool asked = false;
    for (const auto& r : server.requests())
        if (r.call == "user/info" && r.param("key") == "9") asked = true;
    EXPECT_TRUE(asked);
}

// Along the bottom row each control answers across the whole of what it
// draws: a touch begun near either end of it reaches it first.
TEST_F(ChatScreenTest, TheBottomRowsControlsEachTakeTheirWholeWidth) {
    ChatController* screen = open();
    ASSERT_NE(screen, nullptr);
    frames(70);  // past the slide-in
    // The row's buttons (the society tab at the top shares a picture with
    // the society button: only the screen's plain buttons count).
    std::vector<std::pair<const eng::Node*, eng::Rect>> row;
    // The buttons are found by the picture they draw. The picture is a child of its button, so the
    // button is the parent of the node found.
    for (const char* frame : {"cc_btn_sociaty_up.png", "cc_btn_face.png", "cc_btn_send_up.png"})
        for (eng::Node* n : scenequery::findByDescription(screen, std::string("\"") + frame + "\"")) {
            const auto* b = dynamic_cast<const MButton*>(n->getParent());
            if (b && b->getParent() == screen && !dynamic_cast<const MToggleButton*>(b)) row.push_back({b, b->touchRect()});
        }
    // Exactly three must be found; with fewer, the loop below would pass without having tested the
    // missing ones.
    ASSERT_EQ(row.size(), 3u);
    // The input is no button, so its drawn rectangle in the scene stands for its touch area.
    row.push_back({screen->getInput(), scenequery::worldRect(screen->getInput())});
    for (const auto& [control, r] : row) {
        // Two units inside either end: close enough to show a touch area narrower than the
        // drawing, or a neighbour lying over it.
        for (float x : {r.getMinX() + 2, r.getMaxX() - 2}) {
            SCOPED_TRACE(layout::describe(r) + " at " + std::to_string(x));
            const std::vector<const eng::TouchDelegate*> claimed = taps::claimantsAt(x, r.getMidY());
            ASSERT_FALSE(claimed.empty());
            EXPECT_EQ(dynamic_cast<const eng::Node*>(claimed.front()), control);
        }
    }
}

TEST_F(ChatScreenTest, TabsShowTheirOwnChannel) {
    ChatController* screen = open();
    ASSERT_NE(screen, nullptr);
    frames(70);
    for (int c : {3, 1, 4, 0}) {
        ASSERT_TRUE(tapButton(screen->getTab(c)));
        frames(1);
        EXPECT_EQ(screen->getShownChannel(), c);
        // All five channels are checked after each tap, so a tab that shows its own list without
        // hiding the previous one fails.
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(view(k)->isVisible(), k == c) << c << " " << k;
            EXPECT_EQ(screen->getTab(k)->isSelected(), k == c) << c << " " << k;
        }
    }
}

// A chat server that cannot be reached is the log's business: the player
// sees no line about it.
TEST_F(ChatScreenTest, NoServerShowsNoLine) {
    const std::string refused = std::to_string(testsupport::StandInServer::refusedPort());
    // 70000 is above 65535, the highest TCP port, 0 is no port to connect to, and on the third
    // nobody listens. open() is not used, as it would set the running server's address.
    for (const std::string& port : {std::string("70000"), std::string("0"), refused}) {
        db->setChatHost("127.0.0.1");
        db->setChatPort(port);
        ml->gotoChatController();
        // The failure must be known before the lists are checked; otherwise they would be empty
        // only because the attempt was still going on.
        ASSERT_TRUE(until([&] { return SocketThread::getInstance()->failed() == 1; })) << port;
        // Gives a line about the failure time to appear, if there were one.
        frames(30);
        for (int c = 0; c < 5; ++c) EXPECT_EQ(view(c)->lineCount(), 0u) << port << " " << c;
        ml->goOutChatController();
        frames(1);
    }
}

TEST_F(ChatScreenTest, OpeningTwiceKeepsOneConnectionAndClosingLeavesNothingBehind) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(loggedIn());
    ml->gotoChatController();  // replaces the screen, keeps the connection
    frames(5);
    ASSERT_NE(ml->getChatController(), nullptr);
    EXPECT_EQ(chat.connectionsAccepted(), 1u);
    EXPECT_EQ(chat.lines().size(), 1u);  // one login
    // One thread more than at the start: the second opening did not add another reader.
    EXPECT_EQ(testsupport::threadsNamed("chat"), threadsBefore + 1);
    // The new screen shows what arrives on the kept connection.
    chat.sendAll(testsupport::StandInChatServer::chatLine("Ann", "still here", 9));
    // The second screen starts empty and gets no login answer, so loggedIn() would not do here; a
    // new chat line is what shows that it receives.
    ASSERT_TRUE(until([&] { return view(3)->lineCount() >= 1; }));
    ml->goOutChatController();
    frames(1);
    EXPECT_EQ(testsupport::awaitThreadsNamed("chat", threadsBefore), threadsBefore);
    EXPECT_TRUE(chat.waitForOpen(0, 3s));
    // The server runs in this process and its sockets count as well, so it must stop before the
    // descriptors are compared.
    chat.stop();
    EXPECT_EQ(testsupport::openDescriptors(), fdsBefore);
}

TEST_F(ChatScreenTest, AnAccountSwitchEndsTheConnection) {
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(loggedIn());
    // The screen is not closed by the test here: the switch alone has to take it away and end its
    // connection.
    DownloadTask::share()->switchAccount();
    frames(1);  // the frame of the switch: the connection ends in it
    EXPECT_EQ(ml->getChatController(), nullptr);
    EXPECT_EQ(testsupport::awaitThreadsNamed("chat", threadsBefore), threadsBefore);
    EXPECT_TRUE(chat.waitForOpen(0, 3s));
}

TEST_F(ChatScreenTest, DraggingTheListScrollsWithinItsContent) {
    ChatController* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(loggedIn());
    frames(70);
    ChatView* v = view(0);
    EXPECT_FALSE(v->isScrollBarShown());  // one line fits
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += testsupport::StandInChatServer::chatLine("D", std::to_string(i), 1);
    chat.sendAll(lines);
    // The 40 lines and the login's system line make 41.
    ASSERT_TRUE(until([&] { return v->lineCount() >= 41; }));
    frames(2);
    // The greatest offset the list may have. It must be above 0, or there would be nothing to
    // scroll.
    const float bottom = v->contentHeight() - ChatView::kHeight;
    ASSERT_GT(bottom, 0);
    EXPECT_FLOAT_EQ(v->scrollOffset(), bottom);
    EXPECT_TRUE(v->isScrollBarShown());
    const eng::Rect r = scenequery::worldRect(v);
    // Dragging down brings earlier lines in; far enough, the top holds.
    touchinjector::drag(eng::Vec2(r.getMidX(), r.getMidY() + 100), eng::Vec2(r.getMidX(), r.getMidY() - 50));
    // The finger moved from 100 above the middle to 50 below it, 150 in all, and the offset falls
    // by the same amount.
    EXPECT_FLOAT_EQ(v->scrollOffset(), bottom - 150);
    for (int i = 0; i < 20; ++i)
        touchinjector::drag(eng::Vec2(r.getMidX(), r.getMaxY() - 5), eng::Vec2(r.getMidX(), r.getMinY() + 5));
    // Twenty drags of nearly the list's height go far beyond the content; the offset stops at 0
    // and does not turn negative.
    EXPECT_FLOAT_EQ(v->scrollOffset(), 0);
    for (int i = 0; i < 20; ++i)
        touchinjector::drag(eng::Vec2(r.getMidX(), r.getMinY() + 5), eng::Vec2(r.getMidX(), r.getMaxY() - 5));
    // The same the other way round: the offset stops at the end of the content.
    EXPECT_FLOAT_EQ(v->scrollOffset(), bottom);
}
