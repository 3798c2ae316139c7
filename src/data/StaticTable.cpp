/*
 * Turns a table's name into bytes and bytes into an XML document, the steps StaticTable runs
 * before it hands the root to readRoot(). Both readers empty the output before they can fail, so a
 * caller never sees leftovers from an earlier read.
 */
#include "data/StaticTable.h"

#include <cstdlib>

#include "eng/FileUtils.h"
#include "framework/ResManager.h"
#include "eng/Log.h"
#include "data/TextUtil.h"

namespace tablefile {

static std::string resolveName(const char* name) { return ResManager::share()->getResPath(name); }

bool readPath(const std::string& path, std::string& bytes) {
    bytes.clear();
    if (!eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        eng::logMissing(eng::LogLevel::Warn, "StaticTable", path, "cannot read table file %s", path.c_str());
        return false;
    }
    return true;
}

bool readResource(const char* name, std::string& bytes) {
    std::string path = resolveName(name);
    // An unresolved name ends here without reaching the file utilities or the log line in
    // readPath().
    if (path.empty()) {
        bytes.clear();
        return false;
    }
    return readPath(path, bytes);
}

bool parse(TiXmlDocument& doc, const std::string& bytes, const char* file) { return xmlutil::parse(doc, bytes, file); }

}  // namespace tablefile

int XmlRow::integer(size_t n) const { return datatext::toInt(text(n)); }
