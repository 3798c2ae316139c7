#pragma once
// The welfare events' kinds: one row per kind the window knows, with its
// tab text, its info call, its claim call and its page. A kind outside the
// table has no info call, an empty tab label and no page.
#include <string>

#include "net/MProtocolType.h"

struct WelfareKind {
    const char* kind;      // "type" of the event list
    const char* tabKey;    // the tab's language key ("text": the event's name)
    MProtocolType info;    // PT_BeatData: no info call
    MProtocolType claim;   // PT_BeatData: no claim call
    int page;              // Announcement's page number
};

namespace welfarekinds {
// Every row, in page order (row i is page i).
const WelfareKind* rows(int* count);
// The row of a kind, or null.
const WelfareKind* find(const std::string& kind);
// The page of a kind; -1 for a kind outside the table.
int pageOf(const std::string& kind);
}  // namespace welfarekinds
