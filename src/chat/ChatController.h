#pragma once
// The chat screen: five channel tabs (all, society, private, world,
// notice) over their lists, an input line with a send button. Opening it
// starts the chat client; each frame it takes a few of the lines the
// client received and turns each JSON text into a line of channels 0 and 3.
#include <functional>
#include <string>

#include "chat/ChatView.h"
#include "framework/LBase.h"
#include "framework/MObserver.h"
#include "net/MDispatchDelegate.h"

class MEditText;
class MToggleButton;

class ChatController : public LBase, public MDispatchDelegate, public MObserver {
public:
    static constexpr int kChannels = 5;
    static constexpr int kTagBase = 1065;
    static constexpr int kTagInput = 1066;
    static constexpr float kTabGap = 103;
    static constexpr const char* kSheet = "mainui/deskcontroller/chatcontroller_a8.plist";

    static ChatController* create();
    // Fills the navigator's row and the root layer's chat hook.
    static void bindToRoot();
    ChatController();
    ~ChatController() override;
    void CreateLayer() override;
    void onExit() override;
    // The per-frame step: takes what the client received.
    void update(float dt) override;
    using MObserver::update;  // the observer's no-argument update (unused here)
    const char* kindName() const override { return "ChatController"; }

    void NetCmdReceived(MProtocolType, void*) override {}
    // One received text (main thread).
    void updateWithString(std::string text) override;
    void callChatAction(const ChatMessage& message, bool refused);
    void showChatLoginOk(ChatMessage message);
    void showChatLoginFail(ChatMessage message);
    void showChatMessage(ChatMessage message);

    void showChatView(int channel);
    ChatView* getChatView(int channel) const;
    void setFuncBtnSelected(int channel);
    int getShownChannel() const { return mShownChannel; }
    const ChatMessage& getCurrent() const { return mCurrent; }
    MEditText* getInput() const { return mInput; }
    MToggleButton* getTab(int channel) const;

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    // The buttons (public for the host's walk and tests).
    void btnTab(eng::Ref* sender);
    void btnSend(eng::Ref* sender);
    void btnClose(eng::Ref* sender);

private:
    void btnNothing(eng::Ref*) {}
    void later(const std::function<void()>& step);

    ChatMessage mCurrent;
    MToggleButton* mTabs[kChannels] = {};
    ChatView* mViews[kChannels] = {};
    int mShownChannel = 0;
    MEditText* mInput = nullptr;
};
