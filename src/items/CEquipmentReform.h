/*
 * Declares the state, handlers and widget records of a screen that is at once a layer to draw and
 * a receiver of server answers. The user's choices are kept as plain numbers (selected key, tab,
 * list mode, pages), while nested structs group the widgets that show them. Handlers and answers
 * work on that shared state, and const getters expose it. Widget pointers start null and the
 * numbers start at the defaults given here, so a getter called before the layer is built returns
 * empty cells.
 */
#pragma once
// The equipment reform screen: one piece of equipment, chosen from a
// player's five slots or from the equipment lying in the pack, worked on
// under four tabs: strengthen (with its cool-down), refine, degree-up and
// recast. The server decides every roll and price; the screen sends the
// choice and shows what the answers wrote.
#include <map>
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

// The widget types are used here through pointers alone, so naming them is enough. Code that calls
// a method on a returned MButton or MLabel must include that widget's own header.
class MButton;
class MLabel;
class MToggleButton;
struct SItemInfo;
struct Item;

// Two bases mean two subobjects, and the MDispatchDelegate part may sit at a different address
// from the LBase part. Convert between them with static_cast or dynamic_cast, not by way of void*.
class CEquipmentReform : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet1 = "mainui/logisticsCenter/equipmentReform/equipmentReform1.plist";
    static constexpr const char* kSheet2 = "mainui/logisticsCenter/equipmentReform/equipmentReform2.plist";
    // Also the length of m_players, so changing it resizes that array; kPackPerPage does the same
    // for m_packCells.
    static constexpr int kPlayersPerPage = 6;
    static constexpr int kPackPerPage = 10;

    // Serves both the five slots and the pack cells. The pointers are plain and the struct has no
    // destructor, so overwriting or dropping a cell frees no widget.
    struct SEquipmentFrameInfo {
        MToggleButton* toggle = nullptr;
        eng::Sprite* icon = nullptr;
        eng::Sprite* iconFrame = nullptr;
        MLabel* name = nullptr;
        MLabel* level = nullptr;
        std::string iconName;
    };
    struct SPlayerFrameInfo {
        MToggleButton* toggle = nullptr;
        eng::Sprite* pos = nullptr;
        MLabel* name = nullptr;
    };
    // Stored by value in the panel's balls vector, so a push_back there can move it; do not keep a
    // pointer or reference to one while the vector is still growing.
    struct SReformBallInfo {
        eng::Sprite* ball = nullptr;
        eng::Sprite* arrow = nullptr;
        MLabel* name = nullptr;
        MLabel* value = nullptr;
        MLabel* nextValue = nullptr;
        MLabel* lockLabel = nullptr;
        MToggleButton* lock = nullptr;
        MButton* open = nullptr;
    };
    struct SReformFrameInfo {
        eng::Node* node = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Sprite* iconFrame = nullptr;
        eng::Sprite* icon = nullptr;
        MLabel* levelTitle = nullptr;
        MLabel* level = nullptr;
        MLabel* nextLevel = nullptr;
        eng::Sprite* levelArrow = nullptr;
        MLabel* freeTitle = nullptr;
        MLabel* freeCount = nullptr;
        MLabel* openRefineText = nullptr;
        MLabel* refineText = nullptr;
        // Names and values have exactly three places, index 0 to 2, whereas balls has no fixed
        // length and must be looped over by its size().
        MLabel* attrName[3] = {nullptr, nullptr, nullptr};
        MLabel* attrValue[3] = {nullptr, nullptr, nullptr};
        std::vector<SReformBallInfo> balls;
        std::string iconName;
    };
    struct SLowerPanel {
        eng::Node* node = nullptr;
        MLabel* costTitle = nullptr;
        MLabel* cost = nullptr;
        MButton* strengthen = nullptr;
        MLabel* cdTitle = nullptr;
        MLabel* cd = nullptr;
        MButton* clearCd = nullptr;
        MLabel* vip = nullptr;
        MLabel* cancelText = nullptr;
        MButton* refine = nullptr;
        MButton* batchRefine = nullptr;
    };

    // The constructor is private, so outside code has to come through here; the screen cannot be
    // placed on the stack or made with make_unique.
    static CEquipmentReform* create();
    ~CEquipmentReform() override;
    void CreateLayer() override;
    // data carries no type of its own, so type has to be tested before the pointer is cast to
    // anything.
    void NetCmdReceived(MProtocolType type, void* data) override;
    void NetCmdFailed(MProtocolType type) override;
    // Accepts a touch without looking at its position, even one that lands outside the panels.
    bool onTouchBegan(eng::Touch*) override { return true; }
    void update(float dt) override;
    const char* kindName() const override { return "CEquipmentReform"; }

    void refreshReformInfo(int key);
    // The player list: the line-up's players (empty slots skipped), then the
    // rest of the squad.
    static std::vector<int> playerKeyList();

    // Taps, by name (tests and the touch handlers).
    void btn_close_Callback(eng::Ref*);
    void btn_back_Callback(eng::Ref*);
    void btn_tab_Callback(eng::Ref* sender);
    void btn_playerList_Callback(eng::Ref*);
    void btn_packList_Callback(eng::Ref*);
    void btn_player_Callback(eng::Ref* sender);
    void btn_equipment_Callback(eng::Ref* sender);
    void btn_left_Callback(eng::Ref*);
    void btn_right_Callback(eng::Ref*);
    void btn_strengthen_Callback(eng::Ref*);
    void btn_clearCd_Callback(eng::Ref*);
    // Takes no sender, unlike the tap handlers around it, so its signature also fits the
    // no-argument member function that later() accepts.
    void ReqClearStrengthenEquipmentCDTime();
    void btn_openBtn_Callback(eng::Ref* sender);
    void btn_sockBtn_Callback(eng::Ref*);
    void btn_refineBtn_Callback(eng::Ref*);
    void btn_batchRefineBtn_Callback(eng::Ref*);
    void Btn_DegreeUp_CallBack(eng::Ref*);
    void Btn_recast_CallBack(eng::Ref*);
    void Btn_recast_Save_CallBack(eng::Ref*);
    void Btn_recast_Cancle_CallBack(eng::Ref*);
    void Btn_Item_Callback(eng::Ref* sender);

    // What a test reads.
    int selectedKey() const { return m_selectedKey; }
    int currentTab() const { return m_tab; }
    int listMode() const { return m_listMode; }
    int playerPage() const { return m_playerPage; }
    int playerPages() const { return m_playerPages; }
    int packPage() const { return m_packPage; }
    int packPages() const { return m_packPages; }
    int remainingCoolDown() const { return m_restTime; }
    bool recastPending() const { return m_recastPending; }
    std::string lockText() const;
    // Returned by reference, so the caller sees later changes and its iterators can die when the
    // list is refilled. Take a copy to compare the list before and after a tap.
    const std::vector<int>& playerKeys() const { return m_playerKeys; }
    const std::vector<int>& packList() const { return m_packList; }
    // There is no bounds check. Cells count from 0, so i may be 0 to 5 here, 0 to 4 in slotCell
    // and 0 to 9 in packCell.
    const SPlayerFrameInfo& playerCell(int i) const { return m_players[i]; }
    const SEquipmentFrameInfo& slotCell(int i) const { return m_slots[i]; }
    const SEquipmentFrameInfo& packCell(int i) const { return m_packCells[i]; }
    const SReformFrameInfo& panel() const { return m_panel; }
    const SLowerPanel& lower() const { return m_lower; }
    MToggleButton* tab(int i) const;
    MLabel* pageLabel() const { return m_pageLabel; }
    eng::Node* degreeUpPanel() const { return m_degreeUpPanel; }
    eng::Node* recastPanel() const { return m_recastPanel; }
    eng::Node* recastPreviewNode() const { return m_recastPreview; }
    MButton* degreeUpButton() const { return m_degreeUpBtn; }
    MButton* recastButton() const { return m_recastBtn; }
    MLabel* degreeUpCostLabel() const { return m_degreeUpCost; }
    const std::vector<std::string>& materialTexts() const { return m_materialTexts; }
    const std::vector<std::string>& previewTexts() const { return m_previewTexts; }

private:
    CEquipmentReform() = default;
    void buildLists(float left, float top);
    void clearListButtons(MButton* playerList, MButton* packList);
    void buildPanels(float left, float top);
    // The cell comes back by value, so the caller has to store it in m_slots or m_packCells for
    // later refreshes to reach its widgets.
    SEquipmentFrameInfo makeEquipmentCell(eng::Node* parent, float x, float y, int user);
    // Takes the cell by reference; pass the array element itself, because a changed iconName would
    // be lost with a copy.
    void setCellIcon(SEquipmentFrameInfo& cell, const std::string& name, bool file);
    void setPanelIcon(const std::string& name, bool file);
    void refreshPlayerListInfo();
    void refreshListCurPage();
    void viewSelectPlayerEquipmentInfo(int index);
    void refreshPlayerEquipmentInfo(int index);
    void refreshEquipmentInfo(int key, SEquipmentFrameInfo& cell);
    void refreshBagEquipmentInfo();
    void refreshShownCellOf(int key);
    // The four toggle maps share one type, which lets a single routine serve tabs, players, slots
    // and pack cells.
    void selectToggle(std::map<int, MToggleButton*>& toggles, int value, bool inFrame);
    void setstate();
    void RefeshStrengthenOption();
    void ViewRefineAllInfo();
    void setStrengthenOPUIView(bool show);
    void computeRestTime();
    void enterDegreeTab(int tab);
    void RefrshstateAtDegreeUp();
    bool qualifiesOrFallBack(int tab);
    void askDegreeUpConfig(int itemId);
    void onDegreeUpConfig();
    void onOwnedCounts();
    void showDegreeUp();
    void showRecast();
    void showRecastLeftPart();
    void showItem(eng::Node* panel, int itemId, float x, float y);
    void showPanels(bool reform);
    int ownedOf(size_t i) const;
    // Accepts only members that take nothing and return nothing, such as showDegreeUp or
    // onOwnedCounts; one with a parameter, such as enterDegreeTab(int), does not fit.
    void later(void (CEquipmentReform::*fn)());

    int m_selectedKey = 0;
    int m_tab = 1;
    int m_listMode = 1;
    std::vector<int> m_playerKeys;
    // Look up with find() when a key may be absent: operator[] would insert it with picture 0.
    std::map<int, int> m_positions;  // player key -> position picture
    int m_playerPage = 1;
    int m_playerPages = 1;
    // Zero names no player, since the count starts at 1. Index 1 is m_playerKeys[0] and index 7 is
    // m_playerKeys[6], so subtract one before indexing the vector.
    int m_selectedPlayer = 0;        // list index, 1-based
    // Runs parallel to m_slots, and the 5 is written out in both places, so the two lengths have
    // to change together.
    int m_slotKeys[5] = {0, 0, 0, 0, 0};
    std::vector<int> m_packList;
    int m_packPage = 1;
    int m_packPages = 1;
    // A whole number, so a frame's dt must not be taken from it directly: 10 minus 0.016 is cut to
    // 9, losing a full unit in one frame. Fractions need a float such as m_accumulator.
    int m_restTime = 0;
    float m_accumulator = 0.f;

    std::map<int, MToggleButton*> m_tabs;
    std::map<int, MToggleButton*> m_playerToggles;
    std::map<int, MToggleButton*> m_slotToggles;
    std::map<int, MToggleButton*> m_packToggles;
    SPlayerFrameInfo m_players[kPlayersPerPage];
    SEquipmentFrameInfo m_slots[5];
    SEquipmentFrameInfo m_packCells[kPackPerPage];
    eng::Sprite* m_playerFrame = nullptr;
    eng::Sprite* m_packFrame = nullptr;
    MLabel* m_pageLabel = nullptr;
    MButton* m_left = nullptr;
    MButton* m_right = nullptr;
    SReformFrameInfo m_panel;
    SLowerPanel m_lower;
    float m_panelW = 0.f;
    float m_panelH = 0.f;

    // Degree-up and recast.
    std::vector<int> m_materialIds;
    std::vector<int> m_materialCounts;
    std::string m_money;
    bool m_recastPending = false;
    int m_askedItemId = 0;  // the item the last config call was for
    eng::Node* m_degreeUpPanel = nullptr;
    eng::Node* m_recastPanel = nullptr;
    eng::Node* m_recastPreview = nullptr;
    MButton* m_degreeUpBtn = nullptr;
    MButton* m_recastBtn = nullptr;
    MLabel* m_degreeUpCost = nullptr;
    MLabel* m_recastRange = nullptr;
    MLabel* m_recastCost = nullptr;
    std::vector<std::string> m_materialTexts;
    std::vector<std::string> m_previewTexts;
};
