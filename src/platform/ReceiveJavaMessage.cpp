/*
 * Queues typed messages posted from any thread and hands them out one at a time on the frame
 * thread. A post is either a single step or two, where the texts are parked per thread until the
 * type arrives; both ways end in the same locked queue. Each receive pops one entry and dispatches
 * it by type to a small handler. Most handlers forward to the installed target, while the payment
 * notice goes to its own listener.
 */
#include "platform/ReceiveJavaMessage.h"

#include "eng/Log.h"

// One slot per posting thread, so two threads that interleave their payload and type calls cannot
// pick up each other's texts.
thread_local RJMessage ReceiveJavaMessage::tPending;

// Built on first use, which the language makes thread-safe, and never deleted, so a late post
// still finds the mailbox.
ReceiveJavaMessage* ReceiveJavaMessage::share() {
    static ReceiveJavaMessage* instance = new ReceiveJavaMessage();
    return instance;
}

void ReceiveJavaMessage::setReciveMessage(const RJMessage& message) { tPending = message; }

void ReceiveJavaMessage::setReciveMessageType(ReceiveMessageType type) {
    post(type, tPending);
    // Emptied so that a later type set without a payload does not carry these old texts along.
    tPending = RJMessage();
}

void ReceiveJavaMessage::post(ReceiveMessageType type, const RJMessage& message) {
    std::lock_guard<std::mutex> lock(mMutex);
    mQueue.push_back(Entry{static_cast<int>(type), message});
}

size_t ReceiveJavaMessage::pendingCount() {
    std::lock_guard<std::mutex> lock(mMutex);
    return mQueue.size();
}

void ReceiveJavaMessage::clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mQueue.clear();
}

void ReceiveJavaMessage::setTarget(JavaMessageTarget* target) { mTarget = target; }

void ReceiveJavaMessage::receive() {
    // Tested before anything is popped, so no message is lost. This holds back the payment notice
    // too, although its handler does not use the target.
    if (!mTarget) return;
    Entry e{RMT_NONE, RJMessage()};
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mQueue.empty()) return;
        e = std::move(mQueue.front());
        mQueue.pop_front();
    }
    // The lock is released by now, so a handler may post without deadlocking; its message waits
    // for a later call.
    handle(e.type, e.message);
}

void ReceiveJavaMessage::handle(int type, const RJMessage& m) {
    switch (type) {
    case RMT_DOWNLOAD_ZIP_COUNT: downloadZipCount(); break;
    case RMT_DECOMPRESS_ZIP_COUNT: decompressZipCount(); break;
    case RMT_COMPLETE_CLIENT_UPDATE_FILE: completeClientUpdateFile(); break;
    case RMT_COMPLETE_RESOURCE_UPDATE_FILE: completeResourceUpdateFile(); break;
    case RMT_COMPLETE_GAME_SO_FILE: completeGameSoFile(); break;
    case RMT_LOGIN_SUCCESS: loginSuccess(); break;
    case RMT_SET_AUTHORIZATION_CODE: setAuthorizationCode(m); break;
    case RMT_SET_QOF_PARAM: setQOFParam(m); break;
    case RMT_SWITCH_ACCOUNT: switchAccount(); break;
    case RMT_PAY_OK: setPayOk(); break;
    case RMT_SET_PLATFORM: setPlatform(m); break;
    case RMT_DOWNLOAD_PLAYING_UPDATE_FILE: downloadPlayingUpdateFile(); break;
    case RMT_COMPLETE_PLAYING_UPDATE_FILE: completePlayingUpdateFile(); break;
    case RMT_DOWNLOAD_PLAYING_ZIP_COUNT: downloadPlayingZipCount(); break;
    case RMT_SET_ACCESS_TOKEN: setAccessToken(m); break;
    // RMT_NONE ends here too. The entry has already left the queue, so it cannot block the ones
    // behind it.
    default: ENG_LOGW("ReceiveJavaMessage", "dropping message of unknown type %d", type); break;
    }
}

void ReceiveJavaMessage::downloadZipCount() { mTarget->downloadAllUpdateRes(); }
void ReceiveJavaMessage::decompressZipCount() { mTarget->decompressAllUpdateRes(); }
void ReceiveJavaMessage::completeClientUpdateFile() { mTarget->completeClientUpdateFile(); }
void ReceiveJavaMessage::completeResourceUpdateFile() { mTarget->completeResourceUpdateFile(); }
void ReceiveJavaMessage::completeGameSoFile() { mTarget->completeGameSoFile(); }
void ReceiveJavaMessage::loginSuccess() { mTarget->loginSuccess(); }
void ReceiveJavaMessage::setAuthorizationCode(const RJMessage& m) { mTarget->setAuthorizationCode(m.first); }
void ReceiveJavaMessage::setQOFParam(const RJMessage& m) { mTarget->setQOFParam(m.first, m.second); }
void ReceiveJavaMessage::switchAccount() { mTarget->switchAccount(); }
// The payment itself is settled between the shell and the server: the notice
// changes no balance, it only tells the recharge screen the shell is done.
void ReceiveJavaMessage::setPayOk() {
    ENG_LOGD("ReceiveJavaMessage", "payment notice from the shell");
    if (mPayListener) mPayListener->payNoticed();
}
void ReceiveJavaMessage::setPlatform(const RJMessage& m) { mTarget->setPlatform(m.first); }
void ReceiveJavaMessage::downloadPlayingUpdateFile() { mTarget->downloadPlayingUpdateFile(); }
void ReceiveJavaMessage::completePlayingUpdateFile() { mTarget->completePlayingUpdateFile(); }
void ReceiveJavaMessage::downloadPlayingZipCount() { mTarget->downloadPlayingRes(); }
// The empty body still lets type 15 pass without the unknown-type warning.
void ReceiveJavaMessage::setAccessToken(const RJMessage&) {}
