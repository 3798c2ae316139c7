/*
 * Builds the modal boxes and the loading spinner, and carries their button presses back to the
 * caller. Each box's create() stores its arguments and then runs init(); CreateLayer lays out
 * background, texts and buttons from those stored values. A press in the two dialogs runs the
 * matching call-back first and then closes the box through DialogOps, with the box retained in
 * between. Links to the shop, the server clock and the stored marks go through DialogHooks, where
 * an unset hook is skipped or replaced by a fallback. Missing pictures are tolerated, so pointers
 * to buttons and labels may be null.
 */
#include "widgets/Dialog.h"

#include "data/ItemData.h"
#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrame.h"
#include "eng/Touch.h"
#include "eng/UserDefault.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "widgets/DialogHooks.h"
#include "widgets/DialogOps.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"
#include "widgets/WidgetMath.h"

namespace {

const char* kSure = "public_sureBtn.png";
const char* kSure2 = "public_sureBtn2.png";
const char* kCancel = "public_cancelBtn.png";
const char* kCancel2 = "public_cancelBtn2.png";
const char* kBoxOn = "public_smallSelectBtn.png";
const char* kBoxOff = "public_smallUnSelectBtn.png";

void loadSheet(const char* plist) {
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(ResManager::share()->getResPath(plist));
}

// The background frame, top-left corner placed so that it is centred on the
// visible screen. Returns its size (0 x 0 when the frame is missing; the
// buttons are still built so the box can be closed).
eng::Size placeBackground(eng::Node* owner, const char* frame, float& x0, float& top) {
    // The y axis points up, so top is the upper edge. A 500 x 300 frame on a 640 x 960 screen
    // gives x0 = 70 and top = 960 - 330 = 630.
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName(frame);
    eng::Size size = bg ? bg->getContentSize() : eng::Size();
    if (!bg) eng::logMissing(eng::LogLevel::Error, "Dialog", frame, "background frame missing: %s", frame);
    x0 = (screen.size.width - size.width) / 2;
    top = screen.size.height - (screen.size.height - size.height) / 2;
    if (bg) {
        bg->setAnchorPoint(eng::Vec2(0, 1));
        bg->setPosition(x0, top);
        owner->addChild(bg);
    }
    return size;
}

// The text wraps 40 narrower than the background, which leaves 20 on each side when the label is
// centred.
MLabel* wideLabel(const std::string& text, float bgWidth) {
    return MLabel::create(text, "Arial", 20, eng::Size(bgWidth - 40, 0), eng::TextHAlignment::CENTER);
}

void playClick() { AudioManager::share()->playEffectClickButton(); }

// Prefers the registered root layer and falls back to the node's parent, which is null while the
// node is not attached, so callers check the result.
eng::Node* rootOf(eng::Node* self) { return DialogOps::root() ? DialogOps::root() : self->getParent(); }

}  // namespace

// ------------------------------------------------------------------ Dialog

Dialog* Dialog::create(int type, eng::Ref* okTarget, eng::SEL_CallFunc okSelector, eng::Ref* cancelTarget,
                       eng::SEL_CallFunc cancelSelector, const std::string& key, const std::string& content,
                       int hintType) {
    // CreateLayer reads these fields, so all are set before init(). The targets are kept as plain
    // pointers without a retain: the caller must keep them alive for as long as the dialog can be
    // pressed. Either target or selector may be null, which makes that button just close the box.
    Dialog* d = new Dialog();
    d->mType = type;
    d->mOkTarget = okTarget;
    d->mOkSelector = okSelector;
    d->mCancelTarget = cancelTarget;
    d->mCancelSelector = cancelSelector;
    d->mKey = key;
    d->mContent = content;
    d->mHintType = hintType;
    if (d->init()) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

// Adds a button whose y is its bottom edge, because the anchor is the bottom middle. Returns null
// after logging when the button can't be made; callers store that null, and later users of mRight
// and mLeft have to check it.
MButton* Dialog::addButton(float x, float y, const char* normal, const char* pressed,
                           eng::SEL_MenuHandler handler) {
    MButton* b = MButton::create(x, y, normal, pressed, nullptr, this, handler, true);
    if (!b) {
        eng::logMissing(eng::LogLevel::Error, "Dialog", normal, "button frame missing: %s", normal);
        return nullptr;
    }
    b->setAnchorPoint(eng::Vec2(0.5f, 0));
    b->setHandlerPriority(kButtonPriority);
    addChild(b);
    return b;
}

void Dialog::CreateLayer() {
    // The sheet has to be loaded before the background and buttons are looked up by frame name,
    // and mX0, mTop and mMid have to be set before any button is placed.
    loadSheet("public/public_res3.plist");
    mBgSize = placeBackground(this, "public_smallInfoWindow.png", mX0, mTop);
    mMid = mX0 + mBgSize.width / 2;

    std::string text = mContent;
    if (mHintType == kHintEuroNotEnough) {
        // This layout ignores mType when it builds: it has two buttons in any case, and the right
        // one leads to the recharge screen instead of the OK call-back.
        mRight = addButton(mMid + 80, mTop - 245, kSure, kSure2, menu_selector(Dialog::onBuyEuro));
        mLeft = addButton(mMid - 80, mTop - 245, kCancel, kCancel2, menu_selector(Dialog::onCancel));
    } else if (mHintType == kHintPropsNotEnough) {
        // On success this has placed its own message and buttons, so the remaining steps, the
        // opening effect and the not-today box included, do not run for this layout.
        if (buildPropsNotEnough()) return;
        // Without a usable item marker the text is shown as a plain message,
        // so the player always gets a button to close the box.
        ENG_LOGW("Dialog", "props-not-enough text without an item marker");
        std::vector<std::string> parts = Utils::split(mContent, "_idEnd*");
        // Drops the part before the separator so that the player doesn't see the marker. Without a
        // separator the whole content stays as the text.
        if (parts.size() >= 2) text = parts[1];
        buildButtons();
    } else {
        buildButtons();
    }
    buildLines(text);
    openWithScaleAndMask();
    if (!mKey.empty()) buildNotTodayBox();
}

// Reads content of the form "item_1001_idEnd*Not enough": the part before "_idEnd*" is split at
// "_" and its second piece, 1001, is the item id; the part after it is the message. Both checks
// that can fail come before anything is added, so CreateLayer can still build the plain layout on
// a clean box.
bool Dialog::buildPropsNotEnough() {
    std::vector<std::string> parts = Utils::split(mContent, "_idEnd*");
    if (parts.size() < 2) return false;
    std::vector<std::string> marker = Utils::split(parts[0], "_");
    if (marker.size() < 2) return false;
    const int id = static_cast<int>(Utils::strtolong(marker[1]));

    mMessage = wideLabel(parts[1], mBgSize.width);
    if (mMessage) {
        mMessage->setAnchorPoint(eng::Vec2(0.5f, 1));
        mMessage->setPosition(mMid, mTop - 105);
        addChild(mMessage);
    }
    DialogHooks& hooks = DialogHooks::get();
    // An unset hook counts as not sold, so the buy button appears only when the shop is known to
    // have the item.
    const bool sold = hooks.isShopItem && hooks.isShopItem(id);
    if (sold) {
        mRight = addButton(mMid + 80, mTop - 245, kSure, kSure2, menu_selector(Dialog::onBuyItem));
    } else {
        // For an item the shop doesn't sell, the right button acts like cancel, cancel call-back
        // included. The message is replaced by the item's name and a hint on finding it; if the
        // item is unknown, the text from the content stays.
        mRight = addButton(mMid + 80, mTop - 245, kSure, kSure2, menu_selector(Dialog::onCancel));
        if (Item* item = ItemData::share()->getItem(id))
            if (mMessage) mMessage->setString(item->name + MLanguage::share()->getLocalLang("c_public_findItem"));
    }
    // onBuyItem reads the id back from this button, so it has to be stored here.
    if (mRight) mRight->mUserNumber = id;
    mLeft = addButton(mMid - 80, mTop - 245, kCancel, kCancel2, menu_selector(Dialog::onCancel));
    return true;
}

// Any type other than kTwoButtons gets the single centred OK button, and mLeft stays null.
void Dialog::buildButtons() {
    if (mType == kTwoButtons) {
        mRight = addButton(mMid + 80, mTop - 245, kSure, kSure2, menu_selector(Dialog::onOk));
        mLeft = addButton(mMid - 80, mTop - 245, kCancel, kCancel2, menu_selector(Dialog::onCancel));
    } else {
        mRight = addButton(mMid, mTop - 245, kSure, kSure2, menu_selector(Dialog::onOk));
    }
}

// The vertical place of a line depends on its index and on the total, so n is fixed before the
// loop. A label that can't be made is left out of mLines but keeps its place on screen, so an
// index in mLines need not equal the line number.
void Dialog::buildLines(const std::string& text) {
    std::vector<std::string> lines = Utils::split(text, "|");
    const int n = static_cast<int>(lines.size());
    for (int i = 0; i < n; ++i) {
        MLabel* l = wideLabel(lines[static_cast<size_t>(i)], mBgSize.width);
        if (!l) continue;
        l->setAnchorPoint(eng::Vec2(0.5f, 1));
        l->setPosition(mMid, widgetmath::dialogLineTop(mTop, i, n));
        addChild(l);
        mLines.push_back(l);
    }
}

// Starts unticked, matching mNotToday = 0. The label begins 20 to the right of the box's centre:
// with mMid = 320 the box sits at 250 and the text starts at 270.
void Dialog::buildNotTodayBox() {
    mBox = MButton::create(mMid - 70, mTop - 185, kBoxOff, nullptr, nullptr, this,
                           menu_selector(Dialog::onNotToday), true);
    if (mBox) {
        mBox->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        mBox->setHandlerPriority(kButtonPriority);
        addChild(mBox);
    }
    MLabel* l = MLabel::create(MLanguage::share()->getLocalLang("c_today_notView"), "Arial", 20);
    if (l) {
        l->setAnchorPoint(eng::Vec2(0, 0.5f));
        l->setPosition(mMid - 50, mTop - 185);
        addChild(l);
    }
}

void Dialog::registerWithTouchDispatcher() {
    // With a base priority of 0 the dialog registers at -130. The buttons don't follow this value;
    // they use the fixed kButtonPriority.
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - kTouchOffset, true);
}

// The closing call has to match the type the dialog was opened with, and with neither a root layer
// nor a parent nothing happens.
void Dialog::hideDialog() {
    eng::Node* root = rootOf(this);
    if (!root) return;
    if (mType == kOneButton)
        DialogOps::hideDialog(root);
    else if (mType == kTwoButtons)
        DialogOps::hideDialogWithStringAndTwoBtn(root);
}

// Stores the not-today mark, runs the call-back, then closes. The mark comes first so that it is
// already in place if the call-back checks isMarkedToday.
void Dialog::onOk(eng::Ref*) {
    playClick();
    retain();  // the call-back may open or close screens
    if (mNotToday == 1 && !mKey.empty()) {
        DialogHooks& hooks = DialogHooks::get();
        const long long now = hooks.serverNow ? hooks.serverNow() : 0;
        const std::string day = Utils::longlongtostr(widgetmath::serverDay(now));
        // isMarkedToday picks its store by the getter hook in the same way, so the saving and
        // reading hooks must be set or unset together; otherwise the mark is written to one store
        // and looked for in another.
        if (hooks.saveViewFrameDday)
            hooks.saveViewFrameDday(mKey, day);
        else
            eng::UserDefault::getInstance()->setStringForKey(mKey.c_str(), day);
    }
    if (mOkTarget && mOkSelector) (mOkTarget->*mOkSelector)();
    hideDialog();
    // Balances the retain above. The object may be destroyed here, so no member may be touched
    // after this line.
    release();
}

// Leaves the not-today choice unsaved: a ticked box counts only when the dialog is closed through
// onOk.
void Dialog::onCancel(eng::Ref*) {
    playClick();
    retain();
    if (mCancelTarget && mCancelSelector) (mCancelTarget->*mCancelSelector)();
    hideDialog();
    release();
}

// Flips the choice between 0 and 1 in memory and swaps the picture to match; nothing is written
// until onOk.
void Dialog::onNotToday(eng::Ref*) {
    playClick();
    mNotToday = mNotToday ? 0 : 1;
    if (mBox) mBox->setNormalImg(eng::Sprite::createWithSpriteFrameName(mNotToday ? kBoxOn : kBoxOff));
    if (mBox) mBox->setAnchorPoint(mBox->getButtonAnchor());
}

// Goes straight to the recharge screen; neither the OK nor the cancel call-back is run.
void Dialog::onBuyEuro(eng::Ref*) {
    playClick();
    retain();
    if (DialogHooks::get().gotoRecharge) DialogHooks::get().gotoRecharge();
    hideDialog();
    release();
}

void Dialog::onBuyItem(eng::Ref* sender) {
    playClick();
    retain();
    DialogHooks& hooks = DialogHooks::get();
    const int id = mRight ? mRight->mUserNumber : 0;
    // The buy panel reads the type-0 goods: without the item's entry there it
    // would have nothing to sell, so the list is asked for again.
    if (hooks.shopGoodsLoaded && hooks.shopGoodsLoaded(id)) {
        if (hooks.gotoShopBuyPanel) hooks.gotoShopBuyPanel(id, 0);
    } else {
        // The id is recorded before the request goes out, so it is already there when the goods
        // arrive.
        if (hooks.setItemToBuy) hooks.setItemToBuy(id);
        if (hooks.requestShopGoods) hooks.requestShopGoods(0);
    }
    // The OK call-back runs on both paths, whether the panel was opened or the list was only
    // requested.
    if (mOkTarget && mOkSelector) (mOkTarget->*mOkSelector)();
    hideDialog();
    release();
}

// Compares the stored day text with today's, built by the same serverDay conversion onOk uses.
// Without a server clock now is 0 and the answer is false, so the dialog is shown rather than
// wrongly skipped.
bool Dialog::isMarkedToday(const std::string& key) {
    if (key.empty()) return false;
    DialogHooks& hooks = DialogHooks::get();
    const std::string stored = hooks.getViewFrameDday ? hooks.getViewFrameDday(key)
                                                      : eng::UserDefault::getInstance()->getStringForKey(key.c_str());
    const long long now = hooks.serverNow ? hooks.serverNow() : 0;
    return !stored.empty() && now > 0 && stored == Utils::longlongtostr(widgetmath::serverDay(now));
}

// --------------------------------------------------------------- PopDialog

PopDialog* PopDialog::create(int kind, const std::string& btn1Normal, const std::string& btn1Pressed,
                             eng::Ref* target1, eng::SEL_CallFunc selector1, const std::string& btn2Normal,
                             const std::string& btn2Pressed, eng::Ref* target2, eng::SEL_CallFunc selector2,
                             const std::string& picture) {
    PopDialog* d = new PopDialog();
    // As with Dialog, the fields must be filled before init(), the strings are copied, and the two
    // targets are not retained.
    d->mKind = kind;
    d->mBtn1Normal = btn1Normal;
    d->mBtn1Pressed = btn1Pressed;
    d->mTarget1 = target1;
    d->mSelector1 = selector1;
    d->mBtn2Normal = btn2Normal;
    d->mBtn2Pressed = btn2Pressed;
    d->mTarget2 = target2;
    d->mSelector2 = selector2;
    d->mPicture = picture;
    if (d->init()) {
        d->autorelease();
        return d;
    }
    delete d;
    return nullptr;
}

// Takes the mask away only if this box put it up, so a box built without a root layer leaves the
// mask alone.
PopDialog::~PopDialog() {
    if (mMaskShown) DialogOps::hideMask();
}

void PopDialog::CreateLayer() {
    loadSheet("public/public_res4.plist");
    // The flag records that the mask belongs to this box; the destructor relies on it, so the two
    // must be set together.
    if (eng::Node* root = DialogOps::root()) {
        DialogOps::showMask(root);
        mMaskShown = true;
    }
    float x0 = 0, top = 0;
    const eng::Size bg = placeBackground(this, "pd_dialog_base.png", x0, top);
    const float mid = x0 + bg.width / 2;
    if (eng::Sprite* title = eng::Sprite::createWithSpriteFrameName("pd_word_hint.png")) {
        title->setPosition(mid, top - 22);
        addChild(title);
    }
    // A missing title or picture is just left out; the buttons below are placed from x0 and top
    // and don't depend on either.
    if (eng::Sprite* pic = eng::Sprite::createWithSpriteFrameName(mPicture)) {
        pic->setPosition(x0 + 260, top - 170);
        addChild(pic);
    }
    // Unlike Dialog::addButton this centres the button on (x, y). An empty pressed name is passed
    // on as null, meaning no pressed picture was given.
    auto button = [this](float x, float y, const std::string& n, const std::string& p, eng::SEL_MenuHandler h) {
        MButton* b = MButton::create(x, y, n.c_str(), p.empty() ? nullptr : p.c_str(), nullptr, this, h, true);
        if (!b) return b;
        b->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        b->setHandlerPriority(Dialog::kButtonPriority);
        addChild(b);
        return b;
    };
    mBtn1 = button(x0 + 145, top - 280, mBtn1Normal, mBtn1Pressed, menu_selector(PopDialog::onFirst));
    mBtn2 = button(x0 + 380, top - 280, mBtn2Normal, mBtn2Pressed, menu_selector(PopDialog::onSecond));
}

void PopDialog::registerWithTouchDispatcher() {
    // One more than Dialog's offset of 130, so a PopDialog and a Dialog with the same base
    // priority never register at the same value.
    eng::TouchDispatcher::getInstance()->addTargetedDelegate(this, getTouchPriority() - 131, true);
}

void PopDialog::hidePopDialog() {
    if (eng::Node* root = rootOf(this)) DialogOps::hideDialogWithSpriteAndBtns(root);
}

// Runs the first call-back and then closes. The retain keeps this object valid for hidePopDialog()
// even if the call-back has already removed the box.
void PopDialog::onFirst(eng::Ref*) {
    retain();
    if (mTarget1 && mSelector1) (mTarget1->*mSelector1)();
    hidePopDialog();
    release();
}

void PopDialog::onSecond(eng::Ref*) {
    retain();
    if (mTarget2 && mSelector2) (mTarget2->*mSelector2)();
    hidePopDialog();
    release();
}

// ---------------------------------------------------------- CItemPromptBox

CItemPromptBox* CItemPromptBox::create(const std::string& text, const std::string& items) {
    CItemPromptBox* b = new CItemPromptBox();
    b->mText = text;
    b->mItemText = items;
    if (b->init()) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

void CItemPromptBox::CreateLayer() {
    loadSheet("public/public_res3.plist");
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* bg = eng::Sprite::createWithSpriteFrameName("public_smallInfoWindow.png");
    if (!bg) {
        // Still closable: the buttons go on this layer.
        ENG_LOGE("CItemPromptBox", "background frame missing");
        // An empty sprite stands in so that the children below still have a parent to be added to.
        bg = eng::Sprite::create();
    }
    const eng::Size bs = bg->getContentSize();
    const float x0 = (screen.size.width - bs.width) / 2;
    const float top = screen.size.height - (screen.size.height - bs.height) / 2;
    bg->setAnchorPoint(eng::Vec2(0, 1));
    bg->setPosition(x0, top);
    addChild(bg);

    // The close button sits on the layer at the background's top-left corner. The text, items and
    // OK button are children of the background, so their positions are relative to it.
    mClose = MButton::create(x0, top, "btn_close_up.png", "btn_close_down.png", nullptr, this,
                             menu_selector(CItemPromptBox::onClose), true);
    if (mClose) {
        mClose->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        addChild(mClose);
    }
    if (MLabel* l = MLabel::create(mText, "Arial", 20, eng::Size(bs.width - 40, 0), eng::TextHAlignment::CENTER)) {
        l->setPosition(bs.width / 2, 200);
        bg->addChild(l);
    }

    std::vector<std::string> entries = Utils::split(mItemText, ",");
    const int n = static_cast<int>(entries.size());
    // Slots stand 100 apart around the middle: with a width of 500 and two entries they land at
    // 200 and 300. An entry that is no "P" item, or that the item table doesn't know, leaves a
    // gap, since n counts it too.
    for (int k = 0; k < n; ++k) {
        MButton* slot = nullptr;
        std::vector<std::string> parts = Utils::split(entries[static_cast<size_t>(k)], ":");
        Item* item = parts.size() >= 3 && parts[0] == "P" ? ItemData::share()->getItem(parts[1]) : nullptr;
        if (item) slot = MButton::create(bs.width / 2 + 100.f * k - 50.f * (n - 1), 130, "public_packItemFrame.png",
                                         nullptr, nullptr, this, menu_selector(CItemPromptBox::onItem), true);
        // slot is only ever set when item was found, so item can be read here without another
        // check.
        if (slot) {
            slot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            slot->mUserNumber = item->id;
            const std::string pic = ItemData::iconFile(item);
            if (eng::Sprite* icon = eng::Sprite::create(ResManager::share()->getResPath(pic))) slot->addChild(icon);
            // The count is shown exactly as written in the entry and is not parsed as a number.
            if (MLabel* count = MLabel::create(parts[2], "Arial", 20)) {
                count->setColor(eng::Color3B(0, 255, 0));
                count->setPosition(15, -15);
                slot->addChild(count);
            }
            bg->addChild(slot);
        }
        // Null is pushed for an empty slot too, so an index in mItems matches the entry's position
        // in the text.
        mItems.push_back(slot);
    }

    mOk = MButton::create(bs.width / 2, 35, kSure, kSure2, nullptr, this, menu_selector(CItemPromptBox::onClose),
                          true);
    if (mOk) {
        mOk->setAnchorPoint(eng::Vec2(0.5f, 0));
        bg->addChild(mOk);
    }
}

// Serves both the close button and the OK button; there is no call-back to the opener.
void CItemPromptBox::onClose(eng::Ref*) {
    if (eng::Node* root = rootOf(this)) DialogOps::hideItemPromptBox(root);
}

// The button carries the item id that CreateLayer stored in it. Without the hook a press does
// nothing.
void CItemPromptBox::onItem(eng::Ref* sender) {
    MButton* b = dynamic_cast<MButton*>(sender);
    if (b && DialogHooks::get().gotoPublicItemDes) DialogHooks::get().gotoPublicItemDes(b->mUserNumber, false);
}

// ----------------------------------------------------------------- Waiting

float Waiting::sAngle = 0.f;

void Waiting::CreateLayer() {
    const eng::Rect screen = ScreenRect::GetScreenRect();
    eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath("loading/ld_loadingcircle.pvr.ccz"));
    // Without the picture mSpinner stays null, and update() then returns early.
    if (!s) return;
    s->setPosition(screen.origin.x + screen.size.width / 2, screen.origin.y + screen.size.height / 2);
    addChild(s);
    mSpinner = s;
}

void Waiting::onEnter() {
    LBase::onEnter();
    scheduleUpdate();
}

// Undoes the scheduling from onEnter, so updates run only while the node is on stage.
void Waiting::onExit() {
    unscheduleUpdate();
    LBase::onExit();
}

// Turns 2 degrees per call whatever the time step, so the speed follows the frame rate. The angle
// reaches 360 and the next call, at 362, sets it back to 0. A hidden spinner doesn't advance the
// shared angle.
void Waiting::update(float) {
    if (!isVisible() || !mSpinner) return;
    sAngle += 2.f;
    if (sAngle > 360.f) sAngle = 0.f;
    mSpinner->setRotation(sAngle);
}
