#include "campaign/EveryDayAward.h"

#include "battle/ScoreCounter.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMove.h"
#include "engine/actions/ActionScale.h"
#include "engine/actions/ActionSequence.h"
#include "framework/values/ValueConversions.h"
#include "services/Clock.h"
#include "storage/UserData.h"

namespace {
constexpr int64_t kSecondsPerDay = 86400;
constexpr int kDisplayedZOrder = 999;
}  // namespace

bool EveryDayAward::init(bool force) {
    if (!LayerExt::init()) return false;
    load(kLayout);
    if (getDayNumber() == 0 && !force) return false;
    m_step = nextStep(UserData::shared().get<int>(kStepKey, 0));
    displayAward();
    return true;
}

int EveryDayAward::today() {
    const int64_t now = Clock::now();
    // Floor division: a clock before 1970 still falls on whole UTC days.
    const int64_t day = now >= 0 ? now / kSecondsPerDay : -((-now + kSecondsPerDay - 1) / kSecondsPerDay);
    return static_cast<int>(day);
}

int EveryDayAward::getDayNumber() {
    const int stored = UserData::shared().get<int>(kDayKey, 0);
    if (stored == 0) return 1;
    return today() - stored;
}

int EveryDayAward::nextStep(int storedStep) {
    const int remainder = ((storedStep % kSteps) + kSteps) % kSteps;
    return remainder + 1;
}

int EveryDayAward::gemsOf(int step) {
    static constexpr int kGems[kSteps] = {100, 200, 300, 400, 500, 1000};
    return step >= 1 && step <= kSteps ? kGems[step - 1] : 0;
}

void EveryDayAward::displayAward() {
    engine::Node* node = getChildByPath("menuitems/" + toStr(m_step));
    if (!node) return;
    const engine::Vec2 target = strToPoint(getParamCollection().get("award_pos"));
    auto move = engine::EaseInOut::create(engine::EaseBackInOut::create(engine::MoveTo::create(2, target).get()).get(), 2);
    auto pulse = engine::EaseInOut::create(
        engine::Sequence::create(engine::ScaleTo::create(1, 1.5f).get(), engine::ScaleTo::create(1, 1).get()).get(), 2);
    node->runAction(engine::Spawn::create(move.get(), pulse.get()).get());
    node->setLocalZOrder(kDisplayedZOrder);
}

void EveryDayAward::writeCurrentDay() { UserData::shared().write(kDayKey, today()); }

NodeCallback EveryDayAward::get_callback_by_description(const std::string& description) {
    if (description == "get") return [this](engine::Ref*) { collect(); };
    return LayerExt::get_callback_by_description(description);
}

void EveryDayAward::collect() {
    // The window stays on screen while it closes; a second tap meanwhile must not pay again.
    if (m_collected) return;
    m_collected = true;
    // The day and the step go in first and the gems' own save writes all three at once, so a
    // kill at any moment leaves either nothing paid or everything paid and recorded.
    writeCurrentDay();
    UserData::shared().write(kStepKey, m_step);
    ScoreCounter::shared().addMoney(ScoreCounter::kGems, gemsOf(m_step), true);
    disappearance(true);
}
