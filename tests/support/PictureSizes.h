#pragma once
// A resource root whose "sizes.txt" gives the pictures of a group of screens
// their sizes (drawn as placeholders), for as long as it lives: screens lay
// out as on a phone, so a finger finds each control where it is drawn.
#include <string>

#include "eng/FileUtils.h"
#include "eng/Image.h"

namespace testsupport {

struct PictureSizes {
    explicit PictureSizes(const std::string& root) : previous(eng::FileUtils::getInstance()->getResourceRoot()) {
        eng::FileUtils::getInstance()->setResourceRoot(root);
        eng::Image::resetSizeManifest();
    }
    ~PictureSizes() {
        eng::FileUtils::getInstance()->setResourceRoot(previous);
        eng::Image::resetSizeManifest();
    }
    PictureSizes(const PictureSizes&) = delete;
    PictureSizes& operator=(const PictureSizes&) = delete;
    std::string previous;
};

}  // namespace testsupport
