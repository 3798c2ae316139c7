// The depth count that guards every XML read: for any bytes it is never less
// than the nesting of the tree TinyXML builds from them (a failed parse
// keeps what it read, so that is the deepest the parse went). Documents the
// count refuses are never handed to TinyXML, here as in the readers.
#include <tinyxml.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "eng/XmlDepth.h"

namespace {
int treeDepth(const TiXmlNode* root) {
    int deepest = 0, depth = 0;
    const TiXmlNode* n = root->FirstChild();
    while (n) {
        if (n->ToElement()) deepest = depth + 1 > deepest ? depth + 1 : deepest;
        if (n->FirstChild()) {
            n = n->FirstChild();
            ++depth;
            continue;
        }
        while (n && n != root && !n->NextSibling()) {
            n = n->Parent();
            --depth;
        }
        n = n && n != root ? n->NextSibling() : nullptr;
    }
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int counted = eng::xmlNestingDepth(bytes, INT_MAX);
    if (counted > eng::kXmlMaxDepth) return 0;
    std::string padded = bytes;
    padded.append(4, '\0');
    TiXmlDocument doc;
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (treeDepth(&doc) > counted) std::abort();
    return 0;
}
