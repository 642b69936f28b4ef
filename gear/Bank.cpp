/*
 * Opening the store creates a dialog and hands it to the modal layer.
 */
#include "gear/Bank.h"

#include "framework/widgets/DialogConfirm.h"
#include "rewards/ModalLayer.h"

void Bank::open() {
    IntrusivePtr<DialogConfirm> dialog = DialogConfirm::create(kUnavailablePath, "noname", false);
    ModalLayer::push(dialog.get());
}
