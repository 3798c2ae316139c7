// The negotiation rooms' calls (c=invite/getInfo, goaway, govip, getTask,
// doTask, contract), their answers into the rooms block, and the rules the
// two room screens compute from it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/Fillers.h"
#include "eng/Numbers.h"
#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetAnswer.h"
#include "scout/NegotiationRoomState.h"
#include "squad/SquadParse.h"

namespace {

constexpr const char* kTag = "MyDatabase";
using jsonscalar::member;

int intOf(const Json::Value& o, const char* key) { return jsonscalar::toInt(member(o, key)); }

// Start and end lines around one parser; `body` gets the root and the
// block, and runs only for a JSON answer. The upsert is the caller's.
template <class F>
void parseRooms(const char* name, const NetAnswer& answer, bool logData, F body) {
    ENG_LOGD(kTag, "MyDatabase::%s ------ start", name);
    if (logData) ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", name, answer.logBody());
    if (answer.isJson())
        body(answer.root(), rooms::block());
    else
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON, nothing kept", name);
    ENG_LOGD(kTag, "MyDatabase::%s ------ end", name);
}

// "data" when present and not null, else null (nothing of it is kept).
const Json::Value* dataOf(const Json::Value& root) {
    // The pointer leads into the answer's own tree, so it must not be kept beyond the parser body
    // that asked for it.
    const Json::Value& d = member(root, "data");
    return d.isNull() ? nullptr : &d;
}

// Each parser below calls this last and outside its test of `data`, so the upsert still applies
// when `data` is missing or of the wrong kind.
void wholeUpsert(const Json::Value& root) { MyDatabase::share()->upsertMailAndMoney(member(root, "upsert")); }

std::string pos(int p) { return Utils::longtostr(p); }

}  // namespace

// ---------------------------------------------------------------- the block

SNegotiationRoomInfo* NegotiationRoomBlock::room(long long p) {
    // The sign is tested before the cast, since a negative position would turn into a huge index.
    // With four rooms 0 to 3 give a room, 4 and -1 give null, and an empty list always gives null.
    // The pointer goes stale once ParseNegotiationRoom rebuilds the list.
    return p >= 0 && p < static_cast<long long>(mNegotiationRooms.size()) ? &mNegotiationRooms[static_cast<size_t>(p)]
                                                                           : nullptr;
}
const SNegotiationRoomInfo* NegotiationRoomBlock::room(long long p) const {
    // The cast only borrows the other overload's range check, which changes nothing; the result is
    // const again.
    return const_cast<NegotiationRoomBlock*>(this)->room(p);
}

namespace rooms {

NegotiationRoomBlock& block() { return MNetData::share()->block<NegotiationRoomBlock>(); }

// A null target or a hero that is not an object leaves the record as it was.
void fillRoomPlayer(const Json::Value& hero, SPlayerBaseInfo* out) {
    if (!out || !hero.isObject()) return;
    SPlayerBaseInfo& r = *out;
    struct IntField { const char* key; int SPlayerBaseInfo::*field; };
    // A room sends no key or star level; `type` when it comes keys the
    // signing prompt's text.
    static const IntField kInts[] = {
        {"id", &SPlayerBaseInfo::id},         {"AP", &SPlayerBaseInfo::AP},         {"qlv", &SPlayerBaseInfo::qlv},
        {"height", &SPlayerBaseInfo::height}, {"weight", &SPlayerBaseInfo::weight}, {"robust", &SPlayerBaseInfo::robust},
        {"country", &SPlayerBaseInfo::country}, {"team", &SPlayerBaseInfo::team},   {"pt", &SPlayerBaseInfo::pt},
        {"pay", &SPlayerBaseInfo::pay},       {"S1", &SPlayerBaseInfo::S1},         {"S3", &SPlayerBaseInfo::S3},
        {"hair", &SPlayerBaseInfo::hair},     {"body", &SPlayerBaseInfo::body},     {"color", &SPlayerBaseInfo::color},
        {"iq", &SPlayerBaseInfo::iq},
    };
    // Each listed field is written whether or not the key came, so a reused record keeps no old
    // value in them.
    for (const IntField& f : kInts) r.*f.field = intOf(hero, f.key);
    // Unlike the table's fields, `type` keeps its former value when the key is absent.
    if (hero.isMember("type")) r.type = intOf(hero, "type");
    r.gr = static_cast<float>(jsonscalar::toDouble(member(hero, "gr")));
    struct TextField { const char* key; std::string SPlayerBaseInfo::*field; };
    static const TextField kTexts[] = {
        {"talent", &SPlayerBaseInfo::talent}, {"S2", &SPlayerBaseInfo::S2},     {"ico", &SPlayerBaseInfo::ico},
        {"name", &SPlayerBaseInfo::name},     {"fname", &SPlayerBaseInfo::fname}, {"desc", &SPlayerBaseInfo::desc},
        {"res", &SPlayerBaseInfo::res},
    };
    for (const TextField& f : kTexts) r.*f.field = jsonscalar::toString(member(hero, f.key));

    // Comes after both tables, so the record already holds the plain fields when the attribute
    // groups are filled in.
    fill::fillAttrGroups([&hero](const char* key) -> const Json::Value& { return member(hero, key); }, 0, 0, 0, r);
}

// Reaching the goal is enough: 30 of 30 agrees, 29 of 30 only with `complete` set. A default
// record, 0 of 0, agrees too, so this does not tell whether a room is occupied; `time` does.
bool agreed(const SNegotiationRoomInfo& r) { return r.point >= r.maxPoint || r.complete; }

int remainingSeconds(const SNegotiationRoomInfo& r, int serverNow) {
    // With `time` 1000, a server time of 940 gives 60 and one of 1005 gives 0.
    return std::max(0, eng::satSub(r.time, serverNow));
}

int pageCount(size_t n) {
    // Rounds up by the remainder instead of adding 3 first, which could overflow for a huge n: 4
    // rooms make 1 page, 5 make 2.
    const size_t pages = n / kSlotsPerPage + (n % kSlotsPerPage ? 1 : 0);
    // No rooms still make one page, and the upper cap keeps the cast to int in range.
    return pages < 1 ? 1 : pages > 1000000 ? 1000000 : static_cast<int>(pages);
}

bool moveToVip(NegotiationRoomBlock& b, long long from, long long to) {
    SNegotiationRoomInfo* s = b.room(from);
    SNegotiationRoomInfo* t = b.room(to);
    // Both rooms are checked before anything is written, so a refused move changes neither.
    // Without the `s == t` test a move onto itself would end with the player's points and end
    // moment wiped.
    if (!s || !t || s == t) return false;
    // `lock` and `vip` are not copied, because they describe the room and not the player in it.
    t->point = s->point;
    t->time = s->time;
    t->id = s->id;
    t->complete = s->complete;
    t->hero = s->hero;
    t->task = s->task;
    t->addPoint = s->addPoint;
    // Only these two fields are reset. The old hero and task stay in the record, so readers must
    // check `time` before they use them.
    s->point = 0;
    s->time = 0;
    return true;
}

// The record is reset in place and not erased: erasing it would shift the later rooms, whose
// positions are the `pos` the calls send.
bool emptyRoom(NegotiationRoomBlock& b, long long p) {
    SNegotiationRoomInfo* r = b.room(p);
    if (!r) return false;
    r->point = 0;
    r->time = 0;
    return true;
}

std::string priceCount(const std::string& triple) {
    // "7:2:300" gives "300" and "7:2" gives ""; a fourth part would be ignored.
    const std::vector<std::string> parts = datatext::split(triple, ':');
    return parts.size() >= 3 ? parts[2] : std::string();
}

}  // namespace rooms

// ---------------------------------------------------------------- builders

void MyDatabase::RGetNegotiationRoomInfoPacket() { sendCall(PT_NegotiationRoomInfo); }
void MyDatabase::RGoAwayNegotiationRoomPacket(int p) { sendCall(PT_GoAwayNegotiationRoom, {{"pos", pos(p)}}); }
void MyDatabase::RGoVIPNegotiationRoomPacket(int p) { sendCall(PT_GoVIPNegotiationRoom, {{"pos", pos(p)}}); }
// The parsers of this call and the next store the answer in room mCurNegotiationRoom and not in
// `p`, so that field must name the same room when the answer arrives.
void MyDatabase::RGetPlayerTaskInfoPacket(int p) { sendCall(PT_GetPlayerTaskInfo, {{"pos", pos(p)}}); }
void MyDatabase::RDoPlayerTaskPacket(int p, int type) {
    sendCall(PT_DoPlayerTask, {{"pos", pos(p)}, {"type", Utils::longtostr(type)}});
}
void MyDatabase::RContractPlayerPacket(int p) { sendCall(PT_ContractPlayer, {{"pos", pos(p)}}); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseNegotiationRoom(const NetAnswer& answer) {
    parseRooms("ParseNegotiationRoom", answer, true, [](const Json::Value& root, NegotiationRoomBlock& b) {
        const Json::Value* data = dataOf(root);
        // Missing or malformed `data` keeps the old rooms. An object replaces them, even with an
        // empty list when `rows` is absent.
        if (data && !data->isObject()) {
            ENG_LOGW(kTag, "MyDatabase::ParseNegotiationRoom ------ data is not an object, rooms kept");
        } else if (data) {
            // The goal comes once for the whole list and is copied into each room.
            const int maxPoint = intOf(*data, "maxPoint");
            const Json::Value& rows = member(*data, "rows");
            // Ends the life of the old records, so no pointer from room() may be held across this
            // answer.
            b.mNegotiationRooms.clear();
            if (rows.isArray())
                for (const Json::Value& row : rows) {
                    // `id`, `complete`, `addPoint` and `task` start at their defaults here; the
                    // getTask answer fills them for one room.
                    SNegotiationRoomInfo r;
                    r.time = intOf(row, "time");
                    r.point = intOf(row, "point");
                    r.maxPoint = maxPoint;
                    r.lock = intOf(row, "lock") == 1;
                    r.vip = intOf(row, "vip");
                    const Json::Value& hero = member(row, "hero");
                    if (!hero.isNull()) rooms::fillRoomPlayer(hero, &r.hero);
                    b.mNegotiationRooms.push_back(std::move(r));
                }
            else if (!rows.isNull())
                ENG_LOGW(kTag, "MyDatabase::ParseNegotiationRoom ------ rows is not a list, no rooms");
        }
        wholeUpsert(root);
    });
}

void MyDatabase::ParseGoAwayNegotiationRoom(const NetAnswer& answer) {
    parseRooms("ParseGoAwayNegotiationRoom", answer, false, [](const Json::Value& root, NegotiationRoomBlock& b) {
        // An answer without `data` leaves the flag as it was, so it speaks for this call only if
        // it was reset before. The room list is not touched here; rooms::emptyRoom does that.
        if (const Json::Value* data = dataOf(root)) b.mRoomGoAwayDone = jsonscalar::toInt(*data) == 1;
        wholeUpsert(root);
    });
}

void MyDatabase::ParseGoVIPNegotiationRoom(const NetAnswer& answer) {
    parseRooms("ParseGoVIPNegotiationRoom", answer, false, [](const Json::Value& root, NegotiationRoomBlock& b) {
        // Only the target is noted; rooms::moveToVip makes the move on the client copy. Its long
        // long positions hold any unsigned value, so a huge target falls outside the list and is
        // refused.
        if (const Json::Value* data = dataOf(root)) b.mVipRoomTarget = JsonValueToUnInt(*data);
        wholeUpsert(root);
    });
}

void MyDatabase::ParseGetPlayerTaskInfo(const NetAnswer& answer) {
    parseRooms("ParseGetPlayerTaskInfo", answer, false, [](const Json::Value& root, NegotiationRoomBlock& b) {
        if (const Json::Value* data = dataOf(root)) {
            // A boolean counts as 0, a whole number is taken, and anything else, a missing key
            // included, keeps the former value.
            const Json::Value& sup = member(*data, "supPoint");
            if (sup.isBool())
                b.supPoint = 0;
            else if (sup.isIntegral())
                b.supPoint = jsonscalar::toInt(sup);
            // The rooms screen asks only for a room it shows; an answer for a
            // room the list no longer has is logged and dropped.
            if (SNegotiationRoomInfo* r = b.room(b.mCurNegotiationRoom)) {
                r->point = intOf(*data, "heroPoint");
                r->maxPoint = intOf(*data, "maxPoint");
                r->id = intOf(*data, "id");
                r->complete = intOf(*data, "complete") >= 1;
                const Json::Value& add = member(*data, "addPoint");
                // "10,20,30" becomes three texts; a value that is not a string empties the list.
                r->addPoint = add.isString() ? datatext::split(add.asString(), ',') : std::vector<std::string>();
                // Cleared before the type test, so an answer without a task list leaves no tasks
                // of an earlier one.
                r->task.clear();
                const Json::Value& task = member(*data, "task");
                if (task.isArray())
                    for (const Json::Value& t : task) r->task.push_back(jsonscalar::toInt(t));
            } else {
                ENG_LOGW(kTag, "MyDatabase::ParseGetPlayerTaskInfo ------ no room %d, task not kept",
                         b.mCurNegotiationRoom);
            }
        }
        wholeUpsert(root);
    });
}

void MyDatabase::ParseDoPlayerTask(const NetAnswer& answer) {
    parseRooms("ParseDoPlayerTask", answer, false, [](const Json::Value& root, NegotiationRoomBlock& b) {
        if (const Json::Value* data = dataOf(root)) {
            if (SNegotiationRoomInfo* r = b.room(b.mCurNegotiationRoom)) {
                // `maxPoint` is not read here, so rooms::agreed compares the new points with the
                // goal stored earlier.
                r->point = intOf(*data, "point");
                r->complete = intOf(*data, "complete") >= 1;
            } else {
                ENG_LOGW(kTag, "MyDatabase::ParseDoPlayerTask ------ no room %d", b.mCurNegotiationRoom);
            }
        }
        const Json::Value& upsert = member(root, "upsert");
        // The money list `M` is applied ahead of the whole upsert, and skipped when there is no
        // upsert.
        if (!upsert.isNull()) MyDatabase::share()->upsertMyMoney(member(upsert, "M"));
        wholeUpsert(root);
    });
}

void MyDatabase::ParseContractPlayer(const NetAnswer& answer) {
    parseRooms("ParseContractPlayer", answer, false, [](const Json::Value& root, NegotiationRoomBlock& b) {
        if (const Json::Value* data = dataOf(root)) {
            if (data->isObject()) {
                // The player is handed on before the flag goes up, so whoever sees the flag finds
                // the record already replaced. This parser never lowers the flag.
                squadparse::replacePlayer(*data);
                b.mRoomContractDone = true;
            } else {
                ENG_LOGW(kTag, "MyDatabase::ParseContractPlayer ------ data is not a player, nothing signed");
            }
        }
        wholeUpsert(root);
    });
}
