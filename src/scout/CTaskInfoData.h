#pragma once
// The talk-task table, "public/talk_task_config.xml": what a player in a
// negotiation room asks of the club, and the price of agreeing at once.
// Loaded once by the city's staged loader.
#include <map>
#include <string>

#include "data/StaticTable.h"

// One task row, its six texts by position.
struct STaskInfo {
    std::string id;     // the task id as written
    std::string title;
    std::string text2;  // two texts no screen shows
    std::string text3;
    std::string price;  // agreeing at once: one triple kind:key:count
    std::string desc;
};

class CTaskInfoData : public StaticTable<CTaskInfoData> {
public:
    static constexpr const char* kFile = "public/talk_task_config.xml";

    // The row of that id, or null.
    const STaskInfo* getSTaskInfo(int id) const;
    int count() const { return m_count; }  // the file's own count, as written
    size_t size() const { return m_rows.size(); }
    void clear();

private:
    friend class StaticTable<CTaskInfoData>;
    CTaskInfoData() = default;
    ~CTaskInfoData() { clear(); }
    void readRoot(const TiXmlElement* root);

    int m_count = 0;
    std::map<int, STaskInfo*> m_rows;
};
