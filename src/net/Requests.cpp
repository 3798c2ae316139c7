/*
 * Expands ProtocolTable.def three times, with NET_PROTO defined differently each time: as the
 * static request instances, as the rows of the lookup table, and as nothing while the secret-body
 * lines become case labels. A call added to the table therefore reaches all three from one line.
 */
#include "net/Requests.h"

#define NET_PROTO(num, name, cls, inst, key, parser) cls cls::inst;
#include "net/ProtocolTable.def"
#undef NET_PROTO

void NetPacketReqBase::appendMessage(std::vector<char>& out) const {
    const std::string msg = mMsg;  // a copy: the body may be refilled meanwhile
    for (char c : msg) {
        if (c == '\0') break;
        out.push_back(c);
    }
}

namespace {
// Each of these fills two neighbouring fields of NetProtocolEntry, the parser's name and
// parserWritten, so a single macro argument yields both.
#define PARSER(fn) #fn, true
#define SHARED(fn) #fn, true
#define PENDING(fn) #fn, false
#define NOPARSER "", false
#define NET_PROTO(num, name, cls, inst, key, parser) {num, #name, #cls, key, parser, &cls::inst},
const NetProtocolEntry kTable[] = {
#include "net/ProtocolTable.def"
};
#undef NET_PROTO
#undef PARSER
#undef SHARED
#undef PENDING
#undef NOPARSER
}  // namespace

const NetProtocolEntry* netProtocolTable(int* count) {
    if (count) *count = static_cast<int>(sizeof(kTable) / sizeof(kTable[0]));
    return kTable;
}

const NetProtocolEntry* netProtocolEntry(int number) {
    // A linear search; the first row with the number wins.
    for (const NetProtocolEntry& e : kTable)
        if (e.number == number) return &e;
    return nullptr;
}

bool netBodyIsSecret(int number) {
    switch (number) {
#define NET_PROTO(num, name, cls, inst, key, parser)
#define NET_SECRET_BODY(name) case PT_##name:
#include "net/ProtocolTable.def"
#undef NET_SECRET_BODY
#undef NET_PROTO
        return true;
    default:
        return false;
    }
}
