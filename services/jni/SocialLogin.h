// What the shell's social login reports: the player's names and account id, kept in the save.
#pragma once

#include <string>

struct SocialLogin {
    // Longer texts are cut to this many characters before they are kept.
    static constexpr size_t kMaxLength = 256;

    std::string firstName;
    std::string lastName;
    std::string id;

    // Main thread: writes "facebook__login__st" = 1 and the three texts to the current
    // profile and saves. Without a user-data store it is dropped (logged, without the id).
    void record() const;
};
