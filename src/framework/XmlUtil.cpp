/*
 * Reads TinyXML trees through helpers that turn a missing element, attribute or text into an empty
 * value, so calls can be chained without checks between them. parse() fills the caller's document,
 * which must outlive the element pointers that children() and childAt() hand out. ReadingFile
 * keeps a per-thread chain of open tables, and atRow() and where() work on its innermost entry.
 */
#include "framework/XmlUtil.h"

#include <cstdlib>

#include "eng/Log.h"
#include "eng/XmlDepth.h"

namespace xmlutil {

std::string text(const TiXmlElement* e) {
    if (!e) return {};
    const char* t = e->GetText();
    return t ? t : "";
}

std::string childText(const TiXmlElement* e, const char* name) {
    return e ? text(e->FirstChildElement(name)) : std::string();
}

std::string attr(const TiXmlElement* e, const char* name) {
    if (!e) return {};
    const char* a = e->Attribute(name);
    return a ? a : "";
}

// Text that is missing or not a number gives 0 and trailing text is dropped ("12px" reads 12), so
// a caller that must tell 0 from absent has to look at attr() itself.
int attrInt(const TiXmlElement* e, const char* name) { return std::atoi(attr(e, name).c_str()); }

double attrDouble(const TiXmlElement* e, const char* name) { return std::atof(attr(e, name).c_str()); }

std::string attrAt(const TiXmlElement* e, int index) {
    if (!e || index < 0) return {};
    const TiXmlAttribute* a = e->FirstAttribute();
    // The walk stops at the end of the list: with two attributes, index 1 gives the second, while
    // index 2 leaves a null and yields "".
    for (int i = 0; a && i < index; ++i) a = a->Next();
    return a && a->Value() ? a->Value() : "";
}

std::vector<const TiXmlElement*> children(const TiXmlElement* e, const char* name) {
    std::vector<const TiXmlElement*> out;
    if (!e) return out;
    for (const TiXmlElement* c = name ? e->FirstChildElement(name) : e->FirstChildElement(); c;
         c = name ? c->NextSiblingElement(name) : c->NextSiblingElement())
        out.push_back(c);
    return out;
}

const TiXmlElement* childAt(const TiXmlElement* e, int index) {
    if (!e || index < 0) return nullptr;
    const TiXmlElement* c = e->FirstChildElement();
    for (int i = 0; c && i < index; ++i) c = c->NextSiblingElement();
    return c;
}

bool parse(TiXmlDocument& doc, const std::string& bytes, const std::string& file) {
    doc.Clear();
    if (bytes.find_first_not_of(" \t\r\n") == std::string::npos) {
        ENG_LOGW("XmlUtil", "%s is empty: the file is refused", file.c_str());
        return false;
    }
    // Checked before the parse because TinyXML recurses into nested elements, so deep nesting
    // costs stack.
    if (!eng::xmlDepthAllowed(bytes, file.c_str())) return false;
    // In UTF-8 TinyXML steps over a whole multi-byte character even when the
    // text ends inside it, landing past the terminator. Trailing NULs keep
    // that step inside the buffer, where the parse then ends as truncated.
    std::string padded;
    padded.reserve(bytes.size() + 4);
    padded.append(bytes).append(4, '\0');
    doc.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) {
        ENG_LOGW("XmlUtil", "%s line %d: XML parse error: %s; the file is refused", file.c_str(), doc.ErrorRow(),
                 doc.ErrorDesc());
        return false;
    }
    if (!doc.RootElement()) {
        ENG_LOGW("XmlUtil", "%s has no root element: the file is refused", file.c_str());
        return false;
    }
    return true;
}

namespace {
thread_local ReadingFile* gReading = nullptr;
}  // namespace

// Scopes must end in the reverse order of their start, as locals do: the destructor puts mOuter
// back as the current entry, so it must still be alive.
ReadingFile::ReadingFile(std::string file) : mFile(std::move(file)), mOuter(gReading) { gReading = this; }
ReadingFile::~ReadingFile() { gReading = mOuter; }

void ReadingFile::atRow(const TiXmlElement* row) {
    if (gReading && row) gReading->mLine = row->Row();
}

std::string ReadingFile::where() {
    if (!gReading) return std::string();
    std::string w = " in " + gReading->mFile;
    if (gReading->mLine > 0) w += " line " + std::to_string(gReading->mLine);
    return w;
}

}  // namespace xmlutil
