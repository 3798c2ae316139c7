#pragma once
// Reading XML tables that may lack elements, attributes or text: every
// accessor yields "" (or 0 / null) for what is missing, never a crash.
#include <tinyxml.h>

#include <string>
#include <vector>

namespace xmlutil {

// Text of the element itself; "" when null or without text.
std::string text(const TiXmlElement* e);
// Text of the first child element named `name`; "" when missing.
std::string childText(const TiXmlElement* e, const char* name);
// Attribute value; "" when the element or attribute is missing.
std::string attr(const TiXmlElement* e, const char* name);
int attrInt(const TiXmlElement* e, const char* name);       // atoi of attr
double attrDouble(const TiXmlElement* e, const char* name); // atof of attr
// The n-th attribute (0-based) in document order; "" when absent. Many
// tables are read by attribute position rather than name.
std::string attrAt(const TiXmlElement* e, int index);
// Child elements (all, or only those named `name`), in document order.
std::vector<const TiXmlElement*> children(const TiXmlElement* e, const char* name = nullptr);
// The n-th child element (0-based) or null.
const TiXmlElement* childAt(const TiXmlElement* e, int index);

// Parses a whole document from bytes; false when the bytes are empty, nest
// deeper than eng::kXmlMaxDepth, are not well-formed XML or have no root
// element, logged once with `file`, the name of the file they came from.
bool parse(TiXmlDocument& doc, const std::string& bytes, const std::string& file);

// The table file this thread is reading, so that a value refused deep in a
// reader names its file and line. Held for the scope of a table's read;
// scopes nest (the innermost names the file).
class ReadingFile {
public:
    explicit ReadingFile(std::string file);
    ~ReadingFile();
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;
    // The row being read: its element's line in the file.
    static void atRow(const TiXmlElement* row);
    // " in FILE line N", " in FILE", or "" outside any table read.
    static std::string where();

private:
    std::string mFile;
    int mLine = 0;
    ReadingFile* mOuter;
};

}  // namespace xmlutil
