#pragma once
// Numbers read from files become integers only when they fit. Casting a
// double that is NaN, infinite or outside the target's range is undefined
// behaviour, and a broken or hostile file can hold any of them.
namespace eng {

// `v` truncated towards zero into `out` when it is finite and inside int's
// range. Otherwise `out` is left as it is, a warning naming `what` (the file
// or field it came from) is logged, and false is returned.
bool toIntChecked(double v, int& out, const char* what);

}  // namespace eng
