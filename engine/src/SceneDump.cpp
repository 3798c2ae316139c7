/*
 * Writes a node tree as text, one line per node, parents before their children and two spaces of
 * indent per level. Coordinates are rounded first, so tiny float differences seldom change the
 * output.
 */
#include "eng/SceneDump.h"

#include <cmath>
#include <cstdio>

#include "eng/Node.h"

namespace eng {
namespace {

// Rounds and never prints "-0.0".
float clean(float v, float unit) {
    // With a unit of 0.1, -0.04 rounds to -0.0; that compares equal to zero, so plain 0 is
    // returned instead.
    float r = std::round(v / unit) * unit;
    return r == 0.f ? 0.f : r;
}

void dumpNode(const Node* n, int depth, std::string& out) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    char buf[384];
    std::snprintf(buf, sizeof buf,
                  "%s tag=%d z=%d pos=(%.1f,%.1f) anchor=(%.2f,%.2f) size=(%.1f,%.1f) scale=(%.2f,%.2f) "
                  "rot=%.1f visible=%d opacity=%d",
                  n->kindName(), n->getTag(), n->getZOrder(), clean(n->getPositionX(), 0.1f),
                  clean(n->getPositionY(), 0.1f), clean(n->getAnchorPoint().x, 0.01f),
                  clean(n->getAnchorPoint().y, 0.01f), clean(n->getContentSize().width, 0.1f),
                  clean(n->getContentSize().height, 0.1f), clean(n->getScaleX(), 0.01f),
                  clean(n->getScaleY(), 0.01f), clean(n->getRotation(), 0.1f), n->isVisible() ? 1 : 0,
                  n->getOpacity());
    out += buf;
    // The node adds its own details in the middle of the line, before the action count closes it.
    n->describe(out);
    std::snprintf(buf, sizeof buf, " actions=%d\n", n->numberOfRunningActions());
    out += buf;
    for (const Node* c : n->getChildren()) dumpNode(c, depth + 1, out);
}

}  // namespace

std::string dumpScene(Node* root) {
    std::string out;
    // A null root gives an empty string.
    if (root) dumpNode(root, 0, out);
    return out;
}

}  // namespace eng
