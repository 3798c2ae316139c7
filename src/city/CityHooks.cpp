#include "city/CityHooks.h"

#include <utility>

namespace city {

namespace {
CityHooks gHooks;
}

CityHooks& hooks() { return gHooks; }
void setHooks(CityHooks h) { gHooks = std::move(h); }

void open(int tag, int arg) {
    if (gHooks.open) gHooks.open(tag, arg);
}
void close(int tag) {
    if (gHooks.close) gHooks.close(tag);
}
bool isOpen(int tag) { return gHooks.isOpen && gHooks.isOpen(tag); }
void refresh(int tag) {
    if (gHooks.refresh) gHooks.refresh(tag);
}
void guiding() {
    if (gHooks.guiding) gHooks.guiding();
}
void startGuide() {
    if (gHooks.startGuide) gHooks.startGuide();
}
void prompt(int type, const std::string& key, const std::string& from, const std::string& to) {
    if (gHooks.prompt) gHooks.prompt(type, key, from, to);
}
void promptClosed() {
    if (gHooks.promptClosed) gHooks.promptClosed();
}

}  // namespace city
