#pragma once
// One class per server call, each with its single instance, all derived from
// ProtocolTable.def.
#include <type_traits>

#include "net/NetPacketReqBase.h"

namespace netdetail {
// The keep-alive packet carries no body.
template <int N> struct SendsNoBody : std::false_type {};
template <> struct SendsNoBody<PT_BeatData> : std::true_type {};
}  // namespace netdetail

#define NET_PROTO(num, name, cls, inst, key, parser)                              \
    class cls : public NetPacketReqBase {                                         \
    public:                                                                       \
        cls() : NetPacketReqBase(PT_##name) {}                                    \
        ~cls() override = default;                                                \
        void encode(std::vector<char>& out) override {                            \
            if constexpr (!netdetail::SendsNoBody<num>::value) appendMessage(out); \
        }                                                                         \
        static cls inst;                                                          \
    };
#include "net/ProtocolTable.def"
#undef NET_PROTO

// The table as data, for lookups by number (tests, logs).
struct NetProtocolEntry {
    int number;
    const char* name;       // without PT_
    const char* className;
    const char* callKey;    // "" when no builder queues the class
    const char* parser;     // "" when the call has no parser
    bool parserWritten;     // false while the parser is still pending
    NetPacketReqBase* instance;
};
const NetProtocolEntry* netProtocolTable(int* count);
const NetProtocolEntry* netProtocolEntry(int number);  // null for 33 and unknown numbers
// Whether the answers of this call carry credentials, so their bodies are
// never logged (the NET_SECRET_BODY lines of the table).
bool netBodyIsSecret(int number);
