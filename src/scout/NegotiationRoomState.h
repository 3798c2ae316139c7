#pragma once
// The negotiation rooms the club keeps its invited players in, as the
// c=invite/* answers leave them, and the rules the rooms and negotiation
// screens compute from them. One block of MNetData
// (MNetData::share()->block<NegotiationRoomBlock>()), dropped with the game
// state. The calls live in NegotiationRoomCalls.cpp.
#include <json/value.h>

#include <string>
#include <vector>

#include "data/Records.h"

// One room. A `time` below 1 means the room is empty.
struct SNegotiationRoomInfo {
    int time = 0;      // server time at which the player leaves
    int point = 0;     // the player's negotiation points
    int maxPoint = 0;  // the points at which he agrees
    int id = 0;        // talk task (key of CTaskInfoData)
    int vip = 0;       // 0 common room, else the VIP room's number
    bool complete = false;
    bool lock = false;
    SPlayerBaseInfo hero;
    std::vector<std::string> addPoint;
    std::vector<int> task;
};

struct NegotiationRoomBlock {
    // In answer order; a room's position is the `pos` of every call.
    std::vector<SNegotiationRoomInfo> mNegotiationRooms;
    bool mRoomGoAwayDone = false;    // the last goaway answer reported success
    bool mRoomContractDone = false;  // the last contract answer carried the player
    int supPoint = 0;
    int mCurNegotiationRoom = 0;  // the room whose negotiation is open or asked for
    // The VIP room the last govip answer named. Kept unsigned as the server
    // sends it, so a huge value never turns into a negative position.
    unsigned mVipRoomTarget = 0;

    // The room at a position, or null outside the list.
    SNegotiationRoomInfo* room(long long pos);
    const SNegotiationRoomInfo* room(long long pos) const;
};

namespace rooms {

NegotiationRoomBlock& block();

// A room's player: only the keys a room sends, the attributes computed
// without the P0 bonus of the general player reader.
void fillRoomPlayer(const Json::Value& hero, SPlayerBaseInfo* out);

// The player agrees once his points reach the goal or the task is done.
bool agreed(const SNegotiationRoomInfo& r);

// Seconds until the room's end moment, never below 0.
int remainingSeconds(const SNegotiationRoomInfo& r, int serverNow);

// Rooms shown four to a page: the page count (at least 1) and the position
// a slot of a page stands for.
constexpr int kSlotsPerPage = 4;
int pageCount(size_t rooms);
inline long long positionOf(int slot, int page) {
    return static_cast<long long>(slot) + static_cast<long long>(page - 1) * kSlotsPerPage;
}

// The VIP move on the client copy: the player, his task and his points go
// from room `from` to room `to`; `from` is left empty. False (nothing moved)
// when either does not name a room or both are the same.
bool moveToVip(NegotiationRoomBlock& b, long long from, long long to);

// Empties a room (points and end moment 0); false when there is none.
bool emptyRoom(NegotiationRoomBlock& b, long long pos);

// The price of agreeing at once from the task's price triple: the count
// (third part), or "" when the text has fewer than three parts.
std::string priceCount(const std::string& triple);

}  // namespace rooms
