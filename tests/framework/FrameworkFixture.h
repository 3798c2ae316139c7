/*
 * Gives resource tests a scratch folder and a known starting state, and puts that state back
 * afterwards. SetUp leaves the update root reset, so a test that wants one calls useUpdateRoot
 * before it looks anything up.
 */
#pragma once
// Puts the engine's resource root on the framework fixture tree and the
// update root on a fresh folder, and resets the framework singletons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "eng/FileUtils.h"
#include "framework/MLanguage.h"
#include "framework/ResManager.h"

namespace fwtest {

inline std::string fixtureRes() { return GAME_FIXTURES "/framework/res"; }
inline std::string fixtureUpdate() { return GAME_FIXTURES "/framework/update/"; }

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are on disk when the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

class ResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FileUtils::resetForTests();
        eng::FileUtils::getInstance()->setResourceRoot(fixtureRes());
        ResManager::resetRoots();
        MLanguage::destroy();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        tmp = std::filesystem::temp_directory_path() /
              ("fwtest_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tmp);
        std::filesystem::create_directories(tmp);
    }
    void TearDown() override {
        MLanguage::destroy();
        ResManager::resetRoots();
        eng::FileUtils::resetForTests();
        std::filesystem::remove_all(tmp);
    }
    void useUpdateRoot(const std::string& root) {
        // Captures root by copy, since the source may be called after the argument is gone.
        ResManager::setRootSources([] { return std::string("/res/root/"); }, [root] { return root; });
    }
    std::filesystem::path tmp;
};

}  // namespace fwtest
