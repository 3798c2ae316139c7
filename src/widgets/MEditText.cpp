/*
 * A text field with its own cursor, optional background and star display for passwords. The typed
 * text is kept in mInputText, which the insert and delete callbacks and setInputText update, while
 * setString handles what is displayed and where the cursor stands. A tap inside opens the keyboard
 * and starts the blinking; entering the scene registers the field for touches and in a shared
 * group, through which showing one cursor hides the others. givesWayTo settles whether another
 * touch handler goes before the field.
 */
#include "widgets/MEditText.h"

#include <algorithm>

#include "eng/Actions.h"
#include "eng/TextMetrics.h"
#include "framework/Utils.h"
#include "widgets/WidgetMath.h"
#include "widgets/WidgetUtil.h"

// Raw pointers, not retained: onEnter adds a field, and onExit and the destructor take it out so
// that none dangles.
std::vector<MEditText*> MEditText::mGroupEditTextVec;

namespace {
// A node and its ancestors, the node first.
std::vector<const eng::Node*> chainOf(const eng::Node* node) {
    std::vector<const eng::Node*> chain;
    for (const eng::Node* p = node; p; p = p->getParent()) chain.push_back(p);
    return chain;
}
}  // namespace

MEditText* MEditText::create(eng::Node* node, const char* placeholder, const eng::Size& dimensions,
                             eng::TextHAlignment alignment, const std::string& font, float fontSize) {
    MEditText* e = new MEditText();
    // This has to come before init(node), which reads the font size and content size for the
    // cursor.
    if (e->initWithPlaceHolder(placeholder ? placeholder : "", dimensions, alignment, font, fontSize)) {
        e->init(node);
        e->autorelease();
        return e;
    }
    delete e;
    return nullptr;
}

MEditText* MEditText::create(eng::Node* node, const char* placeholder, const std::string& font, float fontSize) {
    MEditText* e = new MEditText();
    if (e->initWithPlaceHolder(placeholder ? placeholder : "", font, fontSize)) {
        e->init(node);
        e->autorelease();
        return e;
    }
    delete e;
    return nullptr;
}

MEditText::~MEditText() {
    removeGroupMember(this);
    if (mBackground) mBackground->release();
}

void MEditText::init(eng::Node* node) {
    mFollowed = node;
    setAnchorPoint(eng::Vec2(0, 0));
    mInputText.clear();
    eng::TextField::setColor(eng::Color3B(255, 0, 0));
    initCursorSprite(static_cast<int>(getFontSize()));
    setVerticalAlignment(eng::TextVAlignment::CENTER);
}

void MEditText::initCursorSprite(int height) {
    // A font size below 1 leaves the field without a cursor, which is why the cursor methods test
    // mCursor.
    if (height < 1) return;
    mCursor = widgetutil::solidSprite(1, static_cast<float>(height), eng::Color3B(0, 0, 0));
    if (!mCursor) return;
    mCursor->setAnchorPoint(eng::Vec2(0, 0.5f));
    mCursorPos = eng::Vec2(0, getContentSize().height / 2);
    mCursor->setPosition(mCursorPos);
    addChild(mCursor);
    mCursor->setVisible(false);
}

void MEditText::setBackground(eng::Sprite* sprite) {
    if (!sprite || sprite == mBackground) return;
    // Retained before the old background is let go, and held apart from the child list until the
    // destructor or the next replacement.
    sprite->retain();
    if (mBackground) {
        mBackground->removeFromParentAndCleanup(true);
        mBackground->release();
    }
    mBackground = sprite;
    const eng::Size fs = getContentSize();
    const eng::Size is = sprite->getContentSize();
    sprite->setAnchorPoint(getAnchorPoint());
    // Centres the picture given the (0, 0) anchor from init: a 220x50 picture on a 200x40 field
    // goes to (-10, -5).
    sprite->setPosition((fs.width - is.width) / 2, (fs.height - is.height) / 2);
    addChild(sprite, -1);
}

void MEditText::setInputText(const std::string& text) {
    // Empty text is ignored here; clearInputText is the way to empty the field.
    if (text.empty()) return;
    // Set before setString, because updateCursor looks at mInputText to decide whether to hide the
    // cursor.
    mInputText = text;
    setString(text);
}

void MEditText::clearInputText() {
    mInputText.clear();
    setString("");
    updateCursor("");  // back to the start, hidden while empty
}

eng::Rect MEditText::getRect() const {
    const eng::Size& s = getContentSize();
    return eng::Rect(0, 0, s.width, s.height);
}

bool MEditText::isInEditText(eng::Touch* touch) const {
    // The converted point is relative to the anchor while getRect starts at (0, 0); the two agree
    // because init puts the anchor there.
    return getRect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

void MEditText::openIME() {
    if (!mEditable) return;
    if (!mInputText.empty()) {
        showCursor();
        // A password is measured as stars, one per character, so the cursor lines up with what is
        // drawn. With empty text this block is skipped and the cursor stays as it was.
        updateCursor(mPassword ? std::string(static_cast<size_t>(Utils::charCount(mInputText.c_str())), '*')
                               : mInputText);
    }
    attachWithIME();
    scheduleUpdate();
}

void MEditText::closeIME() {
    detachWithIME();
    unscheduleUpdate();
}

void MEditText::showCursor() {
    hideAllGroupMemberCursor();
    if (!mCursor) return;
    // Ends an earlier blink first, so that repeated calls do not run several at once.
    mCursor->stopAllActions();
    mCursor->setVisible(true);
    mCursor->runAction(eng::RepeatForever::create(eng::Blink::create(1.f, 1)));
}

void MEditText::hideCursor() {
    if (!mCursor) return;
    mCursor->stopAllActions();  // a blink restores its visibility when stopped
    mCursor->setVisible(false);
}

// Takes the text as displayed, stars for a password, but tests mInputText for emptiness.
void MEditText::updateCursor(const std::string& text) {
    if (!mCursor) return;
    float x = eng::textWidth(text, getFontSize());
    // Keeps the cursor 6 units inside the right edge: in a 200 wide field, text 250 wide puts it
    // at 194, text 80 wide at 80.
    x = std::min(x, getContentSize().width - 6);
    mCursorPos = eng::Vec2(x, mCursor->getPositionY());
    mCursor->setPosition(mCursorPos);
    if (mInputText.empty())
        hideCursor();
    else if (!mCursor->isVisible() && mCursor->getNumberOfRunningActions() == 0)
        mCursor->setVisible(true);
}

void MEditText::setString(const std::string& text) {
    eng::TextField::setString(text);
    if (text.empty()) return;  // the placeholder shows
    if (mPassword) {
        const std::string stars(static_cast<size_t>(Utils::charCount(text.c_str())), '*');
        // Comes after the base call, which was given the real text, so that the stars are what
        // shows.
        showText(stars);
        updateCursor(stars);
    } else {
        updateCursor(text);
    }
}

void MEditText::addGroupMember(MEditText* e) {
    if (e && std::find(mGroupEditTextVec.begin(), mGroupEditTextVec.end(), e) == mGroupEditTextVec.end())
        mGroupEditTextVec.push_back(e);
}

void MEditText::removeGroupMember(MEditText* e) {
    mGroupEditTextVec.erase(std::remove(mGroupEditTextVec.begin(), mGroupEditTextVec.end(), e),
                            mGroupEditTextVec.end());
}

void MEditText::hideAllGroupMemberCursor() {
    for (MEditText* e : mGroupEditTextVec) e->hideCursor();
}

bool MEditText::onTextFieldInsertText(eng::TextField*, const char* text, int len) {
    if (text && len > 0) {
        std::string s(text, static_cast<size_t>(len));
        // Only a lone newline is dropped; one within a longer insertion is kept.
        if (s != "\n") mInputText += s;
    }
    return false;
}

bool MEditText::onTextFieldDeleteBackward(eng::TextField*, const char*, int len) {
    const size_t n = len > 0 ? static_cast<size_t>(len) : 0;
    // len counts bytes off the end: 5 bytes less 3 leaves the first 2. A len of the whole size or
    // more empties the text, and a negative one removes nothing.
    mInputText.erase(mInputText.size() > n ? mInputText.size() - n : 0);
    return false;
}

bool MEditText::onTouchBegan(eng::Touch* touch) {
    // A field that is not drawn takes no tap, as the buttons' rule has it.
    if (isInEditText(touch) && widgetutil::visibleUpToRoot(this)) return true;
    // A refused touch hides the cursor but does not call closeIME.
    hideCursor();
    return false;
}

void MEditText::onTouchEnded(eng::Touch* touch) {
    // A release that does not count as a tap neither opens nor closes the keyboard.
    if (!widgetmath::editReleaseIsTap(touch->getPreviousLocation(), touch->getLocation())) return;
    if (isInEditText(touch))
        openIME();
    else
        closeIME();
}

// A handler on a screen drawn over this field's own screen takes the touch
// first: a field left open under a screen opened over it must not take the
// taps meant for that screen. On its own screen the field goes first.
bool MEditText::givesWayTo(const eng::TouchDelegate* later) const {
    // What is not drawn covers nothing.
    const auto* node = dynamic_cast<const eng::Node*>(later);
    if (!node || !widgetutil::visibleUpToRoot(node)) return false;
    // The field, its ancestors up to its screen (the child of the scene's
    // root layer it stands on), the root layer, the scene.
    const std::vector<const eng::Node*> mine = chainOf(this);
    // Shorter chains have no screen below a root layer and scene. The check also protects mine[at
    // - 1] below: a handler inside the field meets it at index 0, and 0 + 3 <= size returns first.
    if (mine.size() < 3) return false;
    const std::vector<const eng::Node*> theirs = chainOf(node);
    // Starts at the parent because theirs[i - 1] is needed as the branch below the meeting point.
    for (size_t i = 1; i < theirs.size(); ++i) {
        const auto meet = std::find(mine.begin(), mine.end(), theirs[i]);
        if (meet == mine.end()) continue;
        // The branches part at the root layer or the scene, or the other
        // handler stands on the field's own screen.
        const size_t at = static_cast<size_t>(meet - mine.begin());
        // With field, panel, screen, root and scene the size is 5: meeting at the screen, index 2,
        // returns false, while meeting at the root, index 3, goes on to compare drawing order.
        if (at + 3 <= mine.size()) return false;
        const std::vector<eng::Node*>& drawn = theirs[i]->getChildren();  // in drawing order
        const auto place = [&drawn](const eng::Node* n) { return std::find(drawn.begin(), drawn.end(), n); };
        // Both are children of the meeting node, and the later one is drawn on top. If the handler
        // is the field's own screen the places are equal, so the field does not give way.
        return place(theirs[i - 1]) > place(mine[at - 1]);
    }
    // No common ancestor means separate trees, with no drawing order to compare.
    return false;
}

void MEditText::onEnter() {
    eng::TextField::onEnter();
    addGroupMember(this);
    // The field is its own delegate, which brings the insert and delete callbacks above to it.
    setDelegate(this);
    eng::TouchDispatcher* touches = eng::TouchDispatcher::getInstance();
    touches->addTargetedDelegate(this, kTouchPriority, true);
    touches->setGivesWay(this, true);
}

// Undoes onEnter and also closes the keyboard and stops the updates, before the base class leaves
// the scene. mInputText is kept for the next entry.
void MEditText::onExit() {
    removeGroupMember(this);
    closeIME();
    eng::TouchDispatcher::getInstance()->removeDelegate(this);
    eng::TextField::onExit();
}
