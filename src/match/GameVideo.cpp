/*
 * Decodes a binary battle log into a replay store that is looked up by half and frame, and gives
 * access to that store. ParseData runs a BattleLogReader over the bytes into a temporary
 * GameVideo, and swaps the result in and hands the header, statistics and final score to MatchData
 * once the read has succeeded. The reader walks the log front to back with a single cursor, so
 * each block must be consumed to its exact length or the next one is misread. Timed runs and
 * curves are cut into one entry per frame while reading, and the frame tables are sorted before
 * they are looked up.
 */
#include "match/GameVideo.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "framework/ResManager.h"
#include "match/IsoUtils.h"
#include "match/MatchData.h"

namespace {

// Created by the first share() and deleted by destroy(). Pointers obtained earlier dangle after
// destroy(), and a later share() starts with an empty store.
GameVideo* gGameVideo = nullptr;

constexpr size_t kHeaderSize = 140;
// Layout of the 76 bytes: one word, two 32-byte texts, four words, then the star level word (2 +
// 32 + 32 + 8 + 2).
constexpr size_t kLineupRecordSize = 76;
constexpr size_t kStatsRecordSize = 12;
constexpr int kMaxCommentary = 10239;
// A half plays 2251 frames; a real log moves the ball once or twice per
// frame. Far more ball entries than this means a hostile log.
constexpr size_t kMaxBallEntriesPerHalf = 8 * (kLastFrame + 1);

// Position of a line-up record -> player id.
int lineupId(int position) {
    // Each side's keeper record comes first, at positions 0 and 11. The 22 positions therefore
    // give 21, 1..10, 22, 11..20; position 12, for example, is player 11.
    if (position == 0) return 21;
    if (position <= 10) return position;
    if (position == 11) return 22;
    return position - 1;
}

// Payload bytes of a game event by type; -1: no payload and not stored.
// Type 13 carries its own length after this fixed part.
constexpr int kEventPayload[14] = {-1, 3, 3, 0, 92, 3, 5, 4, 2, 3, 40, 5, 0, 2};

// Payload bytes of a field-player action by type; -1: not a type (nothing).
constexpr int kPlayerPayload[24] = {-1, 10, 10, 11, 0, 16, 11, 10, 10, 10, 16, 10,
                                    14, 10, 0,  10, 10, 10, 10, 10, 10, 10, 10, 6};

// Keeper types are sparse, so a switch takes the place of a table. As in the tables, -1 means the
// three-byte record head has no payload after it.
int keeperPayload(int type) {
    switch (type) {
        case 3: case 6: case 106: return 11;
        case 101: case 102: case 104: case 105: return 10;
        case 103: return 2;
        case 107: return 0;
        default: return -1;
    }
}

// Payload bytes of a ball action by type. Types 1 and 6 are longer than the 10 bytes the reader
// uses; the surplus still has to be consumed to reach the next record.
constexpr int kBallPayload[7] = {-1, 12, 10, 20, 18, 4, 18};

// Log words are big-endian: bytes 0x01 0x2C give 300.
inline uint16_t rdU16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
inline int16_t rdI16(const uint8_t* p) { return static_cast<int16_t>(rdU16(p)); }

// Truncated to a 16-bit screen coordinate; a far-off point of a broken log
// saturates instead of overflowing the conversion.
int16_t truncI16(double v) {
    // NaN is the one value unequal to itself. It has to be caught first, because both range tests
    // below are false for it and converting it to an integer is undefined.
    if (!(v == v)) return 0;
    if (v >= 32767.0) return 32767;
    if (v <= -32768.0) return -32768;
    return static_cast<int16_t>(std::trunc(v));
}

std::string rdText32(const uint8_t* p) {
    // A text that fills all 32 bytes has no terminator, so the search is bounded and the full
    // width is used when no zero is found.
    const void* nul = std::memchr(p, 0, 32);
    size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - p) : 32;
    return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

// Reads one log into a fresh GameVideo; the caller commits it.
class BattleLogReader {
public:
    BattleLogReader(const uint8_t* data, size_t size) : mBegin(data), mPos(data), mEnd(data + size) {}

    bool read(GameVideo& store, MatchHeader& header, TeamStats& home, TeamStats& away,
              uint8_t& finalHome, uint8_t& finalAway);
    const std::string& error() const { return mError; }

private:
    // The next n bytes, or null (and the error set) when fewer remain.
    const uint8_t* take(size_t n, const char* what) {
        // Compares with the bytes left instead of forming mPos + n, which could point beyond the
        // buffer. On failure the cursor stays put, so the reported offset is where the missing
        // piece should begin. A request for 0 bytes at the very end succeeds, which records
        // without a payload rely on.
        if (static_cast<size_t>(mEnd - mPos) < n) {
            fail(std::string("log ends inside ") + what);
            return nullptr;
        }
        const uint8_t* p = mPos;
        mPos += n;
        return p;
    }
    size_t remaining() const { return static_cast<size_t>(mEnd - mPos); }
    void fail(const std::string& why) {
        // The first failure is kept, as it names the real cause. The half is added while mHalf is
        // 0 or 1.
        if (mError.empty()) {
            mError = why + " at byte " + std::to_string(mPos - mBegin);
            if (mHalf >= 0) mError += " (half " + std::to_string(mHalf) + ")";
        }
    }
    // An id that must name a player; 0 (nobody) otherwise.
    uint8_t checkId(unsigned id, const char* what) {
        if (isPlayerId(static_cast<int>(id))) return static_cast<uint8_t>(id);
        // Bad ids do not reject the log. They are counted and the first is remembered, so that
        // read() can give one warning at the end.
        if (mBadIds++ == 0) mFirstBadId = std::string(what) + " " + std::to_string(id);
        ENG_LOGD("GameVideo", "%s id %u names no player, ignored", what, id);
        return 0;
    }

    bool readHalf(GameVideo& store, HalfData& half, uint8_t& finalHome, uint8_t& finalAway);
    bool readEvents(HalfData& half, uint8_t& finalHome, uint8_t& finalAway);
    bool readSkills(GameVideo& store, HalfData& half);
    bool readPlayerList(ActionTrack& track, bool keeper);
    bool readBalls(HalfData& half);

    static void spreadRun(ActionTrack& track, uint16_t frame, uint16_t d, const Point2D& s,
                          const Point2D& e, PAction a);

    const uint8_t* mBegin;
    const uint8_t* mPos;
    const uint8_t* mEnd;
    int mHalf = -1;
    std::string mError;
    size_t mBadIds = 0;
    std::string mFirstBadId;
};

// Spreads a run of d frames from s to e (screen points) over the track:
// frame + k moves from the k-th to the (k+1)-th step between the truncated
// corners. Frames past the last played frame are not stored.
void BattleLogReader::spreadRun(ActionTrack& track, uint16_t frame, uint16_t d, const Point2D& s,
                                const Point2D& e, PAction a) {
    // A run of no frames becomes a single action with its exact, untruncated corners. This also
    // keeps d out of the divisions below.
    if (d == 0) {
        a.startX = s.x;
        a.startY = s.y;
        a.endX = e.x;
        a.endY = e.y;
        track.add(frame, a);
        return;
    }
    // Must come before lastFrame is computed, since kLastFrame - frame would be negative for a
    // later frame.
    if (frame > kLastFrame) return;
    const double sx = std::trunc(s.x), sy = std::trunc(s.y);
    const double ex = std::trunc(e.x), ey = std::trunc(e.y);
    // With x going from 10 to 40 in d = 3 frames the step is 10, and the frames get 10 to 20, 20
    // to 30 and 30 to 40. Each frame starts where the one before ended.
    const double stepX = std::fabs(ex - sx) / d;
    const double stepY = std::fabs(ey - sy) / d;
    // Equal coordinates give -1, which has no effect because the step is then 0.
    const double dirX = ex > sx ? 1.0 : -1.0;
    const double dirY = ey > sy ? 1.0 : -1.0;
    // A run at frame 2245 with d = 20 ends at min(19, 5) = 5 frames on, frame 2250. The step still
    // comes from the full d, so the run is cut off and not squeezed.
    const uint16_t lastFrame = static_cast<uint16_t>(frame + std::min<int>(d - 1, kLastFrame - frame));
    // Filled in place; the first action of a frame stays.
    track.claimRange(frame, lastFrame, a.type, [&](uint16_t f, PAction& slot) {
        const int k = f - frame;
        // claimRange has already built the slot and set its type, so just the receiver and the
        // points are left to fill.
        slot.receiver = a.receiver;
        slot.startX = sx + dirX * (stepX * k);
        slot.endX = sx + dirX * (stepX * (k + 1));
        slot.startY = sy + dirY * (stepY * k);
        slot.endY = sy + dirY * (stepY * (k + 1));
    });
}

bool BattleLogReader::read(GameVideo& store, MatchHeader& header, TeamStats& home, TeamStats& away,
                           uint8_t& finalHome, uint8_t& finalAway) {
    const uint8_t* p = take(kHeaderSize, "the match header");
    if (!p) return false;
    std::memcpy(header.bytes.data(), p, kHeaderSize);

    store.mLineup.reserve(22);
    // Records are stored in log order, not id order, so look players up by id and not by index.
    for (int pos = 0; pos < 22; ++pos) {
        p = take(kLineupRecordSize, "the line-up");
        if (!p) return false;
        PlayerInitialData d;
        d.id = lineupId(pos);
        d.other[0] = rdU16(p);
        d.name = rdText32(p + 2);
        d.secondName = rdText32(p + 34);
        for (int i = 0; i < 4; ++i) d.other[1 + i] = rdU16(p + 66 + 2 * i);
        d.starLevel = rdU16(p + 74);
        store.mLineup.push_back(std::move(d));
    }

    for (TeamStats* t : {&home, &away}) {
        p = take(kStatsRecordSize, "the team statistics");
        if (!p) return false;
        t->shots = rdU16(p);
        t->onTarget = rdU16(p + 2);
        uint16_t tenths = rdU16(p + 4);
        // Rounds tenths of a percent to whole percents, half up: 537 gives 54 and 534 gives 53.
        // Each side is rounded alone, so 505 and 495 become 51 and 50, which add up to 101.
        t->possession = static_cast<uint16_t>(tenths / 10 + (tenths % 10 >= 5 ? 1 : 0));
        t->passSuccess = rdU16(p + 6);
        t->steals = rdU16(p + 8);
        t->saves = rdU16(p + 10);
    }

    // Stays 0:0 when neither half has a type 2 event. The values carry over from the first half to
    // the second, so the last such event in the log decides.
    finalHome = 0;
    finalAway = 0;
    store.mSkillIds.clear();
    // The member itself is the loop counter, so fail() can tell which half it is in.
    for (mHalf = 0; mHalf < 2; ++mHalf) {
        if (!readHalf(store, store.mHalves[mHalf], finalHome, finalAway)) return false;
    }
    mHalf = -1;
    if (mBadIds)
        ENG_LOGW("GameVideo", "%zu ids in the log name no player (first: %s); ignored", mBadIds,
                 mFirstBadId.c_str());
    // Leftover bytes are reported but do not reject the log.
    if (mPos != mEnd)
        ENG_LOGW("GameVideo", "%zu bytes after the second half ignored", static_cast<size_t>(mEnd - mPos));
    return true;
}

// The order of the calls is the order of the blocks in the log: events, skills, 20 field players,
// 2 keepers, balls. Each list starts with its own 16-bit count and nothing else marks where it
// begins, so the calls cannot be reordered.
bool BattleLogReader::readHalf(GameVideo& store, HalfData& half, uint8_t& finalHome, uint8_t& finalAway) {
    if (!readEvents(half, finalHome, finalAway)) return false;
    if (!readSkills(store, half)) return false;
    for (ActionTrack& t : half.players)
        if (!readPlayerList(t, false)) return false;
    for (ActionTrack& t : half.keepers)
        if (!readPlayerList(t, true)) return false;
    return readBalls(half);
}

bool BattleLogReader::readEvents(HalfData& half, uint8_t& finalHome, uint8_t& finalAway) {
    const uint8_t* p = take(2, "the game event count");
    if (!p) return false;
    const unsigned count = rdU16(p);
    // The count is a claim by the log, while an event takes at least 3 bytes. A count of 65535
    // with 300 bytes left reserves room for 100.
    half.events.reserve(std::min<size_t>(count, remaining() / 3));
    for (unsigned i = 0; i < count; ++i) {
        p = take(3, "a game event");
        if (!p) return false;
        const uint16_t frame = rdU16(p);
        const int type = p[2];
        const int len = type <= 13 ? kEventPayload[type] : -1;
        if (len < 0) continue;  // not a type: no payload, not stored
        p = take(static_cast<size_t>(len), "a game event");
        if (!p) return false;
        GameEvent e;
        e.type = type;
        switch (type) {
            case 2:
                e.scorerId = checkId(p[0], "scorer");
                e.homeScore = p[1];
                e.awayScore = p[2];
                // Follows log order, not frame order, because the events are sorted only after the
                // loop.
                finalHome = e.homeScore;
                finalAway = e.awayScore;
                break;
            case 4:
                e.points.resize(23);
                // 23 points of two signed words make up the 92 payload bytes.
                for (int k = 0; k < 23; ++k) e.points[k] = {rdI16(p + 4 * k), rdI16(p + 4 * k + 2)};
                break;
            case 6: e.bytes = {p[0], p[1], p[2]}; break;
            case 7: e.bytes = {p[0], p[2], p[3]}; break;
            case 8:
                e.playerId = checkId(p[0], "bar player");
                e.value = p[1];
                break;
            case 9:
                e.playerId = checkId(p[0], "bar player");
                e.value = rdU16(p + 1);
                break;
            case 13: {
                // Read as signed, so a word of 0x8000 or more turns negative and is refused below.
                const int length = rdI16(p);
                if (length < 0 || length > kMaxCommentary) {
                    fail("commentary length " + std::to_string(length) + " outside 0.." +
                         std::to_string(kMaxCommentary));
                    return false;
                }
                const uint8_t* t = take(static_cast<size_t>(length), "a commentary line");
                if (!t) return false;
                // The text ends at its first zero byte, but the whole declared length has been
                // consumed, so the next event is still found. A length of 0 gives an empty text.
                const void* nul = std::memchr(t, 0, static_cast<size_t>(length));
                size_t n = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - t) : length;
                e.text.assign(reinterpret_cast<const char*>(t), n);
                break;
            }
            // The other stored types keep just their type and frame; a payload they have was
            // consumed above.
            default: break;
        }
        half.events.append(frame, std::move(e));
    }
    // Sorts by frame if the log was out of order. at() searches by halving and needs this; entries
    // of the same frame keep their log order.
    half.events.finish();
    return true;
}

bool BattleLogReader::readSkills(GameVideo& store, HalfData& half) {
    const uint8_t* p = take(2, "the skill event count");
    if (!p) return false;
    const unsigned count = rdU16(p);
    // 12 is the smallest skill event: the 10 fixed bytes plus the second target kind.
    half.skills.reserve(std::min<size_t>(count, remaining() / 12));
    for (unsigned i = 0; i < count; ++i) {
        p = take(10, "a skill event");
        if (!p) return false;
        const uint16_t frame = rdU16(p);
        SkillEvent s;
        s.actorId = rdU16(p + 2);
        s.skillId = rdU16(p + 4);
        s.duration = rdU16(p + 6);
        unsigned kind = rdU16(p + 8);
        // An event has two target groups, each led by a kind: 2 is ids 1..10 and 21, 3 is ids
        // 11..20 and 22, 4 is a single id byte that follows, and other kinds add nobody. The first
        // kind ends the fixed part and the second follows the first group, so an event takes 12 to
        // 14 bytes. Groups are not merged: kind 2 twice lists the same ids twice.
        for (int which = 0; which < 2; ++which) {
            if (kind == 2) {
                for (int id = 1; id <= 10; ++id) s.targets.push_back(id);
                s.targets.push_back(21);
            } else if (kind == 3) {
                for (int id = 11; id <= 20; ++id) s.targets.push_back(id);
                s.targets.push_back(22);
            } else if (kind == 4) {
                const uint8_t* t = take(1, "a skill event");
                if (!t) return false;
                // An id that names nobody comes back as 0 and is left out of the targets.
                if (uint8_t id = checkId(*t, "skill target")) s.targets.push_back(id);
            }
            if (which == 0) {
                const uint8_t* k = take(2, "a skill event");
                if (!k) return false;
                kind = rdU16(k);
            }
        }
        store.addSkillId(s.skillId);
        half.skills.append(frame, std::move(s));
    }
    half.skills.finish();
    return true;
}

// Reads one person's list into one track. The track keeps the first action of a frame, so where
// two runs overlap the one earlier in the log holds the shared frames.
bool BattleLogReader::readPlayerList(ActionTrack& track, bool keeper) {
    const uint8_t* p = take(2, keeper ? "a keeper action count" : "a player action count");
    if (!p) return false;
    const unsigned count = rdU16(p);
    const char* what = keeper ? "a keeper action" : "a player action";
    for (unsigned i = 0; i < count; ++i) {
        p = take(3, what);
        if (!p) return false;
        const uint16_t frame = rdU16(p);
        const int type = p[2];
        const int len = keeper ? keeperPayload(type) : (type <= 23 ? kPlayerPayload[type] : -1);
        if (len < 0) continue;  // not a type: no payload, nothing stored
        p = take(static_cast<size_t>(len), what);
        if (!p) return false;

        PAction a;
        a.type = type;
        if (len == 10 || len == 11) {
            // A field player's type 11 also has 10 bytes but is no run; it goes on to the switch.
            // For keepers both lengths are runs.
            bool isRun = keeper || (type != 11);
            if (isRun) {
                // The receiver byte exists only in the 11-byte payload.
                if (len == 11) a.receiver = checkId(p[10], "receiver");
                Point2D s = IsoUtils::groundToScreen(rdI16(p + 2), rdI16(p + 4));
                Point2D e = IsoUtils::groundToScreen(rdI16(p + 6), rdI16(p + 8));
                spreadRun(track, frame, rdU16(p), s, e, a);
                continue;
            }
        }
        switch (len) {
            // This continue belongs to the for loop, so it also skips the add() after the switch.
            case 14: continue;  // type 12: skipped, nothing stored
            case 16: {          // shots: the target point, truncated
                // Start and end stay 0 for these types, and the action is stored under its one
                // frame.
                Point2D t = IsoUtils::raisedToScreen(rdI16(p + 10), rdI16(p + 12), rdI16(p + 14));
                a.targetX = truncI16(t.x);
                a.targetY = truncI16(t.y);
                break;
            }
            // Both lengths hold the point at bytes 2 to 5, so they share the code. Runs of 10
            // bytes have already left through the continue above.
            case 10:  // type 11: turn back at (x, y)
            case 6: {  // type 23
                Point2D s = IsoUtils::groundToScreen(rdI16(p + 2), rdI16(p + 4));
                a.startX = s.x;
                a.startY = s.y;
                break;
            }
            default: break;  // the type alone
        }
        track.add(frame, a);
    }
    return true;
}

// Unlike a track, the ball table keeps several entries per frame, so overlapping runs add up
// instead of the first one winning.
bool BattleLogReader::readBalls(HalfData& half) {
    const uint8_t* p = take(2, "the ball action count");
    if (!p) return false;
    const unsigned count = rdU16(p);
    FrameTable<BAction>& balls = half.balls;
    // A full half moves the ball on every frame.
    if (count) balls.reserve(kLastFrame + 1u + std::min<size_t>(count, remaining() / 3));
    for (unsigned i = 0; i < count; ++i) {
        p = take(3, "a ball action");
        if (!p) return false;
        const uint16_t frame = rdU16(p);
        const int type = p[2];
        const int len = type <= 6 ? kBallPayload[type] : -1;
        if (len < 0) continue;
        p = take(static_cast<size_t>(len), "a ball action");
        if (!p) return false;
        // Type 5 has no duration: its first word is already x, and d goes unused there.
        const uint16_t d = rdU16(p);
        if (type == 5) {
            Point2D s = IsoUtils::groundToScreen(rdI16(p), rdI16(p + 2));
            // The reference points into the table's vector and may dangle after the next append,
            // so the entry is filled at once.
            BAction& b = balls.appendSlot(frame);
            b.type = type;
            b.startX = s.x;
            b.startY = s.y;
        } else if (type == 1 || type == 2 || type == 6) {
            Point2D s = IsoUtils::groundToScreen(rdI16(p + 2), rdI16(p + 4));
            Point2D e = IsoUtils::groundToScreen(rdI16(p + 6), rdI16(p + 8));
            // As for players, a run without frames keeps its exact corners and avoids dividing by
            // 0.
            if (d == 0) {
                BAction& b = balls.appendSlot(frame);
                b.type = type;
                b.startX = s.x;
                b.startY = s.y;
                b.endX = e.x;
                b.endY = e.y;
            } else if (frame <= kLastFrame) {
                const double sx = std::trunc(s.x), sy = std::trunc(s.y);
                const double ex = std::trunc(e.x), ey = std::trunc(e.y);
                const double stepX = std::fabs(ex - sx) / d, stepY = std::fabs(ey - sy) / d;
                const double dirX = ex > sx ? 1.0 : -1.0, dirY = ey > sy ? 1.0 : -1.0;
                // Cuts the run at the last played frame, while the steps above still use the full
                // d.
                const int last = std::min<int>(d - 1, kLastFrame - frame);
                for (int k = 0; k <= last; ++k) {
                    BAction& b = balls.appendSlot(static_cast<uint16_t>(frame + k));
                    b.type = type;
                    b.startX = sx + dirX * (stepX * k);
                    b.endX = sx + dirX * (stepX * (k + 1));
                    b.startY = sy + dirY * (stepY * k);
                    b.endY = sy + dirY * (stepY * (k + 1));
                }
            }
        } else {  // curves 3 and 4
            // The start of type 3 has a height and takes 6 bytes; that of type 4 lies on the
            // ground and takes 4. The other two points therefore begin at byte 8 or 6, and the
            // payload ends at 20 or 18.
            Point2D p0 = type == 3 ? IsoUtils::raisedToScreen(rdI16(p + 2), rdI16(p + 4), rdI16(p + 6))
                                   : IsoUtils::groundToScreen(rdI16(p + 2), rdI16(p + 4));
            const uint8_t* q = p + (type == 3 ? 8 : 6);
            Point2D p1 = IsoUtils::raisedToScreen(rdI16(q), rdI16(q + 2), rdI16(q + 4));
            Point2D p2 = IsoUtils::raisedToScreen(rdI16(q + 6), rdI16(q + 8), rdI16(q + 10));
            // Each frame of a curve gets the same three points; t alone tells the frames apart.
            auto curve = [&](uint16_t f, double t) {
                BAction& b = balls.appendSlot(f);
                b.type = type;
                b.startX = p0.x;
                b.startY = p0.y;
                b.endX = p1.x;
                b.endY = p1.y;
                b.thirdX = p2.x;
                b.thirdY = p2.y;
                b.t = t;
            };
            if (d == 0) {
                curve(frame, 0);
            } else if (frame <= kLastFrame) {
                const int last = std::min<int>(d - 1, kLastFrame - frame);
                // With d = 4, type 3 runs t through 0, 0.25, 0.5, 0.75, while type 4 runs through
                // 0.25, 0.5, 0.75, 1.
                const int shift = type == 3 ? 0 : 1;
                for (int k = 0; k <= last; ++k) curve(static_cast<uint16_t>(frame + k), static_cast<double>(k + shift) / d);
            }
        }
        // A few bytes can expand to 2251 entries, so 65535 actions could ask for over 147 million.
        // Checking after each action limits the overshoot past 18008 to one run.
        if (balls.size() > kMaxBallEntriesPerHalf) {
            fail("more ball actions than a half can play");
            return false;
        }
    }
    balls.finish();
    return true;
}

// ---------------------------------------------------------------------------

static_assert(std::is_trivially_destructible<PAction>::value, "track slots are never destroyed one by one");

// The bits are scanned in ascending frame order, and the map is sorted and holds just frames above
// kLastFrame, so the joined list is in order.
std::vector<uint16_t> ActionTrack::frames() const {
    std::vector<uint16_t> out;
    out.reserve(mCount);
    for (unsigned f = 0; f <= kLastFrame; ++f)
        if ((mPresent[f >> 6] >> (f & 63)) & 1) out.push_back(static_cast<uint16_t>(f));
    for (const auto& late : mLate) out.push_back(late.first);
    return out;
}

// Plain new[] leaves the slots uninitialised, where make_unique would zero the whole table.
// mPresent decides which slots may be read. A track without played frames never gets here.
void ActionTrack::allocate() { mSlots.reset(new Slot[kLastFrame + 1]); }

// The presence bits must be cleared together with the slots, or at() would hand out addresses in a
// table that is gone.
void ActionTrack::clear() {
    mSlots.reset();
    mPresent.fill(0);
    mLate.clear();
    mCount = 0;
}

// Counts stored entries, not log records: a run of 30 free frames adds 30.
size_t HalfData::playerActionCount() const {
    size_t n = 0;
    for (const ActionTrack& t : players) n += t.size();
    return n;
}

size_t HalfData::keeperActionCount() const {
    size_t n = 0;
    for (const ActionTrack& t : keepers) n += t.size();
    return n;
}

void HalfData::clear() {
    events.clear();
    skills.clear();
    for (ActionTrack& t : players) t.clear();
    for (ActionTrack& t : keepers) t.clear();
    balls.clear();
}

GameVideo* GameVideo::share() {
    if (!gGameVideo) gGameVideo = new GameVideo();
    return gGameVideo;
}

void GameVideo::destroy() {
    delete gGameVideo;
    gGameVideo = nullptr;
}

bool GameVideo::loadNetData(const char* log, size_t length) { return ParseData(log, length); }

// When the file is missing, the error text is set and the store keeps what it held.
bool GameVideo::loadData() {
    std::string path = ResManager::share()->getResPath("ground/ha.bin");
    std::string bytes;
    if (path.empty() || !eng::FileUtils::getInstance()->getFileData(path, bytes)) {
        mLastError = "sample log ground/ha.bin not found";
        ENG_LOGE("GameVideo", "%s", mLastError.c_str());
        return false;
    }
    return ParseData(bytes.data(), bytes.size());
}

// The log is read into a separate store and separate blocks, so a failure halfway just drops them
// and sets the error text.
bool GameVideo::ParseData(const char* log, size_t length) {
    GameVideo fresh;
    auto header = std::make_unique<MatchHeader>();
    auto home = std::make_unique<TeamStats>();
    auto away = std::make_unique<TeamStats>();
    uint8_t finalHome = 0, finalAway = 0;
    // A null log counts as empty whatever its length, and then fails at the match header.
    BattleLogReader reader(reinterpret_cast<const uint8_t*>(log), log ? length : 0);
    if (!reader.read(fresh, *header, *home, *away, finalHome, finalAway)) {
        mLastError = reader.error();
        ENG_LOGE("GameVideo", "battle log rejected: %s", mLastError.c_str());
        return false;
    }
    // The old contents move into fresh and are freed on return. Ranges, tracks and line-up
    // pointers taken from the store before a successful call are invalid afterwards.
    mLineup.swap(fresh.mLineup);
    mHalves.swap(fresh.mHalves);
    mSkillIds.swap(fresh.mSkillIds);
    mLastError.clear();
    // Comes last, when nothing can reject the log any more; the three blocks are handed over by
    // move.
    MatchData::share()->commit(std::move(header), std::move(home), std::move(away), finalHome, finalAway);
    return true;
}

// Frees or empties what earlier lookups point into, so fetch them again afterwards.
void GameVideo::clear() {
    mLineup.clear();
    for (HalfData& h : mHalves) h.clear();
    MatchData::share()->clearBlocks();
}

// Returns the first record with this id, or null. The pointer holds until the line-up changes.
const PlayerInitialData* GameVideo::getPlayerInitialData(int id) const {
    for (const PlayerInitialData& p : mLineup)
        if (p.id == id) return &p;
    return nullptr;
}

// The range check comes before indexing, as mHalves has two elements. The range points into the
// table, so it ends with the next change to that table.
FrameRange<GameEvent> GameVideo::getGameEventVec(int half, uint16_t frame) const {
    if (half < 0 || half > 1) return {};
    return mHalves[half].events.at(frame);
}

FrameRange<SkillEvent> GameVideo::getSkillEventVec(int half, uint16_t frame) const {
    if (half < 0 || half > 1) return {};
    return mHalves[half].skills.at(frame);
}

FrameRange<BAction> GameVideo::getBallActionVec(int half, uint16_t frame) const {
    if (half < 0 || half > 1) return {};
    return mHalves[half].balls.at(frame);
}

// A reference has to refer to something, so an odd half is clamped by getHalf() rather than
// answered with an empty result: -1 gives the first half.
const std::vector<ActionTrack>& GameVideo::getPlayersActionList(int half) const {
    return getHalf(half).players;
}

const std::vector<ActionTrack>& GameVideo::getGoalKeeperActionList(int half) const {
    return getHalf(half).keepers;
}

// insert() keeps the table sorted, so the event can be looked up at once and no finish() is
// needed.
void GameVideo::addGameEvent(int half, uint16_t frame, GameEvent e) {
    if (half < 0 || half > 1) return;
    mHalves[half].events.insert(frame, std::move(e));
}

// Does not record the skill id; call addSkillId() as well if getSkillIds() should list it.
void GameVideo::addSkillEvent(int half, uint16_t frame, SkillEvent e) {
    if (half < 0 || half > 1) return;
    mHalves[half].skills.insert(frame, std::move(e));
}

// The entry limit of the log reader does not apply here.
void GameVideo::addBallAction(int half, uint16_t frame, BAction a) {
    if (half < 0 || half > 1) return;
    mHalves[half].balls.insert(frame, std::move(a));
}

// Duplicate ids are accepted, but getPlayerInitialData() then finds the earlier record.
void GameVideo::addPlayerInitialData(PlayerInitialData p) { mLineup.push_back(std::move(p)); }

void GameVideo::addSkillId(int id) {
    // A linear search instead of a set keeps the ids in order of first appearance.
    if (std::find(mSkillIds.begin(), mSkillIds.end(), id) == mSkillIds.end()) mSkillIds.push_back(id);
}
