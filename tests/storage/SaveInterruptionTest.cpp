// Saving through system calls that a signal interrupts, and what reaches the directory: this
// program's own write, fsync and rename pass every call on to the kernel and let a test
// interrupt writes or record the order of syncs and renames.
#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "StorageTestSupport.h"
#include "framework/loader/DocumentFile.h"
#include "storage/mlUserData.h"

namespace {

// How many of the coming write calls fail with EINTR; atomic because any thread may write.
std::atomic<int> g_writesToInterrupt{0};
std::atomic<bool> g_recording{false};
std::mutex g_eventsMutex;
std::vector<std::string> g_events;

// Does nothing unless a test has switched recording on, so set-up work leaves no events.
void record(std::string event) {
    if (!g_recording) return;
    std::lock_guard lock(g_eventsMutex);
    g_events.push_back(std::move(event));
}

std::string baseName(const char* path) {
    const std::string text(path);
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole text is
    // returned.
    return text.substr(text.find_last_of('/') + 1);
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    // A failed exchange reloads left, so the loop ends when this call has claimed one interruption
    // or none remain. Two threads can never claim the same one.
    for (int left = g_writesToInterrupt; left > 0;) {
        if (g_writesToInterrupt.compare_exchange_weak(left, left - 1)) {
            errno = EINTR;
            return -1;
        }
    }
    return ::syscall(SYS_write, fd, bytes, count);
}

extern "C" int fsync(int fd) {
    struct stat status {};
    // Syncs of ordinary files are passed on without an event, which keeps the expected list down
    // to the directory.
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) record("sync directory");
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) {
    // Noted before the system call, so a rename that fails is listed as well.
    record("rename to " + baseName(to));
    return static_cast<int>(::syscall(SYS_rename, from, to));
}

namespace {

class SaveInterruptionTest : public storage_test::StorageTest {
protected:
    void TearDown() override {
        // These globals outlive the fixture, and a leftover count would break writes in a later
        // test.
        g_writesToInterrupt = 0;
        g_recording = false;
        g_events.clear();
        StorageTest::TearDown();
    }
    std::string storedGold() const { return loadDoc(path("sd.dat"))->first_child().child("gold").attribute("value").value(); }
};

}  // namespace

TEST_F(SaveInterruptionTest, AWriteInterruptedByASignalIsRetried) {
    mlUserData data;
    data.write("gold", 1);
    data.save();
    data.write("gold", 2);
    g_writesToInterrupt = 2;
    data.save();
    // Zero proves that both interruptions really hit a write; the stored 2 proves the data still
    // arrived.
    EXPECT_EQ(g_writesToInterrupt, 0);
    EXPECT_EQ(storedGold(), "2");
    EXPECT_TRUE(m_log.empty()) << m_log.front();
}

TEST_F(SaveInterruptionTest, TheDirectoryIsSyncedAfterTheRenamesOfASave) {
    mlUserData data;
    // The unrecorded first save leaves an sd.dat behind, which the recorded one then keeps as
    // sda.dat.
    data.save();
    g_recording = true;
    data.save();
    g_recording = false;
    EXPECT_EQ(g_events, (std::vector<std::string>{"rename to sda.dat", "rename to sd.dat", "sync directory"}));
}
