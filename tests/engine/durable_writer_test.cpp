#include "eng/DurableWriter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "standin/TestFiles.h"

namespace {

using eng::DurableWriter;
using eng::FileUtils;

class DurableWriterTest : public ::testing::Test {
protected:
    void SetUp() override { dir = testsupport::makeTempDir("writer"); }
    void TearDown() override {
        testsupport::landWrites();
        for (int fd : readers) ::close(fd);
        std::string cmd = "rm -rf '" + dir + "'";
        if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot clean " << dir;
    }
    DurableWriter& writer() { return DurableWriter::instance(); }

    // Holds the writer thread inside a write until release(): the write's
    // side file is a pipe, whose opening waits for a reader.
    void hold() {
        blocker = dir + "blocker";
        ASSERT_TRUE(testsupport::blockAt(blocker));
        writer().write(blocker, "held");
    }
    void release() {
        int fd = testsupport::unblock(blocker);
        ASSERT_GE(fd, 0);
        testsupport::landWrites();
        ::close(fd);
    }
    // The writer's thread blocks inside the next write to `file` (its side
    // file is a pipe) until unblock(file). Such a write fails: a pipe
    // cannot be synced.
    void blockAt(const std::string& file) { ASSERT_TRUE(testsupport::blockAt(file)); }
    // Lets the blocked write go on; the pipe's reader stays open until the
    // fixture ends, so the write never waits for one again.
    void unblock(const std::string& file) {
        int fd = testsupport::unblock(file);
        ASSERT_GE(fd, 0);
        readers.push_back(fd);
    }
    // Waits until only `n` writes are open (the others have ended).
    void waitUntilOpen(size_t n) {
        for (int i = 0; i < 10000 && writer().openWrites() != n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(writer().openWrites(), n);
    }
    std::string dir, blocker;
    std::vector<int> readers;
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

// A write to a file whose own write is running waits for it and lands
// after it: a reader sees the new content at once, the disk keeps the old
// until the running write has ended, and the outcomes come in that order.
TEST_F(DurableWriterTest, AWriteToAFileWhoseWriteIsRunningLandsAfterIt) {
    const std::string path = dir + "LocalVersion.xml";
    testsupport::writeFile(path, "old");
    hold();
    std::vector<std::string> heard;
    auto note = [&heard](const char* what) {
        return [&heard, what](bool ok) { heard.push_back(std::string(what) + (ok ? " landed" : " failed")); };
    };
    blockAt(path);
    writer().write(path, "first", note("first"));
    unblock(blocker);  // the held write ends; the thread goes straight on to "first" and blocks in it
    waitUntilOpen(1);
    writer().write(path, "second", note("second"));
    EXPECT_EQ(writer().openWrites(), 2u);  // not folded into the running write
    std::string seen;
    ASSERT_TRUE(FileUtils::readWholeFile(path, seen));
    EXPECT_EQ(seen, "second");
    {
        std::ifstream disk(path, std::ios::binary);
        std::stringstream bytes;
        bytes << disk.rdbuf();
        EXPECT_EQ(bytes.str(), "old");
    }
    unblock(path);
    testsupport::landWrites();
    EXPECT_EQ(testsupport::readFile(path), "second");
    EXPECT_EQ(heard, (std::vector<std::string>{"first failed", "second landed"}));
}

// Writes to several files land in the order they were handed over, also
// where writes to one file are folded together, so a kill between two
// landings leaves the files as they were at some point of that order: a
// new client version never stands beside an old in-game version when the
// in-game version was handed over between them. Only writes handed over one
// right after the other to one file are folded.
TEST_F(DurableWriterTest, WritesAcrossFilesLandInTheOrderHandedOver) {
    struct Case {
        const char* handed;  // file letter and content number, in turn
        size_t folded;       // writes that become one with the one before
    } cases[] = {
        {"L1 P1 L2", 0},
        {"L1 L2 P1", 1},
        {"L1 P1 P2 L2", 1},
        {"L1 P1 L2 L3 P2", 1},
        {"L1 L2 L3 P1 P2 L4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handed);
        std::vector<std::string> handed, heard;
        std::istringstream words(c.handed);
        for (std::string w; words >> w;) handed.push_back(w);
        hold();
        for (const std::string& w : handed)
            writer().write(dir + w.substr(0, 1), w, [&heard, w](bool) { heard.push_back(w); });
        EXPECT_EQ(writer().openWrites(), 1 + handed.size() - c.folded);
        release();
        EXPECT_EQ(heard, handed);  // outcomes come in the order the writes landed
        EXPECT_EQ(testsupport::readFile(dir + "L"), [&] {
            std::string last;
            for (const std::string& w : handed)
                if (w[0] == 'L') last = w;
            return last;
        }());
    }
}

// Told when it is destroyed: with the call-back that holds it, once the
// writer's state is gone.
struct Farewell {
    std::promise<void> gone;
    ~Farewell() { gone.set_value(); }
};

// At exit a write that does not end within the bound (a disk that does not
// answer; here a pipe nobody reads) does not hang the exit: the writer's
// end returns after the bound and logs every write left unwritten by its
// file; the thread, left with the held write, ends safely once the write
// returns, after the writer is gone, and writes nothing more.
TEST_F(DurableWriterTest, AnExitPastTheBoundLogsTheLostWritesAndReturns) {
    const std::string held = dir + "LocalVersion.xml", next = dir + "LocalResPartVersion.xml";
    testsupport::writeFile(next, "old");
    const std::chrono::milliseconds bound(200);
    auto* own = new DurableWriter(bound);
    own->write(dir + "warm", "x");  // the thread runs
    ASSERT_TRUE(own->drain(DurableWriter::kShutdownLimit));
    auto farewell = std::make_shared<Farewell>();
    std::future<void> stateGone = farewell->gone.get_future();
    blockAt(held);
    own->write(held, "new client", [farewell](bool) {});
    own->write(next, "new in-game", [farewell](bool) {});
    farewell.reset();

    std::vector<std::string> errors;
    eng::LogSink old = eng::setLogSink([&errors](eng::LogLevel level, const std::string& tag, const std::string& text) {
        if (level == eng::LogLevel::Error && tag == "DurableWriter") errors.push_back(text);
    });
    const auto start = std::chrono::steady_clock::now();
    delete own;
    const auto took = std::chrono::steady_clock::now() - start;
    eng::setLogSink(old);
    EXPECT_GE(took, bound);
    EXPECT_LT(took, bound + std::chrono::seconds(3));  // it did not wait for the held write
    EXPECT_EQ(errors.size(), 2u);
    if (errors.size() == 2) {
        EXPECT_NE(errors[0].find(held), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find(next), std::string::npos) << errors[1];
    }

    unblock(held);  // the held write returns now, its writer long gone
    ASSERT_EQ(stateGone.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(testsupport::readFile(next), "old");  // the waiting write was not started
}

}  // namespace
