#pragma once

#include "ThemeFakes.h"

#include <QMap>

#include <memory>

namespace graphkittest {

// The chart colour set (the theme's second set) by name; a colour it lacks is 0x010101.
struct ChartColours : palettehub::IColorSet2 {
    QString GetColorSetName() override { return {}; }
    palettehub::TColor GetColor(const QString& name) override { return colors.value(name, 0x010101); }
    QMap<QString, palettehub::TColor> colors;
};

// A theme with a main and a chart colour set the test names.
struct ChartTheme : themefakes::FakeTheme {
    std::shared_ptr<palettehub::IColorSet2> GetCurColorSet2() override { return chart; }
    std::shared_ptr<ChartColours> chart = std::make_shared<ChartColours>();
};

}  // namespace graphkittest
