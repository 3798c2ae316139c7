#include "eng/UserDefault.h"

#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/XmlDepth.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace eng {
namespace {
std::unique_ptr<UserDefault>& slot() {
    static std::unique_ptr<UserDefault> p;
    return p;
}
}  // namespace

UserDefault::UserDefault() { reload(); }

UserDefault* UserDefault::getInstance() {
    auto& p = slot();
    if (!p) p.reset(new UserDefault());
    return p.get();
}

void UserDefault::purgeSharedUserDefault() { slot().reset(); }

void UserDefault::resetForTests() {
    // A write still open would bring the old file back.
    DurableWriter::instance().drain(DurableWriter::kShutdownLimit);
    DurableWriter::instance().deliver();
    std::remove(getInstance()->filePath().c_str());
    slot().reset();
}

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml"; }

void UserDefault::reload() {
    mValues.clear();
    mUnsaved = false;
    TiXmlDocument doc;
    std::string xml;
    if (!FileUtils::readWholeFile(filePath(), xml)) return;  // first run: nothing stored yet
    if (!xmlDepthAllowed(xml, "UserDefault")) return;
    // A write cut short inside a multi-byte character makes TinyXML step past
    // the terminator; trailing NULs keep that step inside the buffer.
    xml.append(4, '\0');
    doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (doc.Error()) return;
    TiXmlElement* root = doc.RootElement();
    if (!root) return;
    for (TiXmlElement* e = root->FirstChildElement("item"); e; e = e->NextSiblingElement("item")) {
        const char* k = e->Attribute("key");
        if (!k) continue;
        const char* v = e->Attribute("value");
        mValues[k] = v ? v : "";
    }
}

bool UserDefault::flush() {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", ""));
    auto* root = new TiXmlElement("userDefaultRoot");
    doc.LinkEndChild(root);
    for (const auto& kv : mValues) {
        auto* e = new TiXmlElement("item");
        e->SetAttribute("key", kv.first.c_str());
        // An attribute keeps spaces and empty texts exactly; element text would be condensed.
        e->SetAttribute("value", kv.second.c_str());
        root->LinkEndChild(e);
    }
    // All or nothing: a write cut short (a full disk, the process killed)
    // leaves the old values. The writer thread syncs the disk; the values
    // are read from memory meanwhile. A failed write marks the values
    // unsaved, so the next set writes them even if unchanged; a later
    // write that lands carries every value, so it clears the mark.
    TiXmlPrinter printer;
    doc.Accept(&printer);
    const std::string path = filePath();
    DurableWriter::instance().write(path, printer.Str(), [path](bool written) {
        if (!written) ENG_LOGE("UserDefault", "values not saved; the stored ones stay");
        UserDefault* u = slot().get();
        if (u && u->filePath() == path) u->mUnsaved = !written;
    });
    return true;
}

const std::string* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(const char* key) const { return find(key) != nullptr; }

// Every change is written through (durably, so it costs a disk sync): a
// value set again unchanged writes nothing, unless the last write failed.
void UserDefault::set(const char* key, const std::string& value) {
    if (!key || !*key) return;
    auto it = mValues.find(key);
    if (it != mValues.end() && it->second == value && !mUnsaved) return;
    mValues[key] = value;
    mUnsaved = !flush();
}

bool UserDefault::getBoolForKey(const char* key, bool def) {
    const std::string* v = find(key);
    return v ? *v == "true" : def;
}
int UserDefault::getIntegerForKey(const char* key, int def) {
    const std::string* v = find(key);
    return v ? std::atoi(v->c_str()) : def;
}
float UserDefault::getFloatForKey(const char* key, float def) {
    const std::string* v = find(key);
    return v ? static_cast<float>(std::atof(v->c_str())) : def;
}
double UserDefault::getDoubleForKey(const char* key, double def) {
    const std::string* v = find(key);
    return v ? std::atof(v->c_str()) : def;
}
std::string UserDefault::getStringForKey(const char* key, const std::string& def) {
    const std::string* v = find(key);
    return v ? *v : def;
}

void UserDefault::setBoolForKey(const char* key, bool value) { set(key, value ? "true" : "false"); }
void UserDefault::setIntegerForKey(const char* key, int value) { set(key, std::to_string(value)); }
void UserDefault::setFloatForKey(const char* key, float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    set(key, buf);
}
void UserDefault::setDoubleForKey(const char* key, double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", value);
    set(key, buf);
}
void UserDefault::setStringForKey(const char* key, const std::string& value) { set(key, value); }

}  // namespace eng
