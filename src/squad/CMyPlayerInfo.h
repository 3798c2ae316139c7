#pragma once
// The my-players hub: the squad six to a page (the line-up first), the
// selected player large (bust, stars, position, strength) beside his
// attribute panel with grade pictures, and seven buttons to his sub-pages,
// four of them behind a manager-level gate. A mark shows who can be raised
// a star now. The pages that change a player refresh the open hub through
// setPlayerBaseInfoByKey and the two refresh operations.
#include <array>
#include <map>
#include <vector>

#include "data/Records.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MNumber;
class MToggleButton;

class CMyPlayerInfo : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheets[2] = {"mainui/myPlayerInfo/playinfo8_plist.plist",
                                               "mainui/myPlayerInfo/playerInfo_bigImg.plist"};
    static constexpr int kRows = 6;
    static constexpr int kSubPages = 7;
    static constexpr int kBenchType = 5;  // the position type of a bench or unplaced player

    // One list entry: a player key and the position type its row shows.
    struct Entry {
        int key = 0;
        int type = kBenchType;
    };
    // The list: the non-zero keys of the line-up in order (the eleven
    // starting slots with their slot type when the layout gives them, else
    // 5; the bench 5), then every other squad key above 0 ascending, with 5.
    static std::vector<Entry> buildList(const std::vector<int>& lineup, const std::vector<int>& slotTypes,
                                        const std::map<int, SPlayerBaseInfo>& squad);
    // The number of squad players over six, rounded up, at least 1.
    static int pagesFor(size_t players);

    static CMyPlayerInfo* create();
    ~CMyPlayerInfo() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    virtual void NetCmd_getupStarConfig_Callback();
    virtual void NetCmd_getupStarCostConfig_Callback();
    virtual void NetCmd_getSkillUpInfo_Callback();
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CMyPlayerInfo"; }

    // What the sub-pages call after they changed a player.
    void setPlayerBaseInfoByKey(int key);
    void refreshCurPageAllInfo();
    void refreshPlayerListInfo();
    static bool isPlayerUpStar(const SPlayerBaseInfo& p);

    // Buttons.
    void btnClose(eng::Ref*);
    void btnRow(eng::Ref* sender);
    void btnRowAgain(eng::Ref* sender);
    void btnPage(eng::Ref* sender);
    void btnSubPage(eng::Ref* sender);

    // What the screen shows, for tests and the benchmark.
    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    int currentKey() const { return m_curKey; }
    int subPageIndex() const { return m_subPage; }
    const SPlayerBaseInfo& shownPlayer() const { return m_shown; }
    const std::vector<Entry>& list() const { return m_list; }
    MToggleButton* row(int n) const { return n >= 1 && n <= kRows ? m_rows[n - 1].toggle : nullptr; }
    bool rowShown(int n) const;
    MButton* subPageButton(int n) const { return n >= 1 && n <= kSubPages ? m_subButtons[n - 1] : nullptr; }
    MButton* leftArrow() const { return m_left; }
    MButton* rightArrow() const { return m_right; }
    const std::vector<eng::Sprite*>& stars() const { return m_stars; }
    eng::Sprite* gradePicture(int kind) const { return kind >= 0 && kind < 5 ? m_grades[kind] : nullptr; }

private:
    struct Row {
        eng::Node* box = nullptr;
        MToggleButton* toggle = nullptr;
        eng::Sprite* position = nullptr;
        eng::Sprite* canUpStar = nullptr;
        MLabel* name = nullptr;
    };
    // The sub-page buttons: picture, open-function gate (0: none), action.
    struct SubPage {
        const char* picture;
        int gate;
        void (CMyPlayerInfo::*open)();
    };
    static const std::array<SubPage, kSubPages> kSubPageTable;

    CMyPlayerInfo() = default;
    void buildRows();
    void buildBigImage();
    void buildAttributePanel();
    void buildSubPageButtons();
    void refreshMyPlayerImageInfo();
    void refreshPlayerInfoFrameImage();
    void resetPlayerStars(int count, float x, float y);
    void selectRow(int n);
    void selectRowPicture(int n);
    void showFirstOfPage();
    void drawPageLabel();
    void openUpStar();
    void openIntroduce();
    void openRelations();
    void openEquipment();
    void openItems();
    void openSkills();
    void openBreakUp();

    float m_ox = 0, m_oy = 0;
    int m_subPage = 0;
    int m_page = 1;
    int m_pageCount = 1;
    int m_curKey = 0;
    SPlayerBaseInfo m_shown;
    std::vector<Entry> m_list;
    std::array<Row, kRows> m_rows{};
    std::array<MButton*, kSubPages> m_subButtons{};
    MButton* m_left = nullptr;
    MButton* m_right = nullptr;
    MLabel* m_pageLabel = nullptr;
    // The big image.
    eng::Node* m_image = nullptr;
    eng::Sprite* m_frame = nullptr;
    eng::Sprite* m_bust = nullptr;
    MLabel* m_name = nullptr;
    std::vector<eng::Sprite*> m_stars;
    eng::Sprite* m_position = nullptr;
    MNumber* m_strength = nullptr;
    // The attribute panel: level, wage, growth, intelligence, the five averages.
    eng::Node* m_panel = nullptr;
    std::array<MLabel*, 9> m_values{};
    std::array<eng::Sprite*, 5> m_grades{};
};
