/*
 * Moves an update forward one step per call: the caller starts a download, polls the flag that the
 * shell's call-back raises, then asks for the next step. The start-up road goes from the client
 * version file to the library and on to the resource packages, which are downloaded and then
 * unpacked in two passes over one index. The in-game road has its own index and version record.
 * URLs, lists and versions come from MVersionManager. A poll clears the flag it sees, so the
 * caller must keep the result.
 */
#include "update/DownloadTask.h"

#include <cstdio>

#include "eng/Log.h"
#include "framework/ResManager.h"
#include "framework/Utils.h"
#include "platform/CallJava.h"
#include "platform/VersionCompare.h"
#include "update/MVersionManager.h"
#include "update/SoSignature.h"

namespace {
const char* const TAG = "DownloadTask";
DownloadTask* sInstance = nullptr;
}  // namespace

DownloadTask* DownloadTask::share() {
    if (!sInstance) {
        sInstance = new DownloadTask();
        ReceiveJavaMessage::share()->setTarget(sInstance);
    }
    return sInstance;
}

void DownloadTask::resetForTests() {
    // The mailbox lets go of the old task before it is deleted, so it is not left with a dangling
    // pointer.
    ReceiveJavaMessage::share()->setTarget(nullptr);
    delete sInstance;
    sInstance = nullptr;
    share();
}

// Installed when the update tasks are linked in, so messages that arrive
// before anything asked for the task are handled rather than left waiting.
static const bool sInstalled = (DownloadTask::share(), true);

std::string DownloadTask::freshUrl(const std::string& url) {
    long long r = static_cast<long long>(Utils::random(0, 999999999));
    return url + "?t=" + Utils::longlongtostr(r);
}

void DownloadTask::download(const std::string& url, int type) {
    if (url.empty()) {
        // The packaged record may leave the in-game list out: then there is
        // no in-game road, which is no fault. A package that names no update
        // server for the start-up road has nothing to fetch either, but the
        // update screen then waits: worth a warning.
        if (type == DT_PLAYING_UPDATE_LIST) ENG_LOGD(TAG, "no in-game update list URL: no in-game update");
        else ENG_LOGW(TAG, "no URL for download type %d: nothing is downloaded", type);
        return;
    }
    std::string fresh = freshUrl(url);
    CallJava::CallJava::download(fresh.c_str(), type);
}

// ---- start-up road ----

void DownloadTask::checkClientVersion() {
    MVersionManager* v = MVersionManager::share();
    v->updateLocalClientVerion();
    // Replaces the packaged library version with the recorded one, when there is one, so
    // compareClientVersion judges what was last installed.
    v->readLocalSoVersion();
    download(v->getClientUpdateUrl(), DT_CLIENT_VERSION_FILE);
}

int DownloadTask::compareClientVersion() {
    if (!take(mClientFileDone)) return 0;
    MVersionManager* v = MVersionManager::share();
    v->readClientUpdateFile();
    if (!v->isDownloadSo()) return 2;
    // A missing library is fetched whatever the versions say; one that is present only when it is
    // strictly older, so equal versions give 2.
    if (!CallJava::CallJava::isGameSoExsits()) return 1;
    if (version::less(v->getLocalSoVersion(), v->getSoVersionFromService())) return 1;
    return 2;
}

void DownloadTask::downloadClientPack() {
    // Raised with the request, not on success: restartGame acts only while it is up, and
    // finishClientPack lowers it when the check fails.
    mClientPack = true;
    download(MVersionManager::share()->getClientPackageUrl(), DT_CLIENT_PACK);
}

bool DownloadTask::isCompleteGameSoFile() { return take(mGameSoDone); }

bool DownloadTask::finishClientPack() {
    MVersionManager* v = MVersionManager::share();
    std::string name = updatename::fromUrl(v->getClientPackageUrl());
    std::string root = (ResManager::share(), ResManager::getResUpdateRoot());
    bool ok = false;
    std::string file = root + name;
    // With an unusable name or no update folder, ok stays false and the path is neither checked
    // here nor deleted below.
    if (!updatename::isSafe(name) || root.empty()) {
        ENG_LOGE(TAG, "refusing the library file name \"%s\"", name.c_str());
    } else {
        ok = sosignature::verifyFile(file, file + ".sig", sosignature::publicKeyHex());
    }
    if (!ok) {
        ENG_LOGE(TAG, "the downloaded library failed its check; it is removed and not used");
        if (updatename::isSafe(name) && !root.empty()) {
            std::remove(file.c_str());
            std::remove((file + ".sig").c_str());
        }
        mClientPack = false;
        return false;
    }
    // Makes the version records if they are missing, so the next call has only so_version to
    // replace. Both run after the check, or a rejected library would be recorded as installed.
    v->createLocalVersionXml();
    v->updateSoVersionFromService();
    return true;
}

void DownloadTask::restartGame() {
    if (mClientPack) CallJava::CallJava::restartGame();
}

void DownloadTask::checkResUpdateList() {
    MVersionManager* v = MVersionManager::share();
    // Must come before the list is read: readUpdateList keeps only the packages newer than this
    // version.
    v->updateLocalResVersion();
    download(v->getResUpdateUrl(), DT_RES_UPDATE_LIST);
}

int DownloadTask::compareResUpdateList() {
    if (!take(mResListDone)) return 0;
    MVersionManager* v = MVersionManager::share();
    v->readResUpdateListFile();
    return v->getResUpdateList().empty() ? 2 : 1;
}

void DownloadTask::downloadAllUpdateRes() {
    const auto& list = MVersionManager::share()->getResUpdateList();
    int n = static_cast<int>(list.size());
    // Starts from -1 after clearOperateZipCount, so with two packages three calls give 0, 1 and 2,
    // the last meaning done. decompressAllUpdateRes uses the same index: without a clear between
    // the passes it would start past the end and unpack nothing.
    ++mOperateIndex;
    if (mOperateIndex < n) {
        const UpdateResInfo& uri = list[static_cast<size_t>(mOperateIndex)];
        ENG_LOGD(TAG, "DownloadTask::downloadAllUpdateRes  uri.mResUrl : %s", uri.mResUrl.c_str());
        download(uri.mResUrl, DT_RES_PACKAGE);
    } else {
        mOperateIndex = n;
    }
}

void DownloadTask::decompressAllUpdateRes() {
    MVersionManager* v = MVersionManager::share();
    const auto& list = v->getResUpdateList();
    int n = static_cast<int>(list.size());
    // Each call after the first also means that the previous package is unpacked. With two
    // packages, call 1 unpacks entry 0, call 2 records entry 0 and unpacks entry 1, and call 3
    // records entry 1 and ends at 2. A fourth reaches 3, records nothing and is put back to 2.
    ++mOperateIndex;
    // The package just unpacked is recorded only above the recorded version,
    // so a list out of order never takes the version down.
    if (mOperateIndex > 0 && mOperateIndex <= n) {
        const std::string& installed = list[static_cast<size_t>(mOperateIndex - 1)].mResVersion;
        v->updateLocalResVersion();
        if (v->getLocalResVersion().empty() || version::less(v->getLocalResVersion(), installed))
            v->setLocalResVersionToXml(installed);
    }
    if (mOperateIndex < n) {
        std::string path = (ResManager::share(), ResManager::getResUpdateRoot()) +
                           list[static_cast<size_t>(mOperateIndex)].mResName;
        CallJava::CallJava::decompressZipFile(path.c_str());
    } else {
        mOperateIndex = n;
    }
}

bool DownloadTask::isOperateAllUpdateResComplete() const {
    // The equality holds because both passes pin the index at the list size. An empty list is
    // complete only after one such call has moved the index from -1 to 0.
    return mOperateIndex == static_cast<int>(MVersionManager::share()->getResUpdateList().size());
}

std::string DownloadTask::getCurrentOperateZipName() const {
    const auto& list = MVersionManager::share()->getResUpdateList();
    if (mOperateIndex < 0 || mOperateIndex >= static_cast<int>(list.size())) return std::string();
    return list[static_cast<size_t>(mOperateIndex)].mResName;
}

int DownloadTask::getDownloadProgress() { return CallJava::CallJava::getDownloadProgress(); }
const char* DownloadTask::getDownloadProgressWithString() {
    return CallJava::CallJava::getDownloadProgressWithString();
}
void DownloadTask::decompressZipFile(const char* path) { CallJava::CallJava::decompressZipFile(path); }

// ---- in-game road ----

void DownloadTask::checkNetworkTypeForDownload() {
    if (!mPlayingStarted) CallJava::CallJava::checkNetworkTypeForDownload();
}

void DownloadTask::downloadPlayingUpdateFile() {
    if (mPlayingStarted) return;
    // Goes up before the download and is not lowered again, so an instance asks for the list once,
    // even when the URL is empty.
    mPlayingStarted = true;
    download(MVersionManager::share()->getResPlayingUpdateUrl(), DT_PLAYING_UPDATE_LIST);
}

bool DownloadTask::isCompletePlayingUpdateFile() { return take(mPlayingListDone); }

// The installed in-game version only ever goes up, whatever order the
// server's list is in.
void DownloadTask::recordPlayingVersion(const std::string& v) {
    MVersionManager* vm = MVersionManager::share();
    if (version::less(v, vm->getLocalResPlayingVersion())) return;
    vm->updateLocalResPlayingVersion(v);
    // The call above writes only the file, so the manager's value in memory is set separately.
    vm->setLocalResPlayingVersion(v);
    ENG_LOGD(TAG, "DownloadTask::downloadPlayingRes  currentVersion : %s", v.c_str());
}

void DownloadTask::downloadPlayingRes() {
    MVersionManager* vm = MVersionManager::share();
    const auto& list = vm->getResPlayingUpdateList();
    int n = static_cast<int>(list.size());
    ++m_nDownloadPlayingZipCount;
    ENG_LOGD(TAG, "DownloadTask::downloadPlayingRes  allNum : %d", n);
    vm->readLocalResPlayingVersion();
    const std::string installed = vm->getLocalResPlayingVersion();
    // An alias, so entries skipped below move the member too. With version 2 installed and a list
    // of 1, 2, 3, 4, the first call skips to index 2 and fetches 3, the second records 3 and
    // fetches 4, and the third finds i == n and records 4. Later calls go past n and do nothing.
    // If the whole list is already installed, the skip itself ends at n and nothing is fetched.
    int& i = m_nDownloadPlayingZipCount;
    if (i < n) {
        while (i < n && !version::less(installed, list[static_cast<size_t>(i)].mResVersion)) ++i;
        if (i > 0 && i < n) recordPlayingVersion(list[static_cast<size_t>(i - 1)].mResVersion);
        if (i < n) {
            const UpdateResInfo& uri = list[static_cast<size_t>(i)];
            ENG_LOGD(TAG, "DownloadTask::downloadPlayingRes  m_nDownloadPlayingZipCount : %d", i);
            ENG_LOGD(TAG, "DownloadTask::downloadPlayingRes  uri.mResVersion : %s", uri.mResVersion.c_str());
            download(uri.mResUrl, DT_PLAYING_PACKAGE);
        }
    } else if (i == n && n > 0) {
        recordPlayingVersion(list[static_cast<size_t>(n - 1)].mResVersion);
    }
}

// ---- ResTask ----

ResTask* ResTask::share() {
    static ResTask instance;
    return &instance;
}
bool ResTask::checkMemoryCard() { return CallJava::CallJava::checkSdCard(); }
void ResTask::showMemoryCardError() { CallJava::CallJava::showSdCardError(); }
bool ResTask::checkMemorySpace() { return CallJava::CallJava::checkMemorySpace(); }
void ResTask::showOutOfSpace() { CallJava::CallJava::showOutOfSpace(); }
bool ResTask::checkConnectingToInternet() { return CallJava::CallJava::checkConnectingToInternet(); }
int ResTask::getResFileCount() { return CallJava::CallJava::getResFileCount(); }
int ResTask::getCurDeleteFileCount() { return CallJava::CallJava::getCurDeleteFileCount(); }
void ResTask::startDeleteResFiles() { CallJava::CallJava::startDeleteResFiles(); }

bool sendMilestoneEvent(const char* name) {
    return CallJava::CallJava::mobEventOnce(name, MVersionManager::share()->getLocalClientVersion());
}
