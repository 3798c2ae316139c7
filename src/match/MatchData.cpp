/*
 * Decodes the header's fields on demand from its raw bytes and holds the one shared match record.
 * commit() replaces the header, statistics and final score together, while the live score and
 * scorer are left alone.
 */
#include "match/MatchData.h"

#include <cstring>

namespace {
MatchData* gMatchData = nullptr;

// A 32-byte text field: up to its first NUL, or all 32 bytes without one.
std::string textField(const uint8_t* p) {
    const void* nul = std::memchr(p, 0, 32);
    size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : 32;
    return std::string(reinterpret_cast<const char*>(p), n);
}
}  // namespace

// High byte first: bytes 1 and 2 give 258, and a first byte of 128 or more gives a negative
// number.
int16_t MatchHeader::version() const { return static_cast<int16_t>((bytes[0] << 8) | bytes[1]); }
std::string MatchHeader::homeName() const { return textField(bytes.data() + 8); }
std::string MatchHeader::homeIcon() const { return textField(bytes.data() + 40); }
std::string MatchHeader::awayName() const { return textField(bytes.data() + 74); }
// The last field read, covering bytes 106 to 137 of the 140.
std::string MatchHeader::awayIcon() const { return textField(bytes.data() + 106); }

MatchData* MatchData::share() {
    if (!gMatchData) gMatchData = new MatchData();
    return gMatchData;
}

void MatchData::destroy() {
    delete gMatchData;
    // Nulled so that the next share() builds a fresh record; pointers obtained earlier are no
    // longer valid.
    gMatchData = nullptr;
}

void MatchData::commit(std::unique_ptr<MatchHeader> header, std::unique_ptr<TeamStats> home,
                       std::unique_ptr<TeamStats> away, uint8_t finalHome, uint8_t finalAway) {
    data_match_ini = std::move(header);
    mHomeStats = std::move(home);
    mAwayStats = std::move(away);
    mFinalHome = finalHome;
    mFinalAway = finalAway;
}

void MatchData::clearBlocks() {
    data_match_ini.reset();
    mHomeStats.reset();
    mAwayStats.reset();
}
