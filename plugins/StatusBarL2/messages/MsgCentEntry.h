#pragma once

#include "ZorPlugInterface/contract/ServiceInterfaces.h"

#include <QString>

#include <functional>

// The message centre's part of the package's entry and exit, and the notice
// service it puts in the host's MessageOutOp while the package is entered.
namespace StatusBarL2 {

// Shows each notice as a TfmMsgCenterPopup through the message centre's
// position keeper: one at a time, at the corner next to the taskbar.
class TMsgCentMessageOut : public ZorPlugInterface::IMessageForm {
public:
    void MessageOut(const QString& title, const QString& text, std::function<void()> onClick,
                    int timeoutMs) override;
    void SetForm(int, int) override {}
};

// At package entry: registers the message options, reads the notices'
// time-out, loads the history file and installs TMsgCentMessageOut as
// MessageOutOp, keeping the service it replaces.
void InstallMessageCentre();
// At package exit: puts the replaced MessageOutOp back (unless another took
// its place meanwhile), frees the open notices and writes the history file
// (an empty history writes nothing).
void RestoreMessageCentre();

}  // namespace StatusBarL2
