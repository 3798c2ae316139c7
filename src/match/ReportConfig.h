#pragma once
// The commentary sentences the replay picks from when a game event happens,
// by commentary kind, read from "ground/turist_report.xml" by position.
#include <map>
#include <string>
#include <vector>

struct ReportMsg {
    std::string text;
};

struct ReportItem {
    int id = 0;
    int second = 0;
    std::string firstMarker;
    std::string secondMarker;
    std::vector<ReportMsg> lines;
};

class ReportConfig {
public:
    static ReportConfig* share();
    static void destroy();
    // Once; a file that cannot be read leaves the table empty and a later
    // load tries again.
    void load();
    const ReportItem* getReportItem(int id) const;
    bool isLoaded() const { return mLoaded; }

private:
    ReportConfig() = default;
    bool mLoaded = false;
    std::map<int, ReportItem> mItems;
};
