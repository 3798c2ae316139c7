/*
 * Searches a node tree by tag, text or description, and reports where a node lies in the world and
 * whether it is shown. The searches recurse from a given root in child order, testing a node
 * before its children, and return pointers to nodes the tree still holds.
 */
#include "standin/SceneQuery.h"

#include "eng/Label.h"

namespace scenequery {

eng::Node* findByTagPath(eng::Node* root, std::initializer_list<int> tags) {
    eng::Node* n = root;
    for (int tag : tags) {
        // Covers a null root as well as a step that found no child; a miss on the last step is
        // returned as null after the loop.
        if (!n) return nullptr;
        n = n->getChildByTag(tag);
    }
    return n;
}

eng::Node* findByTag(eng::Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (eng::Node* c : root->getChildren())
        if (eng::Node* f = findByTag(c, tag)) return f;
    return nullptr;
}

namespace {
void byDescription(eng::Node* n, const std::string& fragment, std::vector<eng::Node*>& out) {
    if (!n) return;
    std::string d;
    n->describe(d);
    if (d.find(fragment) != std::string::npos) out.push_back(n);
    for (eng::Node* c : n->getChildren()) byDescription(c, fragment, out);
}

eng::Node* byText(eng::Node* n, const std::string& text, const std::string& quoted) {
    if (!n) return nullptr;
    // A label must match in full and is not tried by its description; when it differs, its
    // children are still searched.
    if (auto* label = dynamic_cast<eng::Label*>(n)) {
        if (label->getString() == text) return n;
    } else {
        std::string d;
        n->describe(d);
        if (d.find(quoted) != std::string::npos) return n;
    }
    for (eng::Node* c : n->getChildren())
        if (eng::Node* f = byText(c, text, quoted)) return f;
    return nullptr;
}
}  // namespace

eng::Node* findByText(eng::Node* root, const std::string& text) {
    return byText(root, text, "text=\"" + text + "\"");
}

std::vector<eng::Node*> findByDescription(eng::Node* root, const std::string& fragment) {
    std::vector<eng::Node*> out;
    byDescription(root, fragment, out);
    return out;
}

eng::Rect worldRect(const eng::Node* node) {
    if (!node) return eng::Rect();
    const eng::Size& s = node->getContentSize();
    return node->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

eng::Vec2 worldCenter(const eng::Node* node) {
    eng::Rect r = worldRect(node);
    return eng::Vec2(r.getMidX(), r.getMidY());
}

bool isShown(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // A null node skips the loop and counts as not shown.
    return node != nullptr;
}

size_t nodesUnder(const eng::Node* node) {
    // Counts the node itself, so a leaf gives 1; the node must not be null.
    size_t count = 1;
    for (const eng::Node* c : node->getChildren()) count += nodesUnder(c);
    return count;
}

}  // namespace scenequery
