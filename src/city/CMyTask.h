#pragma once
// The chapter-task screen: a chapter's main or branch tasks five to a page,
// the selected task's progress and rewards, taking a reward, and the go
// button that leads to the feature the task asks for.
#include <string>
#include <vector>

#include "city/ChaptTask.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CMyTask : public LBase, public MDispatchDelegate {
public:
    static constexpr int kPageSize = 5;
    static constexpr int kSlots = 4;
    enum Tab { MainTab = 1, BranchTab = 2 };

    static CMyTask* create();
    void CreateLayer() override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    const char* kindName() const override { return "CMyTask"; }

    // Buttons.
    void btn_chapter_Callback(eng::Ref* sender);
    void btn_tab_Callback(eng::Ref* sender);
    void btn_page_Callback(eng::Ref* sender);
    void btn_task_Callback(eng::Ref* sender);
    void btn_getRewardBtn_CallBack(eng::Ref*);
    void labelBtn_taskRequire_Callback(eng::Ref*);
    void btn_item_Callback(eng::Ref* sender);
    void btn_close_Callback(eng::Ref*);

    // What the screen shows (for tests and the host).
    bool isRefreshed() const { return refreshed; }
    int getChapter() const { return chapter; }
    int getSelected() const { return selected; }
    int getPage() const { return page; }
    int getPages() const { return pages; }
    int getTab() const { return tab; }
    const std::vector<SChaptTaskDateInfo>& getTasks() const { return tasks; }
    MButton* getTabButton(Tab t) const { return tabButtons[t - 1]; }
    MButton* getChapterTab(int chapterId) const { return chapterTabs[chapterId - 1]; }
    MButton* getTaskButton(int i) const { return taskButtons[i]; }
    eng::Node* getMark(int i) const { return marks[i]; }
    eng::Node* getNoTask() const { return noTask; }
    MButton* getGoButton() const { return goButton; }
    MButton* getRewardButton() const { return rewardButton; }
    eng::Node* getTakenStamp() const { return takenStamp; }
    MButton* getItemSlot(int i) const { return itemSlots[i]; }
    MLabel* getItemCount(int i) const { return itemCounts[i]; }
    MLabel* getTextSlot(int i) const { return textSlots[i]; }
    MLabel* getPageLabel() const { return pageLabel; }
    MButton* getPageButton(int dir) const { return dir < 0 ? pageLeft : pageRight; }
    // The protocol the go road waits for (0: none).
    int getGoWaiting() const { return goWaiting; }

private:
    CMyTask() = default;
    ~CMyTask() override;

    // Shows `list` on `t`'s tab: last page and task for main, first for branch.
    void showList(Tab t);
    void refreshPage();
    void refreshTaskLableInfo();
    void refreshTabs();
    void onAnswer(MProtocolType type);
    void onReward();
    void close();
    const SChaptTaskDateInfo* selectedTask() const;

    // The go button's roads (one per module of the task table).
    struct GoRoad;
    struct GoStep;
    static const GoRoad kGoRoads[];
    static const GoStep kGoSteps[];
    void goWorldRoad();
    void goBackpack();
    void goMember();
    void goEquipUpgrade();
    void goSend(MProtocolType first);
    void stepWorldRoadStages();
    void stepWorldRoadInfo();
    void openAndClose(int what);

    bool refreshed = false;
    int chapter = 0;
    int selected = 1;
    int page = 1;
    int pages = 1;
    int wrArea = 0, wrChapter = 0, wrMode = 0;
    int tab = MainTab;
    std::vector<SChaptTaskDateInfo> tasks;
    int goWaiting = 0;
    bool chapterAsked = false;  // a chapter tab asked for its lists
    int goOpen = 0;  // what the last answer of the go road opens

    MButton* chapterTabs[chapttask::kChapters] = {};
    MButton* tabButtons[2] = {};
    MButton* taskButtons[kPageSize] = {};
    MLabel* taskNames[kPageSize] = {};
    eng::Node* marks[kPageSize] = {};
    eng::Node* noTask = nullptr;
    MLabel* heading = nullptr;
    MLabel* chapterName = nullptr;
    MLabel* desc = nullptr;
    MButton* goButton = nullptr;
    MButton* rewardButton = nullptr;
    eng::Node* takenStamp = nullptr;
    MButton* itemSlots[kSlots] = {};
    MLabel* itemCounts[kSlots] = {};
    MLabel* textSlots[kSlots] = {};
    int itemIds[kSlots] = {};
    MLabel* pageLabel = nullptr;
    MButton* pageLeft = nullptr;
    MButton* pageRight = nullptr;
    eng::Rect panel;
};
