/*
 * Builds the widgets once in CreateLayer, then redraws them from a copied task list: showList
 * picks the chapter's tasks, refreshPage draws one page of them and refreshTaskLableInfo the
 * selected one. The lists and the chosen chapter live in the shared TaskState, so an answer
 * carries no data here and only makes the screen read that state again. The go button follows a
 * road of requests described by two tables, with goWaiting holding the one answer awaited. That
 * road ends by closing this screen, which may drop its last reference, so code that goes on after
 * close() holds a retain.
 */
#include "city/CMyTask.h"

#include <algorithm>

#include "app/MainLayer.h"
#include "city/CityArt.h"
#include "city/EquipmentRoad.h"
#include "data/EntryBlocks.h"
#include "data/ItemData.h"
#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Animation.h"
#include "eng/Log.h"
#include "framework/LoadManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "guide/GuideKey.h"
#include "data/MatchRoadState.h"
#include "net/MyDatabase.h"
#include "platform/CallJava.h"
#include "update/MVersionManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetUtil.h"

namespace {

constexpr const char* kTag = "CMyTask";
const char* const kSheets[] = {"mainui/myTask/myTask_4plist.plist", "mainui/myTask/myTask_8plist.plist"};
constexpr const char* kCompleteSheet = "mainui/apertureanimation/task_complete_plist.plist";
// Chapter tabs run downwards, 63 apart: 390, 327, 264 and so on. The selected one slides 7 to the
// right, from 18 to 25.
constexpr float kTabX = 18, kTabSelectedX = 25, kTabTop = 390, kTabStep = 63;
// The five task rows land at y 330, 266, 202, 138 and 74.
constexpr float kTaskX = 250, kTaskTop = 330, kTaskStep = 64;
constexpr int kSignContractTask = 5001;

// Hands back a reference, so setting chosenChapter through it changes the shared block and not a
// copy.
TaskState& state() { return MNetData::share()->block<TaskState>(); }

// Adds at z-order 5, below the buttons at 10, so a label that lies over a button must be raised
// afterwards, as CreateLayer does with task names and item counts.
MLabel* label(const std::string& text, float size, float x, float y, eng::Node* parent) {
    MLabel* l = cityart::label(text, size);
    l->setPosition(x, y);
    parent->addChild(l, 5);
    return l;
}

// A button centred on (x, y).
MButton* button(float x, float y, const char* up, const char* down, eng::Ref* target, eng::SEL_MenuHandler sel) {
    MButton* b = cityart::button(x, y, up, down, target, sel);
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return b;
}

void caption(MButton* b, const std::string& text, float size) {
    b->setString(text, "Arial", size);
    b->setStringColor(eng::Color3B(255, 255, 255));
}

std::string lang(const std::string& key) { return MLanguage::share()->getLocalLang(key); }

}  // namespace

// What the go button does by the task's module: the first call it sends
// (or what it opens at once), then, answer by answer, the next step.
struct CMyTask::GoRoad {
    const char* module;
    // When set, it runs instead of goSend and must set goWaiting itself if it has to wait for an
    // answer.
    void (CMyTask::*start)();
    MProtocolType first;  // sent through goSend when start is null
    int opens;            // the screen the last answer opens (0: the root layer's own handler does)
};

struct CMyTask::GoStep {
    MProtocolType answer;
    void (CMyTask::*next)();  // null: the road ends here, closing the screen
};

namespace {
// kNone matches no case in openAndClose, so such a road only closes this screen.
enum Opens { kNone = 0, kWorldRoad, kBaseTrain, kStrengthenTrain, kPlayerSeek };
}

// Searched from the top for an exact module name. With BasicTrain, for example, goSend requests
// the train info, goWaiting becomes PT_GetTrainInfo, and that answer closes this screen and opens
// kBaseTrain. A row without a start function needs a case in goSend and an entry in kGoSteps as
// well.
const CMyTask::GoRoad CMyTask::kGoRoads[] = {
    {"WorldRoad", &CMyTask::goWorldRoad, PT_WorldTourGetStage, kNone},
    {"Arena", nullptr, PT_BeatData, kNone},
    {"Backpack", &CMyTask::goBackpack, PT_BeatData, kNone},
    {"BasicTrain", nullptr, PT_GetTrainInfo, kBaseTrain},
    {"BrilliantRoad", nullptr, PT_GloryRoadGetInfo, kNone},
    {"cupMatch", nullptr, PT_CupGetInfo, kNone},
    {"EquipUpgrade", &CMyTask::goEquipUpgrade, PT_GetEquipmentConfigInfo, kNone},
    // The root layer opens the friendly screen on the log's answer.
    {"friendMatch", nullptr, PT_FriendlyGetLog, kNone},
    {"IntensiveTrain", nullptr, PT_GetStrengthenTrainInfo, kStrengthenTrain},
    {"Member", &CMyTask::goMember, PT_BeatData, kNone},
    {"MemberExplore", nullptr, PT_SeekClubInfo, kPlayerSeek},
    {"PositionTrainModule", nullptr, PT_TacticsPositionGuideGetInfo, kNone},
    {"UFormationModule", nullptr, PT_TacticsGetFormationInfo, kNone},
};

// Looked up by the answer that arrived. Answers that belong to the equipment chain never get this
// far, because onAnswer hands them to equipmentroad first.
const CMyTask::GoStep CMyTask::kGoSteps[] = {
    {PT_WorldTourGetStage, &CMyTask::stepWorldRoadStages},
    {PT_WorldRoadGetInfo, &CMyTask::stepWorldRoadInfo},
    {PT_FootballStarGetInfo, nullptr},
    {PT_GetTrainInfo, nullptr},
    {PT_GloryRoadGetInfo, nullptr},
    {PT_CupGetInfo, nullptr},
    {PT_FriendlyGetLog, nullptr},
    {PT_GetStrengthenTrainInfo, nullptr},
    {PT_SeekClubInfo, nullptr},
    {PT_TacticsPositionGuideGetInfo, nullptr},
    {PT_TacticsGetFormationInfo, nullptr},
};

// The result is autoreleased: the caller must add it to a parent or retain it to keep it. A failed
// init gives null.
CMyTask* CMyTask::create() {
    auto* t = new CMyTask();
    if (t->init()) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

CMyTask::~CMyTask() {
    for (const char* sheet : {kSheets[0], kSheets[1], kCompleteSheet}) LoadManager::unloadSheet(sheet);
}

void CMyTask::CreateLayer() {
    // Loaded before any widget is built, since the frames below are asked for by name.
    for (const char* sheet : kSheets) LoadManager::loadSheet(sheet);
    showMask();
    panel = cityart::blueWindow(this, "c_task_title", this, menu_selector(CMyTask::btn_close_Callback),
                                menu_selector(CMyTask::btn_close_Callback));
    for (int i = 0; i < chapttask::kChapters; ++i) {
        const SChaptInfo* c = CChaptTaskInfoData::share()->getChapt(i + 1);
        MButton* b = button(kTabX, kTabTop - kTabStep * static_cast<float>(i), "chapterTab_up.png",
                                     "chapterTab_down.png", this, menu_selector(CMyTask::btn_chapter_Callback));
        // Anchored at its left edge, so x marks where the tab starts whatever its width, and
        // refreshTabs can slide it by changing x alone.
        b->setAnchorPoint(eng::Vec2(0, 0.5f));
        // The tag is the chapter number, counted from 1, which btn_chapter_Callback reads back.
        b->setTag(i + 1);
        caption(b, c ? c->title : std::to_string(i + 1), 16);
        addChild(b, 10);
        chapterTabs[i] = b;
    }
    const char* tabKeys[] = {"c_task_main", "c_task_branch"};
    for (int i = 0; i < 2; ++i) {
        MButton* b = button(205 + 130 * static_cast<float>(i), 395, "taskTab_up.png", "taskTab_down.png",
                                     this, menu_selector(CMyTask::btn_tab_Callback));
        // Tags 1 and 2 equal MainTab and BranchTab; refreshTabs relies on the same match when it
        // compares i + 1 with tab.
        b->setTag(i + 1);
        caption(b, lang(tabKeys[i]), 18);
        addChild(b, 10);
        tabButtons[i] = b;
    }
    chapterName = label("", 20, 590, 395, this);
    for (int i = 0; i < kPageSize; ++i) {
        const float y = kTaskTop - kTaskStep * static_cast<float>(i);
        MButton* b = button(kTaskX, y, "TaskBaseImgup.png", "TaskBaseImgdown.png", this,
                                     menu_selector(CMyTask::btn_task_Callback));
        // The tag is the row on the page, 1 to 5, not the place in the whole list; selectedTask
        // adds the page offset.
        b->setTag(i + 1);
        addChild(b, 10);
        taskButtons[i] = b;
        taskNames[i] = label("", 16, kTaskX, y, this);
        taskNames[i]->setLocalZOrder(11);
        // An empty holder that stays in place while refreshPage swaps the picture inside it.
        eng::Node* mark = eng::Node::create();
        mark->setPosition(kTaskX + 120, y);
        addChild(mark, 12);
        marks[i] = mark;
    }
    noTask = cityart::frame("noTask.png");
    noTask->setPosition(kTaskX, 200);
    addChild(noTask, 10);
    pageLeft = button(160, 45, "pageLeft_up.png", "pageLeft_down.png", this,
                               menu_selector(CMyTask::btn_page_Callback));
    // The tag is the step btn_page_Callback adds to the page number: -1 here, 1 for the right
    // button.
    pageLeft->setTag(-1);
    addChild(pageLeft, 10);
    pageRight = button(340, 45, "pageRight_up.png", "pageRight_down.png", this,
                                menu_selector(CMyTask::btn_page_Callback));
    pageRight->setTag(1);
    addChild(pageRight, 10);
    pageLabel = label("1/1", 18, 250, 45, this);

    heading = label("", 22, 600, 345, this);
    // Made directly and not through label(), because the description needs a fixed 340 by 60 box
    // with left-aligned text.
    desc = MLabel::create("", "Arial", 16, eng::Size(340, 60), eng::TextHAlignment::LEFT);
    desc->setPosition(600, 295);
    addChild(desc, 5);
    goButton = button(600, 235, "taskGo_up.png", "taskGo_down.png", this,
                               menu_selector(CMyTask::labelBtn_taskRequire_Callback));
    addChild(goButton, 10);
    for (int i = 0; i < kSlots; ++i) {
        const float x = 470 + 85 * static_cast<float>(i);
        MButton* item = button(x, 165, "icon_team_base.png", nullptr, this,
                                        menu_selector(CMyTask::btn_item_Callback));
        // Counted from 0, unlike the task tags, because btn_item_Callback uses it directly as an
        // index into itemIds.
        item->setTag(i);
        addChild(item, 10);
        itemSlots[i] = item;
        itemCounts[i] = label("", 14, x + 20, 140, this);
        itemCounts[i]->setLocalZOrder(11);
        textSlots[i] = label("", 15, x, 105, this);
    }
    rewardButton = button(600, 50, "getRewardBtn_up.png", "getRewardBtn_down.png", this,
                                   menu_selector(CMyTask::btn_getRewardBtn_CallBack));
    caption(rewardButton, lang("c_task_getReward"), 18);
    addChild(rewardButton, 10);
    // Shares its place with the reward button; refreshTaskLableInfo shows at most one of the two.
    takenStamp = cityart::frame("taskTaken.png");
    takenStamp->setPosition(600, 50);
    addChild(takenStamp, 10);

    // Must come last: showList redraws through the widget pointers set above, which are null until
    // then.
    chapter = state().chosenChapter;
    showList(MainTab);
}

// Turns page and row into a list index: page 2, row 3 gives (2 - 1) * 5 + 3 - 1 = 7. Returns null
// past the end, which includes the empty list. The pointer leads into tasks, so it is void once
// showList refills that vector.
const SChaptTaskDateInfo* CMyTask::selectedTask() const {
    const size_t index = static_cast<size_t>((page - 1) * kPageSize + selected - 1);
    return index < tasks.size() ? &tasks[index] : nullptr;
}

// Works on a copy of the shared list, so later changes to TaskState show up only after another
// call. A chapter without an entry leaves the list empty.
void CMyTask::showList(Tab t) {
    tab = t;
    TaskState& s = state();
    tasks.clear();
    if (t == MainTab) {
        auto it = s.mainTasks.find(chapter);
        if (it != s.mainTasks.end()) tasks = it->second;
    } else {
        auto it = s.branchTasks.find(chapter);
        // One pass per state puts tasks with a reward to collect first and taken ones last,
        // keeping the stored order inside each group. A task in some other state is not listed.
        if (it != s.branchTasks.end())
            for (int st : {SChaptTaskDateInfo::Complete, SChaptTaskDateInfo::InProgress, SChaptTaskDateInfo::Taken})
                for (const SChaptTaskDateInfo& d : it->second)
                    if (d.state == st) tasks.push_back(d);
    }
    const int n = static_cast<int>(tasks.size());
    // Rounds up: 11 tasks give (11 + 4) / 5 = 3 pages. No tasks would give 0, which max lifts to 1
    // so the label reads 1/1.
    pages = std::max(1, (n + kPageSize - 1) / kPageSize);
    if (t == MainTab && n > 0) {
        page = pages;
        // The row of the last task on the last page: 11 tasks on 3 pages give 11 - 10 = 1, and 10
        // tasks on 2 pages give 10 - 5 = 5.
        selected = n - (pages - 1) * kPageSize;  // the current main task
    } else {
        page = 1;
        selected = 1;
    }
    refreshTabs();
    refreshPage();
}

void CMyTask::refreshTabs() {
    const int current = state().currentChapter;
    for (int i = 0; i < chapttask::kChapters; ++i) {
        MButton* b = chapterTabs[i];
        // Chapters past the current one stay hidden: with currentChapter 3, tabs 1 to 3 show.
        b->setVisible(i + 1 <= current);
        const bool on = i + 1 == chapter;
        b->setPositionX(on ? kTabSelectedX : kTabX);
        if (on)
            b->selected();
        else
            b->unSelected();
    }
    for (int i = 0; i < 2; ++i) {
        if (i + 1 == tab)
            tabButtons[i]->selected();
        else
            tabButtons[i]->unSelected();
    }
    const SChaptInfo* c = CChaptTaskInfoData::share()->getChapt(chapter);
    chapterName->setString(c ? c->name : "");
}

// Callers set page and selected first; this redraws the rows and ends with the details, so the two
// can't show different tasks.
void CMyTask::refreshPage() {
    pageLabel->setString(std::to_string(page) + "/" + std::to_string(pages));
    pageLeft->setEnabled(page > 1);
    pageRight->setEnabled(page < pages);
    noTask->setVisible(tasks.empty());
    for (int i = 0; i < kPageSize; ++i) {
        const size_t index = static_cast<size_t>((page - 1) * kPageSize + i);
        const bool shown = index < tasks.size();
        taskButtons[i]->setVisible(shown);
        taskNames[i]->setVisible(shown);
        // Done before the test for an empty row, because the holder itself is never hidden and
        // would keep the mark of the page shown before.
        marks[i]->removeAllChildren();
        if (!shown) continue;
        const SChaptTaskInfo* info = CChaptTaskInfoData::share()->getTask(tasks[index].id);
        taskNames[i]->setString(info ? info->name : std::to_string(tasks[index].id));
        if (i + 1 == selected)
            taskButtons[i]->selected();
        else
            taskButtons[i]->unSelected();
        const int st = tasks[index].state;
        // A task in progress gets neither mark.
        if (st == SChaptTaskDateInfo::Taken) marks[i]->addChild(cityart::frame("finishedImg.png"));
        if (st == SChaptTaskDateInfo::Complete) marks[i]->addChild(cityart::frame("getReward.png"));
    }
    refreshTaskLableInfo();
}

void CMyTask::refreshTaskLableInfo() {
    const SChaptTaskDateInfo* task = selectedTask();
    const SChaptTaskInfo* info = task ? CChaptTaskInfoData::share()->getTask(task->id) : nullptr;
    heading->setString(info ? info->name : "");
    desc->setString(info ? info->desc : "");
    // Everything is blanked first, so the early return below and rewards that fill fewer slots
    // leave nothing of the previous task on show.
    for (int i = 0; i < kSlots; ++i) {
        itemSlots[i]->setVisible(false);
        itemCounts[i]->setString("");
        textSlots[i]->setString("");
        itemIds[i] = 0;
    }
    goButton->setVisible(false);
    rewardButton->setVisible(false);
    takenStamp->setVisible(false);
    if (!task) {
        // An empty list is a normal state and stays quiet; only a selection past the end of a
        // filled list is logged.
        if (!tasks.empty()) ENG_LOGW(kTag, "CMyTask::refreshTaskLableInfo index > (int)m_chaptTaskInfoVector.size()");
        return;
    }
    // The go button doubles as the requirement text: the part of target before its first comma,
    // then the first progress entry in brackets. Without a target or progress the button stays
    // hidden.
    if (info && !task->progress.empty() && !info->target.empty()) {
        const std::vector<std::string> target = Utils::split(info->target, ",");
        caption(goButton, (target.empty() ? "" : target[0]) + "    (" + task->progress[0] + ")", 16);
        goButton->setVisible(true);
    }
    // Item rewards and other rewards fill separate rows of up to four slots. The triple P, 12, 3
    // shows item 12 with the count 3; any other kind becomes its translated name followed by the
    // third part.
    int items = 0, texts = 0;
    if (info)
        for (const std::vector<std::string>& r : chapttask::rewardTriples(info->reward)) {
            if (r[0] == "P") {
                // Skips on instead of ending the loop, so that other kinds of reward later in the
                // list still get their text slot.
                if (items >= kSlots) continue;
                const int id = static_cast<int>(Utils::strtolong(r[1]));
                const Item* item = ItemData::share()->getItem(id);
                const std::string icon = ItemData::iconFile(item);
                MButton* slot = itemSlots[items];
                eng::Sprite* pic = eng::Sprite::create(ResManager::share()->getResPath(icon));
                // If the item's picture can't be created, a placeholder fills the slot, which
                // still shows its count and answers taps.
                slot->setNormalImg(pic ? pic : widgetutil::pictureOrPlaceholder("icon_team_base.png", true));
                slot->setVisible(true);
                itemIds[items] = id;
                itemCounts[items]->setString(r[2]);
                ++items;
            } else if (texts < kSlots) {
                textSlots[texts++]->setString(lang("c_taskReward_" + r[0]) + " " + r[2]);
            }
        }
    // A taken task shows the stamp. Otherwise the reward button is visible but can be pressed only
    // in the Complete state.
    if (task->state == SChaptTaskDateInfo::Taken) {
        takenStamp->setVisible(true);
    } else {
        rewardButton->setVisible(true);
        rewardButton->setEnabled(task->state == SChaptTaskDateInfo::Complete);
    }
}

// ---------------------------------------------------------------- buttons

void CMyTask::btn_chapter_Callback(eng::Ref* sender) {
    const int c = static_cast<MButton*>(sender)->getTag();
    // Stored in the shared state first, because onAnswer takes the chapter from there when the
    // lists arrive.
    state().chosenChapter = c;
    chapter = c;
    // A chapter whose main list is already held is shown at once, without a request.
    if (state().mainTasks.count(c)) {
        showList(MainTab);
        return;
    }
    // Tells onAnswer that the coming list was asked for by a tab and should open on the main
    // tasks.
    chapterAsked = true;
    MyDatabase::share()->RGetMainTaskInfo(c);
}

void CMyTask::btn_tab_Callback(eng::Ref* sender) { showList(static_cast<MButton*>(sender)->getTag() == 1 ? MainTab : BranchTab); }

void CMyTask::btn_page_Callback(eng::Ref* sender) {
    const int next = page + static_cast<MButton*>(sender)->getTag();
    if (next < 1 || next > pages) return;
    page = next;
    // Row 1 exists on every page of a filled list, while a higher row could lie past the end of a
    // short last page.
    selected = 1;
    refreshPage();
}

void CMyTask::btn_task_Callback(eng::Ref* sender) {
    selected = static_cast<MButton*>(sender)->getTag();
    refreshPage();
}

void CMyTask::btn_item_Callback(eng::Ref* sender) {
    const int id = itemIds[static_cast<MButton*>(sender)->getTag()];
    // Id 0 marks a slot without an item, as set by refreshTaskLableInfo.
    if (id) MainLayer::share()->gotoPublicItemDes(id, false);
}

void CMyTask::btn_getRewardBtn_CallBack(eng::Ref*) {
    const SChaptTaskDateInfo* task = selectedTask();
    if (!task) {
        ENG_LOGW(kTag, "CMyTask::btn_getRewardBtn_CallBack index > (int)m_chaptTaskInfoVector.size()");
        return;
    }
    // Only sends the request; nothing on the screen changes until onReward runs on the answer.
    MyDatabase::share()->RGetMainTaskReward(task->id);
    // Reported when the request goes out, not when the reward is confirmed.
    if (task->id == kSignContractTask)
        CallJava::CallJava::mobEventOnce("getSignContractReward", MVersionManager::share()->getLocalClientVersion());
}

void CMyTask::btn_close_Callback(eng::Ref*) { close(); }

// The retain keeps the object alive while the main layer lets go of it. After the release it may
// be gone, so a caller that still needs its members must hold a reference of its own.
void CMyTask::close() {
    retain();
    MainLayer::share()->goOutMyTask();
    release();
}

void CMyTask::labelBtn_taskRequire_Callback(eng::Ref*) {
    const SChaptTaskDateInfo* task = selectedTask();
    const SChaptTaskInfo* info = task ? CChaptTaskInfoData::share()->getTask(task->id) : nullptr;
    // A missing task or table row gives an empty name, which matches no road and so ends in
    // close().
    const std::string module = info ? info->module : "";
    for (const GoRoad& road : kGoRoads) {
        if (module != road.module) continue;
        // Set before the road starts, since openAndClose reads it when the last answer comes.
        goOpen = road.opens;
        if (road.start)
            (this->*road.start)();
        else if (road.first != PT_BeatData)
            goSend(road.first);
        return;
    }
    close();  // closing lets the tutorial go on
}

// Sends the request and notes its answer as awaited. A protocol without a case returns early, so
// goWaiting never names an answer nobody asked for.
void CMyTask::goSend(MProtocolType first) {
    switch (first) {
    case PT_GetTrainInfo: MyDatabase::share()->RGetTrainInfo(); break;
    case PT_GloryRoadGetInfo: MyDatabase::share()->RGloryRoadGetInfoPacket(); break;
    case PT_CupGetInfo: MyDatabase::share()->RCupGetInfoPacket(); break;
    case PT_FriendlyGetLog: MyDatabase::share()->RFriendlyGetLogPacket(); break;
    case PT_GetStrengthenTrainInfo: MyDatabase::share()->RGetStrengthenTrainInfo(); break;
    case PT_SeekClubInfo: MyDatabase::share()->RSeekClubInfoPacket(); break;
    case PT_TacticsPositionGuideGetInfo: MyDatabase::share()->RTacticsPositionGuideGetInfoPacket(); break;
    case PT_TacticsGetFormationInfo: MyDatabase::share()->RTacticsGetFormationInfoPacket(); break;
    default: return;
    }
    goWaiting = first;
}

void CMyTask::goWorldRoad() {
    const SChaptTaskDateInfo* task = selectedTask();
    const SChaptTaskInfo* info = task ? CChaptTaskInfoData::share()->getTask(task->id) : nullptr;
    const std::vector<std::string> p = Utils::split(info ? info->moduleParam : "", ",");
    // Missing parts read as 0. "5,2,0,2" gives area 5, chapter 2 and mode 2, the third part being
    // unused; "5,2" gives mode 0.
    auto at = [&p](size_t i) { return i < p.size() ? static_cast<int>(Utils::strtolong(p[i])) : 0; };
    wrArea = at(0);
    wrChapter = at(1);
    wrMode = at(3);
    // The football-star path the ball-star answer opens.
    MatchRoadBlock::NowPath& path = MNetData::share()->block<MatchRoadBlock>().mWT_NowPath;
    path.raceId = wrArea;
    path.chapterId = wrChapter;
    MyDatabase::share()->RWorldTourStagePacket();
    goWaiting = PT_WorldTourGetStage;
}

void CMyTask::goBackpack() {
    // Opening the pack or closing may drop the screen's last reference, so one is held until both
    // calls are done. Here the new screen opens first, the reverse of openAndClose.
    retain();
    MainLayer::share()->gotoMyPack();
    close();
    release();
}

void CMyTask::goMember() {
    retain();
    MainLayer::share()->gotoMyPlayerInfo();
    close();
    release();
}

void CMyTask::goEquipUpgrade() {
    retain();  // opened at once, the screen closes first
    // The callback may run inside open(). A false result means the configuration has to be waited
    // for, and only then is goWaiting set.
    if (!equipmentroad::open([this] { close(); })) goWaiting = PT_GetEquipmentConfigInfo;
    release();
}

// Second request of the world road, sent once the stages are in; its answer leads to
// stepWorldRoadInfo.
void CMyTask::stepWorldRoadStages() {
    MyDatabase::share()->RWorldRoadGetInfoPacket(wrArea, wrChapter);
    goWaiting = PT_WorldRoadGetInfo;
}

void CMyTask::stepWorldRoadInfo() {
    // Mode 2 adds a third request. Its answer has no next step, so openAndClose runs with goOpen
    // at kNone and just closes. Other modes open the world road here.
    if (wrMode == 2) {
        MyDatabase::share()->RFootballStarGetInfoPacket(wrChapter);
        goWaiting = PT_FootballStarGetInfo;
        return;
    }
    openAndClose(kWorldRoad);
}

// Closes first and opens second; the reference held across both keeps this object valid until the
// last line.
void CMyTask::openAndClose(int what) {
    retain();
    close();
    MainLayer* ml = MainLayer::share();
    switch (what) {
    case kWorldRoad: ml->gotoNewWorldTourLayer(); break;
    case kBaseTrain: ml->gotoBaseTrain(); break;
    case kStrengthenTrain: ml->gotoStrengthenTrain(); break;
    case kPlayerSeek: ml->gotoPlayerSeek(); break;
    default: break;
    }
    release();
}

// ---------------------------------------------------------------- answers

void CMyTask::NetCmdReceived(MProtocolType type, void*) {
    // Task answers are accepted at any time, a go answer only while awaited, so the same protocol
    // requested by another screen doesn't set off a step here.
    const bool mine = type == PT_GetCurStepMainTaskInfo || type == PT_GetMainTaskInfo ||
                      type == PT_GetMainTaskReward || (goWaiting != 0 && type == goWaiting);
    if (!mine) return;
    // On the next frame, never inside the dispatch.
    scheduleOnce([this, type](float) { onAnswer(type); }, 0.f, "answer" + std::to_string(static_cast<int>(type)));
}

void CMyTask::NetCmdFailed(MProtocolType type) {
    // Ends the wait but leaves the screen open, so the go button can start the road again.
    if (goWaiting != 0 && type == goWaiting) goWaiting = 0;
}

void CMyTask::onAnswer(MProtocolType type) {
    if (type == PT_GetCurStepMainTaskInfo || type == PT_GetMainTaskInfo) {
        refreshed = true;
        chapter = state().chosenChapter;
        // A chosen chapter opens on its main list; a refresh after a reward
        // stays on the tab on show.
        const bool chosen = type == PT_GetMainTaskInfo && chapterAsked;
        // Cleared by either list answer, so one tap on a chapter tab steers one redraw at most.
        chapterAsked = false;
        showList(chosen ? MainTab : static_cast<Tab>(tab));
        return;
    }
    if (type == PT_GetMainTaskReward) {
        onReward();
        return;
    }
    // Reset before the step runs, because the step may set the next answer to wait for; clearing
    // it afterwards would break the road.
    goWaiting = 0;
    if (equipmentroad::inChain(type)) {
        retain();  // the last answer closes the screen
        // The assignment happens after the callback may have closed the screen, so the retain has
        // to span it.
        goWaiting = equipmentroad::next(type, [this] { close(); });
        release();
        return;
    }
    for (const GoStep& step : kGoSteps) {
        if (step.answer != type) continue;
        if (step.next)
            (this->*step.next)();
        else
            openAndClose(goOpen);
        return;
    }
}

void CMyTask::onReward() {
    refreshed = true;
    LoadManager::loadSheet(kCompleteSheet);
    eng::Sprite* stamp = cityart::frame("taskComplete_sprite.png");
    // Starts at y 700, slides down to 240 in half a second, plays its frames, fades over two
    // seconds and then removes itself.
    stamp->setPosition(400, 700);
    stamp->runAction(eng::Sequence::create(eng::MoveTo::create(0.5f, eng::Vec2(400, 240)),
                                           MainLayer::createAnimateForFrameAni(4, 0.1f, "taskComplete_"),
                                           eng::FadeOut::create(2.f), eng::RemoveSelf::create()));
    MainLayer* ml = MainLayer::share();
    // Added to the main layer and not to this screen, so the stamp stays on show when close() runs
    // below.
    ml->addChild(stamp, 10004);
    ml->showMoveWords(1.5f, lang("c_taskReward_finish"), eng::Color3B(0, 255, 0), 24, eng::Vec2(400, 240),
                      eng::Vec2(0, 60));
    GuideKey* guide = GuideKey::share();
    // Outside a running guide, a reward may lead to a prompt or start a guide. Both close the
    // screen and return at once, as the refresh below would use members of an object that may be
    // gone.
    if (!guide->guiding) {
        if (ml->showFuncPromptDialog()) {
            LoadManager::share()->loadGuide();
            close();
            return;
        }
        guide->startGuide();
        // Checked again because startGuide may or may not have begun one; if not, the normal
        // refresh follows.
        if (guide->guiding) {
            close();
            return;
        }
    }
    // The main tab asks for the current step, the branch tab for this chapter's lists again. Since
    // chapterAsked isn't set here, onAnswer redraws the tab on show.
    if (tab == MainTab)
        MyDatabase::share()->RGetCurStepMainTask();
    else
        MyDatabase::share()->RGetMainTaskInfo(chapter);
}
