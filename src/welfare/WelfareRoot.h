#pragma once
// Puts the open online-reward pop-up behind the root layer's feature hook
// (the welfare screens' creator slots are filled where they are defined).
namespace welfare {
void bindToRoot();
}  // namespace welfare
