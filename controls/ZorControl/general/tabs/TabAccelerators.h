#pragma once

#include "ZorControl_export.h"

#include <QKeySequence>
#include <QStringList>

#include <vector>

class QWidget;

namespace ZorControl {

// The Alt+letter shortcuts of a tab strip's captions ("&A" gives Alt+A), shared
// by TKvtTabSet and GraphKit's indicator strip.
class ZORCONTROL_EXPORT TTabAccelerators {
public:
    // Releases the strip's previous shortcuts and grabs one per distinct
    // accelerator of the captions; the strip receives them as shortcut events.
    void Rebuild(QWidget& strip, const QStringList& captions);
    // The first caption whose accelerator is key; -1 for none.
    static int CaptionOf(const QKeySequence& key, const QStringList& captions);

private:
    std::vector<int> ids_;
};

}  // namespace ZorControl
