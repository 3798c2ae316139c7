#include "matchroad/FailGuideConfig.h"

#include "app/LoaderWork.h"
#include "data/TextUtil.h"
#include "eng/Log.h"
#include "framework/XmlUtil.h"

GAME_LOADER_WORK(FailGuideConfig, [] { FailGuideConfig::share()->load(); });

const FGMsg* FailGuideConfig::getMsg(int id) const {
    for (const FGMsg& m : m_msgs)
        if (m.id == id) return &m;
    return nullptr;
}

// The rows are the children of the root's first child; a row's first
// attribute, whatever its name, is its id, and its text the hint.
void FailGuideConfig::readRoot(const TiXmlElement* root) {
    const TiXmlElement* list = root ? root->FirstChildElement() : nullptr;
    for (const TiXmlElement* row : xmlutil::children(list)) {
        const TiXmlAttribute* id = row->FirstAttribute();
        if (!id || !id->Value()) {
            ENG_LOGW("FailGuideConfig", "FailGuideConfig --- a row without an id attribute is skipped");
            continue;
        }
        m_msgs.push_back(FGMsg{datatext::toInt(id->Value()), xmlutil::text(row)});
    }
}
