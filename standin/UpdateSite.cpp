/*
 * Fills an UpdateServer with a full set of update files: a signed library, a resource zip and the
 * XML lists that point to them. packagedVersionXml makes the matching starting point, whose
 * addresses lead to the lists install() puts up. The server must be started before install(),
 * because its port is written into the XML.
 */
#include "standin/UpdateSite.h"

namespace testsupport {

UpdateSite::UpdateSite(const UpdateSiteConfig& config) : mConfig(config), mKey(makeEd25519KeyPair()) {}

void UpdateSite::install(UpdateServer& server) {
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape.
    const std::string library = "\x7f" "ELF stand-in replacement library";
    server.put("/so/libgame.so", library);
    server.put("/so/libgame.so.sig", signEd25519(mKey, library));
    server.put("/cfg/client_version.xml",
               "<c><client_update_url>" + server.url("/so/libgame.so") + "</client_update_url><client_version>" +
                   mConfig.clientVersion + "</client_version><so_version>2</so_version><download_so>" +
                   (mConfig.announceLibrary ? "1" : "0") + "</download_so></c>");
    server.put("/p/" + mConfig.packageName,
               makeZip({{"notice/", ""}, {packagedFile(), "Resources updated by the stand-in update server.\n"}}));
    server.put("/cfg/res_list.xml", "<list><res version=\"" + mConfig.packageVersion + "\"><url>" +
                                        server.url("/p/" + mConfig.packageName) + "</url></res></list>");
    server.put("/cfg/playing_list.xml", "<list></list>");
}

// `base` must not end in "/", as the paths added bring their own. The so_version of 1 here is
// below the 2 that install() serves.
std::string UpdateSite::packagedVersionXml(const std::string& base, const UpdateSiteConfig& config) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<version><client_update_url>" + base +
           "/cfg/client_version.xml</client_update_url><res_update_url>" + base +
           "/cfg/res_list.xml</res_update_url><client_version>" + config.clientVersion +
           "</client_version><so_version>1</so_version><res_version>" + config.packagedResVersion +
           "</res_version><res_playing_update_url>" + base +
           "/cfg/playing_list.xml</res_playing_update_url></version>\n";
}

}  // namespace testsupport
