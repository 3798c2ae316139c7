#include "framework/MLanguage.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "framework/XmlUtil.h"

namespace {
MLanguage* gInstance = nullptr;

// A missing or unreadable file leaves the store as it was.
bool loadDocument(TiXmlDocument& doc, const std::string& path) {
    if (path.empty()) return false;
    std::string bytes;
    if (!eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        ENG_LOGD("MLanguage", "language file not found: %s", path.c_str());
        return false;
    }
    return xmlutil::parse(doc, bytes, path);
}

void record(std::map<std::string, std::string>& store, const std::string& key, const std::string& text) {
    if (key.empty()) return;  // an element without its key attribute names nothing
    store.emplace(key, text);  // the first text of a key stays
}
}  // namespace

MLanguage* MLanguage::share() {
    if (!gInstance) gInstance = new MLanguage();
    return gInstance;
}

void MLanguage::destroy() {
    delete gInstance;
    gInstance = nullptr;
}

void MLanguage::ReadLangClient(bool fromResources) {
    // The packaged start-up file is opened by its relative name; the full
    // table may come from an update.
    std::string path = fromResources ? ResManager::share()->getResPath("lang/lang_cn.xml")
                                     : std::string("natural/lang/local_lang_cn.xml");
    TiXmlDocument doc;
    if (!loadDocument(doc, path)) return;
    // Each child of the root: first attribute = key, text = the text.
    for (const TiXmlElement* e : xmlutil::children(doc.RootElement()))
        record(m_client, xmlutil::attrAt(e, 0), xmlutil::text(e));
}

void MLanguage::readErroLang() {
    TiXmlDocument doc;
    if (!loadDocument(doc, ResManager::share()->getResPath("lang/error_code.xml"))) return;
    // The root's first child holds one element per error: text first, key second.
    for (const TiXmlElement* e : xmlutil::children(xmlutil::childAt(doc.RootElement(), 0)))
        record(m_error, xmlutil::attrAt(e, 1), xmlutil::attrAt(e, 0));
}

void MLanguage::readTipsLang() {
    TiXmlDocument doc;
    if (!loadDocument(doc, ResManager::share()->getResPath("loading/loading_tips.xml"))) return;
    for (const TiXmlElement* e : xmlutil::children(doc.RootElement())) m_tips.push_back(xmlutil::text(e));
}

std::string MLanguage::getLocalLang(const std::string& key) const {
    auto it = m_client.find(key);
    return it == m_client.end() ? key : it->second;
}

std::string MLanguage::getErrorLang(const std::string& key) const {
    auto it = m_error.find(key);
    return it == m_error.end() ? key : it->second;
}

std::string MLanguage::getRandTip() const {
    if (m_tips.empty()) return std::string();
    size_t i = static_cast<size_t>(Utils::random(0, static_cast<double>(m_tips.size()) - 1));
    if (i >= m_tips.size()) i = m_tips.size() - 1;
    return m_tips[i];
}

void MLanguage::recordLocalLang(const std::string& key, const std::string& text) { record(m_client, key, text); }

void MLanguage::recordErrorLang(const std::string& key, const std::string& text) { record(m_error, key, text); }
