/*
 * Turns the theme's colours, pictures and fonts into the forms the owner-drawn table takes.
 * Colours and pictures are returned as copies, while the fonts are set straight into the table
 * given.
 */
#include "SectorQuotes/form/detail/FormThemeValues.h"

#include "SectorQuotes/table/DrawDetail.h"

#include "palettehub/ColorThemeInterface.h"

namespace SectorQuotes {

TDetailColors DetailColorsOf(const TQuoteFormColors& colors)
{
    // A field not assigned below keeps the default TDetailColors gives it.
    TDetailColors table;
    table.FHighLightColor = colors.HighLight;
    table.FLowLightColor = colors.LowLight;
    table.FUnderLineColor = colors.UnderLine;
    table.FSecQuotesdxChang = colors.SecQuotesdxChang;
    table.FSecQuotesPriceSame = colors.SecQuotesPriceSame;
    table.FSecQuotesdxGridFont = colors.SecQuotesdxGridFont;
    table.FSecQuotesColumnName = colors.SecQuotesColumnName;
    table.FSecQuotesColumnNowVol = colors.SecQuotesColumnNowVol;
    table.FPriceUp = colors.PriceUp;
    table.FPriceDown = colors.PriceDown;
    table.FPriceSame = colors.PriceSame;
    return table;
}

QImage MinePicture()
{
    constexpr int MineSize = 7;
    QImage mine(MineSize, MineSize, QImage::Format_ARGB32_Premultiplied);
    mine.fill(Qt::red);
    return mine;
}

QVector<QImage> SystemImages(const TQuoteFormPictures& pictures)
{
    QVector<QImage> images;
    images.reserve(pictures.System.size());
    // Each picture keeps its position, so an index into pictures.System is also valid for the
    // result; a null pixmap becomes a null image rather than a gap.
    for (const QPixmap& picture : pictures.System)
        images.push_back(picture.toImage());
    return images;
}

void ApplyTableFonts(TDrawDetail& table, palettehub::IFontSet& fonts)
{
    const std::pair<TFontIndex, const char*> keys[] = {
        {fiDefault, "content"}, {fiSysBold, "sysbold"}, {fiSongNormal, "songnormal"}, {fiSongBold, "songbold"}};
    // Fonts are looked up on every call, so calling again picks up a changed font set.
    for (const auto& [index, key] : keys)
        table.SetFontType(index, fonts.GetFont(QString::fromLatin1(key)));
}

}  // namespace SectorQuotes
