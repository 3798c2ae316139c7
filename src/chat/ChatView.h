#pragma once
// One channel's scrolling list of chat lines (700 x 336), its scroll bar,
// and the caller panel that opens at a writer's name: its view button asks
// for that manager's card.
#include <deque>
#include <string>

#include "eng/ScrollView.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MLabelButton;

// One line: a login answer (type 0, flag 0 accepted, 1 refused), the
// client's own notice about the connection (type 1, `msg` its language
// key) or a chat line (type 2).
struct ChatMessage {
    int type = 0;
    int flag = 0;
    int uid = 0;
    std::string name;
    std::string msg;
};

class ChatView : public LBase, public MDispatchDelegate, public eng::ScrollViewDelegate {
public:
    static constexpr float kWidth = 700;
    static constexpr float kHeight = 336;
    static constexpr size_t kMaxLines = 200;
    static constexpr int kTagContent = 9076;
    static constexpr const char* kFont = "Arial";
    static constexpr float kFontSize = 22;

    static ChatView* create();
    void CreateLayer() override;
    const char* kindName() const override { return "ChatView"; }

    void setChannel(int channel) { mChannel = channel; }
    int getChannel() const { return mChannel; }
    // Appends a copy of the message and its line; past kMaxLines the oldest
    // line goes.
    void addChatMessage(const ChatMessage& message);
    static std::string getChannelName(int type);
    // The text a message's line shows.
    static std::string lineText(const ChatMessage& message);

    // 70 (user/info): the caller panel hides on the next frame.
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmd_User_Info_Callback();

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch*) override {}
    void onTouchCancelled(eng::Touch*) override {}

    void showCallPanel(int uid, float x, float y);
    void hideCallPanel();
    bool isCallPanelShown() const;

    // For tests and the scene dump.
    size_t lineCount() const { return mMessages.size(); }
    const std::deque<ChatMessage>& messages() const { return mMessages; }
    MLabel* lineLabel(size_t i) const { return i < mLabels.size() ? mLabels[i].label : nullptr; }
    float contentHeight() const { return mTotalHeight; }
    float scrollOffset() const { return mOffset; }
    bool isScrollBarShown() const;
    eng::Node* callPanel() const { return mCallPanel; }

private:
    struct Line {
        MLabel* label = nullptr;
        float height = 0;
    };
    void addMessageToView(const ChatMessage& message);
    void dropOldestLine();
    void setScrollOffset(float offset);
    void updateScrollBar();
    void createCallPanel();
    void btnName(eng::Ref* sender);
    void btnView(eng::Ref* sender);
    void btnNothing(eng::Ref*) {}

    int mChannel = 0;
    eng::ScrollView* mScroll = nullptr;
    eng::Layer* mContent = nullptr;
    eng::Node* mLines = nullptr;    // the labels, tops at minus the heights above them
    std::deque<ChatMessage> mMessages;
    std::deque<Line> mLabels;
    float mTotalHeight = 0;         // of the lines kept
    float mDroppedHeight = 0;       // of the lines dropped from the top
    float mOffset = 0;              // from the top: 0 .. content height - 336
    eng::Sprite* mBar = nullptr;
    eng::Node* mSlider = nullptr;
    eng::Node* mCallPanel = nullptr;
    MButton* mPrivateBtn = nullptr;
    MButton* mViewBtn = nullptr;
    eng::Vec2 mTouchLast;
    float mNameX = -1;  // where a writer's name starts: the width of the world channel's name
};
