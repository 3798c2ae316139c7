// Player seek's calls: the club list (c=qiutan/getInfo, refTeam, invite and
// the tutorial's lead/refTeam), the sought club's players (qiutan/getHero,
// refHero and lead/getHero), and the two other first calls of the scout
// center's rows (c=hsjy/getInfo, c=qiutan/hHero), whose answers are read by
// the black market and the middleman.
#include "scout/SeekState.h"
#include "eng/Numbers.h"

#include <algorithm>
#include <climits>

#include "data/MNetData.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "guide/GuideKey.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

using jsonscalar::member;

// The ints of a JSON list; anything else gives none.
std::vector<int> intsOf(const Json::Value& list) {
    std::vector<int> out;
    if (!list.isArray()) return out;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) out.push_back(MyDatabase::JsonValueToInt(list[i]));
    return out;
}

// The new club list of an answer: its clubs and the moment it renews.
void takeClubList(SeekBlock& b, const Json::Value& data) {
    b.team = intsOf(member(data, "team"));
    b.time = MyDatabase::JsonValueToInt(member(data, "time"));
    // A time near the int limits must not overflow.
    const int now = MNetData::share()->currentServerTime();
    b.endMoment = eng::satAdd(now, b.time);
    // After the countdown has asked, a list that is due already, or again
    // within a minute, is not asked for when it runs out: the server renews
    // its lists hours apart, so one due that soon would only bring the same
    // answer, and a server that always answers so would be asked every
    // second or two with touch locked for each round trip.
    if (b.asked && b.time < seek::kShortestRenewal) b.askedForEnd = b.endMoment;
}

// The market currency of an "add" reward text such as "M:hsjy:15": its
// first two characters dropped, the rest read when it names "hsjy"; 0 for
// anything else.
int hsjyOfAdd(const Json::Value& add) {
    const std::string text = MyDatabase::JsonValueToString(add);
    if (text.size() < 2) return 0;
    const std::string rest = text.substr(2);
    if (rest.compare(0, 4, "hsjy") != 0 || rest.size() <= 5) return 0;
    return datatext::toInt(rest.substr(5));
}

// Reads "add" into `gain` and adds it to the manager's market currency.
void takeHsjy(const Json::Value& data, int* gain) {
    const Json::Value& add = member(data, "add");
    if (add.isNull()) return;
    *gain = hsjyOfAdd(add);
    if (*gain != 0) MNetData::share()->addHsjy(*gain);
}

// The seek result of a getHero / refHero answer; `skipFlags`: entries that
// are booleans stand for empty places and are left out.
void takePlayers(SeekBlock& b, const Json::Value& data, bool skipFlags) {
    b.num = MyDatabase::JsonValueToInt(member(data, "num"));
    b.snum = MyDatabase::JsonValueToInt(member(data, "snum"));
    b.msum = MyDatabase::JsonValueToInt(member(data, "msum"));
    b.member.clear();
    const Json::Value& list = member(data, "member");
    if (list.isArray() || list.isObject()) {
        for (const Json::Value& p : list) {
            if (skipFlags && p.isBool()) continue;
            SPlayerBaseInfo info;
            // An entry that is no record keeps its place (the invitation names
            // players by index) as the default player.
            if (p.isObject())
                MyDatabase::FillPlayerBaseInfoByData(p, &info);
            else
                ENG_LOGW(kTag, "seek result entry %d is no player: default player", static_cast<int>(b.member.size()));
            b.member.push_back(info);
        }
    }
    b.cost = MyDatabase::JsonValueToString(member(data, "cost"));
    b.refreshAdd = 0;
}

// The data of a JSON answer (null when absent), or null for a body that is
// not JSON (logged; nothing changes).
const Json::Value* answerData(const NetAnswer& answer, const char* parser) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON, nothing kept", parser);
        return nullptr;
    }
    ENG_LOGD(kTag, "MyDatabase::%s ------ data : %s", parser, answer.logBody());
    return &member(answer.root(), "data");
}

}  // namespace

SeekBlock& seek::state() { return MNetData::share()->block<SeekBlock>(); }

const SPlayerBaseInfo* seek::resultPlayer(int index) {
    const std::vector<SPlayerBaseInfo>& m = state().member;
    if (index < 0 || static_cast<size_t>(index) >= m.size()) return nullptr;
    return &m[static_cast<size_t>(index)];
}

bool seek::countdownTick(int now) {
    SeekBlock& b = state();
    if (!countdownDue(b, now, NetQueue::share()->contains(&SeekClubInfoReq::mInstance))) return false;
    b.asked = true;
    b.askedForEnd = b.endMoment;
    MyDatabase::share()->RSeekClubInfoPacket();
    return true;
}

namespace {
bool guiding() { return GuideKey::exists() && GuideKey::share()->guiding; }
}  // namespace

void seek::sendRefresh(int type) {
    if (guiding())
        MyDatabase::share()->RLeadRefreshClubInfoPacket(kLeadRefreshStep);
    else
        MyDatabase::share()->RRefreshClubInfoPacket(type);
}

void seek::sendSeek(int slot) {
    if (guiding())
        MyDatabase::share()->RLeadSeekClubPlayerInfoPacket(slot);
    else
        MyDatabase::share()->RSeekClubPlayerInfoPacket(slot);
}

void seek::sendRoomsInfo() { MyDatabase::share()->sendCall(PT_NegotiationRoomInfo); }

// ---------------------------------------------------------------- builders

// (c=qiutan/getInfo, RSeekClubInfoPacket, is the task list's, city/TaskCalls.cpp.)

void MyDatabase::RRefreshClubInfoPacket(int type) { sendCall(PT_RefreshClubInfo, {{"type", std::to_string(type)}}); }

void MyDatabase::RLeadRefreshClubInfoPacket(int step) {
    sendCall(PT_LeadRefreshClubInfo, {{"step", std::to_string(step)}});
}

void MyDatabase::RSeekClubPlayerInfoPacket(int pos) {
    seek::state().soughtSlot = pos;
    sendCall(PT_SeekClubPlayerInfo, {{"pos", std::to_string(pos)}});
}

void MyDatabase::RLeadSeekClubPlayerInfoPacket(int pos) {
    seek::state().soughtSlot = pos;
    sendCall(PT_LeadSeekClubPlayerInfo, {{"pos", std::to_string(pos)}});
}

void MyDatabase::RRefreshClubPlayerInfoPacket(int pos, bool special) {
    if (special)
        sendCall(PT_RefreshClubPlayerInfo, {{"pos", std::to_string(pos)}, {"type", "1"}});
    else
        sendCall(PT_RefreshClubPlayerInfo, {{"pos", std::to_string(pos)}});
}

void MyDatabase::RInviteNegotiationPacket(int pos, int hps) {
    sendCall(PT_InviteNegotiation, {{"pos", std::to_string(pos)}, {"hps", std::to_string(hps)}});
}

void MyDatabase::RGetBlackMarketInfoPacket() { sendCall(PT_BlackMarketInfo); }

void MyDatabase::RMiddlemanPlanLegendHeartPacket() { sendCall(PT_MiddlemanPlanInfo); }

// ---------------------------------------------------------------- parsers

void MyDatabase::ParseSeekClubInfo(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseSeekClubInfo ------ start");
    const Json::Value* data = answerData(answer, "ParseSeekClubInfo");
    if (!data) return;
    SeekBlock& b = seek::state();
    // The list is the answer's: one without data offers no clubs.
    b.team.clear();
    if (!data->isNull()) {
        takeClubList(b, *data);
        b.qtnum = JsonValueToInt(member(*data, "qtnum"));
        b.subQiubi = b.subMeijin = b.addHsjy = 0;
    }
    ENG_LOGD(kTag, "MyDatabase::ParseSeekClubInfo ------ (int)j_clubDate.size() = %d", static_cast<int>(b.team.size()));
    upsertMailAndMoney(member(answer.root(), "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseSeekClubInfo ------ end");
}

void MyDatabase::ParseRefreshClubInfo(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseRefreshClubInfo ------ start");
    const Json::Value* data = answerData(answer, "ParseRefreshClubInfo");
    if (!data) return;
    SeekBlock& b = seek::state();
    if (!data->isNull()) takeClubList(b, *data);
    b.subQiubi = b.subMeijin = 0;
    const Json::Value& sub = member(*data, "sub");
    if (!sub.isNull()) {
        const std::vector<std::string> parts = datatext::split(JsonValueToString(sub), ':');
        if (parts.size() >= 3) {
            if (parts[1] == "qiubi")
                b.subQiubi = datatext::toInt(parts[2]);
            else if (parts[1] == "meijin")
                b.subMeijin = datatext::toInt(parts[2]);
        }
    }
    b.qtnum = JsonValueToInt(member(*data, "qtnum"));
    b.addHsjy = 0;
    takeHsjy(*data, &b.addHsjy);
    const Json::Value& up = member(answer.root(), "upsert");
    if (!up.isNull()) upsertMyMoney(member(up, "M"));
    upsertMailAndMoney(up);
    ENG_LOGD(kTag, "MyDatabase::ParseRefreshClubInfo ------ end");
}

void MyDatabase::ParseSeekClubPlayerInfo(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseSeekClubPlayerInfo ------ start");
    const Json::Value* data = answerData(answer, "ParseSeekClubPlayerInfo");
    if (!data) return;
    if (!data->isNull()) takePlayers(seek::state(), *data, true);
    upsertMailAndMoney(member(answer.root(), "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseSeekClubPlayerInfo ------ end");
}

void MyDatabase::ParseRefreshClubPlayerInfo(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseRefreshClubPlayerInfo ------ start");
    const Json::Value* data = answerData(answer, "ParseRefreshClubPlayerInfo");
    if (!data) return;
    if (!data->isNull()) {
        SeekBlock& b = seek::state();
        takePlayers(b, *data, false);
        takeHsjy(*data, &b.refreshAdd);
    }
    upsertMailAndMoney(member(answer.root(), "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseRefreshClubPlayerInfo ------ end");
}

void MyDatabase::ParseInviteNegotiation(const NetAnswer& answer) {
    ENG_LOGD(kTag, "MyDatabase::ParseInviteNegotiation ------ start");
    const Json::Value* data = answerData(answer, "ParseInviteNegotiation");
    if (!data) return;
    if (!data->isNull()) {
        SeekBlock& b = seek::state();
        takeClubList(b, *data);
        b.subQiubi = b.subMeijin = b.addHsjy = 0;
    }
    upsertMailAndMoney(member(answer.root(), "upsert"));
    ENG_LOGD(kTag, "MyDatabase::ParseInviteNegotiation ------ end");
}
