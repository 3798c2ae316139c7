#pragma once
// One update package: its version, its URL and the file name under which
// the shell stores it (the URL's text after its last "/").
#include <string>

#include "platform/UpdateFileName.h"

struct UpdateResInfo {
    std::string mResVersion;
    std::string mResUrl;
    std::string mResName;

    UpdateResInfo() = default;
    UpdateResInfo(const std::string& version, const std::string& url);
};
