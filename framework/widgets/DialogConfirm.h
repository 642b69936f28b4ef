// The confirmation dialog: ok and cancel, and an optional don't-ask-again box whose answer is kept in the user data.
#pragma once

#include <functional>
#include <string>

#include "framework/core/Observer.h"
#include "framework/nodes/LayerExt.h"

class DialogConfirm : public LayerExt {
public:
    // Result bits.
    static constexpr int Yes = 1;
    static constexpr int No = 2;
    static constexpr int DontAsk = 4;
    // Gets the result bits; true lets the dialog close.
    using ResultObserver = Observer<DialogConfirm, std::function<bool(int result)>>;

    // The description at `path` sees ##dontask_visible## as "yes" or "no".
    static IntrusivePtr<DialogConfirm> create(const std::string& path, const std::string& dontAskKey,
                                              bool showDontAsk) {
        return make_intrusive<DialogConfirm>(path, dontAskKey, showDontAsk);
    }
    bool init() override { return LayerExt::init(); }
    bool init(const std::string& path, const std::string& dontAskKey, bool showDontAsk);
    const char* typeName() const override { return "DialogConfirm"; }

    // "ok", "cancel" and "dontask", else the layer's descriptions.
    NodeCallback get_callback_by_description(const std::string& description) override;
    // The back key and "close": the menu is disabled and the listeners hear No.
    void disappearance(bool force) override;

    ResultObserver& observerResult() { return m_observerResult; }
    bool isDontAskTicked() const { return m_dontAskTicked; }

    // Whether the player asked never to see the dialog of that key again.
    static bool isDontAsk(const std::string& key);
    static void setDontAsk(const std::string& key);

private:
    void cb_select(engine::Ref* sender, bool ok);
    // Ticks or clears the box; the item shows its "on" or "off" param as its picture.
    void cb_dontask(engine::Ref* sender);

    ResultObserver m_observerResult;
    std::string m_dontAskKey;
    bool m_dontAskTicked = false;
};
