// FileUtils lookups, user defaults across a restart, picture sizes.
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Numbers.h"
#include "eng/UserDefault.h"

#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "standin/TestFiles.h"
#include "support/LoggedLines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

using namespace eng;

namespace {
const std::string kRes = std::string(GAME_FIXTURES) + "/engine/res";

std::string makeTempDir() {
    char tmpl[] = "/tmp/eng_res_XXXXXX";
    const char* d = mkdtemp(tmpl);
    return d ? d : "/tmp";
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A minimal PNG header: signature + IHDR with the given size (no pixel data).
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t v : {w, h})
        for (int k = 3; k >= 0; --k) s += static_cast<char>((v >> (8 * k)) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string(4, '\0');  // CRC not checked by the header reader
    return s;
}

class ResFiles : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetForTests();
        Image::resetSizeManifest();
        tmp = makeTempDir();
        FileUtils::getInstance()->setWritablePath(tmp);
        UserDefault::resetForTests();
    }
    void TearDown() override {
        UserDefault::resetForTests();
        FileUtils::resetForTests();
        Image::resetSizeManifest();
        rmdir(tmp.c_str());
    }
    std::string tmp;
};
}  // namespace

TEST_F(ResFiles, ResolvesAgainstSearchPathsThenRoot) {
    FileUtils* fu = FileUtils::getInstance();
    fu->setResourceRoot(kRes);
    EXPECT_EQ(fu->fullPathForFilename("sizes.txt"), kRes + "/sizes.txt");
    // A search path wins over the root when the file is there.
    writeFile(tmp + "/sizes.txt", "override 1 1\n");
    fu->addSearchPath(tmp);
    EXPECT_EQ(fu->fullPathForFilename("sizes.txt"), tmp + "/sizes.txt");
    EXPECT_EQ(fu->getStringFromFile("sizes.txt"), "override 1 1\n");
    std::remove((tmp + "/sizes.txt").c_str());
    // Absolute paths pass untouched.
    EXPECT_EQ(fu->fullPathForFilename("/no/such/file.png"), "/no/such/file.png");
    EXPECT_TRUE(fu->isFileExist("sizes.txt"));
    EXPECT_FALSE(fu->isFileExist("nope.txt"));
}

TEST_F(ResFiles, MissingFileNoticeOnlyWithPopupOn) {
    FileUtils* fu = FileUtils::getInstance();
    fu->setResourceRoot(kRes);
    std::string data = "x";
    EXPECT_FALSE(fu->getFileData("missing.plist", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(fu->missingFileNotices(), 1);
    fu->setPopupNotify(false);
    EXPECT_EQ(fu->fullPathForFilename("missing.plist"), "missing.plist");
    EXPECT_FALSE(fu->isFileExist("missing.plist"));
    EXPECT_EQ(fu->missingFileNotices(), 1);
    fu->setPopupNotify(true);
    fu->fullPathForFilename("sizes.txt");  // found: no notice
    EXPECT_EQ(fu->missingFileNotices(), 1);
}

TEST_F(ResFiles, UserDefaultsHaveDefaultsAndSurviveRestart) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->getBoolForKey("key_music_status"));
    EXPECT_TRUE(ud->getBoolForKey("key_music_status", true));
    EXPECT_EQ(ud->getIntegerForKey("n"), 0);
    EXPECT_EQ(ud->getStringForKey("username"), "");
    EXPECT_EQ(ud->getFloatForKey("f"), 0.0f);

    ud->setBoolForKey("key_music_status", true);
    ud->setIntegerForKey("n", -42);
    ud->setStringForKey("username", "  two  spaces & <xml> \"q\"");
    ud->setStringForKey("empty", "");
    ud->setFloatForKey("f", 0.1f);
    ud->setDoubleForKey("d", 1.0 / 3.0);
    ud->flush();

    UserDefault::purgeSharedUserDefault();  // process restart
    ud = UserDefault::getInstance();
    EXPECT_TRUE(ud->getBoolForKey("key_music_status"));
    EXPECT_EQ(ud->getIntegerForKey("n"), -42);
    EXPECT_EQ(ud->getStringForKey("username"), "  two  spaces & <xml> \"q\"");
    EXPECT_TRUE(ud->hasKey("empty"));
    EXPECT_EQ(ud->getStringForKey("empty", "dflt"), "");
    EXPECT_EQ(ud->getFloatForKey("f"), 0.1f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("d"), 1.0 / 3.0);

    // Written on every change, so reload() without flush keeps it too.
    ud->setIntegerForKey("n", 7);
    ud->reload();
    EXPECT_EQ(ud->getIntegerForKey("n"), 7);
}

// Each write is a disk sync: a value set again unchanged writes nothing,
// unless the write before it failed, which it then makes up for.
TEST_F(ResFiles, UserDefaultWritesOnlyChanges) {
    UserDefault* ud = UserDefault::getInstance();
    const std::string path = ud->filePath();
    // What is on disk once the writes handed over have landed.
    auto onDisk = [&] {
        testsupport::landWrites();
        return FileUtils::getInstance()->isFileExist(path);
    };
    ud->setBoolForKey("key_music_status", true);
    ASSERT_TRUE(onDisk());
    std::remove(path.c_str());
    ud->setBoolForKey("key_music_status", true);
    EXPECT_FALSE(onDisk()) << "an unchanged value was written";
    ud->setStringForKey("empty", "");  // a new key, even empty, is a change
    EXPECT_TRUE(onDisk());

    // A directory where the file goes: the write fails, the value is kept,
    // and the same value set again is written once the failure is heard.
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ud->setIntegerForKey("n", 3);
    testsupport::landWrites();
    rmdir(path.c_str());
    ud->setIntegerForKey("n", 3);
    EXPECT_TRUE(onDisk());
    ud->reload();
    EXPECT_EQ(ud->getIntegerForKey("n"), 3);
    EXPECT_TRUE(ud->getBoolForKey("key_music_status"));
    std::remove(path.c_str());
}

// Inside a frame a lookup asks the disk once; what this class writes, a
// forget, the frame's end and other threads all see the disk as it is.
using FileLookups = ResFiles;
TEST_F(FileLookups, RememberedOnlyWithinAFrame) {
    FileUtils* fu = FileUtils::getInstance();
    fu->setResourceRoot(tmp);
    const std::string file = tmp + "/late.txt";
    fu->beginFrameLookups();
    EXPECT_FALSE(fu->isFileExist("late.txt"));
    writeFile(file, "x");  // behind the class's back
    EXPECT_FALSE(fu->isFileExist("late.txt")) << "remembered for the rest of the frame";
    bool otherThreadSees = false;
    std::thread([&] { otherThreadSees = fu->isFileExist("late.txt"); }).join();
    EXPECT_TRUE(otherThreadSees);
    FileUtils::forgetLookups();
    EXPECT_TRUE(fu->isFileExist("late.txt"));
    std::remove(file.c_str());
    EXPECT_TRUE(fu->isFileExist("late.txt"));
    ASSERT_TRUE(FileUtils::writeWholeFile(tmp + "/other.txt", "y"));  // a write through the class forgets
    EXPECT_FALSE(fu->isFileExist("late.txt"));
    EXPECT_TRUE(fu->isFileExist("other.txt"));
    fu->endFrameLookups();

    // Outside frames nothing is remembered.
    EXPECT_FALSE(fu->isFileExist("late.txt"));
    writeFile(file, "x");
    EXPECT_TRUE(fu->isFileExist("late.txt"));
    std::string data;
    EXPECT_TRUE(fu->getFileData("late.txt", data));
    EXPECT_EQ(data, "x");
    std::remove(file.c_str());
    std::remove((tmp + "/other.txt").c_str());
}

TEST_F(ResFiles, BrokenUserDefaultFileStartsEmpty) {
    writeFile(UserDefault::getInstance()->filePath(), "<userDefaultRoot><item key=");
    UserDefault::getInstance()->reload();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("n", 5), 5);
    // Cut inside a multi-byte character, as a write interrupted mid-way leaves it.
    writeFile(UserDefault::getInstance()->filePath(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?><userDefaultRoot><item key=\"n\" value=\"\xe4");
    UserDefault::getInstance()->reload();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("n", 5), 5);
}

TEST_F(ResFiles, PictureSizeFromPngHeaderManifestOrDefault) {
    FileUtils* fu = FileUtils::getInstance();
    fu->setResourceRoot(kRes);
    fu->addSearchPath(tmp);
    writeFile(tmp + "/wide.png", pngHeader(300, 20));
    writeFile(tmp + "/notpng.png", "GIF89a....................");

    struct Case { const char* name; float w, h; } cases[] = {
        {"wide.png", 300, 20},               // from the header
        {"pics/panel.jpg", 640, 360},        // listed in sizes.txt, file absent
        {"notpng.png", 64, 64},              // exists, unreadable, not listed
        {"unknown/thing.png", 64, 64},       // nowhere
    };
    for (const Case& c : cases) {
        Size s = Image::pictureSize(c.name);
        EXPECT_EQ(s.width, c.w) << c.name;
        EXPECT_EQ(s.height, c.h) << c.name;
    }
    std::remove((tmp + "/wide.png").c_str());
    std::remove((tmp + "/notpng.png").c_str());
}

// Sizes in the manifest are read into range: a side past any picture's
// (or below nothing, or not a number) is refused, logged with the file and
// its line, and the picture takes the default size as an unlisted one.
TEST_F(ResFiles, PictureSizeManifestRefusesSidesOutOfRange) {
    writeFile(tmp + "/sizes.txt",
              "# name width height\n"
              "good.png 12 34\n"
              "huge.png 2147483647 10\n"
              "tall.png 10 1e30\n"
              "negative.png -5 10\n"
              "edge.png 16384 16384\n"
              "far.png 1e300 10\n");
    FileUtils::getInstance()->setResourceRoot(tmp);
    Image::resetSizeManifest();
    const logged::Lines errors(eng::LogLevel::Error);
    struct Case { const char* name; float w, h; } cases[] = {
        {"good.png", 12, 34},
        {"huge.png", 64, 64},
        {"tall.png", 64, 64},
        {"negative.png", 64, 64},
        {"edge.png", 16384, 16384},
        {"far.png", 64, 64},
    };
    for (const Case& c : cases) {
        Size s = Image::pictureSize(c.name);
        EXPECT_EQ(s.width, c.w) << c.name;
        EXPECT_EQ(s.height, c.h) << c.name;
    }
    writeFile(tmp + "/huge.png", "GIF89a....................");  // there, but no PNG header to size it
    auto* img = new Image();
    EXPECT_TRUE(img->initWithImageFile("huge.png"));
    EXPECT_EQ(img->getWidth(), 64);
    img->release();
    const std::string file = tmp + "/sizes.txt";
    const std::vector<std::string> lines = {"line 3: size of huge.png", "line 4: size of tall.png",
                                            "line 5: size of negative.png", "line 7: no size of far.png"};
    for (const std::string& l : lines) EXPECT_TRUE(errors.has({file, l})) << l;
    Image::resetSizeManifest();
    std::remove(file.c_str());
    std::remove((tmp + "/huge.png").c_str());
}

// A line may mark its picture "opaque" (a panel); another word after the
// size is logged and left out, the size kept. A picture laid out at the
// made-up size is said so once per name even where the name was already
// logged as missing (a check over the screens counts those lines).
TEST_F(ResFiles, PictureSizeManifestMarksOpaquePanelsAndTheMadeUpSizeIsLogged) {
    writeFile(tmp + "/sizes.txt",
              "panel.png 300 200 opaque\n"
              "button.png 80 30\n"
              "odd.png 40 20 shiny\n");
    FileUtils::getInstance()->setResourceRoot(tmp);
    Image::resetSizeManifest();
    const logged::Lines lines(eng::LogLevel::Warn);
    eng::setMissingOnce(true);
    eng::logMissing(eng::LogLevel::Warn, "widgets", "nowhere_sized.png", "no picture nowhere_sized.png: placeholder");
    const Size made = Image::pictureSize("nowhere_sized.png");
    Image::pictureSize("nowhere_sized.png");
    eng::setMissingOnce(false);
    EXPECT_EQ(made.width, 64);
    EXPECT_EQ(std::count(lines.texts.begin(), lines.texts.end(), "no size known for nowhere_sized.png, using 64x64"), 1);

    struct Case { const char* name; bool opaque; float w; } cases[] = {
        {"panel.png", true, 300},
        {"button.png", false, 80},
        {"odd.png", false, 40},
        {"unlisted.png", false, 64},
        {"", false, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Image::listedOpaque(c.name), c.opaque) << c.name;
        if (*c.name) {
            EXPECT_EQ(Image::pictureSize(c.name).width, c.w) << c.name;
        }
    }
    EXPECT_TRUE(lines.has({"line 3: unknown mark shiny of odd.png"}));
    eng::resetMissingFiles();
    Image::resetSizeManifest();
    std::remove((tmp + "/sizes.txt").c_str());
}

// A resource root given relative to the working folder (as `--res
// host/demo_res` gives it) still finds its size manifest.
TEST_F(ResFiles, PictureSizeManifestUnderARelativeRoot) {
    writeFile(tmp + "/sizes.txt", "listed.png 12 34\n");
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    std::string up;
    for (const char* c = cwd; *c; ++c)
        if (*c == '/' && c[1]) up += "../";
    FileUtils::getInstance()->setResourceRoot(up + tmp.substr(1));
    Size s = Image::pictureSize("listed.png");
    EXPECT_EQ(s.width, 12);
    EXPECT_EQ(s.height, 34);
    // A file found under that root comes back as a path that finds it again.
    writeFile(tmp + "/listed.png", pngHeader(3, 4));
    const std::string found = FileUtils::getInstance()->fullPathForFilename("listed.png");
    EXPECT_TRUE(FileUtils::isAbsolutePath(found)) << found;
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(found)) << found;
    std::remove((tmp + "/listed.png").c_str());
    std::remove((tmp + "/sizes.txt").c_str());
}

TEST_F(ResFiles, PngHeaderReaderRejectsShortOrForeignData) {
    int w = 0, h = 0;
    std::string ok = pngHeader(5, 7);
    const auto* p = reinterpret_cast<const unsigned char*>(ok.data());
    EXPECT_TRUE(Image::readPngSize(p, ok.size(), w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 7);
    EXPECT_FALSE(Image::readPngSize(p, 23, w, h));
    EXPECT_FALSE(Image::readPngSize(nullptr, 0, w, h));
    std::string zero = pngHeader(0, 7);
    EXPECT_FALSE(Image::readPngSize(reinterpret_cast<const unsigned char*>(zero.data()), zero.size(), w, h));
}

TEST_F(ResFiles, RawPixelsRoundTripThroughPng) {
    const unsigned char px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 10, 20, 30, 0};
    Image img;
    ASSERT_TRUE(img.initWithRawData(px, sizeof px, 2, 2));
    EXPECT_FALSE(img.initWithRawData(px, sizeof px - 1, 2, 2));  // too short: refused
    std::string path = tmp + "/rt.png";
    ASSERT_TRUE(img.saveToFile(path));
    Image back;
    ASSERT_TRUE(back.initWithImageFile(path));
    EXPECT_EQ(back.getWidth(), 2);
    EXPECT_EQ(back.getHeight(), 2);
    ASSERT_TRUE(back.hasPixels());
    EXPECT_EQ(back.getPixel(0, 0), Color4B(255, 0, 0, 255));
    Color4B half = back.getPixel(1, 0);
    EXPECT_EQ(half.a, 128);
    EXPECT_NEAR(half.g, 255, 2);
    EXPECT_EQ(back.getPixel(1, 1).a, 0);
    EXPECT_EQ(back.getPixel(5, 5), Color4B(0, 0, 0, 0));  // outside
    std::remove(path.c_str());
}

// The stored values survive a write that is cut short: here the file size
// limit stops a child process in the middle of writing a long value.
TEST_F(ResFiles, UserDefaultWriteCutShortKeepsTheOldValues) {
    UserDefault::getInstance()->setStringForKey("username", "kept");
    const std::string path = UserDefault::getInstance()->filePath();
    const std::string before = testsupport::readFile(path);
    testsupport::underFileSizeLimit(64, [] { UserDefault::getInstance()->setStringForKey("note", std::string(4096, 'x')); });
    EXPECT_EQ(testsupport::readFile(path), before);
    // The failure is heard: the same value set again is written again, and lands.
    UserDefault::getInstance()->setStringForKey("note", std::string(4096, 'x'));
    EXPECT_NE(testsupport::readFile(path), before);
    testsupport::writeFile(path, before);
    UserDefault::purgeSharedUserDefault();
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey("username"), "kept");
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("note"));
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);  // the side file is not left behind
}

TEST_F(ResFiles, WholeFileWriteReplacesOrKeepsTheOldFile) {
    const std::string path = tmp + "/state.txt";
    ASSERT_TRUE(FileUtils::writeWholeFile(path, "first"));
    ASSERT_TRUE(FileUtils::writeWholeFile(path, "second, longer"));
    EXPECT_EQ(testsupport::readFile(path), "second, longer");
    ASSERT_TRUE(FileUtils::writeWholeFile(path, ""));
    EXPECT_EQ(testsupport::readFile(path), "");
    ASSERT_TRUE(FileUtils::writeWholeFile(path, "kept"));
    // Over the size limit and into a folder that does not exist: both fail,
    // the old file stays whole and no side file is left.
    EXPECT_EQ(testsupport::writeUnderFileSizeLimit(16, [&] { return FileUtils::writeWholeFile(path, std::string(100, 'y')); }), 1);
    EXPECT_FALSE(FileUtils::writeWholeFile(tmp + "/no/such/folder/x", "z"));
    EXPECT_FALSE(FileUtils::writeWholeFile("", "z"));
    EXPECT_EQ(testsupport::readFile(path), "kept");
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
    std::remove(path.c_str());
}

TEST_F(ResFiles, WholeFileReadRefusesFoldersAndFilesOverTheLimit) {
    const std::string path = tmp + "/ten.bin";
    writeFile(path, "0123456789");
    struct Case {
        std::string path;
        size_t limit;
        bool ok;
        const char* what;
    } cases[] = {
        {path, FileUtils::kNoLimit, true, "no limit"},
        {path, 10, true, "exactly at the limit"},
        {path, 9, false, "one byte over"},
        {tmp, FileUtils::kNoLimit, false, "a folder"},
        {tmp + "/missing", FileUtils::kNoLimit, false, "missing"},
    };
    for (const Case& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(FileUtils::readWholeFile(c.path, out, c.limit), c.ok) << c.what;
        EXPECT_EQ(out, c.ok ? "0123456789" : "") << c.what;
    }
    // Through the search: a folder under a resource name is no file either.
    ::mkdir((tmp + "/dir.plist").c_str(), 0755);
    FileUtils::getInstance()->addSearchPath(tmp);
    std::string out;
    EXPECT_FALSE(FileUtils::getInstance()->getFileData(tmp + "/dir.plist", out));
    ::rmdir((tmp + "/dir.plist").c_str());
    std::remove(path.c_str());
}

TEST(Numbers, WholeNumbersFromFilesAreRangeChecked) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case {
        double in;
        bool ok;
        int out;
    } cases[] = {
        {0.0, true, 0},
        {-0.9, true, 0},
        {3.99, true, 3},
        {2147483647.9, true, 2147483647},
        {-2147483648.9, true, -2147483647 - 1},
        {2147483648.0, false, 42},
        {-2147483649.0, false, 42},
        {999999999993.0, false, 42},  // a sheet's format field seen in the wild
        {nan, false, 42},
        {inf, false, 42},
        {-inf, false, 42},
    };
    for (const Case& c : cases) {
        int out = 42;
        EXPECT_EQ(toIntChecked(c.in, out, "test"), c.ok) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
}
