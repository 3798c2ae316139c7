#pragma once
// A request to the game server. Each kind of call has one class with one
// static instance, refilled by its builder for every send.
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "net/MProtocolType.h"

class NetPacketReqBase : public eng::Ref {
public:
    enum State { kQueued = 0, kSent = 1, kAnswered = 2 };

    explicit NetPacketReqBase(MProtocolType cmd) : mCmd(cmd) {}
    ~NetPacketReqBase() override = default;

    void reset() { mMsg.clear(); mState = kQueued; }
    void setMsg(const std::string& msg) { mMsg = msg; }
    void setUrl(const std::string& url) { mUrl = url; }
    MProtocolType getCmd() const { return mCmd; }
    const std::string& getMsg() const { return mMsg; }
    const std::string& getUrl() const { return mUrl; }
    int getState() const { return mState; }
    void setState(int state) { mState = state; }

    // Appends the request body to `out`.
    virtual void encode(std::vector<char>& out) = 0;

protected:
    // The body up to its first zero byte.
    void appendMessage(std::vector<char>& out) const;

private:
    MProtocolType mCmd;
    std::string mMsg;
    std::string mUrl;
    int mState = kQueued;
};
