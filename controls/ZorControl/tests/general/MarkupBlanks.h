#pragma once

#include "ZorShare100/ZorChart.h"

#include <QString>

namespace zorcontroltest {

// Blanks on a coloured brush in markup: their cells show as solid colour, with no glyph pixels.
inline QString blanks(int count, ZorShare100::TColor brush)
{
    return QStringLiteral("<Brush Color=%1>%2</Brush>").arg(brush).arg(QString(count, ' '));
}

}  // namespace zorcontroltest
