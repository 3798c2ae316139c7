#pragma once
// The staged loader's work table (app/LoaderTable.def) and its binding. The
// subsystem that owns a piece of work binds it with one line in its folder:
//
//     GAME_LOADER_WORK(OpenFuncConfig, [] { OpenFuncConfig::share()->load(); });
//
// A module holding such lines is linked whole into the program (game_module
// with SLOTS in src/CMakeLists.txt), since nothing else names its objects.
#include <functional>

enum class LoadWork : int {
#define LOAD_STEP(mode, step, id, when) id,
#include "app/LoaderTable.def"
#undef LOAD_STEP
    kCount
};

namespace loader {

enum When { ONCE, EACH };

// One line of the table as data.
struct StepInfo {
    int mode;
    int step;
    LoadWork work;
    const char* name;
    When when;
};
const StepInfo* steps(int* count);

using Work = std::function<void()>;
// The work bound to an id (empty while nobody has bound it).
Work& slot(LoadWork id);
inline bool bind(LoadWork id, Work work) {
    slot(id) = std::move(work);
    return true;
}
// Runs the work of the line; unbound work logs once (per id) and is skipped.
void run(const StepInfo& line);

}  // namespace loader

#define GAME_LOADER_CAT2(a, b) a##b
#define GAME_LOADER_CAT(a, b) GAME_LOADER_CAT2(a, b)
#define GAME_LOADER_WORK(id, fn)                                                   \
    [[maybe_unused]] static const bool GAME_LOADER_CAT(gameLoaderWork_, id) = \
        ::loader::bind(::LoadWork::id, fn)
