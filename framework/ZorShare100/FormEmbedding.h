#pragma once

#include "ZorShare100_export.h"

class QWidget;

namespace ZorShare100 {

// Makes form a borderless child of control that fills it and follows its
// size, and shows it. A control without a layout gets one without margins.
ZORSHARE100_EXPORT void MergeFormIntoCtrl(QWidget* form, QWidget* control);

}  // namespace ZorShare100
