// The calls the root layer sends itself: the after-entering chain, the
// DoType routing and the entry chains of the competitions it opens.
#include "net/MyDatabase.h"
#include "net/Requests.h"

namespace {
// The call key comes from the protocol table, so a builder cannot send one
// class under another's key.
void sendPlain(MyDatabase* db, NetPacketReqBase& req, std::string url = std::string()) {
    // The lookup can give null; the call key then falls back to an empty string and the log name
    // to "request".
    const NetProtocolEntry* e = netProtocolEntry(req.getCmd());
    // An empty url means the caller has no parameters to add, so the plain session URL is built
    // here from the table's key. A url passed in is sent as it stands, and the table then supplies
    // only the log name.
    if (url.empty()) url = db->sessionUrl(e ? e->callKey : "");
    MyDatabase::logUrl(e ? e->className : "request", url);
    db->sendRequest(req, url);
}
}  // namespace

// The calls without parameters leave url empty, so the request's command alone selects the call
// key.
void MyDatabase::RGetOnlineRewardInfo() { sendPlain(this, GetOnlineRewardInfoReq::mInstance); }
void MyDatabase::RGetCurTaskNumber() { sendPlain(this, GetCurStepMainTaskNumberReq::mInstance); }
void MyDatabase::RGetMailMessageNumber() { sendPlain(this, GetMailMessageNumberReq::mInstance); }
void MyDatabase::RDayInfoShow() { sendPlain(this, DayInfoReward::mInstance); }
void MyDatabase::RActivitiesShow() { sendPlain(this, ShowActivities::mInstance); }
void MyDatabase::RCupGetInfoPacket() { sendPlain(this, CupGetInfoReq::mInstance); }
void MyDatabase::RFriendlyGetInfoPacket() { sendPlain(this, FriendlyGetInfoReq::mInstance); }
void MyDatabase::RFriendlyGetLogPacket() { sendPlain(this, FriendlyGetLogReq::mInstance); }
void MyDatabase::RGloryRoadGetInfoPacket() { sendPlain(this, GloryRoadGetInfoReq::mInstance); }
void MyDatabase::RGloryRoadChallengePacket() { sendPlain(this, GloryRoadChallengeReq::mInstance); }
void MyDatabase::RTiantisaiInfoPacket() { sendPlain(this, TiantisaiInfoReq::mInstance); }

// The URL must exist before addParam can extend it, so the call key is written out here. Keep it
// in step with the request class passed below, because sendPlain does not compare the two.
void MyDatabase::RFootballStarGetInfoPacket(int chapter) {
    std::string url = sessionUrl("fbhero/getInfo");
    addParam(url, "P2", static_cast<long long>(chapter));
    sendPlain(this, FootballStarGetInfoReq::mInstance, url);
}

// The two numbers are widened to long long for addParam, while val goes in as a string.
void MyDatabase::RFriendlySearchPacket(int key, const std::string& val, int maxPage) {
    std::string url = sessionUrl("pvpfship/search");
    addParam(url, "key", static_cast<long long>(key));
    addParam(url, "val", val);
    addParam(url, "maxPage", static_cast<long long>(maxPage));
    sendPlain(this, FriendlySearchReq::mInstance, url);
}

void MyDatabase::RLeagueGetInfoPacket(int maxPage) {
    std::string url = sessionUrl("league/getInfo");
    addParam(url, "maxPage", static_cast<long long>(maxPage));
    sendPlain(this, LeagueGetInfoReq::mInstance, url);
}

void MyDatabase::RHegemonyMatchGetInfoPacket(const std::string& slvl) {
    std::string url = sessionUrl("hedge/getInfo");
    addParam(url, "slvl", slvl);
    sendPlain(this, HegemonyMatchGetInfoReq::mInstance, url);
}
