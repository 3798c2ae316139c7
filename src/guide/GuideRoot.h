#pragma once
// Binds the tutorial into the root layer (done at start-up; again after a
// test cleared the root layer's hooks).
namespace guide {
void bindToRoot();
}
