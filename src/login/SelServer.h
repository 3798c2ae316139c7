#pragma once
// The server selection: the full server list, the server played last
// (RecentServer) and the newest one (RecommentServer); the start button logs
// in to the selected server with c=game/login, whose answer leads to
// c=init/main (an account with a manager there) or to the manager creation.
#include <map>
#include <string>
#include <vector>

#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"
#include "widgets/MTableView.h"

struct ServerItemSC;
class MButton;
class SelServer;

// The parts every server list shares: building a row and the click-sound
// rule over its own touches.
class ServerListBase : public MScrollView {
public:
    // The sid the row shows -> its selection highlight.
    const std::map<std::string, eng::Sprite*>& getHighlights() const { return mHighlights; }

protected:
    // A row showing `server`: its frame (the "first" frame or the plain one),
    // the hidden highlight (tagged `highlightTag`, registered as a select
    // item and under its sid), the name and the new / old icon.
    MTableViewCell* buildRow(const ServerItemSC& server, bool firstFrame, int highlightTag);
    // The click sound plays on the list's first touch and whenever the row
    // differs from the one touched before.
    void clickSoundFor(int row);

    void scrollViewDidScroll(eng::ScrollView*) override {}
    void scrollViewDidZoom(eng::ScrollView*) override {}

    std::map<std::string, eng::Sprite*> mHighlights;
    std::vector<int> mTouched;
};

// One server in a one-row list, kept highlighted exactly while it is the
// selected one.
class OneServerList : public LBase, public ServerListBase {
public:
    enum { kTagHighlight = 666 };
    void CreateLayer() override;
    void update(float dt) override;
    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override { return mViewSize; }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView*) override { return 1; }
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;
    MTableView* getTable() const { return mTable; }
    // The row's highlight; null before the row is built.
    eng::Sprite* getHighlight() const;

protected:
    OneServerList(SelServer* owner, const eng::Size& viewSize) : mOwner(owner), mViewSize(viewSize) {}
    virtual const ServerItemSC& server() const = 0;
    virtual bool firstFrame() const = 0;

    SelServer* mOwner;
    eng::Size mViewSize;
    MTableView* mTable = nullptr;
};

class RecentServer : public OneServerList {
public:
    static RecentServer* create(SelServer* owner);
    const char* kindName() const override { return "RecentServer"; }

private:
    explicit RecentServer(SelServer* owner);
    const ServerItemSC& server() const override;
    bool firstFrame() const override { return false; }
};

class RecommentServer : public OneServerList {
public:
    static RecommentServer* create(SelServer* owner);
    const char* kindName() const override { return "RecommentServer"; }

private:
    explicit RecommentServer(SelServer* owner);
    const ServerItemSC& server() const override;
    bool firstFrame() const override { return true; }
};

class SelServer : public LBase, public MDispatchDelegate, public ServerListBase {
public:
    enum { kTagRecent = 777, kTagNewest = 555, kTagHighlight = 444 };
    static constexpr float kRowWidth = 305, kRowHeight = 65;

    static SelServer* create();
    ~SelServer() override;
    void CreateLayer() override;
    void NetCmdReceived(MProtocolType type, void* data) override;

    eng::Size tableCellSizeForIndex(eng::TableView*, unsigned) override { return eng::Size(kRowWidth, kRowHeight); }
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    void btn_Login_Callback(eng::Ref* sender);

    const std::string& getSelectedSid() const { return mSelectedSid; }
    // A small list's row was touched: its server becomes the selected one.
    void selectFromSmallList(const std::string& sid);
    MTableView* getTable() const { return mTable; }
    MButton* getStartButton() const { return mStart; }
    const char* kindName() const override { return "SelServer"; }

private:
    SelServer() = default;
    void onLoginAnswered();
    void onInitMainAnswered();
    void onPassportTimeAnswered();

    std::string mSelectedSid;
    MTableView* mTable = nullptr;
    MButton* mStart = nullptr;
    int mLastRow = 0;
};
