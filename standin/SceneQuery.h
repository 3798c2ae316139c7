#pragma once
// Finding nodes in a running tree from tests.
#include <initializer_list>
#include <string>
#include <vector>

#include "eng/Node.h"

namespace scenequery {

// Follows child tags from `root`: {1005, 3} is the child tagged 3 of the
// child tagged 1005. Null when a step is missing.
eng::Node* findByTagPath(eng::Node* root, std::initializer_list<int> tags);
// The first node (depth first, in child order, root included) with the tag.
eng::Node* findByTag(eng::Node* root, int tag);

template <class T>
void collect(eng::Node* n, std::vector<T*>& out) {
    if (!n) return;
    if (T* t = dynamic_cast<T*>(n)) out.push_back(t);
    for (eng::Node* c : n->getChildren()) collect<T>(c, out);
}

// Every node of class T under `root` (root included), depth first.
template <class T>
std::vector<T*> findAll(eng::Node* root) {
    std::vector<T*> out;
    collect<T>(root, out);
    return out;
}

template <class T>
T* findFirst(eng::Node* root) {
    auto all = findAll<T>(root);
    return all.empty() ? nullptr : all.front();
}

// The first node (depth first) showing `text`: a Label by its string,
// any other node whose describe() carries text="<text>".
eng::Node* findByText(eng::Node* root, const std::string& text);
// Every node whose describe() contains `fragment`.
std::vector<eng::Node*> findByDescription(eng::Node* root, const std::string& fragment);

// The node's (0, 0, content size) rectangle in world space.
eng::Rect worldRect(const eng::Node* node);
// Centre of worldRect.
eng::Vec2 worldCenter(const eng::Node* node);
// The node and all its ancestors are visible.
bool isShown(const eng::Node* node);
// The node and every node under it, shown or not.
size_t nodesUnder(const eng::Node* node);

}  // namespace scenequery
