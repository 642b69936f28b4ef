/*
 * Holds one icon maker and one observer for the whole program, and refills a menu in a fixed
 * order: empty, make, align, then set the arrows.
 */
#include "campaign/QuestMenuSlot.h"

#include "framework/nodes/NodePath.h"
#include "framework/widgets/ScrollMenu.h"

namespace {
QuestMenuSlot::IconMaker g_maker;
}

QuestMenuSlot::Changes& QuestMenuSlot::changes() {
    static Changes observer;
    return observer;
}

void QuestMenuSlot::setIconMaker(IconMaker maker) { g_maker = std::move(maker); }

void QuestMenuSlot::fill(ScrollMenu& menu) {
    menu.removeAllItems();
    if (g_maker) g_maker(menu);
    menu.align(menu.getAlignedColums());
    // Icons exactly as high as the visible area count as fitting.
    const bool overflows = menu.getScissorRect().size.height < menu.getContentSize().height;
    for (const char* arrow : {"menu/up", "menu/dw"}) {
        if (engine::Node* node = getNodeByPath(&menu, arrow)) node->setVisible(overflows);
    }
}
