#pragma once
// The tutorial script ("guide/guide.xml"): numbered steps, each a short run
// of events (a talk, a hole over the control to tap, a progress report, a
// jump of the step counter). Steps are read by attribute position and
// popped once played, so a step id plays at most once per load.
#include <list>
#include <string>
#include <vector>

#include "data/StaticTable.h"

struct ContentNode {
    unsigned char red = 255;
    unsigned char green = 255;
    unsigned char blue = 255;
    int fontSize = 16;
    std::string text;
    int charCount = 0;  // UTF-8 characters of text, filled when shown
};

class GuideEvent {
public:
    enum Id { Talk = 1, Click = 2, CommitStep = 3, SetStep = 4 };
    virtual ~GuideEvent() = default;
    int getEventId() const { return eventId; }

protected:
    explicit GuideEvent(int id) : eventId(id) {}

private:
    int eventId;
};

class TalkEvent : public GuideEvent {
public:
    TalkEvent() : GuideEvent(Talk) {}
    float x = 0, y = 0, w = 0, h = 0;
    std::vector<ContentNode>& getContentNodeVec() { return lines; }
    void pushContentNode(ContentNode& node) { lines.push_back(node); }

private:
    std::vector<ContentNode> lines;
};

class ClickEvent : public GuideEvent {
public:
    ClickEvent() : GuideEvent(Click) {}
    float x = 0, y = 0, w = 0, h = 0;
    int value = 0;        // read, not used
    std::string arrow;    // "up", "down", "left", "right"; empty: none
    std::string extra;    // read, not used
    std::string text;     // read, not used
};

class CommitStepEvent : public GuideEvent {
public:
    CommitStepEvent() : GuideEvent(CommitStep) {}
};

class SetStepEvent : public GuideEvent {
public:
    SetStepEvent() : GuideEvent(SetStep) {}
    int step = 0;
};

struct GuideStep {
    int step = 0;
    int unused = 0;
    int level = 0;
    bool linkFront = false;  // the continuation after a match the same id started
    bool newStep = false;    // starts on its own at a city entry on its id
    std::list<GuideEvent*> events;  // owned
    ~GuideStep() { DeletePointerFromList(events); }
};

class GuideConfig : public StaticTable<GuideConfig> {
public:
    static constexpr const char* kFile = "guide/guide.xml";
    ~GuideConfig() { clear(); }
    void clear();

    GuideStep* getGuideStepFromSLAndNotLinkFront(int step, int level) const;
    GuideStep* getGuideStepFromLinkFront(int step) const;
    GuideStep* getGuideStepFromNewStep(int step) const;
    GuideStep* getGuideStepFromLinkFrontAndLevel(int step, int level) const;
    // mode 1: by step id, mode 0: by level; other modes find nothing.
    GuideStep* getGuideStep(int value, int mode) const;
    void popGuideStep(int value, int mode);

    const std::list<GuideStep*>& steps() const { return mSteps; }

private:
    friend class StaticTable<GuideConfig>;
    void readRoot(const TiXmlElement* root);
    std::list<GuideStep*> mSteps;
};
