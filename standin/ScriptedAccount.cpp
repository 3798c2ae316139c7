#include "standin/ScriptedAccount.h"
#include "standin/WelfareAnswers.h"

#include "standin/ActivityAnswers.h"
#include "standin/AnswerKit.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <sstream>
#include <tuple>

namespace testsupport {

// Writes the named balances as one upsert text in the order asked for, skipping names the club has
// no balance for. With euro at 1000 and fans at 60, asking for both gives "M:euro:1000,M:fans:60";
// when no name is found the text is empty. It takes no lock, so the caller must keep the balances
// from changing meanwhile.
std::string ClubState::moneyUpsert(std::initializer_list<const char*> keys) const {
    std::string out;
    for (const char* k : keys) {
        auto it = money.find(k);
        // The test on the still empty text puts the comma before the second and later entries
        // only, so a skipped first name leaves no stray comma.
        if (it != money.end()) out += (out.empty() ? "M:" : ",M:") + it->first + ":" + std::to_string(it->second);
    }
    return out;
}

namespace {

// The squad's players after the first eight: name and position (1 keeper,
// 2 back, 3 midfield, 4 forward).
const std::vector<std::pair<const char*, int>> kSquadTail = {
    {"Left mid", 3}, {"Playmaker", 3}, {"Anchor", 3},         {"Right mid", 3},
    {"Striker", 4},  {"Poacher", 4},   {"Second keeper", 1}, {"Prospect", 3}};

// The players' introductions, after their names.
const std::vector<std::string> kPlayerLines = {
    " came up through the club's youth teams and has not missed a season since.",
    " joined from a lower league side and won the fans over in his first match.",
    " reads the game a pass ahead and talks his team mates through every match.",
    " is quick off the mark, strong in the air and hard to knock off the ball."};

// A position type's name, as the player's introduction shows it.
const char* positionName(int pt) {
    static const char* const kNames[] = {"Goalkeeper", "Defender", "Midfielder", "Forward"};
    // The range check comes before the index, so a position type outside 1 to 4 gives an empty
    // name and no read past the table.
    return pt >= 1 && pt <= 4 ? kNames[pt - 1] : "";
}

// A player's three skill slots: the first holds the first skill of his
// position's family in the demo's skill table (keep-goal 501, defend 301,
// organize 201, attack 101), the other two are empty; a slot opens at
// three, five and seven stars, so the centre back (three stars) shows his
// skill and the locks of the two others.
Json::Value skillSlots(int pt, int k) {
    // Indexed by position type less one, so the order must stay keeper, back, midfield, forward.
    static const int kFamilySkill[] = {501, 301, 201, 101};
    Json::Value slots(Json::arrayValue);
    for (int slot = 0; slot < 3; ++slot) {
        Json::Value s(Json::objectValue);
        s["id"] = slot == 0 && pt >= 1 && pt <= 4 ? kFamilySkill[pt - 1] : 0;
        // The level of the first slot cycles through 1, 2 and 3 with the player's index; the
        // centre back at index 2 gets skill 301 at level 3.
        s["lv"] = slot == 0 ? 1 + k % 3 : 0;
        slots.append(s);
    }
    return slots;
}

// The raw attributes run from kAttributeLow in steps of kAttributeStep
// (280 to 752). The ability charts sum them over a side's players and
// divide by 100, so eleven of them draw on the scale of the opponents'
// chart table (40 to 90 an axis), as two real teams would compare.
constexpr int kAttributeLow = 280;
// The attribute formula multiplies this by a remainder of 60, at most 59, which gives the top
// value 280 + 8 * 59 = 752.
constexpr int kAttributeStep = 8;

}  // namespace

// Builds the sixteen players in three batches (five, three, eight), then runs once over the whole
// list to add the fields that depend on a player's place in it. Ids run from 1201 and keys from
// 9001 without a gap, so the player at index i has key 9001 + i. Nothing here is random or kept,
// so repeated calls give the same squad, and lineupKeys can name players by key.
Json::Value squadPlayers() {
    // The keeper and the back four of the line-up's layout (4-4-2).
    Json::Value heroes(Json::arrayValue);
    const char* names[] = {"Keeper", "Back", "Centre back", "Stopper", "Right back"};
    for (int i = 0; i < 5; ++i) {
        Json::Value h(Json::objectValue);
        h["id"] = 1201 + i;
        h["key"] = 9001 + i;
        h["name"] = names[i];
        // What the line-up shows of each: name, position, strength, wage, stars.
        h["fname"] = names[i];
        // The first of the five is the keeper (1) and the other four are backs (2); the last loop
        // reads this value for the position name and the skill.
        h["pt"] = i == 0 ? 1 : 2;
        h["AP"] = 900 + 37 * i;
        h["pay"] = 60 + 5 * i;
        // Gives 1, 2, 3, 1, 2 over the five, which is where the centre back's three stars come
        // from.
        h["slv"] = 1 + i % 3;
        h["qlv"] = 2 + i % 4;
        if (i < 2) {  // the keeper and the back share two relation groups, one of them active
            h["group"] = "1,2";
            Json::Value active(Json::arrayValue);
            active.append(1);
            h["grp"] = active;
        }
        // The keeper and the right back wear equipment (slots 1 and 2; entry 0 is no slot).
        if (i == 0 || i == 4) {
            Json::Value equip(Json::arrayValue);
            // Slot 1 holds item key 20 for the keeper and 24 for the right back, who also has key
            // 25 in slot 2. These are the three pieces packItems files as worn, so a change of
            // keys has to be made in both places.
            for (int slot = 0; slot < 6; ++slot) equip.append(slot == 1 ? 20 + i : slot == 2 && i == 4 ? 25 : 0);
            h["equip"] = equip;
        }
        heroes.append(h);
    }
    // What the my-players hub shows beside the line-up's columns: level,
    // intelligence, growth and the five ability groups; and three
    // players off the line-up, so the hub fills its first page.
    const char* reserves[] = {"Reserve", "Youngster", "Veteran"};
    // These take keys 9006 to 9008 and position types 2, 3 and 4. The first two are the bench at
    // the end of lineupKeys; 9008 is in no line-up slot.
    for (int i = 0; i < 3; ++i) {
        Json::Value h(Json::objectValue);
        h["id"] = 1206 + i;
        h["key"] = 9006 + i;
        h["name"] = h["fname"] = reserves[i];
        h["pt"] = 2 + i;
        h["AP"] = 800 + 21 * i;
        h["pay"] = 40 + 5 * i;
        h["slv"] = 1;
        h["qlv"] = 1 + i;
        heroes.append(h);
    }
    // The midfield and the attack of the eleven (keys 9009 to 9014; 9006
    // and 9007 sit on the bench), and two more.
    for (size_t i = 0; i < kSquadTail.size(); ++i) {
        // Indexes 0 to 7 become keys 9009 to 9016. The first six fill the midfield and attack
        // slots of lineupKeys, so reordering kSquadTail would put players into slots of another
        // position.
        Json::Value h(Json::objectValue);
        h["id"] = 1209 + static_cast<int>(i);
        h["key"] = 9009 + static_cast<int>(i);
        h["name"] = h["fname"] = kSquadTail[i].first;
        h["pt"] = kSquadTail[i].second;
        h["AP"] = 860 + 13 * static_cast<int>(i);
        h["pay"] = 45 + 3 * static_cast<int>(i);
        h["slv"] = 1 + static_cast<int>(i % 2);
        h["qlv"] = 1 + static_cast<int>(i % 3);
        heroes.append(h);
    }
    for (Json::ArrayIndex i = 0; i < heroes.size(); ++i) {
        // A reference into the array, so the fields are written to the stored player. It stays
        // good because nothing is appended to the list during this loop.
        Json::Value& h = heroes[i];
        // What the player's introduction shows: height, weight, nation
        // (of the demo's nation table, 1 to 4), club (of its player-book
        // clubs), position and a line about him; and the skill page's
        // three slots.
        const int k = static_cast<int>(i);
        // The remainders keep heights within 171 to 192 and weights within 64 to 82 while
        // neighbours still differ; the player at index 3 is 171 + 21 = 192 tall.
        h["height"] = 171 + (k * 7) % 22;
        h["weight"] = 64 + (k * 5) % 19;
        h["country"] = 1 + k % 4;
        h["team"] = 101 + k % 4;
        // The name was set by the batch loops, so this has to run after them. The four lines
        // repeat, so the player at index 4 gets the first line again.
        h["desc"] = h["name"].asString() + kPlayerLines[i % kPlayerLines.size()];
        h["pos"] = positionName(h["pt"].asInt());
        h["skill"] = skillSlots(h["pt"].asInt(), k);
        h["lv"] = i == 2 ? 30 : 12 + static_cast<int>(i);  // the centre back can be raised a star
        h["iq"] = 60 + static_cast<int>(i) * 3;
        // Growth takes the values 1.5, 1.75 and 2.0 in turn, which a double holds exactly.
        h["gr"] = 1.5 + 0.25 * static_cast<int>(i % 3);
        for (int g = 1; g <= 5; ++g)
            for (int a = 1; a <= 3; ++a) {
                Json::Value v(Json::arrayValue);
                // The three factors spread the values over players, groups and entries, and the
                // remainder bounds them. For the keeper's P11 the sum is 0 + 11 + 3 = 14, so the
                // value is 280 + 8 * 14 = 392.
                v.append(kAttributeLow + kAttributeStep * static_cast<int>((i * 7 + g * 11 + a * 3) % 60));
                v.append(0);
                v.append(0);
                // The group is the tens digit and the entry the units digit, so the keys run from
                // P11 to P13 up to P51 to P53.
                h["P" + std::to_string(g * 10 + a)] = v;
            }
    }
    return heroes;
}

// The pack: training balls, four pieces of equipment (three worn, by the
// keeper and the striker), a boots blueprint and some leather, and the boots
// made from the blueprint once made.
Json::Value packItems(const ClubState& club) {
    // Reads the club without locking it, so callers hold the club's lock for the length of the
    // call, as clubNow and the init/data answer do.
    Json::Value props(Json::arrayValue);
    Json::Value item(Json::objectValue);
    item["id"] = 1001;
    item["key"] = 10;
    // at() throws when key 10 is missing, so the pack must keep an entry for the training balls
    // even when none are left; a count of zero is then left out of the list below.
    item["num"] = club.pack.at(10);
    item["pos"] = 101;
    if (club.pack.at(10) > 0) props.append(item);
    // Equipment: three pieces worn (bag 2), one lying in the pack.
    const int equipKeys[] = {20, 24, 25, 26, 27};
    // The made boots are the last key, 27, so they show up as a fifth piece without moving the
    // other four.
    for (int k = 0; k < (club.madeBoots ? 5 : 4); ++k) {
        Json::Value e(Json::objectValue);
        e["id"] = 1101;  // the demo's speed boots
        e["key"] = equipKeys[k];
        e["num"] = 1;
        // Levels go up with the place in the list: 5, 15, 25, 35, and 45 for the made boots.
        e["lv"] = 5 + 10 * k;
        e["bag"] = k < 3 ? 2 : 1;
        // Worn pieces have no place in the pack and send 0. The unworn one lies at 102 and the
        // made boots at 102 + 3 = 105, which steps over 103 and 104, where the blueprint and the
        // leather lie.
        e["pos"] = k < 3 ? 0 : 102 + 3 * (k - 3);
        e["sgr"] = 1.5;
        Json::Value equ(Json::arrayValue);
        const char* attrs[] = {"P11", "P21", "P31", "P41"};
        // The first piece gets one attribute line, the fourth gets four, and the made boots start
        // again at one. The remainder also keeps the index inside the four names.
        for (int a = 0; a <= k % 4; ++a) {
            Json::Value line(Json::arrayValue);
            line.append(attrs[a]);
            // The bonus grows by 3 a line: 12 on P11, 15 on P21, 18 on P31 and 21 on P41.
            line.append(12 + 3 * a);
            line.append("");
            line.append(0);
            equ.append(line);
        }
        e["equ"] = equ;
        props.append(e);
    }
    // A boots blueprint and some leather to make it with.
    for (const auto& [key, id, pos] : {std::tuple{11, 2101, 103}, std::tuple{12, 3001, 104}}) {
        // Unlike the training balls, these two may be missing from the pack; a missing entry
        // counts as zero and is skipped like a used-up one.
        const int num = club.pack.count(key) ? club.pack.at(key) : 0;
        if (num <= 0) continue;
        Json::Value m(Json::objectValue);
        m["id"] = id;
        m["key"] = key;
        m["num"] = num;
        m["pos"] = pos;
        m["bag"] = 1;
        props.append(m);
    }
    return props;
}

// By the slots of layout 77 (4-4-2): the keeper, the back four, the four in
// midfield and the two up front.
std::vector<int> lineupKeys() { return {9001, 9002, 9003, 9004, 9005, 9009, 9010, 9011, 9012, 9013, 9014, 9006, 9007}; }

// The account's data with the answers that read and change it. Handlers hold it by shared pointer,
// so it outlives the ScriptedAccount for as long as a server keeps them. A typical answer locks,
// checks the caller, returns a refusal if that fails, and only then touches the state, so a
// refused call changes nothing but the refusal list.
struct ScriptedAccount::State {
    static constexpr int kUid = 4242;  // the manager's user id
    // Guards the members below, apart from what is inside the club, which has its own lock. A
    // std::mutex must not be locked twice by one thread, so an answer that holds it may call the
    // helpers but not simple or another answer.
    mutable std::mutex lock;
    // Shared with the feature answers and with tests through club(); the pointer is set once here
    // and its content is read and changed under the club's own lock.
    std::shared_ptr<ClubState> club = std::make_shared<ClubState>();
    ScriptedAccountConfig config;
    bool registered = false;
    std::string name;
    std::string hero;
    // The one session id in force, empty until the first login. A new login overwrites it, and the
    // earlier id is refused from then on.
    std::string sid;
    std::string dbc;
    // The message keys of the refused calls, oldest first, with repeats kept.
    std::vector<std::string> refusals;
    unsigned sidCount = 0;
    std::mt19937 random{std::random_device{}()};

    // The empty indentation makes the writer put the JSON on one line without added whitespace.
    static std::string write(const Json::Value& v) {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        return Json::writeString(b, v);
    }

    // Wraps the data in the success envelope: code 0, an empty message, and the data under its own
    // key. It is static and needs no lock, so the passport answers can use it without an account.
    static CannedAnswer ok(const Json::Value& data) {
        Json::Value root(Json::objectValue);
        root["code"] = 0;
        root["msg"] = "";
        root["data"] = data;
        return CannedAnswer::json(write(root));
    }

    // Callers hold the lock.
    CannedAnswer refuse(const std::string& key) {
        // The key is recorded before the answer is built, and the same text goes to the client as
        // the message beside code 1.
        refusals.push_back(key);
        Json::Value root(Json::objectValue);
        root["code"] = 1;
        root["msg"] = key;
        return CannedAnswer::json(write(root));
    }

    // The server list holds pairs of id and name; login and openSession use this to turn down an
    // id that is not in it.
    bool knownServer(const std::string& sid) const {
        for (const auto& s : config.servers)
            if (s.first == sid) return true;
        return false;
    }

    // An id that is not in the list gives an empty name, so a configured newest or recent server
    // missing from the list is still sent, only without a name.
    std::string serverName(const std::string& sid) const {
        for (const auto& s : config.servers)
            if (s.first == sid) return s.second;
        return std::string();
    }

    // The checks of the two calls made with the channel's login texts.
    std::string checkChannel(const RecordedRequest& r) const {
        // A player id must be sent, but its value is not compared with anything. The session text
        // is compared only when the configuration sets one, so a test that leaves it empty accepts
        // whatever session is sent.
        if (r.param("snsid").empty()) return "session_error";
        if (!config.session.empty() && r.param("session") != config.session) return "session_error";
        return std::string();
    }

    // The checks of every call after the login.
    std::string checkSession(const RecordedRequest& r) const {
        // Testing for the empty id first matters before any login: an empty id sent by the client
        // would otherwise equal the empty one stored here. The server is compared after the id, so
        // a call wrong in both is refused with "sid_error".
        if (sid.empty() || r.param("sid") != sid) return "sid_error";
        if (r.param("dbc") != dbc) return "dbc_error";
        return std::string();
    }

    // Lists the servers before a player picks one, so it checks the channel's texts and not a
    // session, and it leaves the current session as it is.
    CannedAnswer service(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkChannel(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        data["token"] = "svc-token";
        // Inside this lambda sid is the server id passed in, which hides the member that holds the
        // session id.
        auto server = [this](const std::string& sid) {
            Json::Value s(Json::objectValue);
            s["sid"] = sid;
            s["name"] = serverName(sid);
            return s;
        };
        data["newest"] = server(config.newestSid);
        data["recent"] = server(config.recentSid);
        Json::Value list(Json::arrayValue);
        for (const auto& s : config.servers) list.append(server(s.first));
        data["platform"] = list;
        return ok(data);
    }

    // Callers hold the lock.
    void issue(const std::string& server) {
        // The longest id is "s", ten digits, eight hex digits and the ending zero, 20 bytes in
        // all, so it fits. The counter differs on each call and the hex part has a fixed width, so
        // two ids of one account differ even if the random part repeats.
        char buf[32];
        std::snprintf(buf, sizeof buf, "s%u%08x", ++sidCount, static_cast<unsigned>(random()));
        sid = buf;
        // Kept with the id because checkSession asks later calls for both.
        dbc = server;
    }

    // Checks the channel and then the server before it issues anything, so a failed login leaves
    // the previous session working. A good one replaces it, and regchk tells the client whether a
    // manager already exists.
    CannedAnswer login(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkChannel(r);
        if (!bad.empty()) return refuse(bad);
        if (!knownServer(r.param("dbc"))) return refuse("dbc_error");
        issue(r.param("dbc"));
        Json::Value data(Json::objectValue);
        data["sid"] = sid;
        data["regchk"] = registered;
        data["uid"] = kUid;
        data["time"] = static_cast<Json::Int64>(std::time(nullptr));
        return ok(data);
    }

    // Works once per account: a second call is refused with "user_exist", and an account
    // configured as registered refuses even the first. The name must not be empty, while the hero
    // is stored as sent.
    CannedAnswer registerManager(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        if (registered) return refuse("user_exist");
        if (r.param("name").empty()) return refuse("name_empty");
        registered = true;
        name = r.param("name");
        hero = r.param("hero");
        return ok(Json::Value(Json::objectValue));
    }


    // The club's buildings and balances, read before the account's own lock
    // is taken: the feature answers hold the club's lock while they ask the
    // account for its answer, so the two are only ever taken in that order.
    struct ClubNow {
        std::map<int, int> buildings;
        std::map<std::string, long long> balances;
        Json::Value props;
    };
    ClubNow clubNow() const {
        std::lock_guard<std::mutex> g(club->lock);
        // The three parts are copied under one hold of the lock, so money, buildings and pack
        // belong to the same moment.
        return {club->buildings, club->money, packItems(*club)};
    }

    // Gives the client its whole starting picture: the manager, balances, squad, pack, buildings
    // and line-up. It needs a session and a registered manager, and is refused with
    // "user_notExist" while there is none.
    CannedAnswer initMain(const RecordedRequest& r) {
        // Must stay ahead of the account's lock below. Taken the other way round, this thread
        // could wait for the club while a feature answer that holds the club waits for the
        // account.
        const ClubNow now = clubNow();
        const std::map<int, int>& buildings = now.buildings;
        const std::map<std::string, long long>& balances = now.balances;
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        if (!registered) return refuse("user_notExist");
        Json::Value data(Json::objectValue);
        data["time"] = static_cast<Json::Int64>(std::time(nullptr));
        data["step"] = "12";
        data["jingli_hot"] = 5;
        data["buyJl"] = "P:3001:2";
        Json::Value info(Json::objectValue);
        info["uid"] = kUid;
        info["vip"] = 3;
        info["maxvip"] = 10;
        info["lv"] = "27";
        info["exp"] = 5100;
        info["name"] = name;
        // The area is the server id read as a number; an id that does not start with digits gives
        // 0.
        info["area"] = std::atoi(dbc.c_str());
        info["ico"] = "m01";
        info["team"] = 9;
        info["stage"] = "3|4|5";
        info["AP"] = 12000;
        info["curJingli"] = 80;
        info["maxJingli"] = 120;
        info["jlTime"] = 30;
        info["tcap"] = 18;
        info["wage"] = 400;
        info["rmb"] = 6;
        data["info"] = info;
        Json::Value money(Json::objectValue);
        // The cast picks one integer constructor of Json::Value, since a plain long long can be
        // ambiguous between them on some platforms.
        for (const auto& m : balances) money[m.first] = static_cast<Json::Int64>(m.second);
        data["money"] = money;
        data["hero"] = squadPlayers();
        data["props"] = now.props;
        Json::Value build(Json::arrayValue);
        // A std::map is walked in key order, so the buildings go out by rising id.
        for (const auto& level : buildings) {
            Json::Value b(Json::objectValue);
            b["id"] = level.first;
            b["val"] = level.second;
            build.append(b);
        }
        data["build"] = build;
        Json::Value team(Json::objectValue);
        team["key"] = 77;
        team["tid"] = 3;
        Json::Value members(Json::arrayValue);
        // These are keys of players in the squad sent above, in slot order; a key that
        // squadPlayers does not make would leave a slot pointing at nobody.
        for (int key : lineupKeys()) members.append(key);
        team["hero"] = members;
        data["team"] = team;
        return ok(data);
    }

    // ---- the match road
    std::vector<std::string> keys;  // issued battle keys
    // Counts the lottery draws since the last start, which sets it back to zero.
    size_t cardsDrawn = 0;

    // Only previews the match: no key is issued and no energy is taken. An account without a name
    // plays as "Coach".
    CannedAnswer stageReady(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        data["P1"] = clubSide(name.empty() ? "Coach" : name, "1", 1);
        data["P2"] = rivalSide("Stand-in Rovers", 1, 7001, "2");
        data["subJingli"] = 2;
        return ok(data);
    }
    // Opens a match by issuing its key, which report later looks for. The cup and the league get
    // the bare key as the data; the other modes get an object with the key and the energy cost.
    CannedAnswer start(const RecordedRequest& r, bool keyAsData) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        // The number is the size before the push plus one, so the first key is "battle-1". The
        // list only grows and ladderAdd numbers from it too, so no key comes up twice.
        keys.push_back("battle-" + std::to_string(keys.size() + 1));
        cardsDrawn = 0;
        if (keyAsData) return ok(Json::Value(keys.back()));
        Json::Value data(Json::objectValue);
        data["key"] = keys.back();
        data["subJingli"] = 5;
        return ok(data);
    }
    // Answers with raw bytes instead of the JSON envelope, except when the session check fails. A
    // key that was never issued, such as "ladder-old", gets the text "battle_logNotExist", and so
    // does an issued key when no report is configured.
    CannedAnswer report(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        const std::string key = r.param("key");
        bool issued = false;
        // Goes through the whole list and remembers a match, so an older key stays valid after
        // newer matches start.
        for (const std::string& k : keys) issued = issued || k == key;
        CannedAnswer a;
        a.contentType = "application/octet-stream";
        a.body = issued && !config.matchReport.empty() ? config.matchReport : std::string("battle_logNotExist");
        return a;
    }
    // Gives the same score sheet whatever battle is named, as the key is not looked at. The cards
    // come from the configured text that lottery draws from, so the two agree.
    CannedAnswer result(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        data["pr"] = 1;
        data["gz"] = 12000;
        data["lv"] = 3;
        data["cj"] = config.cards;
        data["ic"] = 800;
        data["rzl"] = 85;
        Json::Value star(Json::arrayValue);
        for (int v : {1, 1, 0}) star.append(v);
        data["star"] = star;
        Json::Value mr(Json::arrayValue);
        data["mr"] = mr;
        data["jl"] = "M:qiubi:300,I:exp:40,H:exp:25,M:fans:60";
        data["time"] = 1700000000;
        return ok(data);
    }
    CannedAnswer lottery(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        std::vector<std::string> cards;
        std::string rest = config.cards;
        // Splits at the commas: "a,b,c" pushes "a", then "b", and leaves "c" for the line after
        // the loop. A text without a comma skips the loop and becomes the only card, and an empty
        // text becomes one empty card, so the list is never empty.
        for (size_t at; (at = rest.find(',')) != std::string::npos; rest.erase(0, at + 1)) cards.push_back(rest.substr(0, at));
        cards.push_back(rest);
        Json::Value data(Json::objectValue);
        // The draws go round the cards in order: with three cards the fourth draw gives the first
        // again. The remainder is defined because the list holds at least one entry.
        data["item"] = cards[cardsDrawn++ % cards.size()];
        return ok(data);
    }

    // ---- the stadium
    // The world tour stands at area 1, chapter 1, stage team 3 (c=stage/getStage);
    // chapter c holds the stage teams 5c-4 to 5c. The stages before the open
    // one are won with 3 and 2 stars.
    static constexpr int kOpenTeam = 3;
    CannedAnswer stageInfo(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        // The client passes on the chapter a (possibly hostile) answer named:
        // one far outside the account's chapters has no stages, and never
        // overflows the stage arithmetic below.
        const long asked = std::strtol(r.param("P2").c_str(), nullptr, 10);
        const int chapter = asked >= 1 && asked <= 1000 ? static_cast<int>(asked) : 0;
        Json::Value data(Json::objectValue);
        Json::Value pages(Json::arrayValue);
        // Chapter 1 gives stages 1, 2 and 3, because the open stage cuts the list short. Chapter 2
        // would start at 6, past the open stage, so its list is empty, and chapter 0 stops at
        // once.
        for (int id = 5 * chapter - 4; chapter > 0 && id <= 5 * chapter && id <= kOpenTeam; ++id) {
            Json::Value p(Json::objectValue);
            p["id"] = id;
            p["P3"] = 0;
            p["HID"] = 0;
            Json::Value val(Json::arrayValue);
            // Stage 1 has 4 - 1 = 3 stars, stage 2 has 2, and the open stage 3 has none.
            const int won = id < kOpenTeam ? 4 - id : 0;
            // Turns the star count into five flags with the won ones first, so three stars give 1,
            // 1, 1, 0, 0.
            for (int k = 0; k < 5; ++k) val.append(k < won ? 1 : 0);
            p["val"] = val;
            Json::Value goal(Json::arrayValue);
            goal.append(won);
            goal.append(0);
            p["goal"] = goal;
            Json::Value user(Json::objectValue);
            user["uid"] = 5000 + id;
            user["name"] = "First winner " + std::to_string(id);
            p["user"] = user;
            pages.append(p);
        }
        data["page"] = pages;
        data["heros"] = Json::Value(Json::arrayValue);
        data["off"] = 30;
        Json::Value path(Json::arrayValue);
        path.append(1);
        path.append(chapter);
        data["path"] = path;
        data["state"] = 0;
        data["BOX"] = "";
        return ok(data);
    }
    CannedAnswer userInfo(const RecordedRequest& r) {
        // Taken before the account's lock, for the same reason as in initMain.
        const ClubNow now = clubNow();
        const std::map<int, int>& buildings = now.buildings;
        const std::map<std::string, long long>& balances = now.balances;
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        // The manager's own card (the team icon asks for it) shows the club
        // of init/main; any other key is a rival's.
        const bool own = std::atoi(r.param("key").c_str()) == kUid;
        // The manager's own wage, level, vip, icon and strength repeat the values initMain sends,
        // so a change there needs the same change in this answer.
        data["wage"] = own ? 400 : 4200;
        data["price"] = 150000;
        data["rank"] = 12;
        Json::Value info(Json::objectValue);
        info["uid"] = std::atoi(r.param("key").c_str());
        info["name"] = own ? name : "Rival " + r.param("key");
        info["lv"] = own ? 27 : 14;
        info["vip"] = own ? 3 : 1;
        info["ico"] = own ? "m01" : "2";
        info["AP"] = own ? 12000 : 1800;
        data["info"] = info;
        Json::Value money(Json::objectValue);
        Json::Value build(Json::arrayValue);
        // at() throws if the club has no fans entry, but it is evaluated only for the manager's
        // own card, so a rival's card does not depend on it.
        money["fans"] = own ? static_cast<Json::Int64>(balances.at("fans")) : Json::Int64(900);
        // Mixing the stored map with a temporary one makes the expression a map by value. The
        // range-for keeps that value alive until the loop ends, so the elements stay good.
        for (const auto& level : own ? buildings : std::map<int, int>{{109, 2}}) {
            Json::Value b(Json::objectValue);
            b["id"] = level.first;
            b["val"] = level.second;
            build.append(b);
        }
        data["money"] = money;
        data["hero"] = own ? squadPlayers() : Json::Value(Json::arrayValue);
        data["build"] = build;
        return ok(data);
    }

    // ---- the ladder
    // The heartbeat's ladder text: a match of an earlier session, whose
    // report is gone, until a join adds the match it plays.
    std::string ladderText = "ladder-old|1|0";
    // The ladder's currency: a paid shop refresh takes 50 and a purchase 200, and ladderInfo
    // reports what is left.
    int lryu = 1200;
    // True while the ladder award waits to be claimed; ladderLog sends it as 1 or 0.
    bool ladderAward = true;
    CannedAnswer ladderTimer(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        data["feast"] = 0;
        data["ladder"] = ladderText;
        return ok(data);
    }
    // A join is paired at once: the match is played and its report key
    // joins the heartbeat's ladder text.
    CannedAnswer ladderAdd(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        keys.push_back("battle-" + std::to_string(keys.size() + 1));
        // Entries are parted by commas and their fields by bars, so after the first join the text
        // reads "ladder-old|1|0,battle-1|2|1". Earlier entries stay, and the text grows by one
        // with each join.
        ladderText += "," + keys.back() + "|2|1";
        return ok(Json::Value(Json::objectValue));
    }
    CannedAnswer ladderInfo(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        data["lryu"] = lryu;
        data["score"] = 1530;
        data["sort1"] = 41;
        data["sort2"] = 6;
        data["step"] = 2;
        data["title"] = 3;
        data["maybe"] = 300;
        data["mnum"] = 4;
        Json::Value time(Json::arrayValue);
        for (Json::Int64 v : {Json::Int64(7), Json::Int64(1798761600), Json::Int64(1801353600)}) time.append(v);
        data["time"] = time;
        Json::Value lwin(Json::arrayValue);
        for (int v : {12, 5, 3}) lwin.append(v);
        data["lwin"] = lwin;
        return ok(data);
    }
    // List type 2: the top ten; type 1: 20 managers, `size` a page.
    CannedAnswer ladderSort(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        const bool top = r.param("type") == "2";
        const int total = top ? 10 : 20;
        int size = std::atoi(r.param("size").c_str());
        int page = std::atoi(r.param("page").c_str());
        // A missing, zero or negative size becomes 9 and such a page becomes 1, so the row index
        // below cannot start under zero.
        if (size < 1) size = 9;
        if (page < 1) page = 1;
        static const char* const kClubs[] = {"North End", "Lakeside",   "Old Mill",  "Hillcrest", "Bay Rangers",
                                             "Riverside", "Harbour Town", "Red Hill", "Marsh Vale", "Stone Bridge"};
        Json::Value rows(Json::arrayValue);
        // Both the page's end and the total stop the loop: of 20 managers at 9 a page, page 3 has
        // rows 18 and 19, and page 4 has none. The total is still sent, so the client can tell how
        // many pages there are.
        for (int i = (page - 1) * size; i < page * size && i < total; ++i) {
            Json::Value row(Json::objectValue);
            row["uid"] = 3001 + i;
            // The ten club names are used twice, and places 11 to 20 get " II" so that the names
            // stay distinct.
            row["name"] = std::string(kClubs[i % 10]) + (i >= 10 ? " II" : "");
            row["dbc"] = std::to_string(1 + i % 4);
            row["sort"] = i;
            row["score"] = 2400 - 35 * i;
            rows.append(row);
        }
        Json::Value data(Json::objectValue);
        data["n"] = 0;
        data["tot"] = total;
        data["page"] = page;
        data["size"] = size;
        data["rows"] = rows;
        return ok(data);
    }
    CannedAnswer ladderShop(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        static const char* const kGoods[][2] = {{"P:1001:5", "M:lryu:200"}, {"P:1101:1", "M:lryu:900"},
                                               {"P:2101:2", "M:euro:40"},  {"P:3001:20", "M:lryu:150"},
                                               {"P:1001:10", "M:qiubi:800"}, {"P:3001:50", "M:lryu:400"}};
        Json::Value rows(Json::arrayValue);
        for (int i = 0; i < 6; ++i) {
            Json::Value row(Json::objectValue);
            row["id"] = 41 + i;
            row["item"] = kGoods[i][0];
            row["price"] = kGoods[i][1];
            row["pro"] = 1;
            row["type"] = 0;
            // The second offer is the one shown as bought; it is fixed and does not follow the
            // purchases made through ladderLog.
            row["buy"] = i == 1 ? 1 : 0;
            rows.append(row);
        }
        Json::Value data(Json::objectValue);
        data["sub"] = "";
        data["ttl"] = 3725;
        data["rows"] = rows;
        Json::Value upsert(Json::objectValue);
        // The price is taken before the text below is built, so the client receives the balance
        // after payment: 1200 becomes "M:lryu:1150". Opening the shop without type 1 costs
        // nothing, but still sends the balance.
        if (r.param("type") == "1") lryu -= 50;  // a paid refresh
        upsert["M"] = "M:lryu:" + std::to_string(lryu);
        return okWithUpsert(data, upsert);
    }
    // Serves two calls with the same data. The log only reads; a purchase also takes 200 and sends
    // the new balance, so the first one from 1200 sends 1000.
    CannedAnswer ladderLog(const RecordedRequest& r, bool buy) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value data(Json::objectValue);
        data["lryu"] = 240;
        data["order"] = 7;
        data["award"] = ladderAward ? 1 : 0;
        if (!buy) return ok(data);
        lryu -= 200;
        Json::Value upsert(Json::objectValue);
        upsert["M"] = "M:lryu:" + std::to_string(lryu);
        return okWithUpsert(data, upsert);
    }
    // Clears the award flag, so later log answers report 0. A repeated claim is not refused and
    // gets the same text again.
    CannedAnswer ladderAwardClaim(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        ladderAward = false;
        Json::Value upsert(Json::objectValue);
        upsert["M"] = "M:euro:1550";
        return okWithUpsert(Json::Value(Json::objectValue), upsert);
    }

    // Sends ready-made data to a caller with a valid session. It takes the account's lock itself,
    // so a handler must have let go of that lock before calling it.
    CannedAnswer simple(const RecordedRequest& r, const Json::Value& data) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        return ok(data);
    }

    // ---- the chapter rewards and the stage sweep
    // Balances as init/main reports them; the claims and runs change them.
    int euro = 1000;
    int qiubi = 550;
    // Starts at the same 80 that initMain sends as the current energy, and exp at its 5100, so the
    // first sweep counts on from what the client shows.
    int energy = 80;
    int exp = 5100;
    std::vector<int> euroClaimed;  // chapters whose euro reward was taken
    // Fans waiting to be handed out; divAd empties this once, and nothing refills it.
    int fansReady = 120;
    // Runs paid for by the energy check of sweepStart but not yet made. This number times
    // kSweepEnergy is never above the energy left, as a run lowers both sides together.
    int sweepRunsLeft = 0;
    static constexpr int kSweepEnergy = 6;

    // The success envelope with the changed values beside the data, at the top level and not
    // inside it. The answers put new totals there, not gains.
    static CannedAnswer okWithUpsert(const Json::Value& data, const Json::Value& upsert) {
        Json::Value root(Json::objectValue);
        root["code"] = 0;
        root["msg"] = "";
        root["data"] = data;
        root["upsert"] = upsert;
        return CannedAnswer::json(write(root));
    }
    // A plain walk over the claimed chapters; getAd stores a chapter only after this has said no,
    // so none is listed twice.
    bool claimed(int chapter) const {
        for (int c : euroClaimed)
            if (c == chapter) return true;
        return false;
    }
    CannedAnswer showAd(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        Json::Value award(Json::objectValue);
        award["sum"] = 3;
        award["score"] = 7;
        award["ad"] = "M:fans:30";
        // Here 1 means fans are waiting and 0 that they were taken; in the chapter list below, 1
        // is an open reward and 2 a claimed one.
        award["re"] = fansReady > 0 ? 1 : 0;
        award["sumAd"] = "M:fans:" + std::to_string(fansReady) + ",M:euro:50";
        Json::Value list(Json::arrayValue);
        for (int chapter = 1; chapter <= 2; ++chapter) {
            Json::Value e(Json::objectValue);
            e["id"] = chapter;
            e["sum"] = 3;
            e["score"] = 7;
            e["ad"] = "M:fans:30";
            e["re"] = claimed(chapter) ? 2 : 1;
            list.append(e);
        }
        Json::Value data(Json::objectValue);
        data["award"] = award;
        data["list"] = list;
        return ok(data);
    }
    CannedAnswer getAd(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        const int chapter = std::atoi(r.param("id").c_str());
        // An id that is not a number reads as 0 and is refused with the same key as a reward
        // already taken. The check comes before the payment, so asking twice pays 50 once.
        if (chapter < 1 || claimed(chapter)) return refuse("award_got");
        euroClaimed.push_back(chapter);
        euro += 50;
        Json::Value upsert(Json::objectValue);
        // Sends the total after the reward, so the first claim turns 1000 into "M:euro:1050".
        upsert["M"] = "M:euro:" + std::to_string(euro);
        return okWithUpsert(Json::Value(Json::objectValue), upsert);
    }
    CannedAnswer divAd(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        // The second call ends here, as the first one set the waiting fans to zero.
        if (fansReady <= 0) return refuse("award_got");
        fansReady = 0;
        Json::Value upsert(Json::objectValue);
        upsert["mail"] = 3;
        return okWithUpsert(Json::Value(Json::objectValue), upsert);
    }
    // Quotes the terms of a sweep without starting one. The energy cost comes from the constant
    // that sweepStart and sweepRun use, so the quoted cost is the cost taken.
    CannedAnswer sweepReady(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        if (std::atoi(r.param("id").c_str()) < 1) return refuse("stage_notExist");
        // This local object hides the account's configuration of the same name for the rest of the
        // method.
        Json::Value config(Json::objectValue);
        config["subJingli"] = kSweepEnergy;
        config["sub"] = "M:euro:5";
        Json::Value data(Json::objectValue);
        data["step"] = 1;
        data["freeNum"] = 2;
        data["config"] = config;
        data["time"] = 60;
        return ok(data);
    }
    // Only checks and books the runs; the energy is taken run by run in sweepRun. A new start
    // replaces the runs left over from an earlier one instead of adding to them.
    CannedAnswer sweepStart(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        const int num = std::atoi(r.param("num").c_str());
        if (num < 1) return refuse("num_error");
        // With 80 energy, 13 runs cost 78 and are accepted, while 14 cost 84 and are refused.
        if (num * kSweepEnergy > energy) return refuse("jingli_notEnough");
        sweepRunsLeft = num;
        return ok(Json::Value(Json::objectValue));
    }
    CannedAnswer sweepRun(const RecordedRequest& r) {
        std::lock_guard<std::mutex> g(lock);
        std::string bad = checkSession(r);
        if (!bad.empty()) return refuse(bad);
        // Refuses a run without a start and also one beyond the booked number, so energy cannot
        // fall below zero.
        if (sweepRunsLeft < 1) return refuse("sweep_notStart");
        --sweepRunsLeft;
        // The three counters change before the answer is built, because the upsert sends the
        // totals after the run: the first leaves 74 energy, 5140 experience and 850 qiubi. The
        // data part holds what this run alone brought.
        energy -= kSweepEnergy;
        exp += 40;
        qiubi += 300;
        Json::Value data(Json::objectValue);
        data["price"] = "M:qiubi:300";
        data["IExp"] = "I:exp:40";
        data["item"] = "P:1001:1,M:yanjiu:20";
        data["HExp"] = "";
        data["mr"] = "";
        Json::Value info(Json::objectValue);
        info["curJingli"] = energy;
        info["exp"] = exp;
        info["lv"] = 27;
        Json::Value upsert(Json::objectValue);
        upsert["M"] = "M:qiubi:" + std::to_string(qiubi);
        upsert["I"] = info;
        return okWithUpsert(data, upsert);
    }
};

ScriptedAccount::ScriptedAccount(const ScriptedAccountConfig& config) : mState(std::make_shared<State>()) {
    mState->config = config;
    mState->registered = config.registered;
    // The configured name is used only for an account that starts registered; otherwise the name
    // stays empty until game/register sets it.
    if (config.registered) mState->name = config.managerName;
}

// Registers the answers on the server. Each handler that needs the account holds its own copy of
// the shared pointer, so the server may go on answering after this ScriptedAccount is destroyed.
void ScriptedAccount::install(StandInServer& server) {
    std::shared_ptr<State> s = mState;
    server.respond("game/service", [s](const RecordedRequest& r) { return s->service(r); });
    server.respond("game/login", [s](const RecordedRequest& r) { return s->login(r); });
    server.respond("game/register", [s](const RecordedRequest& r) { return s->registerManager(r); });
    server.respond("init/main", [s](const RecordedRequest& r) { return s->initMain(r); });

    Json::Value timer(Json::objectValue);
    timer["feast"] = 0;
    timer["ladder"] = "";
    Json::Value online(Json::objectValue);
    online["time"] = 600;
    online["award"] = "M:euro:100";
    Json::Value mail(Json::objectValue);
    mail["totol"] = 2;
    Json::Value day(Json::objectValue);
    day["state"] = 1;
    Json::Value days(Json::arrayValue);
    day["day"] = days;
    // Calls whose answer is the same each time, kept as pairs of call name and data and served
    // through simple, which still checks the session.
    const std::pair<const char*, Json::Value> chain[] = {
        {"init/timer", timer}, {"award/onlineInfo", online}, {"state/getNum", Json::Value(3)},
        {"mail/getTotal", mail}, {"award/dayInfo", day}};
    for (const auto& c : chain) {
        // Copied so that the handler can own the data; the table is a local of install and is gone
        // when the requests arrive.
        Json::Value data = c.second;
        server.respond(c.first, [s, data](const RecordedRequest& r) { return s->simple(r, data); });
    }

    // The account login screens' passport and token calls: the passport
    // signs the account in under its own user id; game/main tells whether
    // the chosen server has a manager.
    server.respond("passport/time", [](const RecordedRequest&) {
        // The passport calls come before any session exists, so they check nothing and use only
        // the static envelope. The time goes out as text in seconds.
        Json::Value data(Json::objectValue);
        data["time"] = std::to_string(std::time(nullptr));
        return State::ok(data);
    });
    for (const char* call : {"passport/user", "passport/register", "passport/login"})
        server.respond(call, [](const RecordedRequest&) {
            Json::Value data(Json::objectValue);
            // The user id with a "p" in front, "p4242"; game/token sends the same text as snsid,
            // so the two must be built alike.
            data["uid"] = "p" + std::to_string(State::kUid);
            data["time"] = std::to_string(std::time(nullptr));
            return State::ok(data);
        });
    server.respond("game/main", [s](const RecordedRequest& r) {
        Json::Value data(Json::objectValue);
        {
            // The inner block ends before simple is called, because simple takes the same lock and
            // a second lock by this thread would hang or worse.
            std::lock_guard<std::mutex> g(s->lock);
            data["regchk"] = s->registered;
        }
        return s->simple(r, data);
    });
    server.respond("game/token", [s](const RecordedRequest& r) {
        Json::Value data(Json::objectValue);
        data["token"] = "game-token";
        data["snsid"] = "p" + std::to_string(State::kUid);
        return s->simple(r, data);
    });

    // init/data: the pack by "hash" props (as init/main files it), the
    // claimed VIP gifts by "hash" info.
    server.respond("init/data", [s](const RecordedRequest& r) {
        Json::Value claimed(Json::arrayValue);
        Json::Value pack;
        {
            // The pack and the gift list are copied under the club's lock, which is let go at the
            // end of the block, before simple takes the account's lock.
            std::lock_guard<std::mutex> g(s->club->lock);
            pack = packItems(*s->club);
            std::string list;
            // Joins the claimed levels with commas, so levels 1 and 3 give "1,3". The text is the
            // single element of the answer's array and is empty when nothing was claimed.
            for (int level : s->club->vipClaimed) list += (list.empty() ? "" : ",") + std::to_string(level);
            claimed.append(list);
        }
        // Only "props" selects the pack; any other hash gets the claimed gifts.
        return s->simple(r, r.param("hash") == "props" ? pack : claimed);
    });

    server.respond("stage/ready", [s](const RecordedRequest& r) { return s->stageReady(r); });
    server.respond("stage/start", [s](const RecordedRequest& r) { return s->start(r, false); });
    // True asks start for the bare key as the data, which is the form for the cup and the league.
    server.respond("cup/start", [s](const RecordedRequest& r) { return s->start(r, true); });
    server.respond("league/start", [s](const RecordedRequest& r) { return s->start(r, true); });
    for (const char* call : {"fbhero/start", "pvpfship/start", "climb/start"})
        server.respond(call, [s](const RecordedRequest& r) { return s->start(r, false); });
    server.respond("battle/getReport", [s](const RecordedRequest& r) { return s->report(r); });
    server.respond("battle/result", [s](const RecordedRequest& r) { return s->result(r); });
    server.respond("battle/lottery", [s](const RecordedRequest& r) { return s->lottery(r); });
    Json::Value fc(Json::objectValue);
    fc["pveFNum"] = 1;
    fc["pveFGet"] = 2;
    fc["item"] = "P:1001:1";
    Json::Value stage(Json::arrayValue);
    // The last number is the open stage team and has to match kOpenTeam, from which stageInfo
    // builds its list.
    for (int v : {1, 1, 3}) stage.append(v);
    // Another manager's squad, which the friendly and league pre-match
    // charts sum over the ready answer's rival keys.
    Json::Value team(Json::objectValue);
    team["hero"] = rivalSquad(kRivalManagerKeys);
    const std::pair<const char*, Json::Value> road[] = {{"stage/FC", fc},
                                                        {"stage/FG", Json::Value(Json::objectValue)},
                                                        {"stage/getStage", stage},
                                                        {"init/getTeam", team}};
    for (const auto& c : road) {
        Json::Value data = c.second;
        server.respond(c.first, [s, data](const RecordedRequest& r) { return s->simple(r, data); });
    }

    // The stadium: the arena's minutes, the stages of the chapter asked
    // for (P2), another manager's card.
    server.respond("init/hedge", [s](const RecordedRequest& r) { return s->simple(r, Json::Value(45)); });
    // The club league's board: a group C manager with five opponents, a
    // cooling of ten minutes, chips to collect and two past matches.
    {
        const char* board = R"({"slvl":"C","money":36,"maxNum":10,"buyNum":1,"lastNum":4,
          "log":[{"uid":2001,"name":"Harbour Town","key":"league-old-1","init":0,"flag":1,"sc":[2,1]},
                 {"uid":2002,"name":"Riverside","key":"league-old-2","init":1,"flag":0,"sc":[0,3]}],
          "base":[{"name":"North End","lv":40,"AP":5200,"uid":"2010","order":0},
                  {"name":"Lakeside","lv":38,"AP":5050,"uid":"2011","order":1}],
          "page":[{"name":"Harbour Town","lv":30,"AP":3900,"uid":"2001","order":7},
                  {"name":"Riverside","lv":29,"AP":3850,"uid":"2002","order":8}],
          "player":[{"name":"Harbour Town","lv":30,"AP":3900,"ico":"teamicon_1","uid":"2001","order":7},
                    {"name":"Riverside","lv":29,"AP":3850,"ico":"teamicon_2","uid":"2002","order":8},
                    {"name":"Old Mill","lv":31,"AP":3990,"ico":"teamicon_3","uid":"2003","order":6},
                    {"name":"Hillcrest","lv":28,"AP":3700,"ico":"teamicon_4","uid":"2004","order":9},
                    {"name":"Bay Rangers","lv":27,"AP":3650,"ico":"teamicon_5","uid":"2005","order":10}],
          "totPage":3,"sort":11,"TMoney":12,"NMoney":["C",10,14],"hedgeTime":90})";
        Json::Value data;
        std::istringstream in(board);
        std::string errors;
        // Parsed once here and not on each request; the handler below keeps its own copy of the
        // result.
        Json::parseFromStream(Json::CharReaderBuilder(), in, &data, &errors);
        // The cooling and the next chip hour are server times, on the clock init/main reports.
        server.respond("league/getInfo", [s, data](const RecordedRequest& r) {
            // A fresh copy for each request, since the captured board is const and the two times
            // must follow the clock: ten minutes ahead for the cooling and 1500 seconds, or 25
            // minutes, for the chips.
            Json::Value now = data;
            const Json::Int64 t = static_cast<Json::Int64>(std::time(nullptr));
            now["time"] = t + 600;
            now["NTM"] = t + 1500;
            return s->simple(r, now);
        });
    }
    server.respond("stage/getInfo", [s](const RecordedRequest& r) { return s->stageInfo(r); });
    server.respond("user/info", [s](const RecordedRequest& r) { return s->userInfo(r); });
    server.respond("stage/showAd", [s](const RecordedRequest& r) { return s->showAd(r); });
    server.respond("stage/getAd", [s](const RecordedRequest& r) { return s->getAd(r); });
    server.respond("stage/divAd", [s](const RecordedRequest& r) { return s->divAd(r); });
    server.respond("stage/sweepReady", [s](const RecordedRequest& r) { return s->sweepReady(r); });
    server.respond("stage/startSweep", [s](const RecordedRequest& r) { return s->sweepStart(r); });
    server.respond("stage/sweep", [s](const RecordedRequest& r) { return s->sweepRun(r); });
    // The mailbox, the daily activity, the ball bet and the rankings.
    installActivityAnswers(server, [s](const RecordedRequest& r, const Json::Value& data, const Json::Value& upsert) {
        std::lock_guard<std::mutex> g(s->lock);
        const std::string bad = s->checkSession(r);
        if (!bad.empty()) return s->refuse(bad);
        // A null upsert means that nothing changed, and the envelope then has no upsert key; an
        // empty object would still be sent as one.
        return upsert.isNull() ? State::ok(data) : State::okWithUpsert(data, upsert);
    });
    // The welfare events, the seven days, the online reward and the feast.
    installWelfareAnswers(server, [s](const RecordedRequest& r, const Json::Value& data) { return s->simple(r, data); });
    // The ladder: the heartbeat carries its finished matches.
    server.respond("init/timer", [s](const RecordedRequest& r) { return s->ladderTimer(r); });
    server.respond("ladder/add", [s](const RecordedRequest& r) { return s->ladderAdd(r); });
    server.respond("ladder/leave", [s](const RecordedRequest& r) { return s->simple(r, Json::Value(Json::objectValue)); });
    server.respond("ladder/info", [s](const RecordedRequest& r) { return s->ladderInfo(r); });
    server.respond("ladder/sort", [s](const RecordedRequest& r) { return s->ladderSort(r); });
    server.respond("ladder/shop_rows", [s](const RecordedRequest& r) { return s->ladderShop(r); });
    // Buying and reading the log share ladderLog; the flag decides whether 200 is taken.
    server.respond("ladder/shop_buy", [s](const RecordedRequest& r) { return s->ladderLog(r, true); });
    server.respond("ladder/lryulogs", [s](const RecordedRequest& r) { return s->ladderLog(r, false); });
    server.respond("ladder/lryuget", [s](const RecordedRequest& r) { return s->simple(r, Json::Value(Json::objectValue)); });
    server.respond("ladder/award", [s](const RecordedRequest& r) { return s->ladderAwardClaim(r); });
}

// Returns a copy made under the lock, so the caller can walk it while requests still arrive. Keys
// from ladder joins are in it beside those of started matches.
std::vector<std::string> ScriptedAccount::battleKeys() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->keys;
}

// Signs the account in without a login request, for a test that starts past the login screens. It
// skips the channel checks, replaces the current session like a login does, and returns an empty
// text for an unknown server, leaving the session as it was.
std::string ScriptedAccount::openSession(const std::string& dbc) {
    std::lock_guard<std::mutex> g(mState->lock);
    if (!mState->knownServer(dbc)) return std::string();
    mState->issue(dbc);
    return mState->sid;
}

bool ScriptedAccount::registered() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->registered;
}

std::string ScriptedAccount::managerName() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->name;
}

// Empty until game/register has stored the hero the client chose, even for an account configured
// as registered.
std::string ScriptedAccount::heroId() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->hero;
}

// The latest id only, empty before the first login or openSession.
std::string ScriptedAccount::issuedSid() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->sid;
}

std::string ScriptedAccount::chosenDbc() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->dbc;
}

// Hands out the live club, not a copy, so a caller has to hold the club's lock while reading or
// changing it. The account's lock is not needed, as the pointer is not replaced after
// construction.
std::shared_ptr<ClubState> ScriptedAccount::club() const { return mState->club; }

// Gives feature answers the same session check and envelopes as the account's own. It takes the
// account's lock, so the caller may hold the club's lock but must not hold the account's.
CannedAnswer ScriptedAccount::answer(const RecordedRequest& r, const Json::Value& data, const Json::Value& upsert) const {
    std::lock_guard<std::mutex> g(mState->lock);
    const std::string bad = mState->checkSession(r);
    if (!bad.empty()) return mState->refuse(bad);
    return upsert.isNull() ? State::ok(data) : State::okWithUpsert(data, upsert);
}

// Lets an answer outside this class refuse a call so that its key lands in the same list. It locks
// and then uses the state's own refuse, which expects the lock to be held.
CannedAnswer ScriptedAccount::refuse(const std::string& key) const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->refuse(key);
}

// A copy in the order the refusals happened; an empty list means that no call was refused through
// this account so far.
std::vector<std::string> ScriptedAccount::refusals() const {
    std::lock_guard<std::mutex> g(mState->lock);
    return mState->refusals;
}

}  // namespace testsupport
