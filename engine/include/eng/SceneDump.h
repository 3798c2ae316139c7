#pragma once
#include <string>

namespace eng {

class Node;

// A stable text dump of the tree under `root`, one line per node, indented
// two spaces per depth:
//   Kind tag=T z=Z pos=(x,y) anchor=(x,y) size=(w,h) scale=(sx,sy) rot=R
//   visible=0|1 opacity=O[ describe()] actions=N
// Numbers use one decimal (anchor and scale two).
std::string dumpScene(Node* root);

}  // namespace eng
