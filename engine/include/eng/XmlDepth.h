#pragma once
// TinyXML reads elements by recursion, one level of the C++ stack per level
// of nesting, so a broken or hostile file nested deep enough overflows the
// stack before any error can be reported. Every document is measured here
// first, without recursion, and refused when it nests too deep.
#include <string>

namespace eng {

// Far deeper than any table, sprite sheet or settings file nests.
constexpr int kXmlMaxDepth = 256;

// The deepest element nesting TinyXML reaches when it parses `bytes` in UTF-8
// mode. The count follows TinyXML's own reading rules (its UTF-8 steps, its
// entities, comments, CDATA, declarations and unknown tags) and stops where
// TinyXML would stop with an error, so it is never less than the depth the
// parse reaches. Counting ends once the depth passes `stopAbove`.
int xmlNestingDepth(const std::string& bytes, int stopAbove = kXmlMaxDepth);

// True when `bytes` nest no deeper than kXmlMaxDepth; otherwise logs a
// warning under `tag` (the file's name where the caller has one) and
// returns false.
bool xmlDepthAllowed(const std::string& bytes, const char* tag);

}  // namespace eng
