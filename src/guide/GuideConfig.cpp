/*
 * Turns the rows of the tutorial script into GuideStep objects, each holding its list of events,
 * and finds or removes them by step id, level and flags. readRoot() takes the player's guide step
 * as a lower limit, so that value must be known before the table is read. The lookups return
 * pointers that stay owned by the table and end with clear() or with popGuideStep().
 */
#include "guide/GuideConfig.h"

#include <cstdlib>
#include <functional>

#include "data/MNetData.h"

namespace {

bool isTrue(const std::string& v) { return v == "true"; }

// Steps are kept in file order, so when several rows match, the earliest one wins.
GuideStep* firstWhere(const std::list<GuideStep*>& steps, const std::function<bool(const GuideStep&)>& pred) {
    for (GuideStep* s : steps)
        if (pred(*s)) return s;
    return nullptr;
}

TalkEvent* readTalk(const TiXmlElement* e) {
    auto* talk = new TalkEvent();
    float* box[] = {&talk->x, &talk->y, &talk->w, &talk->h};
    for (int i = 0; i < 4; ++i) {
        const std::string v = xmlutil::attrAt(e, i);
        // Stops at the first missing or empty value and leaves the rest at 0: attributes "10" and
        // "20" alone set x and y, while w and h stay 0.
        if (v.empty()) break;
        *box[i] = static_cast<float>(std::atoi(v.c_str()));
    }
    for (const TiXmlElement* line : xmlutil::children(e)) {
        ContentNode node;
        node.text = xmlutil::text(line);
        // A line without attributes keeps the ContentNode defaults, white at size 16.
        if (line->FirstAttribute()) {
            // Some attributes given: what is missing reads 0.
            int v[4];
            for (int i = 0; i < 4; ++i) v[i] = std::atoi(xmlutil::attrAt(line, i).c_str());
            // Only the low eight bits are kept, so 300 becomes 44 rather than 255.
            node.red = static_cast<unsigned char>(v[0] & 0xff);
            node.green = static_cast<unsigned char>(v[1] & 0xff);
            node.blue = static_cast<unsigned char>(v[2] & 0xff);
            node.fontSize = v[3];
        }
        talk->pushContentNode(node);
    }
    return talk;
}

ClickEvent* readClick(const TiXmlElement* e) {
    auto* click = new ClickEvent();
    float* box[] = {&click->x, &click->y, &click->w, &click->h};
    int i = 0;
    for (; i < 4; ++i) {
        const std::string v = xmlutil::attrAt(e, i);
        // An incomplete box ends the read here, so the arrow and text stay empty as well.
        if (v.empty()) return click;
        *box[i] = static_cast<float>(std::atof(v.c_str()));
    }
    const std::string value = xmlutil::attrAt(e, 4);
    if (value.empty()) return click;
    click->value = std::atoi(value.c_str());
    click->arrow = xmlutil::attrAt(e, 5);
    click->extra = xmlutil::attrAt(e, 6);
    click->text = xmlutil::text(e);
    return click;
}

}  // namespace

// Deleting a step deletes its events too, so event pointers copied out of it, as GuideKey does,
// are dead after this.
void GuideConfig::clear() { DeletePointerFromList(mSteps); }

void GuideConfig::readRoot(const TiXmlElement* root) {
    const int done = MNetData::share()->mUserInfo.guideStep;
    for (const TiXmlElement* row : xmlutil::children(root)) {
        const int id = std::atoi(xmlutil::attrAt(row, 0).c_str());
        // With the player on step 5, rows 3 and 4 are dropped while 5 and later are kept. The
        // counter is compared once, at load; later changes to it do not remove steps.
        if (id < done) continue;  // finished by this player
        auto* step = new GuideStep();
        step->step = id;
        step->level = std::atoi(xmlutil::attrAt(row, 1).c_str());
        step->linkFront = isTrue(xmlutil::attrAt(row, 2));
        step->newStep = isTrue(xmlutil::attrAt(row, 3));
        for (const TiXmlElement* e : xmlutil::children(row)) {
            const std::string name = e->ValueStr();
            if (name == "event_talk")
                step->events.push_back(readTalk(e));
            else if (name == "event_click")
                step->events.push_back(readClick(e));
            else if (name == "event_commit")
                step->events.push_back(new CommitStepEvent());
            else if (name == "event_setstep") {
                auto* set = new SetStepEvent();
                set->step = std::atoi(xmlutil::text(e).c_str());
                step->events.push_back(set);
            }
        }
        mSteps.push_back(step);
    }
}

GuideStep* GuideConfig::getGuideStepFromSLAndNotLinkFront(int step, int level) const {
    // Rows marked linkFront are left out here, because they continue a step and are looked up
    // through the two link lookups.
    return firstWhere(mSteps, [&](const GuideStep& s) { return s.step == step && s.level == level && !s.linkFront; });
}

GuideStep* GuideConfig::getGuideStepFromLinkFront(int step) const {
    return firstWhere(mSteps, [&](const GuideStep& s) { return s.step == step && s.linkFront; });
}

GuideStep* GuideConfig::getGuideStepFromNewStep(int step) const {
    return firstWhere(mSteps, [&](const GuideStep& s) { return s.step == step && s.newStep; });
}

GuideStep* GuideConfig::getGuideStepFromLinkFrontAndLevel(int step, int level) const {
    return firstWhere(mSteps, [&](const GuideStep& s) { return s.step == step && s.level == level && s.linkFront; });
}

GuideStep* GuideConfig::getGuideStep(int value, int mode) const {
    if (mode == 1) return firstWhere(mSteps, [&](const GuideStep& s) { return s.step == value; });
    if (mode == 0) return firstWhere(mSteps, [&](const GuideStep& s) { return s.level == value; });
    return nullptr;
}

// Removes the first match only. If a plain row and a linkFront row share id 4, in that order, the
// first pop takes the plain one and the other can still be found. The step's events are deleted
// with it, so callers drop their copies first.
void GuideConfig::popGuideStep(int value, int mode) {
    GuideStep* s = getGuideStep(value, mode);
    if (!s) return;
    mSteps.remove(s);
    delete s;
}
