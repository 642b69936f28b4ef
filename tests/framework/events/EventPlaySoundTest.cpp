/*
 * Executes playsound events against a recording player and moves time by hand through the
 * director. A predelay puts the play into the scheduler, and a looped sound with a duration gets a
 * scheduled stop for the id the player returned. Pending calls keep the event alive through a
 * reference, so the tests also watch the reference count fall back to the one they hold. The
 * player must be installed before an event executes.
 */
#include "tests/framework/EventTestSupport.h"

#include <utility>

#include "engine/scene/Scheduler.h"
#include "framework/events/EventPlaySound.h"
#include "framework/events/SoundEffectPlayer.h"

namespace {

// Plays every effect with a fresh id (or refuses all of them) and records plays and stops.
class RecordingPlayer : public SoundEffectPlayer {
public:
    int playEffect(const std::string& sound, bool looped, float) override {
        plays.emplace_back(sound, looped);
        // Ids count up from 100, so the first two plays get 100 and 101 and the stops can be
        // matched to them.
        return refuse ? kNoSound : nextId++;
    }
    void stopEffect(int id) override { stops.push_back(id); }

    std::vector<std::pair<std::string, bool>> plays;
    std::vector<int> stops;
    int nextId = 100;
    bool refuse = false;
};

class EventPlaySoundTest : public EventTest {
protected:
    void SetUp() override {
        EventTest::SetUp();
        setSoundEffectPlayer(&player);
    }
    void TearDown() override {
        // The player is a member of this fixture, so it is uninstalled before the fixture is
        // destroyed.
        setSoundEffectPlayer(nullptr);
        EventTest::TearDown();
    }
    IntrusivePtr<EventPlaySound> sound(const std::string& attributes) {
        auto event = eventFromText("<playsound " + attributes + "/>");
        // The second pointer takes its own reference, so the event outlives the base pointer; for
        // another class the result is null.
        return IntrusivePtr<EventPlaySound>(dynamic_cast<EventPlaySound*>(event.get()));
    }
    void step(float dt) { engine::Director::getInstance().tick(dt); }

    RecordingPlayer player;
    IntrusivePtr<NodeExt_> context = NodeExt_::create();
};

TEST_F(EventPlaySoundTest, WithoutPredelayPlaysAtOnceAndTakesNoReference) {
    xmlLoader::macros::set("sound_hit", "hit.ogg");
    auto event = sound(R"(sound="##sound_hit##")");
    event->execute(context);
    ASSERT_EQ(player.plays.size(), 1u);
    EXPECT_EQ(player.plays[0], std::make_pair(std::string("hit.ogg"), false));
    // The one reference is the test's own.
    EXPECT_EQ(event->getReferenceCount(), 1u);
}

TEST_F(EventPlaySoundTest, PredelayTwoExecutedTwiceWithinTwoSecondsPlaysOnce) {
    auto event = sound(R"(sound="a.ogg" predelay="2")");
    event->execute(context);
    EXPECT_TRUE(engine::Director::getInstance().getScheduler()->isScheduled(event->playKey(), event.get()));
    step(1);
    event->execute(context);
    // The clock reaches 2.5 and then 4 seconds. Two separate delays, begun at 0 and 1, would both
    // have ended by then and given two plays.
    step(1.5f);
    step(1.5f);
    EXPECT_EQ(player.plays.size(), 1u);
    step(0);
    EXPECT_EQ(event->getReferenceCount(), 1u);
}

TEST_F(EventPlaySoundTest, SchedulerKeysEndWithTheEventAddressInDecimal) {
    auto event = sound(R"(sound="a.ogg")");
    // Live events have different addresses, so their scheduler keys cannot clash, and the prefix
    // keeps play and stop of one event apart.
    const std::string address = std::to_string(reinterpret_cast<uintptr_t>(event.get()));
    EXPECT_EQ(event->playKey(), "EventPlaySound::play" + address);
    EXPECT_EQ(event->stopKey(), "EventPlaySound::stop" + address);
}

TEST_F(EventPlaySoundTest, LoopedWithDurationZeroStopsAtTheNextStep) {
    auto event = sound(R"(sound="loop.ogg" looped="yes" duration="0")");
    event->execute(context);
    ASSERT_EQ(player.plays.size(), 1u);
    EXPECT_TRUE(player.plays[0].second);
    EXPECT_TRUE(player.stops.empty());
    // Even a zero duration does not stop the sound inside execute; it takes the next step of the
    // scheduler.
    step(0.016f);
    EXPECT_EQ(player.stops, std::vector<int>({100}));
}

// A second looped copy used to overwrite the first one's id, so the first never stopped.
TEST_F(EventPlaySoundTest, EveryLoopedCopyStopsAfterItsDuration) {
    auto event = sound(R"(sound="loop.ogg" looped="yes" duration="3")");
    event->execute(context);
    step(1);
    event->execute(context);
    // At 3.5 seconds the copy begun at 0 is past its 3 seconds, but the one begun at 1 is due at
    // 4. The following step reaches 4.5 and stops it too.
    step(2.5f);
    EXPECT_EQ(player.stops, std::vector<int>({100}));
    step(1);
    EXPECT_EQ(player.stops, std::vector<int>({100, 101}));
    step(0);
    EXPECT_EQ(event->getReferenceCount(), 1u);
}

TEST_F(EventPlaySoundTest, PendingCallsReleaseTheEventWhenTheSchedulerDropsThem) {
    auto event = sound(R"(sound="a.ogg" predelay="5" looped="yes" duration="1")");
    event->execute(context);
    event->execute(context);
    // Two executions leave one extra reference, not two, as they share a single pending play.
    EXPECT_EQ(event->getReferenceCount(), 2u);
    engine::Director::getInstance().reset();
    EXPECT_EQ(event->getReferenceCount(), 1u);
    EXPECT_TRUE(player.plays.empty());
}

TEST_F(EventPlaySoundTest, ASoundThatCannotPlayIsNeverStopped) {
    player.refuse = true;
    auto event = sound(R"(sound="missing.ogg" looped="yes" duration="0")");
    event->execute(context);
    step(0.1f);
    // With no id there is nothing to stop, although the event is looped and its duration has run
    // out.
    EXPECT_EQ(event->getSoundId(), SoundEffectPlayer::kNoSound);
    EXPECT_TRUE(player.stops.empty());
}

struct ParamCase {
    const char* attributes;
    const char* name;
    const char* expected;
};

// Numbers are read back as text with two decimals, while words and file names return as written.
const ParamCase kParams[] = {
    {R"(looped="yes")", "looped", "yes"},
    {R"(predelay="0.5")", "predelay", "0.50"},
    {R"(duration="4")", "duration", "4.00"},
    {R"(panoram="-1")", "panoram", "-1.00"},
    {R"(sound="x.ogg")", "sound", "x.ogg"},
};

TEST_F(EventPlaySoundTest, ReadsItsParamsAndIgnoresAllOthers) {
    for (const ParamCase& c : kParams) {
        SCOPED_TRACE(c.attributes);
        EXPECT_EQ(sound(c.attributes)->getParam(c.name), c.expected);
    }
    auto event = sound(R"(target="hero" targettags="1")");
    EXPECT_EQ(event->getPathToTarget(), "");
    EXPECT_TRUE(event->getTagsToTarget().empty());
}

}  // namespace
