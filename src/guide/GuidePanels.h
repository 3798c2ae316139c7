#pragma once
// What the overlay shows of one event: the talk box that types its lines,
// and the frame with its pointing arrow over the control to tap.
#include <string>
#include <vector>

#include "eng/Layer.h"
#include "guide/GuideConfig.h"

class TalkPanel : public eng::Layer {
public:
    static constexpr float kLineHeight = 22;
    static constexpr float kLineWidth = 510;
    static constexpr float kTypeInterval = 0.05f;
    static TalkPanel* create(TalkEvent* event);
    bool isTypeWordOver() const { return typeWordOver; }
    // The rest of the talk is typed on the next tick.
    void setTypeWordsOver() { typeWordOver = true; }
    void typeTick(float);
    // The labels typed so far, one a character.
    const std::vector<eng::Node*>& typed() const { return mTyped; }
    int getTypedLines() const { return typedLines; }
    const char* kindName() const override { return "TalkPanel"; }

private:
    TalkPanel() = default;
    bool initWith(TalkEvent* event);
    // The next UTF-8 character of the talk, or "" when all are typed.
    std::string nextChar();
    void typeOne(const std::string& ch);

    // A copy: the script keeps its lines for a later run of the step.
    std::vector<ContentNode> lines;
    size_t lineIndex = 0;
    ContentNode* current = nullptr;
    int penX = 0;
    eng::Color3B color;
    int fontSize = 16;
    int typedLines = 0;
    size_t charIndex = 0;  // characters of the current line taken
    size_t byteIndex = 0;
    bool typeWordOver = false;
    std::vector<eng::Node*> mTyped;
};

class ClickPanel : public eng::Layer {
public:
    static ClickPanel* create(ClickEvent* event);
    eng::Node* getArrow() const { return mArrow; }
    const char* kindName() const override { return "ClickPanel"; }

private:
    ClickPanel() = default;
    bool initWith(ClickEvent* event);
    ClickEvent* mEvent = nullptr;
    eng::Node* mArrow = nullptr;
};
