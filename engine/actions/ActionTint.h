// Colour changes of a node: TintBy adds a colour delta, TintTo reaches a colour.
#pragma once

#include <array>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Adds dr, dg, db to the target's colour at the start, each channel kept within 0..255.
class TintBy : public ActionInterval {
public:
    static IntrusivePtr<TintBy> create(float duration, int dr, int dg, int db) {
        return make_intrusive<TintBy>(duration, dr, dg, db);
    }
    bool init(float duration, int dr, int dg, int db);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    using Channels = std::array<float, 3>;
    Channels m_start{};
    Channels m_delta{};
};

// Takes the target's colour to (r, g, b); values outside 0..255 are clamped.
class TintTo : public TintBy {
public:
    static IntrusivePtr<TintTo> create(float duration, int r, int g, int b) {
        return make_intrusive<TintTo>(duration, r, g, b);
    }
    bool init(float duration, int r, int g, int b);

    IntrusivePtr<Action> clone() const override;
    IntrusivePtr<Action> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Channels m_end{};
};

}  // namespace engine
