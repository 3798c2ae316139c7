#pragma once
// Binds the task screen into the root layer (at start-up; again after a test
// cleared the root layer's slots and hooks).
namespace mytask {
void bindToRoot();
}
