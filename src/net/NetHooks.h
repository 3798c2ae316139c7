#pragma once
// How the network layer reaches the screens without knowing them. The root
// layer installs an implementation at start; until then the default one only
// logs. All calls come on the main thread, from inside the per-frame network
// step, so an implementation defers any screen change to the next frame.
#include <string>

class NetHooks {
public:
    virtual ~NetHooks();

    // Touch input on or off for every layer (a request is open, or not).
    virtual void setTouchDispatch(bool on);
    // A transfer failed or an answer was unusable: a one-button dialog with
    // this text, opened on the next frame.
    virtual void showDialogFromAction(const std::string& text);
    // A one-button dialog shown at once (the missing battle report).
    virtual void showDialog(const std::string& text);
    // A failed answer (-1, -2, -4, -5) after its dispatch: the dialog's hint
    // type (100 offers the missing item, 101 the recharge screen, 0 plain, -1
    // leave the hint type alone) and the error text, shown on the next frame.
    virtual void showAnswerError(int hintType, const std::string& text);
};

// Installs the hooks (null restores the default). Not owned.
void setNetHooks(NetHooks* hooks);
NetHooks& netHooks();

// The hint type of the dialog for a failed answer, -1 when the number is not one.
int netErrorHintType(int protocolNumber);
