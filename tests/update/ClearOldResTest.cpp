// Clearing the old resources: the shell empties the folder the version files
// live in, so it is asked only once the state files handed to the writer
// have landed, without the frame waiting for the disk; until then the
// clearing reports nothing deleted.
#include <gtest/gtest.h>
#include <unistd.h>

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
        landedWhenAsked = testsupport::onDisk(file) == "<Local_Version/>";
        return eng::JavaValue::none();
    });
    reg("getResFileCount", "()I", [](const eng::JavaArgs&) { return eng::JavaValue::integer(4); });
    reg("getCurDeleteFileCount", "()I", [&](const eng::JavaArgs&) { return eng::JavaValue::integer(asked ? 4 : 0); });

    // The writer's thread is held inside an earlier write, so the version
    // file waits behind it.
    const std::string blocker = dir + "blocker";
    ASSERT_TRUE(testsupport::blockAt(blocker));
    eng::DurableWriter::instance().write(blocker, "held");
    eng::DurableWriter::instance().write(file, "<Local_Version/>");
    ResTask* rt = ResTask::share();
    // The frame does not wait: the call comes back with the writes held,
    // the shell not asked and nothing reported deleted.
    rt->startDeleteResFiles();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(rt->getCurDeleteFileCount(), 0);
    EXPECT_EQ(asked, 0);
    const int reader = testsupport::unblock(blocker);
    ASSERT_GE(reader, 0);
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
    testsupport::landWrites();
    ::close(reader);
    eng::JavaShellRegistry::clear();
}

}  // namespace
