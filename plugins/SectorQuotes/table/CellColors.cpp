#include "SectorQuotes/table/CellColors.h"

namespace SectorQuotes {

double CellNumber(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? value : 0;
}

palettehub::TColor TDetailColors::GetColor(float AValue, float AValue1) const
{
    if (AValue > AValue1)
        return FPriceUp;
    if (AValue == AValue1)
        return FPriceSame;
    return FPriceDown;
}

palettehub::TColor TDetailColors::GetColor(const QString& strNum1, const QString& strNum2) const
{
    const double value = CellNumber(strNum2);
    if (value == 0)
        return FSecQuotesPriceSame;
    return GetColor(static_cast<float>(value), static_cast<float>(CellNumber(strNum1)));
}

}  // namespace SectorQuotes
