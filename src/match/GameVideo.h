#pragma once
// The replay store: one battle log decoded and cut into per-frame lookups
// for each half. The reader converts every coordinate to screen space and
// spreads every timed run over its frames once, so a replay tick only looks
// entries up.
//
// A half plays frames 0..kLastFrame. Lookups answer an empty range (or null
// for one action) for a frame without entries.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <numeric>
#include <string>
#include <vector>

// The last frame a half plays; runs are cut here.
constexpr uint16_t kLastFrame = 2250;

// One line-up record.
struct PlayerInitialData {
    int id = 0;  // 1..20 field players, 21/22 keepers
    std::string name;
    uint16_t starLevel = 0;
    std::string secondName;
    std::array<uint16_t, 5> other{};  // the record's fields nothing reads
};

struct PitchPoint {
    int16_t x = 0;
    int16_t y = 0;
};

struct GameEvent {
    int type = 0;
    // type 2: scorer id (0 when the log's id names nobody), home, away score
    uint8_t scorerId = 0, homeScore = 0, awayScore = 0;
    // type 6: payload bytes b0, b1, b2; type 7: b0, b2, b3
    std::array<uint8_t, 3> bytes{};
    // types 8 and 9: player id (0 when it names nobody) and value
    uint8_t playerId = 0;
    uint16_t value = 0;
    // type 4: ball, ids 1..20, 21, 22 in pitch coordinates (not converted)
    std::vector<PitchPoint> points;
    // type 13: the commentary line
    std::string text;
};

struct SkillEvent {
    int skillId = 0;
    int actorId = 0;
    int duration = 0;  // in 1/30 s
    std::vector<int> targets;
};

// A player or goalkeeper action; points in screen coordinates.
struct PAction {
    int type = 0;
    double startX = 0, startY = 0, endX = 0, endY = 0;
    uint8_t receiver = 0;          // passes: a player id, 0 for nobody
    int16_t targetX = 0, targetY = 0;  // shots: truncated screen point
};

// A ball action; points in screen coordinates.
struct BAction {
    int type = 0;
    double startX = 0, startY = 0, endX = 0, endY = 0;
    double thirdX = 0, thirdY = 0;  // curves only
    double t = 0;                   // curves only
};

// The entries stored under one frame, in log order.
template <class T>
class FrameRange {
public:
    FrameRange() = default;
    FrameRange(const T* first, size_t count) : mFirst(first), mCount(count) {}
    const T* begin() const { return mFirst; }
    const T* end() const { return mFirst + mCount; }
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    const T& operator[](size_t i) const { return mFirst[i]; }

private:
    const T* mFirst = nullptr;
    size_t mCount = 0;
};

// Entries keyed by frame; several per frame, kept in log order.
template <class T>
class FrameTable {
public:
    FrameRange<T> at(uint16_t frame) const {
        auto lo = std::lower_bound(mFrames.begin(), mFrames.end(), frame);
        auto hi = std::upper_bound(lo, mFrames.end(), frame);
        return FrameRange<T>(mItems.data() + (lo - mFrames.begin()), static_cast<size_t>(hi - lo));
    }
    size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }
    // All entries sorted by frame; frames()[i] is the frame of entries()[i].
    const std::vector<T>& entries() const { return mItems; }
    const std::vector<uint16_t>& frames() const { return mFrames; }

    // Adds after the entries already under `frame`.
    void insert(uint16_t frame, T item) {
        if (mFrames.empty() || mFrames.back() <= frame) {
            mFrames.push_back(frame);
            mItems.push_back(std::move(item));
            return;
        }
        size_t at = std::upper_bound(mFrames.begin(), mFrames.end(), frame) - mFrames.begin();
        mFrames.insert(mFrames.begin() + at, frame);
        mItems.insert(mItems.begin() + at, std::move(item));
    }
    // Bulk building: append in log order, then finish() once.
    void append(uint16_t frame, T item) { appendSlot(frame) = std::move(item); }
    // Appends an empty entry under `frame` for the caller to fill in place.
    T& appendSlot(uint16_t frame) {
        if (!mFrames.empty() && mFrames.back() > frame) mSorted = false;
        mFrames.push_back(frame);
        return mItems.emplace_back();
    }
    void finish() {
        if (mSorted) return;
        std::vector<uint32_t> order(mItems.size());
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(),
                         [this](uint32_t a, uint32_t b) { return mFrames[a] < mFrames[b]; });
        std::vector<uint16_t> frames;
        std::vector<T> items;
        frames.reserve(order.size());
        items.reserve(order.size());
        for (uint32_t i : order) {
            frames.push_back(mFrames[i]);
            items.push_back(std::move(mItems[i]));
        }
        mFrames.swap(frames);
        mItems.swap(items);
        mSorted = true;
    }
    void reserve(size_t n) {
        mFrames.reserve(n);
        mItems.reserve(n);
    }
    void clear() {
        mFrames.clear();
        mItems.clear();
        mSorted = true;
    }

private:
    std::vector<uint16_t> mFrames;
    std::vector<T> mItems;
    bool mSorted = true;
};

// One player's (or keeper's) actions: at most one per frame; when two come
// for the same frame the first stays. Frames 0..kLastFrame sit in a table
// indexed by frame (a full match fills every one of them) with a bit per
// frame telling which slots hold an action; the rare actions under later
// frames, which are never played, sit in a small map.
class ActionTrack {
public:
    const PAction* at(uint16_t frame) const {
        if (frame <= kLastFrame) {
            if (!((mPresent[frame >> 6] >> (frame & 63)) & 1)) return nullptr;
            return std::launder(reinterpret_cast<const PAction*>(&mSlots[frame]));
        }
        if (mLate.empty()) return nullptr;
        auto it = mLate.find(frame);
        return it == mLate.end() ? nullptr : &it->second;
    }
    bool has(uint16_t frame) const { return at(frame) != nullptr; }
    size_t size() const { return mCount; }
    bool empty() const { return mCount == 0; }
    // The frames that hold an action, in order.
    std::vector<uint16_t> frames() const;

    // False (and nothing stored) when the frame already holds an action, or
    // for type 0, which no action has.
    bool add(uint16_t frame, const PAction& a) {
        PAction* slot = claim(frame, a.type);
        if (!slot) return false;
        *slot = a;
        return true;
    }
    // The empty slot of `frame`, now holding a fresh action of `type` and
    // counted, for the caller to fill in place; null when the frame is
    // taken (or type is 0).
    PAction* claim(uint16_t frame, int type) {
        if (type == 0) return nullptr;
        PAction* slot;
        if (frame <= kLastFrame) {
            if (!mSlots) allocate();
            slot = claimPlayed(frame);
            if (!slot) return nullptr;
        } else {
            auto ins = mLate.emplace(frame, PAction{});
            if (!ins.second) return nullptr;
            slot = &ins.first->second;
            ++mCount;
        }
        slot->type = type;
        return slot;
    }
    // claim() for a played frame (<= kLastFrame) once reserve() has run; the
    // caller sets the type.
    PAction* claimPlayed(uint16_t frame) {
        uint64_t& word = mPresent[frame >> 6];
        const uint64_t bit = uint64_t(1) << (frame & 63);
        if (word & bit) return nullptr;
        word |= bit;
        ++mCount;
        return new (&mSlots[frame]) PAction();
    }
    // Calls fill(frame, action) for every free played frame of first..last
    // (last <= kLastFrame), after claiming it; frames already taken are
    // skipped a word of 64 at a time, so overlapping runs cost little.
    template <class Fill>
    void claimRange(uint16_t first, uint16_t last, int type, Fill&& fill) {
        if (!mSlots) allocate();
        for (unsigned w = first >> 6; w <= static_cast<unsigned>(last >> 6); ++w) {
            const unsigned lo = std::max<unsigned>(first, w << 6), hi = std::min<unsigned>(last, (w << 6) + 63);
            const uint64_t span = hi - lo == 63 ? ~uint64_t(0) : ((uint64_t(1) << (hi - lo + 1)) - 1) << (lo & 63);
            uint64_t free = span & ~mPresent[w];
            if (!free) continue;
            mPresent[w] |= free;
            while (free) {
                const unsigned f = (w << 6) + static_cast<unsigned>(__builtin_ctzll(free));
                free &= free - 1;
                PAction* slot = new (&mSlots[f]) PAction();
                slot->type = type;
                ++mCount;
                fill(static_cast<uint16_t>(f), *slot);
            }
        }
    }
    void clear();

private:
    // Room for one action, left uninitialised until claimed.
    struct Slot {
        alignas(PAction) unsigned char bytes[sizeof(PAction)];
    };
    void allocate();

    std::unique_ptr<Slot[]> mSlots;
    std::array<uint64_t, (kLastFrame + 64) / 64> mPresent{};
    std::map<uint16_t, PAction> mLate;
    size_t mCount = 0;
};

// Everything of one half.
struct HalfData {
    FrameTable<GameEvent> events;
    FrameTable<SkillEvent> skills;
    std::vector<ActionTrack> players = std::vector<ActionTrack>(20);  // ids 1..20
    std::vector<ActionTrack> keepers = std::vector<ActionTrack>(2);   // ids 21, 22
    FrameTable<BAction> balls;

    size_t playerActionCount() const;
    size_t keeperActionCount() const;
    void clear();
};

class GameVideo {
public:
    static GameVideo* share();
    static void destroy();

    // The largest log file read from outside (a file given to the host):
    // a real match log runs to tens of KB, so anything near this is refused
    // before it is read.
    static constexpr size_t kMaxLogFileBytes = 16u * 1024 * 1024;

    // The body of the report answer: the log and its length (it holds zero
    // bytes). False, with the store and MatchData unchanged, when the body
    // is not a whole battle log.
    bool loadNetData(const char* log, size_t length);
    // Reads the packaged sample log "ground/ha.bin".
    bool loadData();
    // The reader. All or nothing: a log is committed only when both halves
    // were read whole; it then replaces what the store held.
    bool ParseData(const char* log, size_t length);
    // Why the last ParseData failed ("" after a success).
    const std::string& lastError() const { return mLastError; }

    // Empties both halves and the line-up and drops MatchData's header and
    // statistics; the skill ids and the scores stay.
    void clear();

    const std::vector<PlayerInitialData>& getPlayerInitialDataVec() const { return mLineup; }
    const PlayerInitialData* getPlayerInitialData(int id) const;

    // Empty for a frame without entries and for a half above 1.
    FrameRange<GameEvent> getGameEventVec(int half, uint16_t frame) const;
    FrameRange<SkillEvent> getSkillEventVec(int half, uint16_t frame) const;
    FrameRange<BAction> getBallActionVec(int half, uint16_t frame) const;
    // 20 tracks (ids 1..20) and 2 tracks (21, 22); a half of 2 or more gives
    // the second half's.
    const std::vector<ActionTrack>& getPlayersActionList(int half) const;
    const std::vector<ActionTrack>& getGoalKeeperActionList(int half) const;
    const HalfData& getHalf(int half) const { return mHalves[half <= 0 ? 0 : 1]; }

    // Distinct skill ids in order of first appearance over both halves.
    const std::vector<int>& getSkillIds() const { return mSkillIds; }

    // Building by hand; a half above 1 (or below 0) stores nothing.
    void addGameEvent(int half, uint16_t frame, GameEvent e);
    void addSkillEvent(int half, uint16_t frame, SkillEvent e);
    void addBallAction(int half, uint16_t frame, BAction a);
    void addPlayerInitialData(PlayerInitialData p);
    void addSkillId(int id);

private:
    GameVideo() = default;

    std::vector<PlayerInitialData> mLineup;
    std::array<HalfData, 2> mHalves;
    std::vector<int> mSkillIds;
    std::string mLastError;

    friend class BattleLogReader;
};
