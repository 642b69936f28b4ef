#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "StorageTestSupport.h"
#include "storage/mlUserData.h"

using storage_test::StorageTest;

namespace {

constexpr int kRounds = 30;
// Filler that makes each save take long enough to be interrupted in the middle.
constexpr int kFillerKeys = 300;

// Saves an ever-growing counter in a loop, reporting each value on `report` once save() returned.
[[noreturn]] void saveForever(int report) {
    mlUserData data;
    for (int i = 0; i < kFillerKeys; ++i) data.write("filler" + std::to_string(i), std::string(40, 'x'));
    for (int counter = data.get<int>("counter", 0) + 1;; ++counter) {
        data.write("counter", counter);
        data.save();
        if (::write(report, &counter, sizeof counter) != sizeof counter) std::_Exit(1);
    }
}

// Waits for the next counter the child reported as saved; false once the pipe is closed.
bool readReport(int report, int& value) { return ::read(report, &value, sizeof value) == sizeof value; }

// The highest counter the child reported as saved.
int lastReported(int report, int previous) {
    int value = 0;
    int last = previous;
    while (readReport(report, value)) last = value;
    return last;
}

class SaveKillTest : public StorageTest {};

}  // namespace

TEST_F(SaveKillTest, EveryStartAfterAKillFindsTheLastFinishedSave) {
    srand48(::getpid());
    int saved = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            saveForever(pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // The kill falls at a random moment after the child's first finished save.
        ASSERT_TRUE(readReport(pipeEnds[0], saved));
        ::usleep(static_cast<useconds_t>(5000 + lrand48() % 40000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        saved = lastReported(pipeEnds[0], saved);
        ::close(pipeEnds[0]);

        m_log.clear();
        mlUserData data;
        EXPECT_STREQ(data.getCurrentXmlNode().child("device").attribute("id").value(), mlUserData::kDeviceId);
        const int found = data.get<int>("counter", -1);
        EXPECT_GE(found, saved);
        EXPECT_LE(found, saved + 1);  // at most the save that was cut off after its rename
        EXPECT_TRUE(m_log.empty()) << m_log.front();
        EXPECT_TRUE(filesStartingWith("sd.dat.aside-").empty());
        saved = found;
    }
    EXPECT_GE(saved, kRounds);
}
