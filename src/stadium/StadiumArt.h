#pragma once
// Small pieces the stadium's screens share: the page label and arrows of a
// paged screen ("page/count"; previous from page 2 on, next below the last
// page), the page count, and packaged picture files.
#include <string>

#include "eng/Sprite.h"
#include "framework/ResManager.h"
#include "widgets/MButton.h"
#include "widgets/MLabel.h"

namespace stadium {

inline void setPageButtons(MLabel* label, MButton* previous, MButton* next, int page, int count) {
    if (label) label->setString(std::to_string(page) + "/" + std::to_string(count));
    if (previous) previous->setEnabled(page > 1);
    if (next) next->setEnabled(page < count);
}

// Pages of `items` shown `perPage` at a time (0 for none).
inline int pageCount(int items, int perPage) { return perPage > 0 && items > 0 ? (items + perPage - 1) / perPage : 0; }

// A packaged picture file ("public/teamicon/1.bin"), or null when this device lacks it.
inline eng::Sprite* fileSprite(const std::string& path) {
    ResManager* res = ResManager::share();
    return res->fileIsExsit(path) ? eng::Sprite::create(res->getResPath(path)) : nullptr;
}

}  // namespace stadium
