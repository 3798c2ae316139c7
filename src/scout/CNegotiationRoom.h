#pragma once
// The negotiation rooms: the club's rooms four to a page in a two-by-two
// grid, with a countdown for each occupied common room. From a room the
// manager opens the negotiation with its player, sends him away (after a
// confirm), moves him into a VIP room, or, from an empty common room, goes
// to the player seek. Everything it shows is the rooms block
// (NegotiationRoomState.h); it keeps no state across openings.
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/Sprite.h"
#include "framework/LBase.h"
#include "net/MDispatchDelegate.h"

class MButton;
class MLabel;

class CNegotiationRoom : public LBase, public MDispatchDelegate {
public:
    static constexpr const char* kSheet = "mainui/ScoutCenter/negotiationRoomImg.plist";
    static constexpr const char* kBigSheet = "mainui/ScoutCenter/negotiationRoomBigImg.plist";
    static constexpr int kSlots = 4;

    // One slot's countdown: whole seconds left and the time gathered toward
    // the next one.
    struct SNegotiateTime {
        int seconds = 0;
        float acc = 0;
    };
    // The widgets of one grid cell; only the frame exists until a room is
    // first drawn in it.
    struct SNegotiationRoom {
        eng::Node* root = nullptr;
        eng::Sprite* frame = nullptr;
        eng::Node* pictures = nullptr;  // background, head frame and the state pictures, redrawn each time
        eng::Node* player = nullptr;    // the player view: pictures, labels, the room's buttons
        eng::Node* playerPictures = nullptr;
        MLabel* ap = nullptr;
        MLabel* name = nullptr;
        MLabel* countdown = nullptr;
        MButton* closeRoom = nullptr;
        MButton* inviteVip = nullptr;
        MButton* negotiate = nullptr;
        MButton* seek = nullptr;
        eng::Sprite* vipImage = nullptr;
        eng::Sprite* openImage = nullptr;
        eng::Sprite* numberImage = nullptr;
        bool built = false;
    };

    static CNegotiationRoom* create();
    ~CNegotiationRoom() override;
    void CreateLayer() override;
    void update(float dt) override;
    bool onTouchBegan(eng::Touch*) override { return true; }
    void NetCmdReceived(MProtocolType type, void* data) override;
    const char* kindName() const override { return "CNegotiationRoom"; }

    void NetCmd_GoVIPNegotiationRoom_Callback();
    void NetCmd_GetSeekClubInfo_Callback();
    void NetCmd_GetPlayerInfo_Callback();
    // Empties the selected room after a go-away or a contract; the
    // negotiation screen calls it after its contract.
    void NetCmd_GoAwayNegotiationRoom_Callback();

    void refreshPageInfo();
    void refreshAllNegotiationInfo();
    void refreshOneNegotiationRoom(int slot);
    static std::string getRestTimeStringByTime(int seconds);
    static std::string getHeadBasePath(int qlv);
    static std::string getPosTypePath(int pt);

    void btnClose(eng::Ref*);
    void btnBack(eng::Ref*);
    void btnPage(eng::Ref* sender);  // tag -1 left, +1 right
    void btnSeek(eng::Ref*);
    void btnNegotiate(eng::Ref* sender);
    void btnInviteVip(eng::Ref* sender);
    void btnCloseRoom(eng::Ref* sender);
    void confirmGoAway();

    // What the screen holds, for tests and tools.
    long long selectedPosition() const { return mSelected; }
    void setSelectedPosition(long long pos) { mSelected = pos; }
    int page() const { return mPage; }
    int pageCount() const { return mPageCount; }
    MLabel* pageLabel() const { return mPageLabel; }
    MButton* leftButton() const { return mLeft; }
    MButton* rightButton() const { return mRight; }
    const SNegotiationRoom& slot(int i) const { return mRooms[static_cast<size_t>(i)]; }
    const std::vector<SNegotiateTime>& countdowns() const { return mTimes; }
    // Redraws of each slot since opening.
    int redraws(int i) const { return mRedraws[i]; }

private:
    CNegotiationRoom() = default;
    void buildSlotWidgets(int i);
    void drawPlayerView(SNegotiationRoom& s, int i, bool vip);
    void turnPage(int step);
    eng::Sprite* addPicture(eng::Node* parent, const std::string& frame, float x, float y, int z = 1);

    eng::Vec2 mOrigin;
    long long mSelected = -1;
    int mPage = 1;
    int mPageCount = 1;
    MLabel* mPageLabel = nullptr;
    MButton* mLeft = nullptr;
    MButton* mRight = nullptr;
    std::vector<SNegotiationRoom> mRooms;
    std::vector<SNegotiateTime> mTimes;
    int mRedraws[kSlots] = {0, 0, 0, 0};
};
