#pragma once
// The ranking of one level group: the group's qualifiers for the hegemony
// match and the group ranking four rows a page, with arrows switching the
// group and the page (each asks the server; the rows follow its answer). A
// manager's name opens his card. Opens over the board with the lists the
// last board answer left.
#include <string>
#include <vector>

#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MLabelButton;
struct ClubPlayer;

class MyRanking : public LBase, public MDispatchDelegate {
public:
    enum Tag { kTagPanel = 9999, kTagPage = 10000, kTagPageLeft = 10001, kTagPageRight = 10002,
               kTagGroupLeft = 10003, kTagGroupRight = 10004 };
    static constexpr int kPageRows = 4;
    static constexpr int kMaxPage = 4;

    static MyRanking* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "MyRanking"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Close_Callback(eng::Ref*);
    void btn_GroupLeft_Callback(eng::Ref*);
    void btn_GroupRight_Callback(eng::Ref*);
    void btn_PageLeft_Callback(eng::Ref*);
    void btn_PageRight_Callback(eng::Ref*);
    void btn_Name_Callback(eng::Ref* sender);

    MButton* arrow(int tag) const;
    MLabel* pageLabel() const;
    const std::string& badge() const { return groupName; }
    int currentPage() const { return page; }
    // The rows shown now: the top list's, then the page's.
    int topRowsShown() const;
    int pageRowsShown() const;
    const std::vector<MLabelButton*>& pageNames() const { return mPageNames; }

private:
    struct Row {
        eng::Node* node = nullptr;
        eng::Node* rank = nullptr;  // a medal or a text
        MLabelButton* name = nullptr;
        MLabel* ap = nullptr;
    };
    Row makeRow(float y);
    void fillRow(Row& row, const ClubPlayer& p, bool medals);
    void setBadge(const std::string& name);
    void updateGroupArrows();
    void drawTopList();
    void refillPage();

    int pageCount = 1;
    int page = 1;
    int groupIndex = 0;
    int groupCount = 5;
    std::vector<std::string> groups{"D", "C", "B", "A", "S"};
    std::string groupName;
    eng::Sprite* mBadge = nullptr;
    eng::Vec2 mOrigin;
    std::vector<Row> mTop;
    std::vector<Row> mPage;
    std::vector<MLabelButton*> mPageNames;
    std::vector<long long> mUids;  // by the name button's tag
};
