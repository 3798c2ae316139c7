#pragma once
// Two side screens of the league board: the past log (the player's recent
// league matches with their scores, each replayable through the match road)
// and the league's rules with the table of the level groups.
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MLabelButton;
struct ClubLog;

namespace league {
// A past match's result line: the challenger's score first.
std::string pastLogLine(const ClubLog& log);
}  // namespace league

class PastLog : public LBase, public MDispatchDelegate {
public:
    static PastLog* create();
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "PastLog"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Close_Callback(eng::Ref*);
    void btn_View_Callback(eng::Ref* sender);

    // One frame per log entry; a view button for each filled one.
    const std::vector<eng::Node*>& frames() const { return mFrames; }
    const std::vector<MLabelButton*>& viewButtons() const { return mView; }
    const std::string& replayKey() const { return reportKey; }

private:
    void onReport();

    std::string reportKey;
    std::vector<eng::Node*> mFrames;
    std::vector<MLabelButton*> mView;
    std::vector<std::string> mKeys;  // by the view button's tag
};

class CWorldclubleagueRule : public LBase {
public:
    static CWorldclubleagueRule* create();
    void CreateLayer() override;
    const char* kindName() const override { return "CWorldclubleagueRule"; }
    bool onTouchBegan(eng::Touch*) override { return true; }

    void btn_Close_Callback(eng::Ref*);
};
