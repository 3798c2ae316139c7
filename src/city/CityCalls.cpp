// The builders the city's buttons and panels send, and the parsers of the
// two answers the city itself reads (energy purchase and construction).
#include "city/CityCalls.h"

#include <string>
#include <vector>

#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"
#include "net/NetQueue.h"
#include "net/Requests.h"

namespace {

constexpr const char* kTag = "MyDatabase";

std::string num(long long v) { return std::to_string(v); }

}  // namespace

namespace citycalls {
// Clears only the pending id; answeredId keeps the last answered building. Whether a new
// construction may be sent is decided by the queue, not by this id.
void dropPendingBuild() { MNetData::share()->block<CityBuildState>().pendingId = 0; }
}  // namespace citycalls

void MyDatabase::RBuyJingLiPacket() { sendCall(PT_BuyJingLi); }

// Sends one construction at a time, since the answer is matched to its building through pendingId
// alone. Returns true only when the call was sent.
bool MyDatabase::RBuildingLevelUpPacket(int id) {
    CityBuildState& b = MNetData::share()->block<CityBuildState>();
    // With building 7 on its way, a request for 9 is refused here and pendingId stays 7, so the
    // coming answer is still credited to 7.
    if (NetQueue::share()->contains(&BuildingLevelUpReq::mInstance)) {
        ENG_LOGW(kTag, "construction of %d refused: construction of %d is on its way", id, b.pendingId);
        return false;
    }
    if (!sendCall(PT_BuildingLevelUp, {{"id", num(id)}})) return false;
    // Set only after sendCall succeeds, so a call that was not sent leaves the earlier value in
    // place.
    b.pendingId = id;
    return true;
}

void MyDatabase::RUserInfoPacket(const std::string& key) { sendCall(PT_UserInfo, {{"key", key}}); }

void MyDatabase::RFormationGetInfoPacket(int id) { sendCall(PT_FormationGetInfo, {{"id", num(id)}}); }

void MyDatabase::RGetCurStepMainTask() { sendCall(PT_GetCurStepMainTaskInfo, {{"chap", "0"}}); }

void MyDatabase::RGetRankSortInfo(int page, const std::string& type) {
    sendCall(PT_GetRankSortInfo, {{"page", num(page)}, {"type", type}});
}

void MyDatabase::ReqUserVip() { sendCall(PT_UserVipInfo); }

void MyDatabase::ReqUserVipdata() { sendCall(PT_UserVipInfoData, {{"hash", "info"}, {"key", "gpvip2"}}); }

void MyDatabase::RActiveInfo() { sendCall(PT_ActiveInfo); }

void MyDatabase::REcupPacket() { sendCall(PT_Ecup); }

void MyDatabase::RFirstRechageInfoPacker() { sendCall(PT_FirstRechageInfo); }

void MyDatabase::RTiantisaiSortPacket(int type, int n, int page, int size) {
    sendCall(PT_TiantisaiSort, {{"type", num(type)}, {"n", num(n)}, {"page", num(page)}, {"size", num(size)}});
}

void MyDatabase::RMySteriousInfoPacker() { sendCall(PT_MySteriousClassinfo); }

// Answer 10: the purchase fills the energy to the new maximum, and names the
// cost of the next purchase.
void MyDatabase::ParseBuyJingLi(const NetAnswer& answer) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseBuyJingLi ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    const Json::Value& data = jsonscalar::member(root, "data");
    MNetData* d = MNetData::share();
    // Without data the energy and the price stay as they were, but the upsert below is still
    // applied.
    if (!data.isNull()) {
        d->mUserInfo.maxJingli = JsonValueToInt(jsonscalar::member(data, "max"));
        // Reads the maximum stored on the line above, so the order of the two matters.
        d->setCurEnergy(d->mUserInfo.maxJingli);
        std::vector<std::string> cost = Utils::split(JsonValueToString(jsonscalar::member(data, "cost")), ":");
        // The item id and count are the second and third pieces: "3:1002:50" gives item 1002 and
        // count 50. With fewer than three pieces both become 0, so the previous price does not
        // linger.
        const bool known = cost.size() >= 3;
        d->city.buyJlItem = known ? static_cast<int>(Utils::strtolong(cost[1])) : 0;
        d->city.buyJlCount = known ? static_cast<int>(Utils::strtolong(cost[2])) : 0;
    }
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}

// Answer 17: the level the building reached, and which building that was.
void MyDatabase::ParseBuildingLevelUp(const NetAnswer& answer) {
    CityBuildState& b = MNetData::share()->block<CityBuildState>();
    // Done before the JSON check, so an unreadable answer also ends the pending construction. With
    // pendingId 7, answeredId becomes 7 and pendingId 0.
    b.answeredId = b.pendingId;
    b.pendingId = 0;
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseBuildingLevelUp ------ answer is not JSON");
        return;
    }
    const Json::Value& root = answer.root();
    // The level is stored without its building; answeredId, set above, tells which one it belongs
    // to.
    MNetData::share()->city.buildingLevelReached =
        JsonValueToInt(jsonscalar::member(jsonscalar::member(root, "data"), "lv"));
    upsert::mailAndMoney(jsonscalar::member(root, "upsert"));
}
