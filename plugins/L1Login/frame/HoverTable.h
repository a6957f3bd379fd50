#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace L1Login {

// What a control of the login frame shows while the pointer is over it and
// after the pointer has left: two skin pictures, or two theme colours of its text.
struct THoverLook {
    QString over;
    QString left;
};

// The pictures of a control (by its name); its Tag for the external-account
// buttons, the phone panel's mode (1 sign-up, 2 reset) and answer state for
// the panel's buttons. Nothing for a control without hover pictures.
std::optional<THoverLook> HoverPictures(QStringView control, int tag, int panelMode, int panelState);
// The text colours of a link label; nothing for another control.
std::optional<THoverLook> HoverColours(QStringView control);

}  // namespace L1Login
