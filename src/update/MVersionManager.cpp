#include "update/MVersionManager.h"

#include <tinyxml.h>

#include <optional>


#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "framework/ResManager.h"
#include "framework/XmlUtil.h"
#include "platform/VersionCompare.h"

namespace {

const char* const TAG = "MVersionManager";
const char* const kPackagedRecord = "natural/version.xml";
const char* const kLocalVersion = "LocalVersion.xml";
const char* const kLocalResPart = "LocalResPartVersion.xml";

// Version files and package lists are a few KB; the lists come from the
// update server, so anything far larger is refused rather than read.
const size_t kMaxVersionFileBytes = 4u * 1024 * 1024;

int gFailedWrites = 0;  // heard on the frame thread, reset with the manager

// A file on the card or in the update folder (a full path).
bool loadFile(TiXmlDocument& doc, const std::string& path) {
    std::string bytes;
    if (path.empty() || !eng::FileUtils::readWholeFile(path, bytes, kMaxVersionFileBytes)) return false;
    return xmlutil::parse(doc, bytes, path);
}

// All or nothing: a full disk or a crash while writing leaves the old version
// file as it was, never a half-written one. The writer thread syncs the
// disk (it logs a failed write); the file reads as written meanwhile. True
// once handed over.
bool saveFile(TiXmlDocument& doc, const std::string& path) {
    TiXmlPrinter printer;
    doc.Accept(&printer);
    eng::DurableWriter::instance().write(path, printer.Str(), [](bool written) {
        if (!written) ++gFailedWrites;
    });
    return true;
}

// Elements looked for one after the other: each is the next sibling of its
// name after the last one found.
class Sequence {
public:
    explicit Sequence(const TiXmlElement* root) : mRoot(root) {}
    // Sets `out` from the next element's text; unchanged when it is missing
    // or has no text.
    bool take(const char* name, std::string& out) {
        const TiXmlElement* e = mLast ? mLast->NextSiblingElement(name) : mRoot->FirstChildElement(name);
        if (!e) return false;
        mLast = e;
        if (!e->GetText()) return false;
        out = e->GetText();
        return true;
    }

private:
    const TiXmlElement* mRoot;
    const TiXmlElement* mLast = nullptr;
};

void addTextChild(TiXmlElement* parent, const char* name, const std::string& text) {
    auto* e = new TiXmlElement(name);
    e->LinkEndChild(new TiXmlText(text.c_str()));
    parent->LinkEndChild(e);
}

bool writeDocument(const std::string& path, const char* rootName,
                   const std::vector<std::pair<const char*, std::string>>& children) {
    TiXmlDocument doc;
    doc.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    auto* root = new TiXmlElement(rootName);
    for (const auto& c : children) addTextChild(root, c.first, c.second);
    doc.LinkEndChild(root);
    return saveFile(doc, path);
}

// Replaces the text of the root's child `name` (added when missing).
// None when the file cannot be read, else whether the write landed.
std::optional<bool> rewriteElement(const std::string& path, const char* name, const std::string& value) {
    TiXmlDocument doc;
    if (!loadFile(doc, path)) return std::nullopt;
    TiXmlElement* root = doc.RootElement();
    TiXmlElement* e = root->FirstChildElement(name);
    if (!e) {
        addTextChild(root, name, value);
    } else {
        e->Clear();
        e->LinkEndChild(new TiXmlText(value.c_str()));
    }
    return saveFile(doc, path);
}

std::string resRoot() {
    ResManager::share();
    return ResManager::getResRoot();
}

std::string updateRoot() {
    ResManager::share();
    return ResManager::getResUpdateRoot();
}

// A server file under the update folder; "" when its name is unusable.
std::string serverFilePath(const std::string& fileName, const char* what) {
    if (!updatename::isSafe(fileName)) {
        ENG_LOGE(TAG, "refusing the %s file name \"%s\"", what, fileName.c_str());
        return std::string();
    }
    std::string root = updateRoot();
    return root.empty() ? std::string() : root + fileName;
}

}  // namespace

static MVersionManager* sInstance = nullptr;

MVersionManager* MVersionManager::share() {
    if (!sInstance) sInstance = new MVersionManager();
    return sInstance;
}

void MVersionManager::destroy() {
    delete sInstance;
    sInstance = nullptr;
    gFailedWrites = 0;
}

int MVersionManager::failedWrites() const { return gFailedWrites; }

std::string MVersionManager::getLocalVersionPath() const { return resRoot() + kLocalVersion; }
std::string MVersionManager::getLocalResPlayingVersionPath() const { return resRoot() + kLocalResPart; }

void MVersionManager::readAppVersion() {
    std::string bytes;
    TiXmlDocument doc;
    if (!eng::FileUtils::getInstance()->getFileData(kPackagedRecord, bytes) || !xmlutil::parse(doc, bytes, kPackagedRecord)) {
        ENG_LOGE(TAG, "MVersionManager::readAppVersion cannot read %s", kPackagedRecord);
        return;
    }
    Sequence seq(doc.RootElement());
    if (seq.take("client_update_url", mClientUpdateUrl))
        mClientVersionFileName = updatename::fromUrl(mClientUpdateUrl);
    if (seq.take("res_update_url", mResUpdateUrl)) mResUpdateListFileName = updatename::fromUrl(mResUpdateUrl);
    seq.take("client_version", mLocalClientVersion);
    seq.take("so_version", mLocalSoVersion);
    seq.take("res_version", mLocalResVersion);
    mPackagedResVersion = mLocalResVersion;
    if (seq.take("res_playing_update_url", mResPlayingUpdateUrl))
        mResPlayingListFileName = updatename::fromUrl(mResPlayingUpdateUrl);
    ENG_LOGD(TAG, "MVersionManager::readAppVersion  mResUpdateUrl : %s", mResUpdateUrl.c_str());
}

bool MVersionManager::writeLocalVersionFile(const std::string& client, const std::string& so,
                                           const std::string& res) {
    return writeDocument(getLocalVersionPath(), "Local_Version",
                         {{"client_version", client}, {"so_version", so}, {"res_version", res}});
}

// A file made whole records no client version (an empty element) unless
// that is the value being written: only updateLocalClientVerion records
// one, which the update screen calls once it is past the clearing of old
// resources. Until then every start finds the versions different and
// clears (again), wherever a kill came.
bool MVersionManager::writeLocalVersionElement(const char* name, const std::string& value) {
    if (std::optional<bool> written = rewriteElement(getLocalVersionPath(), name, value)) return *written;
    // No readable file: create it whole, with the value being written.
    std::string client, so = mLocalSoVersion, res = mLocalResVersion;
    std::string key = name;
    if (key == "client_version") client = value;
    if (key == "so_version") so = value;
    if (key == "res_version") res = value;
    return writeLocalVersionFile(client, so, res);
}

void MVersionManager::createLocalVersionXml() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    TiXmlDocument doc;
    if (loadFile(doc, getLocalVersionPath())) {
        const TiXmlElement* e = doc.RootElement()->FirstChildElement("client_version");
        if (e && e->GetText()) {
            mStoredClientVersion = e->GetText();
            mClientVersionEqual = mStoredClientVersion == mLocalClientVersion;
        }
    } else {
        writeLocalVersionFile("", mLocalSoVersion, mLocalResVersion);
    }
    files->setPopupNotify(notify);
    createLocalResPlayingXml();
}

void MVersionManager::createLocalResPlayingXml() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    TiXmlDocument doc;
    if (!loadFile(doc, getLocalResPlayingVersionPath()))
        writeDocument(getLocalResPlayingVersionPath(), "LocalResPartVersion", {{"res_version", "0"}});
    files->setPopupNotify(notify);
}

bool MVersionManager::updateLocalClientVerion() { return writeLocalVersionElement("client_version", mLocalClientVersion); }

void MVersionManager::readLocalSoVersion() {
    TiXmlDocument doc;
    if (!loadFile(doc, getLocalVersionPath())) return;
    Sequence(doc.RootElement()).take("so_version", mLocalSoVersion);
}

bool MVersionManager::updateSoVersionFromService() {
    ENG_LOGD(TAG, "MVersionManager::updateSoVersionFromService mSoVersionFromService : %s",
             mSoVersionFromService.c_str());
    return writeLocalVersionElement("so_version", mSoVersionFromService);
}

void MVersionManager::updateLocalResVersion() {
    TiXmlDocument doc;
    if (!loadFile(doc, getLocalVersionPath())) return;
    Sequence(doc.RootElement()).take("res_version", mLocalResVersion);
}

bool MVersionManager::setLocalResVersionToXml(const std::string& version) {
    mLocalResVersion = version;
    return writeLocalVersionElement("res_version", version);
}

void MVersionManager::resetResVersionsToPackaged() {
    setLocalResVersionToXml(mPackagedResVersion);
    mLocalResPlayingVersion = "0";
    updateLocalResPlayingVersion("0");
}

void MVersionManager::readLocalResPlayingVersion() {
    TiXmlDocument doc;
    if (loadFile(doc, getLocalResPlayingVersionPath()))
        Sequence(doc.RootElement()).take("res_version", mLocalResPlayingVersion);
    ENG_LOGD(TAG, "MVersionManager::readLocalResPlayingVersion mLocalResPlayingVersion : %s",
             mLocalResPlayingVersion.c_str());
}

bool MVersionManager::updateLocalResPlayingVersion(const std::string& version) {
    if (std::optional<bool> written = rewriteElement(getLocalResPlayingVersionPath(), "res_version", version))
        return *written;
    return writeDocument(getLocalResPlayingVersionPath(), "LocalResPartVersion", {{"res_version", version}});
}

void MVersionManager::readClientUpdateFile() {
    TiXmlDocument doc;
    std::string path = serverFilePath(mClientVersionFileName, "client version");
    if (!loadFile(doc, path)) {
        ENG_LOGE(TAG, "cannot read the client version file %s", path.c_str());
        return;
    }
    Sequence seq(doc.RootElement());
    seq.take("client_update_url", mClientPackageUrl);
    seq.take("client_version", mClientVersionFromService);
    seq.take("so_version", mSoVersionFromService);
    std::string downloadSo;
    if (seq.take("download_so", downloadSo)) mDownloadSo = downloadSo != "0";
}

void MVersionManager::readUpdateList(const std::string& fileName, std::vector<UpdateResInfo>& out,
                                     bool onlyNewer, const char* what) {
    out.clear();
    TiXmlDocument doc;
    std::string path = serverFilePath(fileName, what);
    if (!loadFile(doc, path)) {
        ENG_LOGE(TAG, "cannot read the %s list %s", what, path.c_str());
        return;
    }
    for (const TiXmlElement* e : xmlutil::children(doc.RootElement())) {
        const TiXmlAttribute* a = e->FirstAttribute();
        const TiXmlElement* urlElement = e->FirstChildElement("url");
        if (!a || !urlElement || !urlElement->GetText()) {
            ENG_LOGW(TAG, "skipping a %s package without version or url", what);
            continue;
        }
        UpdateResInfo info(a->Value(), urlElement->GetText());
        if (!updatename::isSafe(info.mResName)) {
            ENG_LOGE(TAG, "skipping the %s package with the unusable name \"%s\"", what, info.mResName.c_str());
            continue;
        }
        if (onlyNewer && version::compare(info.mResVersion, mLocalResVersion) <= 0) continue;
        out.push_back(info);
    }
}

void MVersionManager::readResUpdateListFile() {
    readUpdateList(mResUpdateListFileName, mResUpdateList, true, "resource update");
}

void MVersionManager::readResPlayingUpdateListFile() {
    readUpdateList(mResPlayingListFileName, mResPlayingUpdateList, false, "in-game update");
}
