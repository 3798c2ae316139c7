#pragma once
// Binds the task and building level-up screens into the root layer (at start-up; again after a test
// cleared the root layer's slots and hooks).
namespace mytask {
void bindToRoot();
}
