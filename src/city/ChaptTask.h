#pragma once
// The club's story in chapters: the texts of chapters and tasks
// ("mainui/myTask/maintask_config.xml") and the player's progress as the
// server sends it (task/mainTask), kept in the tasks block of the game state.
#include <map>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct SChaptInfo {
    int id = 0;
    std::string name;   // heading on the task screen
    std::string title;  // text on the chapter's tab
    int unused = 0;
};

struct SChaptTaskInfo {
    int unused3 = 0;
    int id = 0;
    int unused6 = 0;
    std::string name;
    std::string target;       // comma list; its first piece is the go button's text
    std::string reward;       // kind:key:count,...
    std::string desc;
    std::string module;       // what the go button opens
    std::string moduleParam;  // "WorldRoad": area, chapter, (unread), mode
};

class CChaptTaskInfoData : public StaticTable<CChaptTaskInfoData> {
public:
    static constexpr const char* kFile = "mainui/myTask/maintask_config.xml";
    ~CChaptTaskInfoData() { clear(); }
    void clear();
    const SChaptInfo* getChapt(int id) const;
    const SChaptTaskInfo* getTask(int id) const;
    size_t taskCount() const { return mTasks.size(); }

private:
    friend class StaticTable<CChaptTaskInfoData>;
    void readRoot(const TiXmlElement* root);
    std::map<int, SChaptInfo*> mChapters;
    std::map<int, SChaptTaskInfo*> mTasks;
};

struct SChaptTaskDateInfo {
    enum State { Taken = 1, InProgress = 2, Complete = 3 };
    int id = 0;
    int state = 0;
    std::vector<std::string> progress;  // "done/needed" per target
};

// The player's chapter tasks (game state).
struct TaskState {
    std::map<int, std::vector<SChaptTaskDateInfo>> mainTasks;    // chapter -> main tasks
    std::map<int, std::vector<SChaptTaskDateInfo>> branchTasks;  // chapter -> branch tasks
    int currentChapter = 0;
    int chosenChapter = 0;
    int rewardTaskId = 0;  // the task whose reward call is on its way
};

namespace chapttask {
constexpr int kChapters = 6;
// The reward text's triples of at least three parts, in order.
std::vector<std::vector<std::string>> rewardTriples(const std::string& reward);
}  // namespace chapttask
