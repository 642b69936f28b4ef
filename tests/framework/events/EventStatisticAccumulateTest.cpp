/*
 * Checks that a statistic_accumulate event hands its name, parameters and push flag to the
 * installed accumulator, and does nothing when there is none. The params text is split into pairs
 * at commas and into key and value at the colon.
 */
#include "tests/framework/EventTestSupport.h"

#include "framework/events/StatisticAccumulator.h"

namespace {

struct Accumulated {
    std::string event;
    ParamCollection params;
    bool push;
};

class RecordingAccumulator : public StatisticAccumulator {
public:
    void accumulate(const std::string& event, const ParamCollection& params, bool push) override {
        calls.push_back({event, params, push});
    }
    std::vector<Accumulated> calls;
};

TEST_F(EventTest, StatisticAccumulatePassesEventParamsAndPush) {
    RecordingAccumulator accumulator;
    auto context = NodeExt_::create();
    auto event = eventFromText(R"(<statistic_accumulate event="shop_open" params="place:map,gold:5" push="yes"/>)");
    event->execute(context);  // no accumulator installed: nothing happens
    setStatisticAccumulator(&accumulator);
    event->execute(context);
    // The accumulator is a local object, so it is uninstalled before the test ends.
    setStatisticAccumulator(nullptr);
    // Two executions but one call: the first had no receiver.
    ASSERT_EQ(accumulator.calls.size(), 1u);
    EXPECT_EQ(accumulator.calls[0].event, "shop_open");
    EXPECT_EQ(accumulator.calls[0].params.get("place"), "map");
    EXPECT_EQ(accumulator.calls[0].params.get("gold"), "5");
    EXPECT_TRUE(accumulator.calls[0].push);
}

}  // namespace
