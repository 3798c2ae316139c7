/*
 * Draws the display over the match and turns calls from outside into labels, pop-ups and button
 * actions. CreateLayer adds the parts under fixed tags, and the setters find their label by tag,
 * so before CreateLayer they have none to change. A new half caption or a score reset leads to
 * beginReport, which queues coloured word blocks for showAllWordBlock to lay out. Pop-up texts
 * wait in a queue that update hands on to showPopIntro one at a time. Shown commentary and pop-ups
 * also reach the observer through emit.
 */
#include "match/MatchUI.h"

#include <algorithm>
#include <cctype>

#include "eng/Actions.h"
#include "eng/NotificationCenter.h"
#include "framework/AudioManager.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"
#include "framework/ScreenRect.h"
#include "framework/Utils.h"
#include "match/GameVideo.h"
#include "match/Match.h"
#include "match/MatchAssets.h"
#include "match/MatchData.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace {
eng::Size screenSize() { return ScreenRect::GetScreenRect().size; }
constexpr float kBarX = 2;    // the top bar's left edge
constexpr float kHalfX = 41;  // the half label's centre
}  // namespace

MatchUI::~MatchUI() {
    for (eng::Node* n : mCharLabels) n->release();
}

void MatchUI::CreateLayer() {
    eng::Size sz = screenSize();
    float W = sz.width, H = sz.height;
    // A full countdown means no wait, so the first queued text shows at the next update.
    mPopCountdown = kPopupWait;

    eng::Sprite* bar = matchassets::frameSprite("gr_info_bar.png");
    bar->setAnchorPoint(eng::Vec2(0, 1));
    bar->setPosition(kBarX, H);
    addChild(bar);

    MLabel* clock = MLabel::create("00:00", "Arial Bold", 19);
    clock->setColor(eng::Color3B(77, 156, 197));
    clock->setPosition(351, H - 20);
    addChild(clock, 0, kTagClock);
    eng::Sprite* timer = matchassets::frameSprite("gr_info_timer.png");
    timer->setPosition(311, H - 20);
    addChild(timer, 1);

    MLabel* half = MLabel::create("", "Arial", 24);
    half->setPosition(kHalfX, H - 22);
    addChild(half, 0, kTagHalf);

    MLabel* score = MLabel::create("", "Arial Bold", 30);
    score->setPosition(183, H - bar->getContentSize().height / 2);
    addChild(score, 0, kTagScore);
    setScore(MatchData::share()->getLiveHomeScore(), MatchData::share()->getLiveAwayScore());

    if (const MatchHeader* h = MatchData::share()->getMatchHeader()) {
        const std::pair<std::string, float> icons[] = {{h->homeIcon(), 116.f}, {h->awayIcon(), 253.f}};
        for (const auto& icon : icons) {
            std::string file = "public/teamicon/" + icon.first + ".bin";
            if (icon.first.empty() || !ResManager::share()->fileIsExsit(file)) continue;
            if (eng::Sprite* s = eng::Sprite::create(ResManager::share()->getResPath(file))) {
                s->setPosition(icon.second, H - 23);
                s->setScale(0.4f);
                addChild(s);
            }
        }
    }

    eng::Sprite* commentary = matchassets::frameSprite("gr_bar_zhibo.png");
    commentary->setAnchorPoint(eng::Vec2(0, 0));
    commentary->setPosition(0, 0);
    addChild(commentary);
    mOriginX = 92;
    mOriginY = 52;
    mWidth = 400;

    bool frames = true;
    MButton* skip = MButton::create(0, 0, "gr_btn_skip_match_up.png", "gr_btn_skip_match_down.png", nullptr, this,
                                    menu_selector(MatchUI::btn_Skip_Match_Callback), frames);
    if (skip) {
        float bw = skip->getNormalImg() ? skip->getNormalImg()->getContentSize().width : 0.f;
        skip->setPosition(W - bw - 4, 2);
        addChild(skip, 0, kTagSkip);
    }
    const char* zoom[] = {"gr_btn_big.png", "gr_btn_middle.png", "gr_btn_small.png"};
    for (int i = 0; i < 3; ++i) {
        MButton* b = MButton::create(W - 30, H - 30, zoom[i], zoom[i], nullptr, this,
                                     menu_selector(MatchUI::btn_Ground_Callback), frames);
        if (!b) continue;
        // The three buttons lie on one spot and share a callback, which tells them apart by this
        // number.
        b->mUserNumber = i;
        addChild(b, -1);
        mZoomButtons.push_back(b);
    }
    showNeedBtnGround(0);

    eng::Sprite* panel = matchassets::frameSprite("gr_goalin_panel.png");
    panel->setVisible(false);
    addChild(panel, 9999, kTagGoalPanel);
}

void MatchUI::onEnter() {
    LBase::onEnter();
    mStartTime = Utils::getCurrentTime();
    scheduleUpdate();
}

void MatchUI::setScore(int home, int away) {
    if (auto* l = dynamic_cast<eng::Label*>(getChildByTag(kTagScore)))
        l->setString(Utils::get_preZero_str(home) + "-" + Utils::get_preZero_str(away));
}

void MatchUI::resetScore() {
    if (auto* l = dynamic_cast<eng::Label*>(getChildByTag(kTagScore))) l->setString("00-00");
    beginReport();
}

void MatchUI::setTime(const std::string& text) {
    if (auto* l = dynamic_cast<eng::Label*>(getChildByTag(kTagClock))) l->setString(text);
}

// The caption is set before beginReport because that reads it back from the label. A text 100 wide
// is centred at max(41, 2 + 50) = 52 and so starts at x 2; one 60 wide stays at 41.
void MatchUI::setPlayOrder(const std::string& text) {
    if (auto* l = dynamic_cast<eng::Label*>(getChildByTag(kTagHalf))) {
        l->setString(text);
        // Centred at x 41; a text wider than twice that is moved right so it
        // starts at the top bar's left edge instead of past the window's.
        l->setPositionX(std::max(kHalfX, kBarX + l->getContentSize().width / 2));
    }
    beginReport();
}

std::string MatchUI::getPlayerOrderWithString() const { return labelText(kTagHalf); }

std::string MatchUI::labelText(int tag) const {
    auto* l = dynamic_cast<eng::Label*>(getChildByTag(tag));
    return l ? l->getString() : std::string();
}

// Without a match header the two names are empty and the rest of the line still appears. Blocks
// pushed earlier but not yet shown come out in front, since the list is emptied in
// showAllWordBlock alone.
void MatchUI::beginReport() {
    const MatchHeader* h = MatchData::share()->getMatchHeader();
    MLanguage* lang = MLanguage::share();
    pushWordBlock({255, 255, 255, lang->getLocalLang("c_g_broadcasting")});
    pushWordBlock({255, 102, 0, h ? h->homeName() : std::string()});
    pushWordBlock({255, 255, 255, " " + lang->getLocalLang("c_g_vs") + " "});
    pushWordBlock({255, 102, 0, h ? h->awayName() : std::string()});
    pushWordBlock({255, 255, 255, " " + getPlayerOrderWithString()});
    showAllWordBlock();
}

// Makes one label per character, because the blocks differ in colour and a line may break after
// any character. The old labels go first, so a call with no blocks queued clears the commentary
// and emits an empty text.
void MatchUI::showAllWordBlock() {
    for (eng::Node* n : mCharLabels) {
        n->removeFromParent();
        n->release();
    }
    mCharLabels.clear();
    float cursor = 0;
    int line = 0;
    std::string all;
    for (const WordBlock& b : mWordBlocks) {
        all += b.text;
        const std::string& t = b.text;
        for (size_t i = 0; i < t.size();) {
            // Taking at least one byte keeps the loop moving whatever the lead byte says. A
            // character cut off by the end of the text is shortened to the bytes left.
            size_t len = static_cast<size_t>(std::max(1, Utils::utf8_char_len(t[i])));
            if (i + len > t.size()) len = t.size() - i;
            MLabel* l = MLabel::create(t.substr(i, len), "Arial", 12);
            l->setAnchorPoint(eng::Vec2(0, 1));
            l->setColor(eng::Color3B(static_cast<uint8_t>(b.r), static_cast<uint8_t>(b.g), static_cast<uint8_t>(b.b)));
            l->setPosition(mOriginX + 50 + cursor, mOriginY + 20 - 18.f * static_cast<float>(line));
            addChild(l);
            l->retain();
            mCharLabels.push_back(l);
            cursor += l->getContentSize().width;
            // Checked after the character is placed: with a width of 400 the line breaks once it
            // has reached 320, so its last character may run past that mark.
            if (cursor >= mWidth - 80) {
                cursor = 0;
                ++line;
            }
            i += len;
        }
    }
    // Emptied before the observer is told, so blocks it pushes in reply belong to the next line.
    mWordBlocks.clear();
    emit(ReplayEvent::Commentary, all);
}

std::string MatchUI::commentaryText() const {
    std::string s;
    for (eng::Node* n : mCharLabels) s += static_cast<eng::Label*>(n)->getString();
    return s;
}

// Showing a text while another waits sets the countdown to 0; the next 120 calls count it up and
// the call after them shows the next text. When the queue runs empty the countdown is left full,
// so a text added later does not wait.
void MatchUI::update(float) {
    if (mPopQueue.empty()) return;
    if (mPopCountdown < kPopupWait) {
        ++mPopCountdown;
        return;
    }
    std::string text = mPopQueue.front();
    mPopQueue.pop_front();
    mPopCountdown = mPopQueue.empty() ? kPopupWait : 0;
    showPopIntro(text);
}

// Works from left to right: in "[7] shoots" a player 7 named Ann gives "Ann shoots", and the
// search goes on at index 3. An opening bracket with no closing one ends the loop and stays in the
// text. Without leading digits the id is 0.
std::string MatchUI::substituteNames(const std::string& in) {
    std::string text = in;
    size_t from = 0;
    GameVideo* video = GameVideo::share();
    while (true) {
        size_t open = text.find('[', from);
        if (open == std::string::npos) break;
        size_t close = text.find(']', open + 1);
        if (close == std::string::npos) break;
        int id = 0;
        // The cap stops a long row of digits from overflowing: id is at most 100000 before the
        // next multiplication.
        for (size_t i = open + 1; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
            id = std::min(id * 10 + (text[i] - '0'), 100000);
        const PlayerInitialData* p = video->getPlayerInitialData(id);
        std::string name = p ? p->name : std::string();
        text.replace(open, close - open + 1, name);
        // Go on after the name: a name holding "[n]" is not read again.
        from = open + name.size();
    }
    return text;
}

void MatchUI::showPopIntro(const std::string& raw) {
    std::string text = substituteNames(raw);
    eng::Size sz = screenSize();
    if (!mPopHolder) {
        mPopHolder = eng::Sprite::create();
        mPopHolder->setAnchorPoint(eng::Vec2(0, 1));
        mPopHolder->setPosition(sz.width, sz.height);
        addChild(mPopHolder);
        mPopBackground = matchassets::frameSprite("gr_pop_intro.png");
        mPopBackground->setAnchorPoint(eng::Vec2(0, 1));
        mPopBackground->setPosition(0, 0);
        mPopHolder->addChild(mPopBackground);
        mPopLabel = MLabel::create("", "Arial", 15, eng::Size(322, 0), eng::TextHAlignment::LEFT,
                                   eng::TextVAlignment::TOP);
        mPopLabel->setAnchorPoint(eng::Vec2(0, 1));
        mPopLabel->setPosition(10, -4);
        mPopHolder->addChild(mPopLabel);
    }
    mPopLabel->setString(text);
    emit(ReplayEvent::Popup, text);
    // While the panel is out, a new text replaces the old one and the running slide goes on. The
    // moves are relative, so a second slide on top would push the holder out too far.
    if (mPopHolder->getActionByTag(kPopupSlideTag)) return;
    float w = mPopBackground->getContentSize().width;
    auto* move = eng::MoveBy::create(0.5f, eng::Vec2(-w, 0));
    auto* seq = eng::Sequence::create(eng::EaseExponentialOut::create(move), eng::DelayTime::create(8.f),
                                      eng::MoveBy::create(0.5f, eng::Vec2(w, 0)));
    seq->setTag(kPopupSlideTag);
    mPopHolder->runAction(seq);
}

void MatchUI::showNeedBtnGround(int n) {
    for (size_t i = 0; i < mZoomButtons.size(); ++i) mZoomButtons[i]->setVisible(static_cast<int>(i) == n);
}

int MatchUI::shownZoomButton() const {
    for (size_t i = 0; i < mZoomButtons.size(); ++i)
        if (mZoomButtons[i]->isVisible()) return static_cast<int>(i);
    return -1;
}

// Button 0 posts ground_middle and brings up button 1; button 2 posts ground_big and leads back to
// button 0. A sender that is no MButton counts as the visible button; if none is visible, -1 ends
// the call.
void MatchUI::btn_Ground_Callback(eng::Ref* sender) {
    auto* b = dynamic_cast<MButton*>(sender);
    int i = b ? b->mUserNumber : shownZoomButton();
    static const char* const kNext[] = {"ground_middle", "ground_small", "ground_big"};
    if (i < 0 || i > 2) return;
    showNeedBtnGround((i + 1) % 3);
    eng::NotificationCenter::getInstance()->postNotification(kNext[i]);
}

void MatchUI::btn_Skip_Match_Callback(eng::Ref*) {
    Match::runSkipHook();
    AudioManager::share()->playEffectClickButton();
    AudioManager::share()->stopBackgroundMusic();
    if (auto* m = dynamic_cast<Match*>(getParent())) m->setMatchState(2);
    Match::openResults();
}

// mFill runs once kind and text are set and before the event goes out, so the clock source can
// complete the same event.
void MatchUI::emit(ReplayEvent::Kind k, const std::string& text) {
    if (!mObserver) return;
    ReplayEvent e;
    e.kind = k;
    e.text = text;
    if (mFill) mFill(e);
    mObserver->onReplayEvent(e);
}
