/*
 * Runs the chat screen: it lays out the tabs, one ChatView per channel and the input row, then
 * starts the socket client. Each frame, update hands the received lines to SocketParse, with which
 * this screen is registered as an observer; a decoded text enters at updateWithString, is turned
 * into a ChatMessage and goes through callChatAction into the views as a delayed step. Sent text
 * goes out through SocketRequest. Touches are passed on to the view of the shown channel, which
 * takes none itself.
 */
#include "chat/ChatController.h"

#include <algorithm>

#include <json/value.h>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "events/ChatSocket.h"
#include "framework/AudioManager.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MEditText.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

// The tabs, left to right: the channel is the index.
const char* const kTabFrames[ChatController::kChannels][2] = {
    {"cc_btn_all_up.png", "cc_btn_all_down.png"},
    {"cc_btn_sociaty_up.png", "cc_btn_sociaty_down.png"},
    {"cc_btn_private_chat_up.png", "cc_btn_private_chat_down.png"},
    {"cc_btn_world_up.png", "cc_btn_world_down.png"},
    {"cc_btn_notice_up.png", "cc_btn_notice_down.png"},
};
// Both are indices into kTabFrames, mTabs and mViews. Reordering the tab table means changing them
// too.
constexpr int kChannelAll = 0;
constexpr int kChannelWorld = 3;

}  // namespace

ChatController* ChatController::create() { return finishCreate(new ChatController()); }

// Registration spans the object's whole life: the destructor takes it back, so the parser is not
// left with a pointer to a dead screen.
ChatController::ChatController() { SocketParse::getInstance()->registerObserver(this); }

ChatController::~ChatController() {
    SocketParse::getInstance()->removeObserver(this);
    screenart::removeSheet(kSheet);
}

void ChatController::onExit() {
    // The connection lives while a chat screen is open: it ends on the next
    // frame unless a new chat screen has taken this one's place (opening it
    // again replaces the screen, not the connection).
    MainLayer* root = MainLayer::share();
    // Runs on the root and captures only the root, because this screen may be gone by the time the
    // step is due.
    root->runAction(eng::CallFunc::create([root] {
        if (!root->getChatController()) SocketThread::getInstance()->stop();
    }));
    root->hideMask();
    LBase::onExit();
}

void ChatController::CreateLayer() {
    MainLayer::share()->showMask();
    screenart::addSheet(kSheet);
    eng::Size size;
    const eng::Vec2 origin = screenart::centredBackground(this, "cc_chat_controller_base.png", &size, kTagBase);
    MButton* close = screenart::button(0, 0, "btn_old_close_up.png", nullptr, this,
                                       menu_selector(ChatController::btnClose));
    screenart::placeAtTopRight(close, origin, size, 6, 6);
    if (close) addChild(close, 10);

    // Tabs and views are made in pairs under one index. The tab centres lie 90, 193, 296, 399 and
    // 502 from the left edge.
    for (int c = 0; c < kChannels; ++c) {
        MToggleButton* tab = screenart::toggle(origin.x + 90 + kTabGap * c, origin.y - 32, kTabFrames[c][0],
                                               kTabFrames[c][1], this, menu_selector(ChatController::btnTab));
        if (tab) {
            tab->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            // Carries the channel to btnTab, which learns from it which tab was touched.
            tab->mUserNumber = c;
            tab->mLockOffMode = true;  // touching the selected tab again changes nothing
            addChild(tab, 5);
        }
        mTabs[c] = tab;
        // All views are made at once and kept, so a hidden channel goes on collecting lines. If
        // one cannot be made its slot stays null, hence the null checks wherever mViews is used.
        ChatView* view = ChatView::create();
        if (!view) continue;
        view->setChannel(c);
        // The position is the view's bottom edge: its top lies 60 below the base's top, and its
        // height is taken off after that. All views share this spot.
        view->setPosition(origin.x + 30, origin.y - 60 - ChatView::kHeight);
        addChild(view, 4);
        mViews[c] = view;
    }
    // Needs the filled arrays, so it follows the loop. Until then all the views lie visible on top
    // of each other.
    showChatView(0);
    setFuncBtnSelected(0);

    // The bottom row, left to right from the base's left edge: the society
    // and face buttons, then the input line in its frame, each placed from
    // the drawn widths so no control reaches over its neighbour; the send
    // button at the right.
    const float rowY = origin.y - size.height + 34;
    constexpr float kRowGap = 4;
    mInput = MEditText::create(this, screenart::lang("input").c_str(), eng::Size(440, 30), eng::TextHAlignment::LEFT,
                               "Arial", 20);
    mInput->setBackground(screenart::frame("cc_frame_input.png"));
    mInput->setAnchorPoint(eng::Vec2(0, 0.5f));
    addChild(mInput, 6, kTagInput);
    struct Button {
        const char* up;
        const char* down;
        eng::SEL_MenuHandler action;
        bool atRight;
    } buttons[] = {
        {"cc_btn_send_up.png", "cc_btn_send_down.png", menu_selector(ChatController::btnSend), true},
        {"cc_btn_sociaty_up.png", "cc_btn_sociaty_down.png", menu_selector(ChatController::btnNothing), false},
        {"cc_btn_face.png", nullptr, menu_selector(ChatController::btnNothing), false},
    };
    // Walks rightwards as buttons are placed; the send button leaves it alone. From 100, widths of
    // 60 and 40 give centres at 130 and 184 and leave it at 208, where the input's frame begins.
    float left = origin.x;
    for (const Button& b : buttons) {
        MButton* btn = screenart::button(0, rowY, b.up, b.down, this, b.action);
        if (!btn) continue;
        btn->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        if (b.atRight) {
            btn->setPositionX(origin.x + size.width - 90);
        } else {
            const float w = btn->getContentSize().width;
            btn->setPositionX(left + w / 2);
            left += w + kRowGap;
        }
        addChild(btn, 6);
    }
    // The frame may be wider than the field: the field's left edge sits that
    // far in from where the frame starts.
    const eng::Sprite* inputFrame = mInput->getBackground();
    // A frame starting 8 to the left of the field has x = -8, so the field moves 8 to the right. A
    // frame that starts inside the field gives a negative inset, which is raised to 0 below.
    const float inset = inputFrame ? -inputFrame->getPositionX() : 0;
    mInput->setPosition(left + std::max(0.f, inset), rowY);

    // Last of all, when the views that take the lines are in place. scheduleUpdate is what makes
    // update fetch them.
    SocketThread::getInstance()->start(MyDatabase::share()->getChatHost(), MyDatabase::share()->getChatPort());
    ResponseThread::getInstance()->start();
    scheduleUpdate();
    openWithMoveToRight();
}

// Lines are decoded here, in the frame step, and not where they are received, so the widgets are
// touched from the main thread only.
void ChatController::update(float) {
    for (const std::string& line : ResponseThread::getInstance()->takeReceived())
        SocketParse::getInstance()->decodeSocketData(line.c_str());
}

// Text that is not a JSON object is dropped. Id 0 answers the login, with msg "ok" or "no" and any
// other word ignored; id 2 is a chat line with a name and a text. Other ids do nothing.
void ChatController::updateWithString(std::string text) {
    Json::Value v;
    if (!MyDatabase::ParseJson(text, &v) || !v.isObject()) return;
    // A screen stays registered until it is destroyed, so it can still be called after the root
    // has let go of it.
    if (!MainLayer::share()->getChatController()) return;
    const int id = MyDatabase::JsonValueToInt(jsonscalar::member(v, "id"));
    ChatMessage m;
    // The id lives on as the message type, by which ChatView later picks the channel name, the
    // colour and whether the writer's name can be tapped.
    m.type = id;
    m.uid = MyDatabase::JsonValueToInt(jsonscalar::member(v, "uid"));
    if (id == 0) {
        const std::string msg = MyDatabase::JsonValueToString(jsonscalar::member(v, "msg"));
        if (msg == "ok")
            callChatAction(m, false);
        else if (msg == "no")
            callChatAction(m, true);
    } else if (id == 2) {
        m.name = MyDatabase::JsonValueToString(jsonscalar::member(v, "name"));
        m.msg = MyDatabase::JsonValueToString(jsonscalar::member(v, "msg"));
        callChatAction(m, false);
    }
}

// Puts a step off to the next run of this node's actions, so a view is not changed in the middle
// of decoding.
void ChatController::later(const std::function<void()>& step) { runAction(eng::CallFunc::create(step)); }

void ChatController::callChatAction(const ChatMessage& message, bool refused) {
    // Kept for getCurrent() alone; the next message overwrites it.
    mCurrent = message;
    // Each step carries its own message, so two in one frame both show.
    if (message.type == 0) {
        if (refused)
            later([this, message] { showChatLoginFail(message); });
        else
            later([this, message] { showChatLoginOk(message); });
    } else if (message.type == 2) {
        later([this, message] { showChatMessage(message); });
    }
}

// The message is passed by value, so the flag is set on a private copy. ChatView::lineText reads
// it: 0 gives the first system hint, 1 the other.
void ChatController::showChatLoginOk(ChatMessage message) {
    message.flag = 0;
    if (ChatView* v = getChatView(kChannelAll)) v->addChatMessage(message);
}

void ChatController::showChatLoginFail(ChatMessage message) {
    message.flag = 1;
    if (ChatView* v = getChatView(kChannelAll)) v->addChatMessage(message);
}

void ChatController::showChatMessage(ChatMessage message) {
    // The same line goes into both lists. Each view builds its own label and drops old lines by
    // its own count.
    for (int c : {kChannelAll, kChannelWorld})
        if (ChatView* v = getChatView(c)) v->addChatMessage(message);
}

// A channel outside the range hides every view; getChatView then gives null and touches reach no
// list.
void ChatController::showChatView(int channel) {
    for (int c = 0; c < kChannels; ++c)
        if (mViews[c]) mViews[c]->setVisible(c == channel);
    mShownChannel = channel;
}

ChatView* ChatController::getChatView(int channel) const {
    return channel >= 0 && channel < kChannels ? mViews[channel] : nullptr;
}

MToggleButton* ChatController::getTab(int channel) const {
    return channel >= 0 && channel < kChannels ? mTabs[channel] : nullptr;
}

// Changes only the look of the tabs. It must be called along with showChatView, as btnTab does, or
// the lit tab and the shown list would differ.
void ChatController::setFuncBtnSelected(int channel) {
    for (int c = 0; c < kChannels; ++c) {
        if (!mTabs[c]) continue;
        if (c == channel)
            mTabs[c]->selected();
        else
            mTabs[c]->unSelected();
    }
}

bool ChatController::onTouchBegan(eng::Touch* touch) {
    // The view's answer is ignored: it returns false, while the screen itself must claim the touch
    // to go on getting its moves.
    if (ChatView* v = getChatView(mShownChannel)) v->onTouchBegan(touch);
    return true;
}
void ChatController::onTouchMoved(eng::Touch* touch) {
    if (ChatView* v = getChatView(mShownChannel)) v->onTouchMoved(touch);
}
void ChatController::onTouchEnded(eng::Touch* touch) {
    if (ChatView* v = getChatView(mShownChannel)) v->onTouchEnded(touch);
}
void ChatController::onTouchCancelled(eng::Touch* touch) {
    if (ChatView* v = getChatView(mShownChannel)) v->onTouchCancelled(touch);
}

void ChatController::btnTab(eng::Ref* sender) {
    auto* tab = dynamic_cast<MToggleButton*>(sender);
    if (!tab) return;
    AudioManager::share()->playEffectClickButton();
    setFuncBtnSelected(tab->mUserNumber);
    showChatView(tab->mUserNumber);
}

void ChatController::btnSend(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // A copy of the text, so clearing the field afterwards cannot affect what is sent.
    const std::string text = mInput ? mInput->getInputText() : std::string();
    // Shown when the server sends it back, not here.
    SocketRequest::getInstance()->sendChatMessage(text.c_str());
    if (mInput) mInput->clearInputText();
}

void ChatController::btnClose(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutChatController();
}

void ChatController::bindToRoot() {
    screens::fill<screens::Op::gotoChatController>(&ChatController::create);
    // The account switch ends the old session's chat at once.
    MainLayer::featureHooks().dropChat = [] { SocketThread::getInstance()->stop(); };
}

namespace {
// The comma expression calls bindToRoot while the program's static objects are initialised, so the
// screen is known before anything asks for it. The constant serves only to trigger the call.
const bool kBound = (ChatController::bindToRoot(), true);
}  // namespace
