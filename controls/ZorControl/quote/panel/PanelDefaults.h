#pragma once

#include "ZorControl_export.h"

#include <QString>

// Rules every price panel shares, whichever control draws it.
namespace ZorControl {

// The notice a price panel shows until its owner gives one, and again after an empty one.
ZORCONTROL_EXPORT const QString& DefaultNoticeText();

// The most rows a panel's deal list fills: 11 on a panel narrower than 227 pixels, else 19.
ZORCONTROL_EXPORT int DealRowCountOfWidth(int panelWidth);

}  // namespace ZorControl
