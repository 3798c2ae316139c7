#pragma once
// The protocol numbers: the number of each request class, the key by which an
// answer picks its parser, and what every receiver switches on. Derived from
// ProtocolTable.def; the negative numbers are failed answers.
#include <cstdint>

enum MProtocolType : int32_t {
    PT_ErrServerClose = -5,
    PT_ErrEuroNotEnough = -4,
    PT_ErrRequestFailed = -2,
    PT_ErrPropsNotEnough = -1,
#define NET_PROTO(num, name, cls, inst, key, parser) PT_##name = num,
#include "net/ProtocolTable.def"
#undef NET_PROTO
};
