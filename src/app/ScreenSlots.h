#pragma once
// The creator slots of the screen table (app/ScreenTable.def). The root
// layer's openers, closers and getters are derived from the table and compile
// before any screen exists; the subsystem that builds a screen fills its
// opener's slot with one line in its own folder:
//
//     GAME_SCREEN(gotoManagerInfo, &ManagerInfo::create);
//     GAME_SCREEN(gotoPreMatchReadyFromCupMatch, [](int team) { return PreMatchReady::create(team, 2); });
//
// The creator takes the opener's parameters and returns the new screen (null
// when it failed). Filling a slot also teaches the row's getter its class.
// The city root screen, which has no tag, is filled the same way with
// GAME_CITY_SCREEN(&MainUI::create).
//
// A module holding such lines is linked whole into the program (game_module
// with SLOTS in src/CMakeLists.txt), since nothing else names its objects.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "eng/Node.h"

// Every screen class and argument type the openers name.
struct SPlayerBaseInfo;
struct SItemInfo;
enum EItemBatchType : int;
class MainUI;
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind) class cls;
#define OPENER(tag, id, name, params, args)
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER

namespace screens {

constexpr int kFirstTag = 1000;
constexpr int kLastTag = 1155;

enum Kind { PLAIN, OPEN_CUSTOM, CLOSE_CUSTOM, CUSTOM, DIALOG, LOADER };

// One row of the table as data.
struct RowInfo {
    int tag;
    const char* className;
    int z;
    const char* closer;
    bool guideAfterOpen;
    bool guideAfterClose;
    Kind kind;
};
const RowInfo* rows(int* count);
const RowInfo* row(int tag);  // null for a tag the table does not use
// The OPENER and GETTER lines as data, in table order.
struct NamedOp {
    int tag;
    const char* name;
};
const NamedOp* openers(int* count);
const NamedOp* getters(int* count);

// The row of a tag as a type: its class and z.
template <int Tag>
struct Row;
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind) \
    template <>                                                  \
    struct Row<tag> {                                            \
        using Class = cls;                                       \
        static constexpr int kTag = tag;                         \
        static constexpr int kZ = z;                             \
    };
#define OPENER(tag, id, name, params, args)
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER

// Every opener, by its id.
enum class Op : int {
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
#define OPENER(tag, id, name, params, args) id,
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER
    kCount
};

// An opener's creator slot, typed by the opener's parameters.
template <Op>
struct Opener;
#define SCREEN(tag, cls, z, closer, guideOpen, guideClose, kind)
#define OPENER(tag, id, name, params, args)                \
    template <>                                            \
    struct Opener<Op::id> {                                \
        static constexpr int kTag = tag;                   \
        using Signature = void params;                     \
        using Create = std::function<eng::Node* params>;   \
        static Create& slot() {                            \
            static Create create;                          \
            return create;                                 \
        }                                                  \
    };
#define GETTER(tag, name)
#include "app/ScreenTable.def"
#undef SCREEN
#undef OPENER
#undef GETTER

// Tells whether a child is of the row's class; gives it as void* (the
// address of the class object) or null.
using Caster = void* (*)(eng::Node*);
Caster& casterSlot(int tag);
// The child as the row's class, null when it is not (or no creator is filled).
void* cast(int tag, eng::Node* node);

template <Op id, class Cls, class F>
bool fillAs(F create) {
    using O = Opener<id>;
    O::slot() = [create](auto&&... a) -> eng::Node* { return create(std::forward<decltype(a)>(a)...); };
    casterSlot(O::kTag) = [](eng::Node* n) -> void* { return dynamic_cast<Cls*>(n); };
    return true;
}
template <Op id, class F>
bool fill(F create) {
    return fillAs<id, typename Row<Opener<id>::kTag>::Class>(std::move(create));
}

// The city root screen (no tag; kept in MainLayer's mainUI).
using CityCreate = std::function<eng::Node*()>;
CityCreate& cityScreenSlot();
Caster& cityCasterSlot();
template <class Cls, class F>
bool fillCityAs(F create) {
    cityScreenSlot() = [create]() -> eng::Node* { return create(); };
    cityCasterSlot() = [](eng::Node* n) -> void* { return dynamic_cast<Cls*>(n); };
    return true;
}

// Empties every slot (tests).
void clearAll();

// Calls f with a value-initialised argument of each parameter type of Sig.
template <class Sig>
struct Defaults;
template <class... A>
struct Defaults<void(A...)> {
    template <class F>
    static void call(F&& f) {
        f(std::decay_t<A>{}...);
    }
};

}  // namespace screens

#define GAME_SCREEN_CAT2(a, b) a##b
#define GAME_SCREEN_CAT(a, b) GAME_SCREEN_CAT2(a, b)
#define GAME_SCREEN(id, create)                                                  \
    [[maybe_unused]] static const bool GAME_SCREEN_CAT(gameScreenSlot_, id) = \
        ::screens::fill<::screens::Op::id>(create)
#define GAME_CITY_SCREEN(create) \
    [[maybe_unused]] static const bool gameCityScreenSlot = ::screens::fillCityAs<MainUI>(create)
