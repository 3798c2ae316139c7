// Fuzzes the answer envelope and the parsers: the first two bytes pick the
// call in flight, the rest is the answer body. Nothing may crash, hang or leak,
// and the request in flight must always end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "eng/Log.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"

namespace {
// The first two bytes pick the row, so every row of the table is reached.
NetPacketReqBase* pick(const uint8_t* data, size_t size) {
    int count = 0;
    const NetProtocolEntry* table = netProtocolTable(&count);
    const unsigned b0 = size > 0 ? data[0] : 0;
    const unsigned b1 = size > 1 ? data[1] : 0;
    return table[((b0 << 8) | b1) % static_cast<unsigned>(count)].instance;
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
    NetPacketReqBase* req = pick(data, size);
    req->reset();
    q->addCommand(req);
    req->setState(NetPacketReqBase::kSent);  // as if it were on the wire
    const char* body = size > 2 ? reinterpret_cast<const char*>(data + 2) : "";
    db->ParseNetData(body, size > 2 ? size - 2 : 0);
    if (req->getState() != NetPacketReqBase::kAnswered) std::abort();
    q->clear();
    req->reset();
    while (db->getOpenRequests() > 0) db->NetRequestEnd();
    return 0;
}
