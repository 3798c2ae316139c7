#pragma once
// The pack window: one of the four 30-cell containers, or the pack's items
// of one category 30 to a page (the container toggles then turn pages).
// Whole containers lock below a VIP level, single cells below a manager
// level; the sort button asks the server to refile the pack.
#include <map>
#include <string>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;

class CMyPack : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/pack/packImg.plist";
    static constexpr int kCells = 30;
    static constexpr int kPages = 4;
    static constexpr int kViewUserBase = 888;

    struct SItemInfoFrame {
        MButton* button = nullptr;
        eng::Sprite* picture = nullptr;
        MLabel* count = nullptr;
        std::string pictureName;  // what the picture shows, for tests and the dump
    };

    static CMyPack* create();
    ~CMyPack() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CMyPack"; }

    void refreshPackItemInfo();
    void addItemInfoUi(int category, int page);
    // Redraws whichever view is shown (the item windows call it after a change).
    void refreshShownView();
    // The same on the open pack window; nothing when it is closed.
    static void refreshOpenPack();
    bool IsPackPosLock(int cell, std::string& text) const;
    void SetStateForOther();

    void Btn_PackMainSelect_Callback(eng::Ref* sender);
    void btn_selectPack_Callback(eng::Ref* sender);
    void btn_selectItemBtn_Callback(eng::Ref* sender);
    void btn_selectOtherItemBtn_Callback(eng::Ref* sender);
    void btn_sortItemBtn_Callback(eng::Ref*);
    // Asks for the combine table, whose answer takes the pack to the combine
    // screen; no control of the pack calls it.
    void btn_compoundItemBtn_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);

    // What a test reads.
    int viewType() const { return m_nViewType; }
    int packIndex() const { return m_nPackIndex; }
    int pageCount() const { return m_nPageCount; }
    const SItemInfoFrame& cell(int i) const { return m_cells[i]; }
    MToggleButton* containerToggle(int i) const;
    MToggleButton* viewToggle(int i) const;
    eng::Node* gridLayer() const { return m_grid; }
    eng::Node* categoryLayer() const { return m_category; }
    MButton* sortButton() const { return m_sort; }
    MButton* closeButton() const { return m_close; }

private:
    CMyPack() = default;
    void setCellPicture(SItemInfoFrame& f, const std::string& name, bool file);

    int m_nViewType = 0;
    int m_nPackIndex = 1;
    int m_nPageCount = 0;
    float x0 = 0, y0 = 0;
    std::map<int, MToggleButton*> m_packToggles;
    std::map<int, MToggleButton*> m_viewToggles;
    SItemInfoFrame m_cells[kCells];
    eng::Node* m_grid = nullptr;
    eng::Node* m_category = nullptr;
    MButton* m_sort = nullptr;
    MButton* m_close = nullptr;
};
