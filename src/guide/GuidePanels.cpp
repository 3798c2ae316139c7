/*
 * Builds the two panels a tutorial step can lay over the game: a talk box whose text appears
 * character by character, and a frame with a swinging arrow around the spot to tap. A talk is
 * copied from its event and its name lines are filled in once. A timer then pulls characters
 * through nextChar and places them as labels with typeOne. The flag typeWordOver links the two:
 * nextChar raises it at the end of the text, and a caller may raise it earlier to have the rest
 * typed in one tick.
 */
#include "guide/GuidePanels.h"

#include "data/MNetData.h"
#include "eng/Actions.h"
#include "eng/Label.h"
#include "eng/Scale9Sprite.h"
#include "eng/SpriteFrame.h"
#include "framework/MLanguage.h"
#include "framework/Utils.h"
#include "widgets/WidgetUtil.h"

namespace {

constexpr float kTextLeft = 155;
constexpr float kTextTop = 80;

// A whole line of "{0}" is the manager's name, of "{m}" the name of the
// player the manager chose as captain (nothing without one).
std::string resolveLine(const std::string& text) {
    MNetData* d = MNetData::share();
    if (text == "{0}") return d->mUserInfo.name;
    if (text == "{m}") {
        // The squad is searched by the player's id, not by its map key; a captain who is no longer
        // in it gives an empty line, which nextChar skips.
        for (const auto& kv : d->squad.players)
            if (kv.second.id == d->mUserInfo.tcap) return kv.second.name;
        return "";
    }
    return text;
}

int utf8Count(const std::string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); i += static_cast<size_t>(Utils::utf8_char_len(s[i]))) ++n;
    return n;
}

eng::Sprite* picture(const std::string& name) { return widgetutil::pictureOrPlaceholder(name, true); }

}  // namespace

// ---------------------------------------------------------------- TalkPanel

TalkPanel* TalkPanel::create(TalkEvent* event) {
    auto* p = new TalkPanel();
    if (event && p->initWith(event)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool TalkPanel::initWith(TalkEvent* event) {
    if (!init()) return false;
    lines = event->getContentNodeVec();
    // Names are put in before counting, since charCount has to match the text that is really
    // typed: "{0}" is 3 characters, the name behind it may be 8.
    for (ContentNode& line : lines) {
        line.text = resolveLine(line.text);
        line.charCount = utf8Count(line.text);
    }
    eng::Sprite* frame = picture("gd_talk_frame.png");
    frame->setAnchorPoint(eng::Vec2(0, 1));
    frame->setPosition(0, frame->getContentSize().height);
    addChild(frame);
    eng::Sprite* arrow = picture("gd_arrow.png");
    arrow->setAnchorPoint(eng::Vec2(0.5f, 0));
    arrow->setPosition(740, 30);
    // The two moves cancel out (+10, then -10), so the endless repeat does not let the arrow
    // drift.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.f, eng::Vec2(0, 10)), eng::MoveBy::create(1.f, eng::Vec2(0, -10)))));
    addChild(arrow);
    eng::Label* hint =
        eng::Label::create(MLanguage::share()->getLocalLang("c_guide_touch_here"), "Arial", 13);
    hint->setColor(eng::Color3B(255, 255, 0));
    hint->setAnchorPoint(eng::Vec2(0.5f, 1));
    hint->setPosition(740, 30);
    addChild(hint);
    eng::Sprite* portrait = picture("xm_image1.png");
    portrait->setAnchorPoint(eng::Vec2(0, 0));
    portrait->setPosition(0, 0);
    addChild(portrait);
    schedule(schedule_selector(TalkPanel::typeTick), kTypeInterval);
    return true;
}

// Walks a cursor of line, character and byte over the talk. The character count ends a line and
// the byte test guards the substr. The pointer current points into lines, so that vector must not
// be resized while typing runs.
std::string TalkPanel::nextChar() {
    while (true) {
        if (!current) {
            if (lineIndex >= lines.size()) {
                typeWordOver = true;
                return "";
            }
            current = &lines[lineIndex];
            color = eng::Color3B(current->red, current->green, current->blue);
            fontSize = current->fontSize;
            charIndex = 0;
            byteIndex = 0;
        }
        if (charIndex < static_cast<size_t>(current->charCount) && byteIndex < current->text.size()) {
            const size_t len = static_cast<size_t>(Utils::utf8_char_len(current->text[byteIndex]));
            std::string ch = current->text.substr(byteIndex, len);
            byteIndex += len;
            ++charIndex;
            return ch;
        }
        current = nullptr;
        ++lineIndex;
    }
}

// The pen runs on across content lines, so differently coloured pieces can share a row. The width
// test comes after placing: at penX 500 a label 16 wide still goes on this row, then 516 >= 510
// starts the next. Rows stand at y 80, 58, 36 and so on.
void TalkPanel::typeOne(const std::string& ch) {
    eng::Label* l = eng::Label::create(ch, "Arial", static_cast<float>(fontSize));
    l->setColor(color);
    l->setAnchorPoint(eng::Vec2(0, 0.5f));
    l->setPosition(static_cast<float>(penX) + kTextLeft, kTextTop - static_cast<float>(typedLines) * kLineHeight);
    addChild(l);
    mTyped.push_back(l);
    penX += static_cast<int>(l->getContentSize().width);
    if (penX >= kLineWidth) {
        penX = 0;
        ++typedLines;
    }
}

void TalkPanel::typeTick(float) {
    if (!typeWordOver) {
        const std::string ch = nextChar();
        if (!ch.empty()) typeOne(ch);
        return;
    }
    // Once the flag is up, this loop empties whatever is left; on later ticks nextChar returns ""
    // at once and nothing is added.
    for (std::string ch = nextChar(); !ch.empty(); ch = nextChar()) typeOne(ch);
}

// ---------------------------------------------------------------- ClickPanel

ClickPanel* ClickPanel::create(ClickEvent* event) {
    auto* p = new ClickPanel();
    if (event && p->initWith(event)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

namespace {
struct ArrowWay {
    const char* name;
    float rotation;
    // Centre: x = x0 + w*fw + dx*(20 + half), y = y0 + h*fh + dy*(20 + half).
    float fw, fh, dx, dy;
    eng::Vec2 first;  // moved in 0.3 s, then back in 0.5 s
};
const ArrowWay kArrowWays[] = {
    {"up", 270, 0.5f, 1, 0, 1, eng::Vec2(0, -10)},
    {"down", 90, 0.5f, 0, 0, -1, eng::Vec2(0, 10)},
    {"left", 180, 0, 0.5f, -1, 0, eng::Vec2(10, 0)},
    {"right", 0, 1, 0.5f, 1, 0, eng::Vec2(-10, 0)},
};
}  // namespace

bool ClickPanel::initWith(ClickEvent* e) {
    if (!init()) return false;
    mEvent = e;
    eng::Scale9Sprite* frame = eng::Scale9Sprite::createWithSpriteFrameName("cp_rect_click.png");
    if (frame) {
        frame->setAnchorPoint(eng::Vec2(0, 0));
        frame->setPosition(e->x, e->y);
        frame->setContentSize(eng::Size(e->w, e->h));
        addChild(frame);
    }
    if (e->arrow.empty()) return true;
    eng::Sprite* arrow = picture("cp_hint_arrow.png");
    mArrow = arrow;
    addChild(arrow);
    // Half the width serves all four directions, because the turned picture has its width along
    // the line to the frame.
    const float half = arrow->getContentSize().width / 2;
    for (const ArrowWay& way : kArrowWays) {
        if (e->arrow != way.name) continue;
        arrow->setRotation(way.rotation);
        // For "up" with x 100, y 200, w 80, h 40 and half 30, the centre is at x 100 + 40 = 140
        // and y 200 + 40 + 50 = 290, which leaves 20 between arrow and frame.
        arrow->setPosition(e->x + e->w * way.fw + way.dx * (20 + half), e->y + e->h * way.fh + way.dy * (20 + half));
        arrow->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::MoveBy::create(0.3f, way.first), eng::MoveBy::create(0.5f, eng::Vec2(-way.first.x, -way.first.y)))));
        return true;
    }
    arrow->setPosition(0, 0);
    return true;
}
