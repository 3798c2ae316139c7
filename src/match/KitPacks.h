#pragma once
// The field players' two kit packs, parsed off the frame thread. Each pack
// is a large XML file (a quarter of a megabyte) whose parse would hold one
// loading frame far past its budget; the match load starts the parse of both
// when it begins, so the loader step that draws the kits only takes the
// drawn pack's tables, already parsed.
//
// One worker thread reads and parses the packs whose files were found when
// it started; it writes only its own jobs, which the frame thread reads after
// joining it. A pack the worker could not read is left to the caller, which
// reads it itself (and says what is missing) as it would without the worker.
#include <array>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "match/MatchAssets.h"

using FrameTableMap = std::map<std::string, std::vector<Frame_Data>>;

// A pack's atlas and its regions, by layer (PlayerManager::layerOfKey).
struct KitPack {
    std::string atlas;
    std::array<FrameTableMap, 7> frames;
};

// Parses a pack file's bytes into `out` (regions whose key names no layer
// are skipped). False, logged under the file's name, when it is broken.
bool parseKitPack(const std::string& bytes, const std::string& name, KitPack& out);

class KitPackParse {
public:
    enum class Result { NotParsed, Parsed, Broken };

    KitPackParse() = default;
    KitPackParse(const KitPackParse&) = delete;
    KitPackParse& operator=(const KitPackParse&) = delete;
    ~KitPackParse();

    // Starts the worker on the packs `names` (resource names, resolved here
    // on the caller's thread). Does nothing while earlier packs are still
    // held: they are the same files.
    void start(const std::vector<std::string>& names);
    bool started() const { return !mJobs.empty(); }
    // Started and not yet done: a frame loop that runs faster than a
    // device's may wait out a frame's time while this holds.
    bool busy() const { return started() && !mDone.load(std::memory_order_acquire); }

    // Waits for the worker, then hands over the pack `name`: Parsed (moved
    // into `out`), Broken (the file was read but is no pack; logged) or
    // NotParsed (not started, not found or unreadable). Every other pack is
    // dropped: one take per start.
    Result take(const std::string& name, KitPack& out);

    // Waits for the worker and drops what it parsed.
    void clear();

private:
    struct Job {
        std::string name, path;
        Result result = Result::NotParsed;
        KitPack pack;
    };
    void join();

    std::vector<Job> mJobs;  // the worker's until joined
    std::atomic<bool> mDone{false};
    std::thread mWorker;
};
