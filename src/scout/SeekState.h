#pragma once
// What player seek keeps of its answers: the offered clubs, the scout count,
// the sought club's players and the prices. A block of MNetData
// (MNetData::share()->block<SeekBlock>()), written only by the seek parsers
// (SeekCalls.cpp: c=qiutan/getInfo, refTeam, getHero, refHero, invite and the
// tutorial's lead/refTeam, lead/getHero), dropped with the game state.
// The rules the seek screens compute from it are plain functions below.
#include <climits>
#include <string>
#include <vector>

#include "data/Records.h"
#include "eng/Numbers.h"

struct SeekBlock {
    // The offered clubs (rows of PlayerBookClubConfig), slot k is element k.
    std::vector<int> team;
    // Seconds until the server renews the club list, as the last list
    // answer said, and the server moment that makes (answer time + `time`).
    int time = 0;
    int endMoment = 0;
    // The end moment the countdown has already asked a new list for; the
    // countdown asks once per distinct end moment, and not again for a list
    // that arrives due within seek::kShortestRenewal seconds after it asked.
    int askedForEnd = 0;
    bool asked = false;
    int qtnum = 0;  // scout count; the dial lights seek::litLamps of it
    // The last club-list refresh: what it cost ("sub") and the market
    // currency it gave ("add"). Kept, shown nowhere.
    int subQiubi = 0;
    int subMeijin = 0;
    int addHsjy = 0;
    // The club slot of the last seek-players request.
    int soughtSlot = 0;
    // The last seek-players answer: num (kept), snum progress and msum goal
    // of the special refresh.
    int num = 0;
    int snum = 0;
    int msum = 0;
    // The sought club's players in the server's order (the card's source 0).
    std::vector<SPlayerBaseInfo> member;
    // The price of refreshing the club's players, "kind:key:count".
    std::string cost;
    // The market currency the last player refresh gave.
    int refreshAdd = 0;
};

namespace seek {

// The block itself.
SeekBlock& state();

// The seek result player `index`, or null outside the list.
const SPlayerBaseInfo* resultPlayer(int index);

// Seconds left until the club list renews, by the server time `now`.
inline int remainingSeconds(const SeekBlock& b, int now) {
    return eng::satSub(b.endMoment, now);
}
// The shortest renewal the countdown asks for again once it has asked: a
// list that arrives due within this many seconds is not asked for at its end.
constexpr int kShortestRenewal = 60;
// Whether the countdown asks for a new club list at `now`: the end moment
// has come, it has not been asked for yet (one request per distinct end
// moment), and no club-list request is queued or in flight (`queued`).
inline bool countdownDue(const SeekBlock& b, int now, bool queued) {
    return now >= b.endMoment && !(b.asked && b.askedForEnd == b.endMoment) && !queued;
}
// The countdown's second: sends c=qiutan/getInfo when due (and records the
// end moment it asked for). True when it sent.
bool countdownTick(int now);

// The seek screen's sends: while the tutorial guides, the lead/ variants
// (the refresh with the tutorial's step 11), else the qiutan/ calls.
void sendRefresh(int type);
void sendSeek(int slot);
constexpr int kLeadRefreshStep = 11;
// c=invite/getInfo, the negotiation rooms' first call, as the scout center
// and the invitation prompt send it.
void sendRoomsInfo();

}  // namespace seek
