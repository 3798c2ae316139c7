/*
 * Holds two replaceable global objects, the hooks and the state sink, each as a pointer backed by
 * a static default. The getters test the pointer on every call, so callers always get a usable
 * object and a newly installed one serves from the next call on. The default hooks only log, and
 * the default sink discards what it is given.
 */
#include "net/NetHooks.h"

#include "eng/Log.h"
#include "net/MProtocolType.h"
#include "net/NetStateSink.h"

namespace {
NetHooks gDefaultHooks;
NetHooks* gHooks = nullptr;
NetStateSink gDefaultSink;
NetStateSink* gSink = nullptr;
}  // namespace

NetHooks::~NetHooks() = default;
void NetHooks::setTouchDispatch(bool on) { ENG_LOGD("NetHooks", "touch dispatch %s (no hooks installed)", on ? "on" : "off"); }
void NetHooks::showDialogFromAction(const std::string& text) { ENG_LOGW("NetHooks", "dialog (no hooks installed): %s", text.c_str()); }
void NetHooks::showDialog(const std::string& text) { ENG_LOGW("NetHooks", "dialog (no hooks installed): %s", text.c_str()); }
void NetHooks::showAnswerError(int hintType, const std::string& text) {
    ENG_LOGW("NetHooks", "failed answer (hint %d, no hooks installed): %s", hintType, text.c_str());
}

void setNetHooks(NetHooks* hooks) { gHooks = hooks; }
// The pointer is not owned, so whoever installed the hooks must set null before destroying them.
NetHooks& netHooks() { return gHooks ? *gHooks : gDefaultHooks; }

int netErrorHintType(int protocolNumber) {
    switch (protocolNumber) {
    case PT_ErrPropsNotEnough: return 100;
    case PT_ErrRequestFailed: return 0;
    case PT_ErrEuroNotEnough: return 101;
    // Callers cannot tell -5 from a non-error by this result.
    default: return -1;  // -5 keeps the dialog's hint type; anything else is no error
    }
}

NetStateSink::~NetStateSink() = default;
// The output string is left untouched, so use it only after a true result.
bool NetStateSink::itemName(const std::string&, std::string*) { return false; }
void NetStateSink::setMissingItemCount(int) {}
void NetStateSink::setHeartbeatState(int, const std::string&) {}
void NetStateSink::upsertMailAndMoney(const Json::Value&) {}
void NetStateSink::upsertMyMoney(const Json::Value&) {}
void NetStateSink::upsertMyselfInfo(const Json::Value&) {}

void setNetStateSink(NetStateSink* sink) { gSink = sink; }
NetStateSink& netStateSink() { return gSink ? *gSink : gDefaultSink; }
