// The platform settings of ini/platform.xml: Java packages, the ads identifier, the desktop's
// store and home pages, the analytics log and the simulated video. Every identifier lives in
// that file; a missing file or entry leaves the setting empty or off, told in one log line.
#pragma once

#include <string>

#include "framework/core/Singlton.h"
#include "framework/values/ParamCollection.h"

class PlatformSettings : public Singlton<PlatformSettings> {
public:
    static constexpr char kPath[] = "ini/platform.xml";

    // The Java package of the activity classes and of the social bridge.
    std::string activityPackage() const { return text("activity_package"); }
    std::string socialPackage() const { return text("social_package"); }
    // The game's identifier with the ads service.
    std::string adsGameId() const { return text("ads_game_id"); }
    // The desktop's store and home pages.
    std::string storeUrl() const { return text("store_url"); }
    std::string homepageUrl() const { return text("homepage_url"); }
    // The desktop writes analytics events to a local log only when this is on.
    bool analyticsLog() const { return flag("analytics_log"); }
    // The desktop shows a simulated rewarded video instead of refusing one.
    bool simulatedVideo() const { return flag("simulated_video"); }

    // Command-line switches win over the file.
    void setSimulatedVideo(bool on) { m_values["simulated_video"] = boolToStr(on); }
    void setAnalyticsLog(bool on) { m_values["analytics_log"] = boolToStr(on); }

protected:
    void onCreate() override;

private:
    std::string text(const std::string& name) const;
    bool flag(const std::string& name) const { return strToBool(text(name)); }

    ParamCollection m_values;
    bool m_loaded = false;
};
