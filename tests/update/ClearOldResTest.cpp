// Clearing the old resources: the shell empties the folder the version files
// live in, so it is asked only once the state files handed to the writer
// have landed, without the frame waiting for the disk; until then the
// clearing reports nothing deleted.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "eng/DurableWriter.h"
#include "eng/JavaCall.h"
#include "platform/CallJava.h"
#include "standin/TestFiles.h"
#include "update/DownloadTask.h"

namespace {

TEST(ClearOldRes, TheShellIsAskedOnceTheStateFilesLanded) {
    const std::string dir = testsupport::makeTempDir("clear_old_res");
    const std::string file = dir + "/LocalVersion.xml";
    int asked = 0;
    bool landedWhenAsked = false;
    auto reg = [](const std::string& name, const std::string& sig, eng::JavaStaticFn fn) {
        eng::JavaShellRegistry::registerStatic(java_method_directory, name, sig, std::move(fn));
    };
    reg("startDeleteResFiles", "()V", [&](const eng::JavaArgs&) {
        ++asked;
        landedWhenAsked = testsupport::readFile(file) == "<Local_Version/>";
        return eng::JavaValue::none();
    });
    reg("getResFileCount", "()I", [](const eng::JavaArgs&) { return eng::JavaValue::integer(4); });
    reg("getCurDeleteFileCount", "()I", [&](const eng::JavaArgs&) { return eng::JavaValue::integer(asked ? 4 : 0); });

    eng::DurableWriter::instance().write(file, "<Local_Version/>");
    ResTask* rt = ResTask::share();
    const auto start = std::chrono::steady_clock::now();
    rt->startDeleteResFiles();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50)) << "the frame did not wait";
    // Frames poll the progress as the update screen does.
    int frames = 0;
    while (rt->getCurDeleteFileCount() < rt->getResFileCount() && frames < 5000) {
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(landedWhenAsked) << "the write ended before the folder was cleared";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rt->getCurDeleteFileCount(), 4);
    EXPECT_EQ(asked, 1) << "asked once";
    eng::JavaShellRegistry::clear();
}

}  // namespace
