/*
 * Fills a package record, deriving its file name from the URL.
 */
#include "update/UpdateResInfo.h"

UpdateResInfo::UpdateResInfo(const std::string& version, const std::string& url)
    : mResVersion(version), mResUrl(url), mResName(updatename::fromUrl(url)) {}

