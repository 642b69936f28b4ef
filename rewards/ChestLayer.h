// The window of one chest slot: a free timed opening, a paid instant opening, video speed-ups,
// and collecting the chest once it is open.
#pragma once

#include <string>

#include "framework/nodes/LayerExt.h"

class ChestLayer : public LayerExt {
public:
    static IntrusivePtr<ChestLayer> create() { return make_intrusive<ChestLayer>(); }
    ~ChestLayer() override;

    bool init() override;
    void setSlot(int slot);
    int getSlot() const { return m_slot; }
    // "open", "open_instant", "reward", "offer_video:<k>", "show_video:<k>"; others go to the layer.
    NodeCallback get_callback_by_description(const std::string& description) override;

    void open();
    // Decided by the slot's state at the tap: an open chest is collected for free, an empty
    // slot does nothing, any other chest costs gems for the time left.
    void openInstant();
    void collect();
    void showVideo(int offer);
    void refresh();

    const char* typeName() const override { return "ChestLayer"; }

private:
    std::intptr_t key() const { return reinterpret_cast<std::intptr_t>(this); }
    void close();

    int m_slot = -1;
    bool m_waitingForVideo = false;
};
