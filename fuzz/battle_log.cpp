// Runs the battle-log reader over arbitrary bytes: it must refuse or read
// them without reading past the body, and a read log must answer lookups.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "eng/Log.h"
#include "match/GameVideo.h"
#include "match/MatchData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::setLogSink([](eng::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    // An exact-size copy, so any read past the body hits the sanitizer.
    std::vector<char> body(data, data + size);
    GameVideo* video = GameVideo::share();
    if (video->ParseData(body.empty() ? nullptr : body.data(), body.size())) {
        size_t n = 0;
        for (int half = 0; half < 2; ++half) {
            for (uint16_t f : {uint16_t(0), uint16_t(1), kLastFrame}) {
                n += video->getGameEventVec(half, f).size() + video->getBallActionVec(half, f).size();
                for (const ActionTrack& t : video->getPlayersActionList(half)) n += t.at(f) != nullptr;
            }
        }
        (void)n;
        (void)MatchData::share()->getMatchHeader()->homeName();
    }
    video->clear();
    return 0;
}
