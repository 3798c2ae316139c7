// The answer envelope, the choice of parser and the dispatch of the number.
#include <json/reader.h>

#include <climits>
#include <exception>
#include <memory>

#include "eng/FrameStats.h"
#include "eng/Log.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetHooks.h"
#include "net/NetQueue.h"
#include "net/NetStateSink.h"
#include "net/Requests.h"

namespace {
constexpr const char* kTag = "MyDatabase";

// Text shown when an answer could not be read at all.
std::string genericErrorText() { return MLanguage::share()->getLocalLang("c_net_req_con_error"); }

// Receivers get a pointer into the local copy `text`, so it is valid only while Dispatch runs and
// must not be kept. The hook then gets the same text with a hint type derived from the error
// number.
void dispatchError(MyDatabase* db, MProtocolType type, std::string text) {
    db->Dispatch(type, const_cast<char*>(text.c_str()));
    netHooks().showAnswerError(netErrorHintType(type), text);
}
}  // namespace

// Only addresses are stored here; mOwnedBody and mOwnedRoot stay empty.
NetAnswer::NetAnswer(const std::string& body, const Json::Value* root, bool secret)
    : mBody(&body), mRoot(root), mSecret(secret) {}

NetAnswer::NetAnswer(const std::string& body) : mBody(&body) { parseOwn(); }

// A null pointer becomes an empty body. Here mBody points into the object itself, as mRoot does
// after parseOwn succeeds, so a member-wise copy would refer to the source object; hence the
// deleted copy operations.
NetAnswer::NetAnswer(const char* body) : mOwnedBody(body ? body : ""), mBody(&mOwnedBody) { parseOwn(); }

void NetAnswer::parseOwn() {
    // On failure mRoot stays null, so isJson() is false and root() falls back to mOwnedRoot, which
    // ParseJson has reset to null.
    if (MyDatabase::ParseJson(*mBody, &mOwnedRoot)) mRoot = &mOwnedRoot;
}

// `out` is reset before reading and again after a failure, so a caller never sees a half-built
// tree. Exceptions from the reader, such as for too deep nesting, count as a plain failure.
bool MyDatabase::ParseJson(const std::string& text, Json::Value* out) {
    *out = Json::Value();
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    try {
        if (reader->parse(text.data(), text.data() + text.size(), out, &errors)) return true;
    } catch (const std::exception& e) {
        ENG_LOGW(kTag, "JSON reader failed: %s", e.what());
    }
    *out = Json::Value();
    return false;
}

// The length is explicit, so zero bytes inside the answer survive. The last argument is ignored.
int MyDatabase::ParseNetData(const char* bytes, size_t length, int) {
    return ParseNetData(bytes ? std::string(bytes, length) : std::string());
}

int MyDatabase::ParseNetData(std::string&& answerText) {
    // Owned here, so the answer is freed when this returns.
    const std::string text = std::move(answerText);
    NetPacketReqBase* front = NetQueue::share()->getCommandBegin();
    // An answer carries no request id here: it is matched to the front of the queue, and only
    // while that request is in state kSent.
    if (!front || front->getState() != NetPacketReqBase::kSent) {
        ENG_LOGW(kTag, "MyDatabase::ParseNetData : an answer with no request in flight is dropped");
        return 0;
    }
    eng::framestats::Scope timed("answer", nullptr, static_cast<int>(front->getCmd()));
    Json::Value root;
    const bool isJson = ParseJson(text, &root);
    const bool isObject = isJson && root.isObject();
    // Only the battle report answers with something other than a JSON object.
    if (text.empty() || (!isObject && front->getCmd() != PT_GetReport)) {
        failAnswer(text.empty() ? "empty body" : "not a JSON object");
        return 0;
    }
    // A battle report that is not an object keeps code 0 and so takes the success path below, with
    // a null root if it is not JSON at all.
    int code = 0;
    std::string msg, dataText;
    if (isObject) {
        code = jsonscalar::toInt(jsonscalar::member(root, "code"));
        msg = jsonscalar::toString(jsonscalar::member(root, "msg"));
        if (msg == "props_notEnough") dataText = jsonscalar::toString(jsonscalar::member(root, "data"));
    }
    ENG_LOGD(kTag, "MyDatabase::ParseNetData : resultCode : %d", code);
    ENG_LOGD(kTag, "MyDatabase::ParseNetData : resultMsg : %s", msg.c_str());
    if (code == 0) {
        // The parser reads the root parsed here: a large answer is read once.
        ParseCmd(front->getCmd(), NetAnswer(text, isJson ? &root : nullptr, netBodyIsSecret(front->getCmd())));
        return 0;
    }

    // A failed answer: no parser, no upsert, no dispatch of its own number.
    front->setState(NetPacketReqBase::kAnswered);
    std::string errorText = MLanguage::share()->getErrorLang(msg);
    if (msg == "serverClose") {
        dispatchError(this, PT_ErrServerClose, errorText);
    } else if (msg == "props_notEnough") {
        // With data "205:3" and the name Wood, the first {0} in the text becomes "Wood" in quotes,
        // the missing count is 3 and the dispatched text starts with *idBegin_205_idEnd*.
        std::vector<std::string> parts = Utils::split(dataText, ":");
        std::string itemId = parts.empty() ? std::string() : parts[0];
        std::string name;
        if (parts.size() >= 2 && netStateSink().itemName(itemId, &name)) {
            size_t at = errorText.find("{0}");
            if (at != std::string::npos) errorText.replace(at, 3, "\"" + name + "\"");
        }
        // Without a count the shortfall is 0; one beyond an int saturates.
        const double count = parts.size() >= 2 ? Utils::strtonum(parts[1]) : 0;
        int missing = 0;
        // The range is tested before the cast because converting an out-of-range double or NaN to
        // int is undefined behaviour.
        if (count >= INT_MAX) missing = INT_MAX;
        else if (count <= INT_MIN) missing = INT_MIN;
        else if (count == count) missing = static_cast<int>(count);  // NaN stays 0
        // Stored before the dispatch, so a receiver of the error can already read the count.
        netStateSink().setMissingItemCount(missing);
        dispatchError(this, PT_ErrPropsNotEnough, "*idBegin_" + itemId + "_idEnd*" + errorText);
    } else if (msg == "money_euroNotEnough") {
        dispatchError(this, PT_ErrEuroNotEnough, errorText);
    } else {
        dispatchError(this, PT_ErrRequestFailed, errorText);
    }
    DispatchFailed(front->getCmd());
    return 0;
}

// The type argument is ignored; the command comes from the request at the front of the queue,
// which must still be in state kSent.
void MyDatabase::ParseCmd(MProtocolType, const NetAnswer& answer) {
    NetPacketReqBase* front = NetQueue::share()->getCommandBegin();
    if (!front || front->getState() != NetPacketReqBase::kSent) return;
    const MProtocolType cmd = front->getCmd();
    ENG_LOGD(kTag, "MyDatabase::ParseCmd --- req->getCmd() : %d", static_cast<int>(cmd));
    try {
        switch (cmd) {
#define PARSER(fn) fn(answer);
#define SHARED(fn) fn(answer);
#define PENDING(fn)
#define NOPARSER
// Each table row expands to one case. PARSER and SHARED rows call their function with the answer;
// PENDING and NOPARSER rows do nothing and still reach the success dispatch below, as does a
// number that hits the default.
#define NET_PROTO(num, name, cls, inst, key, parser) \
    case PT_##name: { parser } break;
#include "net/ProtocolTable.def"
#undef NET_PROTO
#undef PARSER
#undef SHARED
#undef PENDING
#undef NOPARSER
        default:
            break;
        }
    } catch (const std::exception& e) {
        // Whatever the parser stored before it threw stays in place; only the success dispatch is
        // replaced by the error and failure ones.
        ENG_LOGE(kTag, "MyDatabase::ParseCmd --- parser of %d failed: %s", static_cast<int>(cmd), e.what());
        front->setState(NetPacketReqBase::kAnswered);
        dispatchError(this, PT_ErrRequestFailed, genericErrorText());
        DispatchFailed(cmd);
        return;
    }
    // Answered before the receivers run, so one of them may build the same
    // call again at once.
    front->setState(NetPacketReqBase::kAnswered);
    // The request is already marked answered, so this return skips only the success dispatch.
    if (cmd == PT_GetReport && mBattleLogMissing) {
        netHooks().showDialog(MLanguage::share()->getErrorLang("battle_logNotExist"));
        return;
    }
    int zero = 0;
    Dispatch(cmd, &zero);
}

// ---------------------------------------------------------------- heartbeat

void MyDatabase::ParseInitTimer(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseInitTimer ------ start");
    ENG_LOGD(kTag, "MyDatabase::ParseInitTimer ------ data : %s", answer.logBody());
    if (answer.isJson()) {
        const Json::Value& root = answer.root();
        const Json::Value& data = jsonscalar::member(root, "data");
        // Without data the previous heartbeat state is kept.
        if (!data.isNull())
            netStateSink().setHeartbeatState(JsonValueToInt(jsonscalar::member(data, "feast")),
                                             JsonValueToString(jsonscalar::member(data, "ladder")));
        const Json::Value& upsert = jsonscalar::member(root, "upsert");
        if (!upsert.isNull()) upsertMyMoney(jsonscalar::member(upsert, "M"));
        upsertMailAndMoney(upsert);
    }
    ENG_LOGD(kTag, "MyDatabase::ParseInitTimer ------ end");
}
