#pragma once
// The mailbox: three kinds of mail (reward, match record, system) as tabs,
// six mails a page with a page bar. A reward mail claims its rewards or
// shows them in the reward pop-up; a match-record mail replays its match.
#include <map>
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;
class MToggleButton;
namespace eng {
class Sprite;
}

class CMailSystem : public LBase, public MDispatchDelegate {
public:
    static constexpr int kRows = 6;
    static constexpr const char* kSheet = "mainui/mail/mail_4plist.plist";
    enum PageButton { kFirst, kLeft, kRight, kLast };

    static CMailSystem* create();
    ~CMailSystem() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    const char* kindName() const override { return "CMailSystem"; }

    void btn_Tab_Callback(eng::Ref* sender);
    void btn_First_Callback(eng::Ref*);
    void btn_Left_Callback(eng::Ref*);
    void btn_Right_Callback(eng::Ref*);
    void btn_Last_Callback(eng::Ref*);
    void btn_GetReward_Callback(eng::Ref* sender);
    void btn_ViewReward_Callback(eng::Ref* sender);
    void btn_PlayBack_Callback(eng::Ref* sender);
    void btn_Close_Callback(eng::Ref*);

    // The row widgets of one mail.
    struct SMessageInfo {
        eng::Sprite* base = nullptr;
        eng::Sprite* icon = nullptr;
        MLabel* text = nullptr;
        MButton* view = nullptr;
        MButton* get = nullptr;
        MButton* playback = nullptr;
        std::string iconName;
    };
    const std::vector<SMessageInfo>& rows() const { return mRows; }
    MButton* pageButton(PageButton b) const { return mPageButtons[b]; }
    MLabel* pageLabel() const { return mPageLabel; }
    MToggleButton* tab(int kind) const;
    int mailType() const { return mMailType; }
    int pageNo() const { return mMailPageNo; }
    int pageCount() const { return mMailPageCount; }
    int rowsShown() const;

    // The text a mail's row shows: its message, then each money reward's
    // count and money name in the order of its rewards.
    static std::string rowText(const std::string& msg, const std::string& item);

private:
    void refreshMessageInfo();
    void refreshPageInfo();
    void onPage();
    void onReward();
    void onReport();
    void ask(int page);

    int mMailType = 1;
    int mMailPageNo = 1;
    int mMailPageCount = 1;
    bool mRewardTaken = false;
    std::map<int, MToggleButton*> mTypeTabs;
    std::vector<SMessageInfo> mRows;
    MLabel* mPageLabel = nullptr;
    MButton* mPageButtons[4] = {nullptr, nullptr, nullptr, nullptr};
};
