/*
 * Asks the theme service afresh on each call; the result may be null.
 */
#include "IntradayChartL2/states/detail/ThemeColors.h"

namespace IntradayChartL2 {

std::shared_ptr<palettehub::IColorSet> CurrentColorSet()
{
    const auto theme = palettehub::ColorThemeServices.get();
    return theme ? theme->GetCurColorSet() : nullptr;
}

}  // namespace IntradayChartL2
