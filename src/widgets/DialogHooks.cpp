/*
 * Holds the one shared hook table and its reset.
 */
#include "widgets/DialogHooks.h"

DialogHooks& DialogHooks::get() {
    static DialogHooks hooks;
    return hooks;
}

void DialogHooks::reset() { get() = DialogHooks(); }
