#pragma once
// Small file helpers for tests: whole-file read and write, and fresh temp
// folders.
#include <cstddef>
#include <functional>
#include <string>

namespace testsupport {

// The whole file as it is on disk once the state file writes handed over
// have landed; "" when it cannot be read.
std::string readFile(const std::string& path);
// The file's bytes on disk now, leaving the writes still on their way
// where they are; "" when it cannot be read.
std::string onDisk(const std::string& path);
// Written straight to disk, after the state file writes handed over have
// landed (so none of them overwrites it later).
void writeFile(const std::string& path, const std::string& content);
// A new empty folder under the system temp folder, ending with '/'.
std::string makeTempDir(const std::string& prefix);

// Runs `write` in a child process whose files may not grow past
// `limitBytes`, as on a full disk (a write past it fails with EFBIG instead
// of killing the child). The child's exit status: 0 when `write` returned
// true, 1 when it returned false, 2 when the child ended otherwise.
int writeUnderFileSizeLimit(size_t limitBytes, const std::function<bool()>& write);

// Every state file write handed to the writer so far is on disk, and its
// outcome has been heard (the call-backs ran on this thread).
void landWrites();
// The writer's thread blocks inside the next write to `file` (its side
// file is made a pipe, whose opening waits for a reader) until
// unblock(file). Such a write fails: a pipe cannot be synced. False when
// the pipe cannot be made.
bool blockAt(const std::string& file);
// Lets the write blocked at `file` go on. The pipe's reader is returned
// (-1 when it cannot be opened): kept open, the write never waits for one
// again, so the caller closes it only once the writes have landed.
int unblock(const std::string& file);
// Runs `fn` in this process, every thread included, with files unable to
// grow past `limitBytes` (a write past it fails with EFBIG, as on a full
// disk); the state file writes it hands over land before the limit is
// lifted again.
void underFileSizeLimit(size_t limitBytes, const std::function<void()>& fn);

}  // namespace testsupport
