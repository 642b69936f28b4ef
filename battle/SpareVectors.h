// Room for short-lived lists kept from one use to the next, so that a frame of the battle that
// needs a list for a moment allocates nothing once the lists have grown. take() lends an empty
// vector with the room of one given back before; give() empties it and keeps its room. Uses
// nested in one another take vectors of their own, so nesting stays correct.
#pragma once

#include <utility>
#include <vector>

template <class T>
class SpareVectors {
public:
    std::vector<T> take() {
        if (m_spares.empty()) return {};
        std::vector<T> lent = std::move(m_spares.back());
        m_spares.pop_back();
        return lent;
    }
    void give(std::vector<T>& used) {
        used.clear();
        m_spares.push_back(std::move(used));
    }

private:
    std::vector<std::vector<T>> m_spares;
};
