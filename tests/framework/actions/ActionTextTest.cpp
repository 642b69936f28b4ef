/*
 * Drives number-rolling text actions by hand against a label and compares the resulting text. No
 * scheduler is involved: a test starts the action on a label and then calls update with a progress
 * from 0 to 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/text/Label.h"
#include "framework/actions/ActionText.h"

namespace {

TEST(ActionTextTest, RollsFromTheGivenOrTheShownNumberWithPrefixAndSuffix) {
    struct Case {
        const char* name;
        IntrusivePtr<ActionText> action;
        std::string shown;
        float t;
        std::string expected;
    };
    // The shown number is start + (end - start) * t: 10 to 20 at 0.5 gives 15, and 0 to 7 gives
    // 3.5, cut to 3. Without a given start, "20" on the label rolling to 40 gives 30.
    const Case cases[] = {
        {"given start, halfway", ActionText::create(1, 10, 20, true), "999", 0.5f, "15"},
        {"given start, at the end", ActionText::create(1, 10, 20, true), "999", 1.f, "20"},
        {"whole numbers drop the fraction", ActionText::create(1, 0, 7, true), "", 0.5f, "3"},
        {"counting down", ActionText::create(1, 100, 0, true), "", 0.25f, "75"},
        {"start read from the label", ActionText::create(1, 40, true), "20", 0.5f, "30"},
        {"unreadable text starts at 0", ActionText::create(1, 40, true), "@ 12", 0.5f, "20"},
        {"prefix and suffix", ActionText::create(1, 0, 150, true, "@ ", "!"), "", 1.f, "@ 150!"},
        {"fractions in the game's float form", ActionText::create(1, 0, 1, false), "", 0.5f, "0.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = engine::Label::create();
        // Set before the action starts, because an action without a start number takes it from
        // this text.
        label->setString(c.shown);
        c.action->startWithTarget(label.get());
        c.action->update(c.t);
        EXPECT_EQ(label->getString(), c.expected);
    }
}

TEST(ActionTextTest, CloneRollsTheSameWayAndKeepsTheTag) {
    auto action = ActionText::create(2, 5, 10, true, "$");
    action->setTag(7);
    auto copy = cloneOf(*action);
    auto label = engine::Label::create();
    copy->startWithTarget(label.get());
    copy->update(1);
    EXPECT_EQ(label->getString(), "$10");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
}

}  // namespace
