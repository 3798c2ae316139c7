/*
 * Shows one channel's lines as a scrolling list, each line a wrapped label with the writer's name
 * laid over it as a button. addChatMessage drops the oldest line when the list is full, adds the
 * new one below and scrolls to it. Labels are never moved once placed: mTotalHeight and
 * mDroppedHeight shift their parent node instead. Setting the offset through setScrollOffset keeps
 * list and scroll bar in step. A tap on a name opens a small panel, whose view button asks the
 * server for that user.
 */
#include "chat/ChatView.h"

#include <algorithm>

#include "eng/Actions.h"
#include "net/MyDatabase.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

namespace {

const eng::Color3B kSystemColour(240, 255, 0);
const eng::Color3B kNameColour(0, 255, 102);
const eng::Color3B kNameTouched(2, 99, 32);
constexpr float kBarGap = 6;

// A node's own flag says nothing of its parents: in a hidden channel the name buttons still count
// as visible themselves, so the whole chain up to the root is checked.
bool shownInTree(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

ChatView* ChatView::create() {
    ChatView* v = finishCreate(new ChatView());
    // The screen hands its touches on; the view takes none itself.
    if (v) v->setTouchEnabled(false);
    return v;
}

void ChatView::CreateLayer() {
    setContentSize(eng::Size(kWidth, kHeight));
    mContent = eng::Layer::create();
    mContent->setContentSize(eng::Size(kWidth, kHeight));
    // Parent of all the lines, set at the top edge of the content, so lines are placed downwards
    // at negative heights.
    mLines = eng::Node::create();
    mLines->setPosition(0, kHeight);
    mContent->addChild(mLines);
    mScroll = eng::ScrollView::create(eng::Size(kWidth, kHeight), mContent);
    mScroll->setDirection(eng::ScrollViewDirection::VERTICAL);
    mScroll->setTouchEnabled(false);  // dragged through this view's own touch handlers
    mScroll->setContentSize(eng::Size(kWidth, kHeight));
    mScroll->setContentOffset(eng::Vec2(0, 0));
    mScroll->setDelegate(this);
    mScroll->setPosition(0, 0);
    addChild(mScroll, 1);
    mContent->setTag(kTagContent);

    mBar = screenart::frame("cc_scroll_background.png");
    mBar->setAnchorPoint(eng::Vec2(0, 0));
    // Stretches the picture to the height of the view: at 336, a picture 48 high is scaled by 7.
    // The lower bound of 1 avoids dividing by zero.
    mBar->setScaleY(kHeight / std::max(1.f, mBar->getContentSize().height));
    mBar->setPosition(kWidth + kBarGap, 0);
    addChild(mBar, 2);
    MButton* slider = screenart::button(0, 0, "cc_scroll_box_up.png", "cc_scroll_box_down.png", nullptr, nullptr);
    mSlider = slider ? static_cast<eng::Node*>(slider) : screenart::frame("cc_scroll_box_up.png");
    if (slider) slider->setTouchEnabled(false);
    // Held at its top middle, so scaling lengthens the slider downwards and its position is that
    // of its upper end.
    mSlider->setAnchorPoint(eng::Vec2(0.5f, 1));
    addChild(mSlider, 3);
    // With no lines yet this hides bar and slider.
    updateScrollBar();
    createCallPanel();
}

// Takes a message type, not a tab index: the world is type 2 here but tab 3 in ChatController.
std::string ChatView::getChannelName(int type) {
    switch (type) {
    case 2: return screenart::lang("c_chat_world");
    case 3: return screenart::lang("c_chat_private_chat");
    default: return screenart::lang("c_chat_system");
    }
}

// A type 0 line ignores name and text and picks one of two fixed hints by its flag. For the
// others, the "[name]:" part must match the button's text in addMessageToView, or the button would
// not cover the name.
std::string ChatView::lineText(const ChatMessage& m) {
    switch (m.type) {
    case 0: return getChannelName(0) + screenart::lang(m.flag == 0 ? "c_chat_system_hint" : "c_chat_system_hint1");
    default: return getChannelName(m.type) + "[" + m.name + "]:" + m.msg;
    }
}

void ChatView::addChatMessage(const ChatMessage& message) {
    // Dropping before adding keeps the list from ever exceeding kMaxLines. mMessages and mLabels
    // grow and shrink together, one entry each per line.
    if (mMessages.size() >= kMaxLines) dropOldestLine();
    mMessages.push_back(message);
    addMessageToView(message);
}

void ChatView::addMessageToView(const ChatMessage& m) {
    // The fixed width with height 0 lets the text wrap and the label find its own height, which is
    // read back below.
    MLabel* label = MLabel::create(lineText(m), kFont, kFontSize, eng::Size(kWidth, 0), eng::TextHAlignment::LEFT);
    label->setAnchorPoint(eng::Vec2(0, 1));
    label->setColor(m.type > 1 ? eng::Color3B::WHITE : kSystemColour);
    // Counts dropped lines too, so the older labels can stay where they are. With three lines of
    // 24 present and two dropped, the next top is -(72 + 48) = -120.
    const float top = -(mTotalHeight + mDroppedHeight);
    label->setPosition(0, top);
    mLines->addChild(label);
    const float height = label->getContentSize().height;
    mLabels.push_back({label, height});
    mTotalHeight += height;

    if (m.type > 1) {
        // The writer's name as a button over its part of the line.
        if (mNameX < 0) mNameX = MLabel::create(getChannelName(m.type), kFont, kFontSize)->getContentSize().width;
        const float nameX = mNameX;
        MLabelButton* name = MLabelButton::create("[" + m.name + "]:", kFont, kFontSize, kNameColour, kNameTouched,
                                                  this, menu_selector(ChatView::btnName));
        if (name) {
            name->setUnderLineVisibility(false);
            name->setKeypadEnabled(false);  // a line takes no keys; hundreds of them would slow every key
            name->setAnchorPoint(eng::Vec2(0, 1));
            // Carries the writer's uid to btnName.
            name->setTag(m.uid);
            label->addChild(name, 1);
            // Placed in the label's own space: its top-left corner.
            name->setPosition(nameX, height);
        }
    }

    // Never less than the view's height, so a few lines sit at the top and not at the bottom.
    const float content = std::max(kHeight, mTotalHeight);
    mContent->setContentSize(eng::Size(kWidth, content));
    mScroll->setContentSize(eng::Size(kWidth, content));
    // Adding the dropped height cancels it in the labels: with 48 dropped and a content of 400 the
    // node stands at 448, and the oldest remaining line, at -48, starts at 400, the content's top.
    mLines->setPosition(0, content + mDroppedHeight);
    setScrollOffset(content - kHeight);  // the newest line in sight
}

void ChatView::dropOldestLine() {
    if (mLabels.empty()) return;
    // A copy, because pop_front would leave a reference to the entry dangling.
    Line oldest = mLabels.front();
    mLabels.pop_front();
    mMessages.pop_front();
    oldest.label->removeFromParentAndCleanup(true);
    // The height moves from one sum to the other. Their total stays the same, so the next line's
    // place is unaffected.
    mTotalHeight -= oldest.height;
    mDroppedHeight += oldest.height;
}

// An offset of 0 shows the oldest lines, content - kHeight the newest, and values beyond are
// clamped. With a content of 500 the range is 0 to 164, which puts the container at -164 to 0.
void ChatView::setScrollOffset(float offset) {
    const float content = std::max(kHeight, mTotalHeight);
    mOffset = std::clamp(offset, 0.f, content - kHeight);
    // The container's offset counts from its bottom: the top lines show at
    // 336 - content.
    mScroll->setContentOffset(eng::Vec2(0, kHeight - content + mOffset));
    updateScrollBar();
}

bool ChatView::isScrollBarShown() const { return mBar && mBar->isVisible(); }

void ChatView::updateScrollBar() {
    if (!mBar || !mSlider) return;
    // Strictly more than the view's height, which also keeps the range divided by below above
    // zero.
    const bool shown = mTotalHeight > kHeight;
    mBar->setVisible(shown);
    mSlider->setVisible(shown);
    if (!shown) return;
    // The slider's length is the visible part of the content; it follows the offset.
    const float sliderH = std::max(1.f, mSlider->getContentSize().height);
    const float length = std::max(12.f, kHeight * kHeight / mTotalHeight);
    mSlider->setScaleY(length / sliderH);
    const float travel = kHeight - length;
    const float range = mTotalHeight - kHeight;
    mSlider->setPosition(kWidth + kBarGap + mBar->getContentSize().width / 2, kHeight - travel * (mOffset / range));
}

bool ChatView::onTouchBegan(eng::Touch* touch) {
    // Any new touch on the list closes the panel opened by an earlier tap.
    hideCallPanel();
    mTouchLast = touch->getLocation();
    return false;
}

void ChatView::onTouchMoved(eng::Touch* touch) {
    const eng::Vec2 now = touch->getLocation();
    // Dragging up brings later lines in.
    setScrollOffset(mOffset + (now.y - mTouchLast.y));
    // Moved on even when the offset has hit its limit, so dragging back takes effect at once.
    mTouchLast = now;
}

void ChatView::createCallPanel() {
    eng::Sprite* frame = screenart::frame("cc_frame_private_chat.png");
    // Held at its top left, so the panel opens to the right of and below the point given to
    // showCallPanel.
    frame->setAnchorPoint(eng::Vec2(0, 1));
    mCallPanel = frame;
    const eng::Size s = frame->getContentSize();
    mPrivateBtn = screenart::button(s.width / 2, s.height * 3 / 4, "cc_btn_private_chat1_up.png",
                                    "cc_btn_private_chat1_down.png", this, menu_selector(ChatView::btnNothing));
    mViewBtn = screenart::button(s.width / 2, s.height / 4, "cc_btn_view_up.png", "cc_btn_view_down.png", this,
                                 menu_selector(ChatView::btnView));
    for (MButton* b : {mPrivateBtn, mViewBtn}) {
        if (!b) continue;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        frame->addChild(b);
    }
    mCallPanel->setVisible(false);
    addChild(mCallPanel, 10);
}

void ChatView::showCallPanel(int uid, float x, float y) {
    if (!mCallPanel) return;
    mCallPanel->setPosition(x, y);
    // One panel serves all the names, so both buttons get the uid of the writer tapped last;
    // btnView reads it from there.
    for (MButton* b : {mPrivateBtn, mViewBtn})
        if (b) b->mUserNumber = uid;
    mCallPanel->setVisible(true);
}

void ChatView::hideCallPanel() {
    if (mCallPanel) mCallPanel->setVisible(false);
}

bool ChatView::isCallPanelShown() const { return mCallPanel && mCallPanel->isVisible(); }

void ChatView::btnName(eng::Ref* sender) {
    auto* name = dynamic_cast<MLabelButton*>(sender);
    // Names of a hidden channel, or scrolled out of the list, take no tap.
    if (!name || !shownInTree(this)) return;
    // The name's lower right corner, brought into this view's space. Adding the name's height then
    // gives its upper right corner, so the panel opens right beside the name.
    const eng::Vec2 corner = name->convertToWorldSpace(eng::Vec2(name->getContentSize().width, 0));
    const eng::Vec2 inView = convertToNodeSpace(corner);
    if (inView.y < 0 || inView.y - name->getContentSize().height > kHeight) return;
    showCallPanel(name->getTag(), inView.x, inView.y + name->getContentSize().height);
}

void ChatView::btnView(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    // Asks only while the panel is open, as the button's uid belongs to that opening.
    if (!b || !isCallPanelShown()) return;
    MyDatabase::share()->RUserInfoPacket(std::to_string(b->mUserNumber));
}

void ChatView::NetCmdReceived(MProtocolType type, void*) {
    if (type != PT_UserInfo) return;
    runAction(eng::CallFunc::create([this] { NetCmd_User_Info_Callback(); }));
}

void ChatView::NetCmd_User_Info_Callback() {
    // showChatView sets this flag on each channel's view, so only the shown channel reacts to the
    // reply.
    if (isVisible()) hideCallPanel();
}
