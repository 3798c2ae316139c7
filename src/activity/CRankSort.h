#pragma once
// The rankings: five lists of managers (level, team strength, star player,
// wealth, wage) as tabs, ten lines a page with the player's own line below,
// page arrows and a jump-to-page field. A manager's name opens his card.
#include <map>
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MEditText;
class MLabel;
class MLabelButton;
class MToggleButton;
struct SRankSortDateInfo;
namespace eng {
class Sprite;
}

namespace ranksort {
// The request type of a kind (1 to 5); "" outside.
const char* typeOf(int kind);
// The page a jump field's text asks for: its number cut to a whole number
// (0 for text that is no number).
int jumpPage(const std::string& typed);
// The value column of a list line for a kind.
std::string valueOf(int kind, const SRankSortDateInfo& line);
}  // namespace ranksort

class CRankSort : public LBase, public MDispatchDelegate {
public:
    static constexpr int kLines = 10;
    static constexpr const char* kSheet = "mainui/rankSort/main_ranksort8.plist";

    static CRankSort* create();
    ~CRankSort() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CRankSort"; }

    void btn_optionBtn_CallBack(eng::Ref* sender);
    void btn_Previous_Callback(eng::Ref*);
    void btn_Next_Callback(eng::Ref*);
    void btn_Jump_Callback(eng::Ref*);
    void btn_Close_Callback(eng::Ref*);
    void Item_managerName_Callback(eng::Ref* sender);

    struct SRankSortInfo {
        MLabel* sortLable = nullptr;
        MLabelButton* nameButton = nullptr;
        MLabel* valueLable = nullptr;
        MLabel* playerNameLable = nullptr;
        MLabel* playerAPLable = nullptr;
        eng::Sprite* rankImg = nullptr;
        std::string rankImage;
    };
    const std::vector<SRankSortInfo>& rows() const { return mRows; }  // captions first, then ten lines
    const SRankSortInfo& ownRow() const { return mOwn; }
    MLabel* pageLabel() const { return mPageLabel; }
    MButton* previous() const { return mPrev; }
    MButton* next() const { return mNext; }
    MEditText* pageInput() const { return mInput; }
    int kind() const { return mKind; }
    MToggleButton* tab(int kind) const { return mToggles.count(kind) ? mToggles.at(kind) : nullptr; }
    int page() const { return mPage; }
    int linesShown() const;

private:
    SRankSortInfo addLine(float y, const eng::Color3B& colour, bool underline, bool caption);
    void refreshRankInfo();
    void refreshPageInfo();
    void setSortImg(int sort, SRankSortInfo& line);
    void onPage();
    void ask(int page);

    int mKind = 1;
    int mPage = 1;
    int mPageCount = 1;
    int mJumpPage = 0;
    MLabel* mPageLabel = nullptr;
    MButton* mPrev = nullptr;
    MButton* mNext = nullptr;
    MEditText* mInput = nullptr;
    std::map<int, MToggleButton*> mToggles;
    std::vector<SRankSortInfo> mRows;
    SRankSortInfo mOwn;
    std::vector<int> mUids;  // by the name button's tag
};
