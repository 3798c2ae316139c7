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

// Parses a whole document from bytes; false (logged under `tag`) when the
// bytes nest deeper than eng::kXmlMaxDepth, are not well-formed XML or have
// no root element.
bool parse(TiXmlDocument& doc, const std::string& bytes, const char* tag);

}  // namespace xmlutil
