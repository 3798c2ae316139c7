#pragma once

namespace shops {
// Puts the open shop center behind the root layer's shop hooks. Done at
// start-up; again after a test cleared the hooks.
void bindToRoot();
}  // namespace shops
