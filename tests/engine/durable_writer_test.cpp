#include "eng/DurableWriter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "standin/TestFiles.h"

namespace {

using eng::DurableWriter;
using eng::FileUtils;

class DurableWriterTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::makeTempDir("writer"); }
    void TearDown() override {
        testsupport::landWrites();
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clean " << dir;
    }
    DurableWriter& writer() { return DurableWriter::instance(); }

    // Holds the writer thread inside a write until release(): the write's
    // side file is a pipe, whose opening waits for a reader.
    void hold() {
        blocker = dir + "blocker";
        ASSERT_EQ(mkfifo((blocker + ".tmp").c_str(), 0600), 0);
        writer().write(blocker, "held");
    }
    void release() {
        int fd = ::open((blocker + ".tmp").c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(fd, 0);
        testsupport::landWrites();
        ::close(fd);
    }
    std::string dir, blocker;
};

// Many writes to one file while the writer is busy become one write of the
// last content; every caller hears that it landed, and a reader sees the last
// content at once, before it is on disk.
TEST_F(DurableWriterTest, WaitingWritesToOneFileLandAsTheLast) {
    const std::string path = dir + "state.xml";
    testsupport::writeFile(path, "old");
    hold();
    std::vector<bool> heard;
    for (int i = 0; i < 100; ++i)
        writer().write(path, "content " + std::to_string(i), [&heard](bool ok) { heard.push_back(ok); });
    EXPECT_EQ(writer().openWrites(), 2u);  // the held write and one for the file
    std::string seen;
    ASSERT_TRUE(FileUtils::readWholeFile(path, seen));
    EXPECT_EQ(seen, "content 99");
    std::string disk;
    {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char buf[64] = {};
        disk.assign(buf, std::fread(buf, 1, sizeof buf, f));
        std::fclose(f);
    }
    EXPECT_EQ(disk, "old");
    release();
    EXPECT_EQ(testsupport::readFile(path), "content 99");
    EXPECT_EQ(heard, std::vector<bool>(100, true));
    EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1);
}

// Writes to two files, handed over in turn, keep each file's order: each
// file ends with its own last content and its outcomes come in order.
TEST_F(DurableWriterTest, TwoFilesKeepTheirOwnOrder) {
    const std::string a = dir + "a", b = dir + "b";
    std::vector<std::string> heard;
    for (int i = 0; i < 20; ++i) {
        writer().write(a, "a" + std::to_string(i), [&heard, i](bool) { heard.push_back("a" + std::to_string(i)); });
        writer().write(b, "b" + std::to_string(i), [&heard, i](bool) { heard.push_back("b" + std::to_string(i)); });
    }
    testsupport::landWrites();
    EXPECT_EQ(testsupport::readFile(a), "a19");
    EXPECT_EQ(testsupport::readFile(b), "b19");
    ASSERT_EQ(heard.size(), 40u);
    for (char file : {'a', 'b'}) {
        int last = -1;
        for (const std::string& h : heard)
            if (h[0] == file) {
                EXPECT_GT(std::stoi(h.substr(1)), last) << h;
                last = std::stoi(h.substr(1));
            }
    }
}

// On a full disk the write fails, the caller hears it on the frame thread,
// the old file stays whole; a later write lands.
TEST_F(DurableWriterTest, AFailedWriteIsHeardAndKeepsTheOldFile) {
    const std::string path = dir + "version.xml";
    testsupport::writeFile(path, "<kept/>");
    int outcome = -1;
    testsupport::underFileSizeLimit(16, [&] {
        writer().write(path, std::string(4096, 'x'), [&outcome](bool ok) { outcome = ok; });
    });
    EXPECT_EQ(outcome, 0);
    EXPECT_EQ(testsupport::readFile(path), "<kept/>");
    EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1);
    writer().write(path, "<new/>", [&outcome](bool ok) { outcome = ok; });
    testsupport::landWrites();
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(testsupport::readFile(path), "<new/>");
}

// Outcomes are heard on the frame thread, at the start of the next frame,
// never on the writer's thread.
TEST_F(DurableWriterTest, OutcomesArriveWithTheNextFrame) {
    bool heard = false;
    writer().write(dir + "f", "x", [&heard](bool) { heard = true; });
    ASSERT_TRUE(writer().drain(DurableWriter::kShutdownLimit));
    EXPECT_FALSE(heard);
    eng::Director::getInstance()->step(1);
    EXPECT_TRUE(heard);
}

// A drain while writes wait (a shutdown, an account switch) returns once all
// of them are on disk; a drain that runs out of time says so.
TEST_F(DurableWriterTest, DrainWaitsForEveryWaitingWrite) {
    hold();
    for (int i = 0; i < 10; ++i) writer().write(dir + "file" + std::to_string(i), std::to_string(i));
    EXPECT_FALSE(writer().drain(std::chrono::milliseconds(20)));
    EXPECT_EQ(writer().openWrites(), 11u);
    release();
    EXPECT_EQ(writer().openWrites(), 0u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(testsupport::readFile(dir + "file" + std::to_string(i)), std::to_string(i));
}

}  // namespace
