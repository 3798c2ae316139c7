#pragma once
// Version bookkeeping of the installed game, over six XML files:
//  - the packaged record "natural/version.xml";
//  - "LocalVersion.xml" and "LocalResPartVersion.xml" in the resource root;
//  - the server's client version file and the two package lists, read from
//    the update folder under the last path segment of their URLs.
// Every text is empty while unset. Versions compare as versions
// (platform/VersionCompare.h). Frame thread only.
#include <string>
#include <vector>

#include "update/UpdateResInfo.h"

class MVersionManager {
public:
    static MVersionManager* share();
    static void destroy();

    void readAppVersion();
    // Reads the stored client version and compares it with the packaged
    // one; a file that cannot be read is made with the local library and
    // resource versions and no client version, so the versions stay
    // different until updateLocalClientVerion records it.
    void createLocalVersionXml();
    void createLocalResPlayingXml();
    // The writers hand the file to the state file writer and return true;
    // a write that fails is logged, the file keeps what it held, and it is
    // counted in failedWrites() once its outcome comes back (next frame).
    bool updateLocalClientVerion();
    void readLocalSoVersion();
    bool updateSoVersionFromService();
    void updateLocalResVersion();
    bool setLocalResVersionToXml(const std::string& version);
    // After the old resources were cleared: the resource version recorded in
    // LocalVersion.xml goes back to the packaged one and the in-game one in
    // LocalResPartVersion.xml to "0", whatever the clearing left.
    void resetResVersionsToPackaged();
    void readLocalResPlayingVersion();
    bool updateLocalResPlayingVersion(const std::string& version);
    void readClientUpdateFile();
    void readResUpdateListFile();
    void readResPlayingUpdateListFile();

    std::string getLocalVersionPath() const;
    std::string getLocalResPlayingVersionPath() const;

    // From the packaged record.
    const std::string& getClientUpdateUrl() const { return mClientUpdateUrl; }
    const std::string& getResUpdateUrl() const { return mResUpdateUrl; }
    const std::string& getResPlayingUpdateUrl() const { return mResPlayingUpdateUrl; }
    const std::string& getLocalClientVersion() const { return mLocalClientVersion; }
    const std::string& getLocalSoVersion() const { return mLocalSoVersion; }
    const std::string& getLocalResVersion() const { return mLocalResVersion; }
    const std::string& getClientVersionUpdateFileNameOnService() const { return mClientVersionFileName; }
    const std::string& getResUpdateListFileNameOnService() const { return mResUpdateListFileName; }
    const std::string& getResPlayingUpdateListFileNameOnService() const { return mResPlayingListFileName; }
    // From the local files.
    const std::string& getStoredClientVersion() const { return mStoredClientVersion; }
    const std::string& getLocalResPlayingVersion() const { return mLocalResPlayingVersion; }
    bool isLocalClientVersionEqual() const { return mClientVersionEqual; }
    // Version file writes heard failed since this manager was made.
    int failedWrites() const;
    // From the server's client version file.
    const std::string& getClientPackageUrl() const { return mClientPackageUrl; }
    const std::string& getClientVersionFromService() const { return mClientVersionFromService; }
    const std::string& getSoVersionFromService() const { return mSoVersionFromService; }
    bool isDownloadSo() const { return mDownloadSo; }

    const std::vector<UpdateResInfo>& getResUpdateList() const { return mResUpdateList; }
    const std::vector<UpdateResInfo>& getResPlayingUpdateList() const { return mResPlayingUpdateList; }

    void setClientUpdateUrl(const std::string& v) { mClientUpdateUrl = v; }
    void setResUpdateUrl(const std::string& v) { mResUpdateUrl = v; }
    void setResPlayingUpdateUrl(const std::string& v) { mResPlayingUpdateUrl = v; }
    void setLocalClientVersion(const std::string& v) { mLocalClientVersion = v; }
    void setLocalSoVersion(const std::string& v) { mLocalSoVersion = v; }
    void setLocalResVersion(const std::string& v) { mLocalResVersion = v; }
    void setLocalResPlayingVersion(const std::string& v) { mLocalResPlayingVersion = v; }
    void setClientPackageUrl(const std::string& v) { mClientPackageUrl = v; }
    void setClientVersionFromService(const std::string& v) { mClientVersionFromService = v; }
    void setSoVersionFromService(const std::string& v) { mSoVersionFromService = v; }

private:
    MVersionManager() = default;
    // Rewrites one element of a local file; creates the file as a whole
    // when it cannot be read.
    bool writeLocalVersionElement(const char* name, const std::string& value);
    bool writeLocalVersionFile(const std::string& client, const std::string& so, const std::string& res);
    void readUpdateList(const std::string& fileName, std::vector<UpdateResInfo>& out, bool onlyNewer,
                        const char* what);

    std::string mClientUpdateUrl, mResUpdateUrl, mResPlayingUpdateUrl;
    std::string mPackagedResVersion;
    std::string mLocalClientVersion, mLocalSoVersion, mLocalResVersion;
    std::string mClientVersionFileName, mResUpdateListFileName, mResPlayingListFileName;
    std::string mStoredClientVersion, mLocalResPlayingVersion;
    std::string mClientPackageUrl, mClientVersionFromService, mSoVersionFromService;
    bool mDownloadSo = false;
    bool mClientVersionEqual = false;
    std::vector<UpdateResInfo> mResUpdateList, mResPlayingUpdateList;
};
