/*
 * Sorts a pack's regions into per-layer tables of frames, on a worker thread when one can be
 * started. start() resolves the paths and fills the job list before the thread exists; from then
 * on the list belongs to the worker until join(). take() and clear() both join first and then
 * empty the list, which is what lets start() run again.
 */
#include "match/KitPacks.h"

#include <system_error>

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "framework/ResManager.h"
#include "match/Player.h"

namespace {
const char* const TAG = "KitPacks";
// A kit pack is a quarter of a megabyte; ten times that is no pack.
constexpr size_t kMaxPackBytes = 4u << 20;
}  // namespace

bool parseKitPack(const std::string& bytes, const std::string& name, KitPack& out) {
    for (auto& t : out.frames) t.clear();
    return matchassets::parsePack(bytes, name, out.atlas, [&out](const Frame_Data& f) {
        // A region's last three characters are cut off to form its key, so "abc012" is filed under
        // "abc"; a shorter name would make the subtraction wrap around.
        if (f.name.size() < 3) return;
        std::string key = f.name.substr(0, f.name.size() - 3);
        int layer = PlayerManager::layerOfKey(key);
        if (layer >= 0) out.frames[layer][key].push_back(f);
    });
}

// The worker uses this object's jobs, and destroying a std::thread that is still joinable ends the
// program.
KitPackParse::~KitPackParse() { join(); }

void KitPackParse::join() {
    if (mWorker.joinable()) mWorker.join();
}

void KitPackParse::start(const std::vector<std::string>& names) {
    if (started()) return;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    for (const std::string& name : names) {
        const std::string res = ResManager::share()->getResPath(name);
        Job job;
        job.name = name;
        job.path = res.empty() ? std::string() : files->resolve(res);
        mJobs.push_back(std::move(job));
    }
    // Set before the thread starts, so a value left from an earlier run can't make busy() answer
    // false too soon.
    mDone.store(false, std::memory_order_release);
    try {
        mWorker = std::thread([this] {
            for (Job& job : mJobs) {
                std::string bytes;
                if (job.path.empty() || !eng::FileUtils::readWholeFile(job.path, bytes, kMaxPackBytes)) continue;
                job.result = parseKitPack(bytes, job.name, job.pack) ? Result::Parsed : Result::Broken;
            }
            mDone.store(true, std::memory_order_release);
        });
    } catch (const std::system_error& e) {
        // No thread to be had: the loader step parses the drawn pack itself.
        ENG_LOGW(TAG, "cannot start the kit pack parse (%s): parsed on loading", e.what());
        // An empty list makes started() and busy() false and lets take() answer NotParsed.
        mJobs.clear();
    }
}

KitPackParse::Result KitPackParse::take(const std::string& name, KitPack& out) {
    join();
    Result result = Result::NotParsed;
    for (Job& job : mJobs) {
        if (job.name != name) continue;
        result = job.result;
        if (result == Result::Parsed) out = std::move(job.pack);
    }
    mJobs.clear();
    return result;
}

void KitPackParse::clear() {
    join();
    mJobs.clear();
}
