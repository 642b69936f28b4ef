/*
 * Shows and hides one reward-video offer as the shared clock advances, and pays its money once the
 * video has been watched. The node holds only its settings and three flags; the timers belong to
 * RewardVideoOfferClock, which it joins on entering a screen and leaves on exit. In between,
 * onClockAdvanced compares wantsOffer with what is on screen and runs an event on a change. A
 * successful video restarts the clock, which ends the current offer.
 */
#include "rewards/RewardVideoOfferNode.h"

#include <algorithm>
#include <cstdint>

#include "battle/ScoreCounter.h"
#include "framework/loader/xmlLoader.h"
#include "rewards/RewardPictures.h"
#include "rewards/RewardServices.h"
#include "storage/UserData.h"

namespace {

// Below these balances the player counts as short of the currency.
constexpr int kFewGems = 500;
constexpr int kFewSilver = 5000;
// Silver offers come up only after this many passed levels.
constexpr int kSilverAfterLevels = 2;

}  // namespace

RewardVideoOfferNode::~RewardVideoOfferNode() {
    // The pending callback captures this node as a raw pointer, so it must not outlive the node.
    if (m_waitingForVideo) RewardServices::forget(reinterpret_cast<std::intptr_t>(this));
}

bool RewardVideoOfferNode::init() {
    if (!Node::init() || !NodeExt::init()) return false;
    RewardPictures::load();
    return true;
}

void RewardVideoOfferNode::onLoaded() {
    NodeExt::onLoaded();
    const ParamCollection& params = getParamCollection();
    m_frequence = params.get<float>("frequence", "0");
    m_duration = params.get<float>("duration", "0");
    m_score = params.get("score");
    // A negative count becomes 0, so a watched video cannot take money away.
    m_count = std::max(params.get<int>("count", "0"), 0);
    const std::string path = params.get("pathto_progress");
    m_progress = path.empty() ? nullptr : getChildByPath(path);
}

void RewardVideoOfferNode::onEnter() {
    Node::onEnter();
    if (UserData::shared().level_getCountPassed() < 1) return;
    RewardVideoOfferClock::shared().join(this);
    m_joined = true;
}

void RewardVideoOfferNode::onExit() {
    // Leaves only if it joined: the number of passed levels may have grown since onEnter skipped
    // the clock.
    if (m_joined) RewardVideoOfferClock::shared().leave(this);
    m_joined = false;
    Node::onExit();
}

NodeCallback RewardVideoOfferNode::get_callback_by_description(const std::string& description) {
    if (description == "showvideo") return [this](engine::Ref*) { showRewardVideo(); };
    if (description == "openoffer") return [](engine::Ref*) {};
    return NodeExt::get_callback_by_description(description);
}

int RewardVideoOfferNode::moneyKind() const {
    if (m_score == "gems") return ScoreCounter::kGems;
    if (m_score == "silver") return ScoreCounter::kSilver;
    if (m_score == "gold") return ScoreCounter::kGold;
    return -1;
}

bool RewardVideoOfferNode::isShort() const {
    const ScoreCounter& counter = ScoreCounter::shared();
    if (m_score == "gems") return counter.getMoney(ScoreCounter::kGems) < kFewGems;
    if (m_score == "silver")
        return counter.getMoney(ScoreCounter::kSilver) < kFewSilver &&
               UserData::shared().level_getCountPassed() > kSilverAfterLevels;
    // Gold and unknown names count as short at any balance, so only the timing and the video
    // decide.
    return true;
}

bool RewardVideoOfferNode::wantsOffer(float waited) const {
    return m_duration > 0 && waited >= m_frequence && isShort() && RewardServices::videoAvailable();
}

void RewardVideoOfferNode::onClockAdvanced() {
    const RewardVideoOfferClock& clock = RewardVideoOfferClock::shared();
    const bool offer = wantsOffer(clock.waited());
    // With a duration of 20 and 5 seconds shown, 15 are left and the progress is 15 / 20 * 100 =
    // 75 percent.
    if (offer) displayLeftTime(m_duration - clock.shown(), m_duration);
    if (offer == m_shown) return;
    m_shown = offer;
    runEvent(offer ? "show" : "hide");
}

void RewardVideoOfferNode::displayLeftTime(float left, float total) {
    if (m_progress && total > 0) xmlLoader::setProperty(m_progress, xmlLoader::kPercent, toStr(left / total * 100));
}

void RewardVideoOfferNode::showRewardVideo() {
    // Only an offer that is up: a tap on one cooling down would otherwise restart its wait.
    if (!m_shown || m_waitingForVideo) return;
    // Set before the request: a result delivered within the call clears it, and setting it
    // afterwards would block later taps.
    m_waitingForVideo = true;
    const std::intptr_t key = reinterpret_cast<std::intptr_t>(this);
    RewardServices::requestVideo("reward_video_offer_" + m_score, key, [this](bool success, int) { onVideoResult(success); });
}

void RewardVideoOfferNode::onVideoResult(bool success) {
    // The first result ends the request.
    m_waitingForVideo = false;
    RewardServices::forget(reinterpret_cast<std::intptr_t>(this));
    // A failed video leaves the clock alone, so the offer can be tapped again while it lasts.
    if (!success) return;
    const int kind = moneyKind();
    // Silver is battle money, never stored.
    if (kind >= 0) ScoreCounter::shared().addMoney(kind, m_count, kind != ScoreCounter::kSilver);
    RewardVideoOfferClock::shared().restart();
}
