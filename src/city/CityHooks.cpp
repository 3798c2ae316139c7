#include "city/CityHooks.h"

#include <utility>

namespace city {

namespace {
// Made on first use: the root layer's hooks are installed while the
// program's statics are made.
CityHooks& installed() {
    static CityHooks h;
    return h;
}
}  // namespace

CityHooks& hooks() { return installed(); }
void setHooks(CityHooks h) { installed() = std::move(h); }

void open(int tag, int arg) {
    if (hooks().open) hooks().open(tag, arg);
}
void close(int tag) {
    if (hooks().close) hooks().close(tag);
}
bool isOpen(int tag) { return hooks().isOpen && hooks().isOpen(tag); }
void refresh(int tag) {
    if (hooks().refresh) hooks().refresh(tag);
}
void guiding() {
    if (hooks().guiding) hooks().guiding();
}
void startGuide() {
    if (hooks().startGuide) hooks().startGuide();
}
void prompt(int type, const std::string& key, const std::string& from, const std::string& to) {
    if (hooks().prompt) hooks().prompt(type, key, from, to);
}
void promptClosed() {
    if (hooks().promptClosed) hooks().promptClosed();
}

}  // namespace city
