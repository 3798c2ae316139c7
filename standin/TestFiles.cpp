/*
 * Reads and writes test files in step with the background DurableWriter, and makes writes fail or
 * stall on demand. landWrites() ties it together: readFile, writeFile and underFileSizeLimit call
 * it first so no queued write is missed or lands late, while onDisk skips it. blockAt and unblock
 * are a pair working on the same ".tmp" name.
 */
#include "standin/TestFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "eng/DurableWriter.h"
#include "eng/FileUtils.h"

namespace testsupport {

std::string readFile(const std::string& path) {
    landWrites();
    std::string bytes;
    eng::FileUtils::readWholeFile(path, bytes);
    return bytes;
}

std::string onDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string& path, const std::string& content) {
    landWrites();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = "/tmp/" + prefix + "XXXXXX";
    // mkdtemp rewrites the six X's in place, so it needs a writable buffer with its own
    // terminator.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char* d = mkdtemp(buf.data());
    return d ? std::string(d) + "/" : std::string();
}

int writeUnderFileSizeLimit(size_t limitBytes, const std::function<bool()>& write) {
    pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim {};
        lim.rlim_cur = lim.rlim_max = limitBytes;
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(3);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or flush twice.
        _exit(write() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 2;
    return WEXITSTATUS(status) <= 1 ? WEXITSTATUS(status) : 2;
}

void landWrites() {
    eng::DurableWriter::instance().drain(eng::DurableWriter::kShutdownLimit);
    eng::DurableWriter::instance().deliver();
}

bool blockAt(const std::string& file) { return mkfifo((file + ".tmp").c_str(), 0600) == 0; }

// O_NONBLOCK lets the open return at once even when no writer has reached the pipe yet.
int unblock(const std::string& file) { return ::open((file + ".tmp").c_str(), O_RDONLY | O_NONBLOCK); }

void underFileSizeLimit(size_t limitBytes, const std::function<void()>& fn) {
    landWrites();
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit lim = old;
    // Only the soft limit drops: an unprivileged process could not raise a lowered hard limit
    // again.
    lim.rlim_cur = limitBytes;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &lim);
    fn();
    landWrites();
    setrlimit(RLIMIT_FSIZE, &old);  // the soft limit goes back up to where it was
    signal(SIGXFSZ, oldHandler);
}

}  // namespace testsupport
