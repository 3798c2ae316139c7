#pragma once
// Writes a battle log byte for byte from a plain description: the tests
// build every fixture with it, the host and the benchmarks write synthetic
// matches. Coordinates are the log's own pitch coordinates; fields that the
// reader ignores are written as zeros.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace battlelog {

// A pitch point; h is the height (raised points only).
struct Pt {
    int16_t x = 0;
    int16_t y = 0;
    int16_t h = 0;
};

struct TeamDesc {
    std::string name;  // more than 31 bytes: the first 32, without a NUL
    std::string icon;
    // Statistics as the log carries them (possession in tenths of a percent).
    uint16_t shots = 0, onTarget = 0, possessionTenths = 0, passSuccess = 0, steals = 0, saves = 0;
};

struct PlayerDesc {
    std::string name;
    std::string secondName;
    uint16_t star = 0;
};

// A game event. `values` are the payload fields in log order, each written
// with the width the type gives it (type 1: u8 u16; 2: scorer home away;
// 5: 3 bytes; 6: b0..b4; 7: b0..b3; 8: id u8; 9: id u16; 10: 4 x u16;
// 11: u8 u16 u16); missing values are 0. Type 4 writes `points` (23: ball,
// ids 1..20, 21, 22). Type 10 writes `text` as its 32-byte field, type 13
// as the commentary line, with `length` overriding the length field when
// set (>= -32768) so hostile lengths can be written.
struct EventDesc {
    uint16_t frame = 0;
    uint8_t type = 0;
    std::vector<int> values;
    std::vector<Pt> points;
    std::string text;
    int length = -100000;  // below int16: use text.size()
};

// A skill event; a target kind of 4 writes its id byte.
struct SkillDesc {
    uint16_t frame = 0;
    uint16_t actor = 0;
    uint16_t skill = 0;
    uint16_t duration = 0;
    uint16_t kind1 = 0;
    uint8_t target1 = 0;
    uint16_t kind2 = 0;
    uint8_t target2 = 0;
};

// A player or goalkeeper action. Runs (moves) use d, from, to and, for
// passes, receiver; shots (5, 10) aim at `to` (x, y, h); types 11 and 23
// stand at `from`. Payload layout follows the type.
struct ActionDesc {
    uint16_t frame = 0;
    uint8_t type = 0;
    uint16_t d = 0;
    Pt from;
    Pt to;
    uint8_t receiver = 0;
};

// A ball action: types 1, 2, 6 roll p[0] -> p[1] over d frames; 3 flies
// along p[0], p[1], p[2] (all raised); 4 along ground p[0], raised p[1],
// p[2]; 5 is placed at p[0].
struct BallDesc {
    uint16_t frame = 0;
    uint8_t type = 0;
    uint16_t d = 0;
    std::array<Pt, 3> p{};
};

struct HalfDesc {
    std::vector<EventDesc> events;
    std::vector<SkillDesc> skills;
    std::array<std::vector<ActionDesc>, 20> players;  // ids 1..20
    std::array<std::vector<ActionDesc>, 2> keepers;   // ids 21, 22
    std::vector<BallDesc> balls;
};

struct MatchDesc {
    int16_t version = 1;
    TeamDesc home;
    TeamDesc away;
    std::array<PlayerDesc, 22> players;  // index id - 1
    std::array<HalfDesc, 2> halves;
};

// Big-endian byte building, for hand-made (and broken) logs.
class ByteWriter {
public:
    void u8(unsigned v) { mBytes.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) {
        u8((v >> 8) & 0xff);
        u8(v & 0xff);
    }
    void i16(int v) { u16(static_cast<unsigned>(v) & 0xffff); }
    // A fixed 32-byte text field: the text and NUL padding; 32 or more bytes
    // of text fill the field without a NUL.
    void text32(const std::string& s);
    void bytes(const std::string& s) { mBytes.insert(mBytes.end(), s.begin(), s.end()); }
    void zeros(size_t n) { mBytes.insert(mBytes.end(), n, 0); }
    std::vector<uint8_t>& data() { return mBytes; }
    size_t size() const { return mBytes.size(); }

private:
    std::vector<uint8_t> mBytes;
};

// Byte offset of the first half block in every log.
constexpr size_t kFirstHalfOffset = 1836;

// Line-up position of a player id (the log holds 21, 1..10, 22, 11..20).
int lineupPosition(int id);

std::vector<uint8_t> writeBattleLog(const MatchDesc& m);
void writeHalf(ByteWriter& w, const HalfDesc& h);
void writeEvent(ByteWriter& w, const EventDesc& e);
void writeSkill(ByteWriter& w, const SkillDesc& s);
void writeAction(ByteWriter& w, const ActionDesc& a, bool keeper);
void writeBall(ByteWriter& w, const BallDesc& b);

}  // namespace battlelog
