/*
 * Runs the client's exchange with the server and keeps the stored login. Calls are built as URLs
 * and queued in NetQueue; markSendPending arms a transfer, and receiveData, called per frame,
 * first takes a finished result from the worker and then lets SendDataToNet hand over the next
 * one. A failure ends the front request, reopens touch and reaches the receivers through
 * DispatchFailed. Receivers register themselves by constructing an MDispatchDelegate. The last
 * part encrypts the password for UserDefault and reads it back.
 */
#include "net/MyDatabase.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>

#include "eng/FrameStats.h"
#include "eng/Clock.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MDispatchDelegate.h"
#include "net/NetHooks.h"
#include "net/NetQueue.h"
#include "net/NetStateSink.h"
#include "net/NetUrl.h"
#include "net/NetWorker.h"
#include "net/Requests.h"

namespace {
MyDatabase* gFront = nullptr;
constexpr const char* kTag = "MyDatabase";
constexpr const char* kDefaultLoginProtectKey = "club-login-v1";
constexpr double kHeartbeatPeriod = 10.0;
}  // namespace

MyDatabase* MyDatabase::share() {
    // Created on first use and never freed here. The pointer is set before init() runs, so a
    // nested call to share() gets the same object.
    if (!gFront) {
        gFront = new MyDatabase();
        gFront->init();
    }
    return gFront;
}

MyDatabase::MyDatabase()
    : mUrlRoot(kDefaultUrlRoot),
      mChatHost(kDefaultChatHost),
      mChatPort(kDefaultChatPort),
      mLoginProtectKey(kDefaultLoginProtectKey),
      mClock(&eng::Clock::wallSeconds) {}

MyDatabase::~MyDatabase() = default;

bool MyDatabase::init() {
    // A second init() keeps the running worker.
    if (!mWorker) mWorker = NetWorker::start();
    return true;
}

// ---------------------------------------------------------------- touch

void MyDatabase::NetRequestBegin() {
    // The count is held at 1, so it works as a flag: after two begins a single end brings it back
    // to 0 and touch on again. Ends need not match begins.
    mOpenRequests = std::min(mOpenRequests + 1, 1);
    netHooks().setTouchDispatch(false);
}

void MyDatabase::NetRequestEnd() {
    if (mOpenRequests > 0) --mOpenRequests;
    netHooks().setTouchDispatch(true);
}

// ---------------------------------------------------------------- URL and builders

std::string MyDatabase::getURLRoot() {
    // "__rnt=" is appended bare, so mUrlRoot must already end where a parameter can start.
    int n = static_cast<int>(Utils::random(0, 9999));
    return mUrlRoot + "__rnt=" + std::to_string(n) + "&";
}

std::string MyDatabase::sessionUrl(const char* call) {
    return getURLRoot() + "c=" + call + "&sid=" + neturl::encodeValue(mSid) + "&dbc=" +
           neturl::encodeValue(getServerAreaId());
}

// Only the value is encoded. The name goes in as written and must be fit for a URL.
void MyDatabase::addParam(std::string& url, const char* name, const std::string& value) {
    url += '&';
    url += name;
    url += '=';
    url += neturl::encodeValue(value);
}

void MyDatabase::addParam(std::string& url, const char* name, long long value) {
    addParam(url, name, std::to_string(value));
}

bool MyDatabase::sendRequest(NetPacketReqBase& req, const std::string& url, bool blockTouch) {
    // Tested before touch is blocked, so a refused call does not leave the screen locked.
    if (req.getState() == NetPacketReqBase::kSent) {
        // Re-arming it would send the call again while its answer is owed.
        ENG_LOGW(kTag, "request %d not built again: it is in flight", static_cast<int>(req.getCmd()));
        return false;
    }
    if (blockTouch) NetRequestBegin();
    req.reset();
    req.setMsg(" ");
    req.setUrl(url);
    NetQueue::share()->addCommand(&req);
    return true;
}

bool MyDatabase::sendCall(MProtocolType type, std::initializer_list<std::pair<const char*, std::string>> params,
                          bool blockTouch) {
    // Each protocol has one shared request object in the table, so two calls of the same type
    // cannot be in flight together: the second returns false. Entries without an object or with an
    // empty call key are refused as well.
    const NetProtocolEntry* e = netProtocolEntry(type);
    if (!e || !e->instance || !*e->callKey) {
        ENG_LOGE(kTag, "protocol %d has no call to send", static_cast<int>(type));
        return false;
    }
    std::string url = sessionUrl(e->callKey);
    for (const auto& p : params) addParam(url, p.first, p.second);
    logUrl(e->className, url);
    return sendRequest(*e->instance, url, blockTouch);
}

void MyDatabase::logUrl(const char* what, const std::string& url) {
    ENG_LOGD(kTag, "%s ------- url : %s", what, neturl::redact(url).c_str());
}

void MyDatabase::RInitTimerPacket() {
    // A heartbeat at the front, queued or in flight, is left as it is.
    if (NetQueue::share()->isHaveInitTimerCommand()) return;
    std::string url = sessionUrl("init/timer");
    sendRequest(InitTimerReq::mInstance, url, false);
}

// ---------------------------------------------------------------- hand-over

const size_t MyDatabase::kJsonAnswerLimitBytes = 1024 * 1024;

// The smaller limit wins for JSON answers: with mAnswerLimitBytes at 512 KB they are held to 512
// KB, with 8 MB to 1 MB.
size_t MyDatabase::answerLimitFor(MProtocolType call) const {
    // The battle log is binary, read in one pass; every other answer is JSON,
    // parsed and filled on the frame thread, and no bounded list needs more.
    return call == PT_GetReport ? mAnswerLimitBytes : std::min(mAnswerLimitBytes, kJsonAnswerLimitBytes);
}

void MyDatabase::markSendPending(NetPacketReqBase* req) {
    mSendPending = true;
    // Without a request the full configured limit applies.
    mSendLimitBytes = req ? answerLimitFor(req->getCmd()) : mAnswerLimitBytes;
    // A new front request goes on the wire: whatever earlier hand-over is
    // still open is owed to nobody, and its result, even one already finished,
    // must not be taken in this frame as the new request's answer.
    mInFlightId = 0;
}

// The finished transfer is dealt with before the next is started, so a request armed while the
// answer is handled can go out in the same frame. An id of 0 means that nothing is awaited.
void MyDatabase::receiveData() {
    NetResult r;
    if (mInFlightId != 0 && mWorker && mWorker->take(mInFlightId, &r)) {
        mInFlightId = 0;
        if (r.errorCode != 0) {
            ENG_LOGW("MNetThread", "Net_Thread_Run result NetErrorCode  =  %ld", r.errorCode);
            // 28 brings the time-out dialog and the other codes the connection error. After 28, 6
            // or 7 the frame ends here and the next send waits for the following call; the
            // remaining errors go on to the send step.
            if (r.errorCode == 28) {
                showNetConnectionTimeOut();
                return;
            }
            showNetConnectionError();
            if (r.errorCode == 6 || r.errorCode == 7) return;
        } else if (r.httpStatus < 200 || r.httpStatus > 299) {
            // A body that came with a status outside 200 to 299 is dropped unparsed, and the
            // request ends as failed.
            ENG_LOGW(kTag, "answer with HTTP status %ld", r.httpStatus);
            failAnswer("HTTP status");
        } else {
            mReceivedBytes.swap(r.body);
            ReceiveDataFromNet();
        }
    }
    eng::framestats::Scope timed("request sent");
    SendDataToNet();
}

void MyDatabase::ReceiveDataFromNet() {
    if (mReceivedBytes.empty() && mParseBytes.empty()) {
        // Only a finished transfer's body lands here; an empty one is unusable.
        NetPacketReqBase* front = NetQueue::share()->getCommandBegin();
        // Only a request still marked as sent is failed. Without one there is nobody to tell, and
        // the empty body is ignored.
        if (front && front->getState() == NetPacketReqBase::kSent) failAnswer("empty body");
        return;
    }
    mParseBytes.swap(mReceivedBytes);
    mReceivedBytes.clear();
    // Moved, not copied: one answer costs about its own size once.
    ParseNetData(std::move(mParseBytes));
    mParseBytes.clear();
}

void MyDatabase::SendDataToNet() {
    // Heartbeats are considered only in frames with nothing to send.
    if (!mSendPending) {
        heartbeatCheck();
        return;
    }
    // The flag is cleared and the new id stored before the hand-over. The id is raised first and
    // then used, which keeps a counter starting at 0 from giving out the 0 that stands for no
    // transfer.
    mSendPending = false;
    mInFlightId = ++mHandOverCount;
    std::string body(mSendBytes.begin(), mSendBytes.end());
    mSendBytes.clear();
    if (mWorker) mWorker->handOver(mInFlightId, mWorkerUrl, body, mConnectTimeoutMs, mTransferLimitMs,
                                   mSendLimitBytes);
}

void MyDatabase::heartbeatCheck() {
    double now = mClock ? mClock() : 0.0;
    // A wall clock set back (the phone's time changed) counts as time passed;
    // otherwise heartbeats would stop until the clock caught up again.
    if (now >= mLastHeartbeatTime && now - mLastHeartbeatTime < kHeartbeatPeriod) return;
    if (mHeartbeatOn) RInitTimerPacket();  // it skips a heartbeat already at the front
    // Stored even when heartbeats are off or one was skipped, so the next check comes a full
    // period later.
    mLastHeartbeatTime = now;
}

void MyDatabase::abandonRequests() {
    NetQueue* q = NetQueue::share();
    NetPacketReqBase* front = q->getCommandBegin();
    // The request objects are shared and used again. Left as sent, this one would be refused by
    // sendRequest from then on. It must be done before clear(), while the front can still be
    // reached.
    if (front && front->getState() == NetPacketReqBase::kSent) front->setState(NetPacketReqBase::kAnswered);
    q->clear();
    // Setting the id to 0 makes receiveData pass over the old transfer. No NetCmdFailed is sent
    // from this method, so screens that wait for an answer are not told by it.
    mInFlightId = 0;  // a late result carries an id nobody asks for
    mSendPending = false;
    mSendBytes.clear();
    clearReceiveDataFromNet();
    mOpenRequests = 0;
}

// The order matters. The request is marked as answered and touch is reopened before the receivers
// hear of the failure, so a receiver may send the same call again from NetCmdFailed, and the touch
// block of that new call is not undone here. When no request is owed, touch is still reopened but
// nobody is notified.
void MyDatabase::endRequestInFlight() {
    NetPacketReqBase* front = NetQueue::share()->getCommandBegin();
    const bool owed = front && front->getState() == NetPacketReqBase::kSent;
    if (owed) front->setState(NetPacketReqBase::kAnswered);
    NetRequestEnd();
    if (owed) DispatchFailed(front->getCmd());
}

void MyDatabase::showNetConnectionError() {
    // Receivers clear their state before the dialog is asked for.
    endRequestInFlight();
    netHooks().showDialogFromAction(MLanguage::share()->getLocalLang("c_net_req_con_error"));
}

void MyDatabase::showNetConnectionTimeOut() {
    endRequestInFlight();
    netHooks().showDialogFromAction(MLanguage::share()->getLocalLang("c_net_con_timeout"));
}

void MyDatabase::failAnswer(const char* why) {
    ENG_LOGW(kTag, "unusable answer (%s): request ended", why);
    showNetConnectionError();
}

// ---------------------------------------------------------------- receivers

void MyDatabase::AddDelegate(MDispatchDelegate* d) {
    if (!d) return;
    std::lock_guard<std::mutex> lock(mDelegateLock);
    // Numbers only grow and entries are appended, so the list stays sorted by number.
    // forEachReceiver relies on this for its binary search.
    mDelegates.push_back({++mRegistrationCount, d});
}

void MyDatabase::RemoveDelegate(MDispatchDelegate* d) {
    std::lock_guard<std::mutex> lock(mDelegateLock);
    // Removes by address, so a receiver added twice loses both entries. erase keeps the order of
    // the rest.
    mDelegates.erase(std::remove_if(mDelegates.begin(), mDelegates.end(),
                                    [d](const Registration& r) { return r.receiver == d; }),
                     mDelegates.end());
}

// Works on a copy of the list, so receivers may come and go during the loop. One added meanwhile
// is not called for this answer, and one removed is skipped. The check uses the registration
// number, not the address: if receiver 7 is deleted and a new one is built at the same address as
// number 9, entry 7 is still recognised as gone.
void MyDatabase::forEachReceiver(const std::function<void(MDispatchDelegate*)>& call) {
    std::vector<Registration> receivers;
    {
        std::lock_guard<std::mutex> lock(mDelegateLock);
        receivers = mDelegates;
    }
    auto byNumber = [](const Registration& r, uint64_t n) { return r.number < n; };
    for (const Registration& reg : receivers) {
        {
            // Skip a registration removed by an earlier receiver's reaction;
            // the list stays sorted by number, being appended in order.
            std::lock_guard<std::mutex> lock(mDelegateLock);
            auto it = std::lower_bound(mDelegates.begin(), mDelegates.end(), reg.number, byNumber);
            if (it == mDelegates.end() || it->number != reg.number) continue;
        }
        // Called with the lock released. The mutex is not recursive, so a receiver that deletes a
        // screen, and with it a delegate, would otherwise block itself in RemoveDelegate.
        call(reg.receiver);
    }
}

void MyDatabase::Dispatch(MProtocolType type, void* data) {
    forEachReceiver([&](MDispatchDelegate* d) { d->NetCmdReceived(type, data); });
}

void MyDatabase::DispatchFailed(MProtocolType type) {
    forEachReceiver([&](MDispatchDelegate* d) { d->NetCmdFailed(type); });
}

// The first delegate built also creates the database, through share().
MDispatchDelegate::MDispatchDelegate() { MyDatabase::share()->AddDelegate(this); }
MDispatchDelegate::~MDispatchDelegate() { MyDatabase::share()->RemoveDelegate(this); }

// ---------------------------------------------------------------- scalars

int MyDatabase::JsonValueToInt(const Json::Value& v) { return jsonscalar::toInt(v); }
unsigned MyDatabase::JsonValueToUnInt(const Json::Value& v) { return jsonscalar::toUnInt(v); }
double MyDatabase::JsonValueToDouble(const Json::Value& v) { return jsonscalar::toDouble(v); }
std::string MyDatabase::JsonValueToString(const Json::Value& v) { return jsonscalar::toString(v); }
bool MyDatabase::JsonValueToBool(const Json::Value& v) { return jsonscalar::toBool(v); }

// Reads the third part of a text split at colons: "A:5:20" gives 20. Texts with fewer than three
// parts, and those whose first part is "M", give 0.
int MyDatabase::getMaterialFromFormatString(std::string text) {
    std::vector<std::string> parts = Utils::split(text, ":");
    if (parts.size() < 3 || parts[0] == "M") return 0;
    return static_cast<int>(Utils::strtolong(parts[2]));
}

void MyDatabase::upsertMailAndMoney(const Json::Value& upsert) {
    // Null stands for an answer that does not name this part, so the stored data stays as it is.
    // The two methods below follow the same rule.
    if (upsert.isNull()) return;
    netStateSink().upsertMailAndMoney(upsert);
}

void MyDatabase::upsertMyMoney(const Json::Value& money) {
    if (money.isNull()) return;
    netStateSink().upsertMyMoney(money);
}

void MyDatabase::upsertMyselfInfo(const Json::Value& info) {
    if (info.isNull()) return;
    netStateSink().upsertMyselfInfo(info);
}

// ---------------------------------------------------------------- stored login

namespace {
constexpr const char* kKeyName = "username";
constexpr const char* kKeyPassword = "userpassword";
constexpr const char* kKeyNameStatus = "username_status";
constexpr const char* kKeyPasswordStatus = "userpassword_status";
constexpr const char* kProtectedPrefix = "p2:";
// The stored bytes are the IV, the ciphertext and the tag, in that order. Both lengths are part of
// the format: changing either makes passwords already saved unreadable.
constexpr size_t kIvBytes = 12;
constexpr size_t kTagBytes = 16;

std::string toHex(const unsigned char* p, size_t n) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        // High half first: byte 175 becomes "af".
        out += hex[p[i] >> 4];
        out += hex[p[i] & 15];
    }
    return out;
}

// Accepts lower-case digits only, as toHex writes them. `from` must not exceed the text's length,
// since the subtraction is unsigned. On false, `out` may hold the bytes read so far.
bool fromHex(const std::string& s, size_t from, std::vector<unsigned char>& out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if ((s.size() - from) % 2 != 0) return false;
    out.clear();
    for (size_t i = from; i + 1 < s.size(); i += 2) {
        int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return true;
}

// AES-256-GCM under SHA-256 of the protection key: a fresh IV per write, and
// a stored value that was altered or written under another key reads as "".
struct AesKey {
    unsigned char bytes[32];
    explicit AesKey(const std::string& key) {
        SHA256(reinterpret_cast<const unsigned char*>(key.data()), key.size(), bytes);
    }
    // OPENSSL_cleanse is used because a plain memset on a dying object may be optimised away.
    ~AesKey() { OPENSSL_cleanse(bytes, sizeof bytes); }
};
}  // namespace

// Returns the prefix and the hex of IV, ciphertext and tag. An eight-letter password takes 12 + 8
// + 16 = 36 bytes, that is 72 digits and 75 characters with the prefix. Any failure gives an empty
// text, which savePassword then stores in place of the earlier value.
std::string MyDatabase::protectPassword(const std::string& plain) const {
    AesKey key(mLoginProtectKey);
    unsigned char iv[kIvBytes];
    // GCM must not use an IV twice under the same key, so without random bytes nothing is
    // encrypted.
    if (RAND_bytes(iv, sizeof iv) != 1) {
        ENG_LOGE(kTag, "no random bytes: the password is not stored");
        return std::string();
    }
    // GCM adds no padding: the ciphertext is as long as the password, and the buffer's size is
    // known beforehand.
    std::vector<unsigned char> buf(kIvBytes + plain.size() + kTagBytes);
    std::copy(iv, iv + kIvBytes, buf.begin());
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.bytes, iv) == 1 &&
              EVP_EncryptUpdate(ctx, buf.data() + kIvBytes, &len,
                                reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<int>(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, buf.data() + kIvBytes + total, &len) == 1;
    total += len;
    // The tag exists only after the final step, so this call cannot move up. It is written
    // straight behind the ciphertext.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagBytes),
                                   buf.data() + kIvBytes + total) == 1;
    // Freeing a null context is allowed, so the failed allocation needs no branch of its own.
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        ENG_LOGE(kTag, "password protection failed: the password is not stored");
        return std::string();
    }
    return kProtectedPrefix + toHex(buf.data(), kIvBytes + static_cast<size_t>(total) + kTagBytes);
}

std::string MyDatabase::unprotectPassword(const std::string& stored) const {
    std::vector<unsigned char> buf;
    // The prefix test comes first and proves that at least three characters are there, as fromHex
    // requires. The length test then keeps the subtraction below from wrapping around.
    if (stored.compare(0, 3, kProtectedPrefix) != 0 || !fromHex(stored, 3, buf) ||
        buf.size() < kIvBytes + kTagBytes)
        return std::string();
    AesKey key(mLoginProtectKey);
    const size_t n = buf.size() - kIvBytes - kTagBytes;
    std::string plain(n, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    // The update step already writes plain text, but nothing has vouched for it yet. The tag has
    // to be set before the final call, which compares it, and the text is returned only when that
    // call succeeds.
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, key.bytes, buf.data()) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(&plain[0]), &len, buf.data() + kIvBytes,
                                static_cast<int>(n)) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagBytes),
                                  buf.data() + kIvBytes + n) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&plain[0]) + len, &len) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        ENG_LOGW(kTag, "the stored password does not verify: it is ignored");
        return std::string();
    }
    return plain;
}

void MyDatabase::saveUserName(const std::string& name) {
    mUserName = name;
    eng::UserDefault::getInstance()->setStringForKey(kKeyName, name);
}

void MyDatabase::savePassword(const std::string& password) {
    // The copy in memory stays plain for this session, while the stored one is protected. If
    // protecting fails the session still has the password, but the next start reads an empty one.
    mUserPassword = password;
    eng::UserDefault::getInstance()->setStringForKey(kKeyPassword, protectPassword(password));
}

void MyDatabase::saveUser(const std::string& name, const std::string& password) {
    saveUserName(name);
    savePassword(password);
}

void MyDatabase::saveUPStatus(bool rememberName, bool rememberPassword) {
    mUserNameStatus = rememberName;
    mUserPasswordStatus = rememberPassword;
    eng::UserDefault::getInstance()->setBoolForKey(kKeyNameStatus, rememberName);
    eng::UserDefault::getInstance()->setBoolForKey(kKeyPasswordStatus, rememberPassword);
}

void MyDatabase::readUser() {
    eng::UserDefault* ud = eng::UserDefault::getInstance();
    mUserName = ud->getStringForKey(kKeyName);
    // A missing, altered or unreadable entry comes back as an empty password. The two remember
    // flags are read on their own and may still be true then.
    mUserPassword = unprotectPassword(ud->getStringForKey(kKeyPassword));
    mUserNameStatus = ud->getBoolForKey(kKeyNameStatus);
    mUserPasswordStatus = ud->getBoolForKey(kKeyPasswordStatus);
    ENG_LOGD(kTag, "MyDatabase::readUser --- mUserName : %s", mUserName.c_str());
}

void MyDatabase::saveViewFrameDday(const std::string& key, const std::string& value) {
    // The caller's key goes into the same store as the login, so it must differ from the four
    // login keys above.
    eng::UserDefault::getInstance()->setStringForKey(key.c_str(), value);
}

std::string MyDatabase::getViewFrameDday(const std::string& key) {
    return eng::UserDefault::getInstance()->getStringForKey(key.c_str());
}
