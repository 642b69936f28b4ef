// The developer's look at the platform services before any screen uses them (--platform-selftest):
// one rewarded-video request and one notification 10 s later, each outcome told in the log.
#pragma once

#include <cstdint>

class PlatformSelfTest {
public:
    static constexpr int kNotificationDelay = 10;
    static constexpr char kPlace[] = "platform_selftest";
    static constexpr char kNotificationTag[] = "selftest";

    ~PlatformSelfTest();
    // Once, after the first scene runs; later calls do nothing.
    void start();
    bool started() const { return m_started; }

private:
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }

    bool m_started = false;
};
