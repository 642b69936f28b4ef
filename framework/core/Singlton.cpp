#include "framework/core/Singlton.h"

#include <vector>

namespace {

std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> list;
    return list;
}

}  // namespace

void registerSingletonReset(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void resetAllSingletons() {
    // Taken out first: a destructor may itself create or drop singletons.
    std::vector<std::function<void()>> list;
    list.swap(resets());
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)();
}
