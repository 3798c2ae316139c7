// Fuzzes the answer envelope and the parsers: the first byte picks the call
// in flight, the rest is the answer body. Nothing may crash, hang or leak,
// and the request in flight must always end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"

namespace {
NetPacketReqBase* pick(uint8_t b) {
    int count = 0;
    const NetProtocolEntry* table = netProtocolTable(&count);
    // Favour the calls whose parsers are written, then any call of the table.
    if (b < 128) {
        static NetPacketReqBase* const kWritten[] = {&InitTimerReq::mInstance, &GetReportReq::mInstance,
                                                     &GameServiceReq::mInstance};
        return kWritten[b % 3];
    }
    return table[b % count].instance;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)once;
    MyDatabase* db = MyDatabase::share();
    NetQueue* q = NetQueue::share();
    q->clear();
    NetPacketReqBase* req = pick(size > 0 ? data[0] : 0);
    req->reset();
    q->addCommand(req);
    req->setState(NetPacketReqBase::kSent);  // as if it were on the wire
    const char* body = size > 1 ? reinterpret_cast<const char*>(data + 1) : "";
    db->ParseNetData(body, size > 1 ? size - 1 : 0);
    if (req->getState() != NetPacketReqBase::kAnswered) std::abort();
    q->clear();
    req->reset();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();
    return 0;
}
