/*
 * Answers the calls for finding players at clubs, negotiating with them in rooms and signing them.
 * One Seek object, shared by the stateful handlers, holds the club list, the rooms and the
 * counters, while money is taken from the Wallet passed in. A player goes from a club's list into
 * a free room by qiutan/invite, gathers points there through invite/doTask, and leaves through
 * invite/contract or invite/goaway. Handlers that touch Seek take its lock first, and its methods
 * rely on that.
 */
#include "standin/SeekAnswers.h"

#include <ctime>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

namespace {

constexpr int kMaxPoint = 100;
constexpr int kTaskPoints = 20;
constexpr int kAgreeNow = 20;  // dollars
constexpr int kVipRoom = 2;

// The players of the demo's player-book clubs (memberBornTeam.xml), by club.
struct ClubPlayers {
    int club;
    std::vector<std::pair<int, const char*>> players;
};
// Each club id that refreshClubs can deal out needs a row here; a club without one would show an
// empty member list.
const ClubPlayers kClubPlayers[] = {
    {101, {{1001, "Marco Vela"}, {1002, "Tomas Brandt"}, {1003, "Ilya Sorin"}}},
    {102, {{1004, "Owen Hale"}, {1005, "Rui Costa Lima"}}},
    {103, {{1006, "Piet Maas"}}},
    {104, {{1007, "Dario Fenn"}}},
    {201, {{2001, "Kofi Mensah"}}},
    {202, {{2002, "Lars Berg"}}},
};

// Builds a player purely from his id and n, so the same pair gives the same figures each time. Id
// 1001 with n 0 gets pt 2, qlv 3, lv 10 and AP 1235; each step of n adds 10 to AP.
Json::Value player(int id, const char* name, int n) {
    Json::Value h(Json::objectValue);
    h["id"] = id;
    // Stays 0 until invite/contract gives the signed copy a key of its own.
    h["key"] = 0;
    h["name"] = name;
    h["fname"] = name;
    h["pt"] = 1 + (id + n) % 4;
    h["qlv"] = 2 + id % 4;
    h["slv"] = 1;
    h["lv"] = 10 + id % 7;
    h["AP"] = 1200 + 35 * (id % 20) + 10 * n;
    h["pay"] = 50 + id % 30;
    h["iq"] = 55 + id % 20;
    h["gr"] = 1.5;
    h["height"] = 178 + id % 12;
    h["weight"] = 72 + id % 9;
    h["country"] = 1 + id % 5;
    h["ico"] = std::to_string(1 + id % 3);
    h["res"] = "0";
    for (int g = 1; g <= 5; ++g)
        for (int a = 1; a <= 3; ++a) {
            Json::Value v(Json::arrayValue);
            // The remainder keeps the value within 40 to 89: for id 1001, n 0, P11 is 40 + 3015 %
            // 50 = 55.
            v.append(40 + (id * 3 + g * 7 + a * 5 + n) % 50);
            v.append(0);
            v.append(0);
            h["P" + std::to_string(g * 10 + a)] = v;
        }
    return h;
}

// A non-zero until is what marks a room as occupied; no code here compares it with the clock, so a
// room stays taken after that time until a handler clears it. The resets fill the fields by
// position, so a change of their order must be carried into those too.
struct Room {
    long long until = 0;  // 0: empty
    int point = 0;
    bool complete = false;
    bool vip = false;
    bool lock = false;
    Json::Value hero;
};

struct Seek {
    // Not recursive: the methods below leave it to the handler, and would deadlock if they took it
    // again.
    std::mutex lock;
    std::shared_ptr<Wallet> wallet;
    std::vector<int> clubs = {101, 102, 103, 104};
    int turn = 0;  // list refreshes so far
    int qtnum = 3;
    // Counts the paid player refreshes; it both rotates the order of a club's players and serves
    // as n in player().
    int playerTurn = 0;
    int special = 2;
    int nextKey = 9101;
    std::vector<Room> rooms;

    Seek() {
        // At the start room 0 is occupied with 60 points, room 1 is free, room 2 is the VIP room
        // and room 3 is locked, so exactly one invitation fits before a room must be freed.
        rooms.resize(4);
        rooms[0].until = static_cast<long long>(std::time(nullptr)) + 7200;
        rooms[0].point = 60;
        rooms[0].hero = player(1001, "Marco Vela", 0);
        rooms[kVipRoom].vip = true;
        rooms[3].lock = true;
    }
    // Gives 0 for a position outside the list; no club has that id, so callers can test for it.
    int clubAt(int pos) const { return pos >= 0 && pos < static_cast<int>(clubs.size()) ? clubs[static_cast<size_t>(pos)] : 0; }
    Json::Value clubList() const {
        Json::Value d(Json::objectValue);
        for (int c : clubs) d["team"].append(c);
        d["time"] = 3600;
        d["qtnum"] = qtnum;
        return d;
    }
    // The sought club's players; a refresh turns their order and form.
    Json::Value players(int pos) const {
        Json::Value d(Json::objectValue);
        d["num"] = 1;
        d["snum"] = special;
        d["msum"] = 5;
        d["cost"] = "M:qiubi:30";
        d["member"] = Json::Value(Json::arrayValue);
        // A position without a club matches no row and leaves "member" an empty array, which
        // qiutan/invite depends on for its range check.
        for (const ClubPlayers& c : kClubPlayers) {
            if (c.club != clubAt(pos)) continue;
            const size_t n = c.players.size();
            for (size_t i = 0; i < n; ++i) {
                // With playerTurn 1, club 101 is listed as 1002, 1003, 1001.
                const auto& p = c.players[(i + static_cast<size_t>(playerTurn)) % n];
                d["member"].append(player(p.first, p.second, playerTurn));
            }
        }
        return d;
    }
    // Null for a position out of range. The pointer leads into rooms, which is sized once in the
    // constructor, and is to be used only under the lock.
    Room* room(int pos) { return pos >= 0 && pos < static_cast<int>(rooms.size()) ? &rooms[static_cast<size_t>(pos)] : nullptr; }
    Json::Value roomList() const {
        Json::Value d(Json::objectValue);
        d["maxPoint"] = kMaxPoint;
        d["rows"] = Json::Value(Json::arrayValue);
        for (const Room& r : rooms) {
            Json::Value row(Json::objectValue);
            row["time"] = static_cast<Json::Int64>(r.until);
            row["point"] = r.point;
            row["lock"] = r.lock ? 1 : 0;
            row["vip"] = r.vip ? 1 : 0;
            // An empty room's row has no "hero" at all.
            if (r.until) row["hero"] = r.hero;
            d["rows"].append(row);
        }
        return d;
    }
};

}  // namespace

void installSeekAnswers(StandInServer& server, const std::shared_ptr<Wallet>& wallet, const SessionCheck& session) {
    // Captures by reference, which is enough because it is called only during installation; the
    // handlers themselves hold s by value and so keep the state alive.
    auto on = [&server, &session](const std::string& call, Responder answer) {
        respondChecked(server, session, call, std::move(answer));
    };
    auto s = std::make_shared<Seek>();
    s->wallet = wallet;
    using Guard = std::lock_guard<std::mutex>;

    // ---- player seek
    on("qiutan/getInfo", [s](const RecordedRequest&) {
        Guard g(s->lock);
        return okAnswer(s->clubList());
    });
    // Shared by the paid refresh and the free "lead" one. Type 3 costs 10 meijin and other types
    // 50 qiubi, and the spend comes before any change, so a refusal leaves the list as it was.
    auto refreshClubs = [s](const RecordedRequest& r, bool lead) {
        Guard g(s->lock);
        const bool dollars = r.param("type") == "3";
        const char* kind = dollars ? "meijin" : "qiubi";
        const int price = lead ? 0 : dollars ? 10 : 50;
        if (!s->wallet->spend(kind, price)) return refusal(dollars ? "meijin_notEnough" : "qiubi_notEnough");
        static const int kAll[] = {101, 102, 103, 104, 201, 202};
        ++s->turn;
        ++s->qtnum;
        // Deals four neighbouring entries of the six, starting at turn: the first refresh gives
        // 102, 103, 104, 201, and the sixth brings back the opening list.
        for (size_t k = 0; k < s->clubs.size(); ++k) s->clubs[k] = kAll[(k + static_cast<size_t>(s->turn)) % 6];
        Json::Value d = s->clubList();
        if (price > 0) d["sub"] = std::string("M:") + kind + ":" + std::to_string(price);
        d["add"] = "M:hsjy:15";
        // The lead refresh charges nothing, so it sends a null upsert.
        return okAnswer(d, lead ? Json::Value() : s->wallet->upsert(kind));
    };
    on("qiutan/refTeam", [refreshClubs](const RecordedRequest& r) { return refreshClubs(r, false); });
    on("lead/refTeam", [refreshClubs](const RecordedRequest& r) { return refreshClubs(r, true); });
    auto seekPlayers = [s](const RecordedRequest& r) {
        Guard g(s->lock);
        if (!s->clubAt(intParam(r, "pos"))) return refusal("qiutan_noTeam");
        return okAnswer(s->players(intParam(r, "pos")));
    };
    on("qiutan/getHero", seekPlayers);
    on("lead/getHero", seekPlayers);
    on("qiutan/refHero", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        const int pos = intParam(r, "pos");
        // Checked before the spend, so a wrong position costs nothing.
        if (!s->clubAt(pos)) return refusal("qiutan_noTeam");
        if (!s->wallet->spend("qiubi", 30)) return refusal("qiubi_notEnough");
        ++s->playerTurn;
        // Stops at 5, the "msum" that players() reports.
        if (r.param("type") == "1" && s->special < 5) ++s->special;
        Json::Value d = s->players(pos);
        d["add"] = "M:hsjy:5";
        return okAnswer(d, s->wallet->upsert("qiubi"));
    });
    on("qiutan/invite", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        // "hps" counts in the current rotated order, so the list is rebuilt with the same
        // playerTurn the client last saw.
        const Json::Value found = s->players(intParam(r, "pos"))["member"];
        const int index = intParam(r, "hps");
        if (index < 0 || index >= static_cast<int>(found.size())) return refusal("qiutan_noHero");
        for (Room& room : s->rooms) {
            // Only an ordinary free room takes a new player; the VIP room is filled through
            // invite/govip alone.
            if (room.until || room.lock || room.vip) continue;
            room.until = static_cast<long long>(std::time(nullptr)) + 7200;
            room.point = 0;
            room.complete = false;
            // A copy, so later refreshes don't alter the player under negotiation.
            room.hero = found[index];
            return okAnswer(s->clubList());
        }
        return refusal("invite_roomFull");
    });

    // The players the club-star window and the player book ask for
    // (c=init/config by key "hero", "id" their ids joined by ","); the
    // other keys of init/config are answered by key.
    on("init/config", [](const RecordedRequest& r) {
        Json::Value list(Json::arrayValue);
        if (r.param("key") != "hero") return okAnswer(list);
        // The commas at both ends make whole ids match: "100" doesn't find 1001. The answer
        // follows the table's order, lists a repeated id once and skips unknown ones.
        const std::string ids = "," + r.param("id") + ",";
        for (const ClubPlayers& c : kClubPlayers)
            for (const auto& [id, name] : c.players)
                if (ids.find("," + std::to_string(id) + ",") != std::string::npos) list.append(player(id, name, 0));
        return okAnswer(list);
    });

    // ---- the negotiation rooms
    on("invite/getInfo", [s](const RecordedRequest&) {
        Guard g(s->lock);
        return okAnswer(s->roomList());
    });
    on("invite/goaway", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        Room* room = s->room(intParam(r, "pos"));
        // An empty or unknown room is answered with 0, not refused.
        if (!room || !room->until) return okAnswer(Json::Value(0));
        *room = Room{0, 0, false, room->vip, room->lock, Json::Value()};
        return okAnswer(Json::Value(1));
    });
    on("invite/govip", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        Room* from = s->room(intParam(r, "pos"));
        Room& vip = s->rooms[kVipRoom];
        // Refusing the VIP room as the source also keeps the move from clearing the room it has
        // just filled.
        if (!from || !from->until || from->vip || vip.until) return refusal("invite_vipFull");
        vip.hero = from->hero;
        vip.point = from->point;
        vip.complete = from->complete;
        // The end time moves along with the player, so the negotiation isn't prolonged.
        vip.until = from->until;
        *from = Room{};
        return okAnswer(Json::Value(kVipRoom));
    });
    on("invite/getTask", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        Room* room = s->room(intParam(r, "pos"));
        if (!room || !room->until) return refusal("invite_noHero");
        Json::Value d(Json::objectValue);
        d["supPoint"] = false;
        d["heroPoint"] = room->point;
        d["maxPoint"] = kMaxPoint;
        d["id"] = 1;
        d["complete"] = room->complete ? 1 : 0;
        d["addPoint"] = std::to_string(kTaskPoints) + ",40";
        d["task"].append(1);
        d["task"].append(2);
        return okAnswer(d);
    });
    on("invite/doTask", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        Room* room = s->room(intParam(r, "pos"));
        if (!room || !room->until) return refusal("invite_noHero");
        Json::Value upsert;
        if (r.param("type") == "1") {
            // Paying jumps straight to full points; the spend must succeed before the points
            // change.
            if (!s->wallet->spend("meijin", kAgreeNow)) return refusal("meijin_notEnough");
            room->point = kMaxPoint;
            upsert = s->wallet->upsert("meijin");
        } else {
            // Capped at kMaxPoint: the opening player goes from 60 to 80 to 100 and then stays
            // there.
            room->point = room->point + kTaskPoints > kMaxPoint ? kMaxPoint : room->point + kTaskPoints;
        }
        room->complete = room->point >= kMaxPoint;
        Json::Value d(Json::objectValue);
        d["point"] = room->point;
        d["complete"] = room->complete ? 1 : 0;
        return okAnswer(d, upsert);
    });
    on("invite/contract", [s](const RecordedRequest& r) {
        Guard g(s->lock);
        Room* room = s->room(intParam(r, "pos"));
        if (!room || !room->until || room->point < kMaxPoint) return refusal("invite_notAgreed");
        // Copied before the reset below wipes the room's hero.
        Json::Value signedPlayer = room->hero;
        // Keys run upwards from 9101, clear of the squad's 9001 to 9016, and aren't reused.
        signedPlayer["key"] = s->nextKey++;
        *room = Room{0, 0, false, room->vip, room->lock, Json::Value()};
        return okAnswer(signedPlayer);
    });
}

}  // namespace testsupport
