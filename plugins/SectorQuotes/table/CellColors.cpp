/*
 * Turns cell texts into numbers and chooses rise, fall or equal colours from them. The text form
 * of GetColor reads both texts with CellNumber and passes them to VsReference, which settles a
 * zero value itself and leaves the rest to the single-precision comparison.
 */
#include "SectorQuotes/table/CellColors.h"

#include <array>
#include <charconv>

namespace SectorQuotes {

// Cell texts are short decimal numbers in ASCII: read without the locale
// machinery of QString::toDouble, which dominates a fill's time otherwise.
double CellNumber(const QString& text)
{
    QStringView view = QStringView(text).trimmed();
    // std::from_chars accepts a minus sign but no plus.
    if (view.startsWith(u'+'))
        view = view.mid(1);
    std::array<char, 48> ascii{};
    if (view.isEmpty() || view.size() > static_cast<qsizetype>(ascii.size()))
        return 0;
    for (qsizetype i = 0; i < view.size(); ++i) {
        const char16_t c = view[i].unicode();
        if (c > 0x7F)
            return 0;
        ascii[static_cast<std::size_t>(i)] = static_cast<char>(c);
    }
    const char* end = ascii.data() + view.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(ascii.data(), end, value);
    // The whole text must be a number: "12.5%" gives 0, not 12.5.
    return error == std::errc() && stop == end ? value : 0;
}

palettehub::TColor TDetailColors::VsReference(double reference, double value) const
{
    // Tested first, or a zero price would show as a fall against any positive reference.
    if (value == 0)
        return FSecQuotesPriceSame;
    return GetColor(static_cast<float>(value), static_cast<float>(reference));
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
    return VsReference(CellNumber(strNum1), CellNumber(strNum2));
}

}  // namespace SectorQuotes
