/*
 * Shows the talk with the player of the room that mCurNegotiationRoom names, and moves it from
 * agreeing to signing. CreateLayer builds the widgets for both states at once, and setAgreed
 * decides which set is visible. The agree buttons send a task request whose answer may switch the
 * screen to the signed state; the sign button sends the contract. After the contract's answer the
 * screen closes itself and has CNegotiationRoom empty the room. Each step looks the room up again
 * in the shared block.
 */
#include "scout/CPlayerNegotiation.h"

#include <string>
#include <vector>

#include "app/MainLayer.h"
#include "app/ScreenSlots.h"
#include "eng/Actions.h"
#include "framework/AudioManager.h"
#include "net/MyDatabase.h"
#include "net/Requests.h"
#include "scout/CNegotiationRoom.h"
#include "scout/CTaskInfoData.h"
#include "scout/NegotiationRoomState.h"
#include "scout/PlayerCardArt.h"
#include "squad/PlayerArt.h"
#include "update/DownloadTask.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/ScreenArt.h"
#include "widgets/ScreenParts.h"

// CNegotiationRoom opens this screen when the player's task info has arrived; by then its
// btnNegotiate has set mCurNegotiationRoom.
GAME_SCREEN(gotoPlayerNegotiation, &CPlayerNegotiation::create);

namespace {

const eng::Color3B kRed(255, 0, 0);

// Passes a missing button through as null, so the members set from it can be null and are tested
// before use.
MButton* placed(MButton* b, eng::Node* parent, float x, float y) {
    if (!b) return nullptr;
    b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    b->setPosition(x, y);
    parent->addChild(b, 10);
    return b;
}

// Works in two ways. With a box width the text wraps and hangs from its top left corner at x, y;
// without one it is a single label centred on that point.
MLabel* textLabel(eng::Node* parent, const std::string& shown, float size, const eng::Color3B& colour, float x,
                  float y, const eng::Size& box = eng::Size(0, 0)) {
    MLabel* l = box.width > 0 ? MLabel::create(shown, "Arial", size, box, eng::TextHAlignment::LEFT,
                                               eng::TextVAlignment::TOP)
                              : screenart::label(shown, size);
    if (!l) return nullptr;
    l->setColor(colour);
    l->setAnchorPoint(box.width > 0 ? eng::Vec2(0, 1) : eng::Vec2(0.5f, 0.5f));
    l->setPosition(x, y);
    parent->addChild(l, 8);
    return l;
}

}  // namespace

CPlayerNegotiation* CPlayerNegotiation::create() { return finishCreate(new CPlayerNegotiation()); }

CPlayerNegotiation::~CPlayerNegotiation() { screenart::removeSheet(kSheet); }

void CPlayerNegotiation::CreateLayer() {
    eng::Size size;
    const eng::Vec2 o = addCentredBackground(this, "public_background.png", &size);
    if (MButton* close = screenart::button(0, 0, "btn_close_up.png", "btn_close_down.png", this,
                                           menu_selector(CPlayerNegotiation::btnClose))) {
        screenart::placeAtTopRight(close, o, size, 8, 8);
        addChild(close, 10);
    }
    auto picture = [this](const char* frame, float x, float y) {
        eng::Sprite* s = screenart::frame(frame);
        s->setPosition(x, y);
        addChild(s, 2);
        return s;
    };
    const float right = o.x + size.width * 3 / 4;
    picture("playerNegotiation_title.png", o.x + size.width / 2, o.y - 28);
    eng::Sprite* upper = picture("playerNegotiation_backImg.png", right, o.y - 150);
    eng::Sprite* lower = picture("playerNegotiation_desImg.png", right, o.y - 330);

    const NegotiationRoomBlock& b = rooms::block();
    const SNegotiationRoomInfo* room = b.room(b.mCurNegotiationRoom);
    // The members below stay null in this case, which setAgreed and the answer handlers allow for.
    if (!room) return;  // nothing to negotiate: only the frame, no entrance

    // The player: his star row is his quality, the first star lit.
    SPlayerBaseInfo shown = room->hero;
    // Only this copy has its slv changed; the player frame is drawn from the untouched one.
    SPlayerBaseInfo rowRule = shown;
    rowRule.slv = 1;
    mFrame = cardart::addPlayerFrame(this, shown, o.x + size.width / 4, o.y - 250, 4, 15, 0).frame;
    if (mFrame) {
        const float w = mFrame->getContentSize().width;
        // A quality below 1 is passed as 1, so the row has at least one star.
        mStars = playerart::addStarRow(mFrame, rowRule, shown.qlv < 1 ? 1 : shown.qlv, w / 2, 290, 3);
        placed(screenart::button(0, 0, "playerNegotiation_checkBtn.png", nullptr, this,
                                 menu_selector(CPlayerNegotiation::btnPlayerCard)),
               this, o.x + size.width / 4, o.y - size.height + 40);
    }

    // The talk task.
    const STaskInfo* task = CTaskInfoData::share()->getSTaskInfo(room->id);
    const eng::Size us = upper->getContentSize();
    mTitle = textLabel(this, task ? task->title : std::string(), 20, eng::Color3B::BLACK, right, o.y - 150 + us.height / 2 - 25);
    // The box is 175 wide and starts 87 left of the column's centre, which centres it there. Its
    // top lies 45 below the picture's upper edge, under the title at 25.
    mDesc = textLabel(this, task ? task->desc : std::string(), 18, eng::Color3B::BLACK, right - 87, o.y - 150 + us.height / 2 - 45,
                      eng::Size(175, 130));

    // The lower picture is at 330 below the origin, so the buttons are at 350 and the price line,
    // 45 higher, at 305.
    const float buttonsY = lower->getPositionY() - 20;
    mAgree = placed(screenart::button(0, 0, "playerNegotiation_agreeBtn.png", "playerNegotiation_agreeBtn2.png", this,
                                      menu_selector(CPlayerNegotiation::btnAgree)),
                    this, right - 70, buttonsY);
    // Agreeing needs the task to be complete; agreeing at once stays enabled regardless.
    if (mAgree) mAgree->setEnabled(room->complete);
    mAgreeAtOnce = placed(screenart::button(0, 0, "playerNegotiation_immediateAgree.png",
                                            "playerNegotiation_immediateAgree2.png", this,
                                            menu_selector(CPlayerNegotiation::btnAgreeAtOnce)),
                          this, right + 70, buttonsY);
    const std::string count = rooms::priceCount(task ? task->price : std::string());
    // Without a count the whole line is empty, so its two wording parts never stand there with no
    // number between them.
    const std::string price = count.empty() ? std::string()
                                            : screenart::lang("c_playerSeek_doCompleteNeed") + count +
                                                  screenart::lang("c_playerSeek_doCompleteItem");
    mPrice = textLabel(this, price, 18, kRed, right, buttonsY + 45);

    mStamp = picture("playerNegotiation_agreeImage.png", right, lower->getPositionY() + 20);
    // picture adds at layer 2. Layer 9 lifts the stamp above the labels at 8 and keeps it below
    // the buttons at 10.
    mStamp->setLocalZOrder(9);
    // Sits midway between the two agree buttons, on the same height; setAgreed never shows it
    // together with them.
    mSign = placed(screenart::button(0, 0, "playerNegotiation_sign.png", "playerNegotiation_sign2.png", this,
                                     menu_selector(CPlayerNegotiation::btnSign)),
                   this, right, buttonsY);
    // At opening the points decide; reaching the goal counts, not only meeting it.
    setAgreed(room->point >= room->maxPoint);
    openWithMoveToRight();
}

// Switches between two sets that share the same space: agree buttons and price, or stamp and sign
// button.
void CPlayerNegotiation::setAgreed(bool agreed) {
    mAgreed = agreed;
    // The casts give the list one element type, as the members are pointers to different classes.
    for (eng::Node* n : {static_cast<eng::Node*>(mAgree), static_cast<eng::Node*>(mAgreeAtOnce),
                         static_cast<eng::Node*>(mPrice)})
        if (n) n->setVisible(!agreed);
    for (eng::Node* n : {static_cast<eng::Node*>(mStamp), static_cast<eng::Node*>(mSign)})
        if (n) n->setVisible(agreed);
}

// ---------------------------------------------------------------- buttons

void CPlayerNegotiation::btnClose(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->goOutPlayerNegotiation();
}

void CPlayerNegotiation::btnPlayerCard(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MainLayer::share()->gotoSeekPlayerInfo(rooms::block().mCurNegotiationRoom, 2);
}

void CPlayerNegotiation::btnAgree(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    // The last argument separates the two ways to agree: 0 here, 1 in btnAgreeAtOnce. Both are
    // answered by the same handler.
    MyDatabase::share()->RDoPlayerTaskPacket(rooms::block().mCurNegotiationRoom, 0);
}

void CPlayerNegotiation::btnAgreeAtOnce(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RDoPlayerTaskPacket(rooms::block().mCurNegotiationRoom, 1);
    MainLayer::share()->guiding();
}

void CPlayerNegotiation::btnSign(eng::Ref*) {
    AudioManager::share()->playEffectClickButton();
    MyDatabase::share()->RContractPlayerPacket(rooms::block().mCurNegotiationRoom);
}

// ---------------------------------------------------------------- answers

void CPlayerNegotiation::NetCmdReceived(MProtocolType type, void*) {
    void (CPlayerNegotiation::*cb)() = nullptr;
    if (type == PT_DoPlayerTask)
        cb = &CPlayerNegotiation::NetCmd_DoPlayerTask_Callback;
    else if (type == PT_ContractPlayer)
        cb = &CPlayerNegotiation::NetCmd_ContractPlayer_Callback;
    else
        return;
    // Other types have returned by now, so cb is set. The contract handler releases this screen,
    // hence the action instead of a direct call.
    runAction(eng::CallFunc::create([this, cb] { (this->*cb)(); }));
}

void CPlayerNegotiation::NetCmd_DoPlayerTask_Callback() {
    // The answer's points and task state decide, not the answer's arrival.
    const NegotiationRoomBlock& b = rooms::block();
    const SNegotiationRoomInfo* room = b.room(b.mCurNegotiationRoom);
    // Only ever moves forward: an answer that does not complete the talk leaves the agree buttons
    // showing.
    if (room && rooms::agreed(*room)) setAgreed(true);
    if (room && mAgree) mAgree->setEnabled(room->complete);
    MainLayer::share()->guiding();
}

void CPlayerNegotiation::NetCmd_ContractPlayer_Callback() {
    NegotiationRoomBlock& b = rooms::block();
    const SNegotiationRoomInfo* room = b.room(b.mCurNegotiationRoom);
    if (!room) return;
    // Only a contract that brought the player counts as a signing.
    if (b.mRoomContractDone) sendMilestoneEvent("signPlayer");
    // Joins type and quality, so type 3 with quality 5 gives 3_5. It is built now because the room
    // is emptied further down.
    const std::string key = std::to_string(room->hero.type) + "_" + std::to_string(room->hero.qlv);
    // Position and root go into locals, as they are still needed after this screen has been
    // released.
    const int pos = b.mCurNegotiationRoom;
    MainLayer* root = MainLayer::share();
    root->gotoFuncPromptDialog(9, key, "", "");
    root->goOutPlayerNegotiation();  // this screen is released from here on
    if (CNegotiationRoom* list = root->getNegotiationRoom()) {
        // The list's callback works on its own selection, so this room is selected first. The
        // callback then empties it, redraws its slot and resets the flags; without an open list
        // this is skipped.
        list->setSelectedPosition(pos);
        list->NetCmd_GoAwayNegotiationRoom_Callback();
    }
}
