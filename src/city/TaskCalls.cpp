// The chapter tasks' calls: the lists of a chapter, the reward, and the
// feature calls the task screen's go button sends.
#include <string>
#include <vector>

#include "city/ChaptTask.h"
#include "data/MNetData.h"
#include "data/Upserts.h"
#include "eng/Log.h"
#include "framework/Utils.h"
#include "net/JsonScalar.h"
#include "net/MyDatabase.h"

namespace {

constexpr const char* kTag = "MyDatabase";

// Returns a reference to the shared record, so what the parsers write here is what other users of
// the block read.
TaskState& tasks() { return MNetData::share()->block<TaskState>(); }

// Turns one JSON list into task records in the order received. Anything but an array gives an
// empty list.
std::vector<SChaptTaskDateInfo> readList(const Json::Value& list) {
    std::vector<SChaptTaskDateInfo> out;
    if (!list.isArray()) return out;
    for (const Json::Value& t : list) {
        SChaptTaskDateInfo info;
        info.id = MyDatabase::JsonValueToInt(jsonscalar::member(t, "id"));
        info.state = MyDatabase::JsonValueToInt(jsonscalar::member(t, "state"));
        const Json::Value& jindu = jsonscalar::member(t, "jindu");
        // Complete only when every target is reached.
        bool allReached = jindu.isArray() && jindu.size() > 0;
        // A missing or empty progress list leaves allReached false, so such a task keeps the state
        // the server sent.
        if (jindu.isArray())
            for (const Json::Value& j : jindu) {
                std::string a = MyDatabase::JsonValueToString(jsonscalar::member(j, "a"));
                const std::string b = MyDatabase::JsonValueToString(jsonscalar::member(j, "b"));
                // An absent count is shown as zero, giving "0/5" and not "/5".
                if (a.empty()) a = "0";
                info.progress.push_back(a + "/" + b);
                // Compared as numbers, since as text "10" would sort before "9". One target short
                // is enough: 5/5 together with 3/5 leaves the task incomplete.
                if (Utils::strtonum(a) < Utils::strtonum(b)) allReached = false;
            }
        // Only a task in progress is raised to complete; a task the server sent in another state
        // keeps it.
        if (allReached && info.state == SChaptTaskDateInfo::InProgress) info.state = SChaptTaskDateInfo::Complete;
        out.push_back(info);
    }
    return out;
}

// Shared by answers 206 and 207. `current` decides whether the chosen chapter moves to the
// server's current one; `what` only names the caller in the log. An answer that is not JSON
// changes nothing here.
void parseLists(const NetAnswer& answer, bool current, const char* what) {
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::%s ------ answer is not JSON", what);
        return;
    }
    MyDatabase::FillChaptTaskInfo(jsonscalar::member(answer.root(), "data"), current);
    upsert::mailAndMoney(jsonscalar::member(answer.root(), "upsert"));
}

}  // namespace

void MyDatabase::RGetMainTaskInfo(int chap) { sendCall(PT_GetMainTaskInfo, {{"chap", std::to_string(chap)}}); }

void MyDatabase::RGetMainTaskReward(int id) {
    // The id is kept only when the call was sent, because ParseGetMainTaskReward takes the task
    // from here and not from the answer.
    if (sendCall(PT_GetMainTaskReward, {{"id", std::to_string(id)}})) tasks().rewardTaskId = id;
}

void MyDatabase::FillChaptTaskInfo(const Json::Value& data, bool current) {
    TaskState& t = tasks();
    std::vector<SChaptTaskDateInfo> mainList = readList(jsonscalar::member(data, "main"));
    std::vector<SChaptTaskDateInfo> branchList = readList(jsonscalar::member(data, "branch"));
    t.currentChapter = JsonValueToInt(jsonscalar::member(data, "step"));
    // Has to come before the lists are stored, as chosenChapter is their key. With step 5 and
    // chapter 3 chosen, current = true stores under 5, while false stores under 3 and only
    // currentChapter becomes 5. For a single chapter's lists, chosenChapter must therefore already
    // be the chapter that was asked for.
    if (current) t.chosenChapter = t.currentChapter;
    t.mainTasks[t.chosenChapter] = std::move(mainList);
    t.branchTasks[t.chosenChapter] = std::move(branchList);
}

// Answer 206: the current chapter's lists replace every chapter's.
void MyDatabase::ParseGetCurStepMainTask(const NetAnswer& answer) {
    // Checked here although parseLists checks again: by then the lists would be cleared, and a bad
    // answer would leave the player without tasks.
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseGetCurStepMainTask ------ answer is not JSON");
        return;
    }
    TaskState& t = tasks();
    t.mainTasks.clear();
    t.branchTasks.clear();
    parseLists(answer, true, "ParseGetCurStepMainTask");
    BagState& bag = MNetData::share()->bag;
    // Set by ParseGetMainTaskReward. It is lowered before the request, so one reward leads to one
    // reload and later task lists don't repeat it.
    if (bag.bagReloadPending) {
        bag.bagReloadPending = false;
        RInitPackData("", "", "");
    }
}

// Answer 207: one chapter's lists.
void MyDatabase::ParseGetMainTaskInfo(const NetAnswer& answer) { parseLists(answer, false, "ParseGetMainTaskInfo"); }

// Answer 208: an item among the rewarded task's rewards reloads the bag
// with the next task lists.
void MyDatabase::ParseGetMainTaskReward(const NetAnswer& answer) {
    TaskState& t = tasks();
    const int id = t.rewardTaskId;
    // Taken and reset before the answer is looked at, so a failed answer can't leave its id behind
    // for the next one.
    t.rewardTaskId = 0;
    if (!answer.isJson()) {
        ENG_LOGW(kTag, "MyDatabase::ParseGetMainTaskReward ------ answer is not JSON");
        return;
    }
    // An id without a row in the task table asks for no bag reload; the upserts below are applied
    // all the same.
    if (const SChaptTaskInfo* info = CChaptTaskInfoData::share()->getTask(id))
        for (const std::vector<std::string>& triple : chapttask::rewardTriples(info->reward))
            if (triple[0] == "P") MNetData::share()->bag.bagReloadPending = true;
    const Json::Value& up = jsonscalar::member(answer.root(), "upsert");
    upsert::myselfInfo(jsonscalar::member(up, "I"));
    upsert::myMoney(jsonscalar::member(up, "M"));
    upsert::mailAndMoney(up);
}

// The requests from here down keep nothing for their answers, unlike the reward call, so they can
// be sent in any order.
void MyDatabase::RTacticsGetFormationInfoPacket() { sendCall(PT_TacticsGetFormationInfo); }
void MyDatabase::RTacticsPositionGuideGetInfoPacket() { sendCall(PT_TacticsPositionGuideGetInfo); }
void MyDatabase::RSeekClubInfoPacket() { sendCall(PT_SeekClubInfo); }
void MyDatabase::RGetTrainInfo() { sendCall(PT_GetTrainInfo); }
void MyDatabase::RGetStrengthenTrainInfo() { sendCall(PT_GetStrengthenTrainInfo); }
void MyDatabase::RGetEquipmentConfigInfo() { sendCall(PT_GetEquipmentConfigInfo, {{"key", "EquipSlv"}}); }
void MyDatabase::RGetEquipmentStrengthenCostInfo() { sendCall(PT_GetEquipmentCostConfigInfo, {{"key", "EquipStr"}}); }
void MyDatabase::RGetStrengthenEquipmentCDTime() { sendCall(PT_GetStrengthenEquipmentCDTime); }
