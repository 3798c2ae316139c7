#pragma once
// What the stand-in update server serves for a whole start-up road, and the
// packaged version record that points a client at it:
//   /cfg/client_version.xml  the client version as packaged; the library is
//                            not announced, so no restart is asked for
//   /cfg/res_list.xml        one small resource package above the packaged
//                            resource version
//   /cfg/playing_list.xml    no in-game packages
//   /p/<package>             the package
//   /so/libgame.so(.sig)     a library signed with the site's own key
#include <string>

#include "standin/UpdateServer.h"

namespace testsupport {

struct UpdateSiteConfig {
    std::string clientVersion = "1.0.3";
    std::string packagedResVersion = "1";
    std::string packageVersion = "2";
    std::string packageName = "demo_pack_2.zip";
    // Announce the library (the road then asks for a restart).
    bool announceLibrary = false;
};

class UpdateSite {
public:
    explicit UpdateSite(const UpdateSiteConfig& config = UpdateSiteConfig());
    // Puts the site's files on `server` (started, so its URLs are known).
    void install(UpdateServer& server);
    // The public key the library is signed with (64 hex digits).
    const std::string& publicKeyHex() const { return mKey.publicKeyHex; }
    // The packaged "natural/version.xml" aiming at `base` ("http://host:port").
    static std::string packagedVersionXml(const std::string& base,
                                          const UpdateSiteConfig& config = UpdateSiteConfig());
    // The files the package unpacks (name, content).
    static const char* packagedFile() { return "notice/update_notice.txt"; }

private:
    UpdateSiteConfig mConfig;
    TestKeyPair mKey;
};

}  // namespace testsupport
