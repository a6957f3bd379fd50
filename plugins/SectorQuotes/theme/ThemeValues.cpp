/*
 * Collects what the quote form needs of a theme into plain value structs that can be kept and
 * passed on without the theme's interfaces. Colours, pictures and fonts each have a reader that
 * fetches by fixed key. Two sort arrows are drawn here as a fallback, and the bar and row heights
 * are calculated from the font set's factor.
 */
#include "SectorQuotes/theme/ThemeValues.h"

#include "GraphKit/techtabs/DockButtons.h"
#include "palettehub/Amplification.h"
#include "palettehub/ColorThemeInterface.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace SectorQuotes {

namespace {

QImage ThemeValuesPicture(palettehub::IImageSet2& images, const QString& key)
{
    QImage picture;
    images.AssignImage(key, picture);
    return picture;
}

// The form's own header arrows (13 x 23, transparent around a red triangle in
// the rows a title shows), kept where the image set has no picture of its own.
QImage ThemeValuesDesignSortArrow(bool up)
{
    QImage arrow(TQuoteFormPictures::SortArrowSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the triangle is drawn.
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::red);
    // Both triangles span columns 2 to 10 and rows 6 to 12; only the tip changes side, so these
    // arrows do not jump when the direction flips.
    const QPolygon triangle = up ? QPolygon({QPoint(2, 12), QPoint(10, 12), QPoint(6, 6)})
                                 : QPolygon({QPoint(2, 6), QPoint(10, 6), QPoint(6, 12)});
    painter.drawPolygon(triangle);
    return arrow;
}

QFont ThemeValuesFont(palettehub::IFontSet& fonts, const QString& key)
{
    // A key without a font gives a default-constructed QFont, which is the application's default
    // font.
    const auto font = fonts.GetFont(key);
    return font ? font->Font() : QFont();
}

}  // namespace

TQuoteFormColors ReadQuoteFormColors(palettehub::IColorSet& colors, palettehub::IColorSet2& named)
{
    // The two lambdas keep the sets apart: color asks the first set, color2 the second. A key is
    // looked up as spelled, so an odd spelling such as Jr_BGCorlor is part of the key and must not
    // be changed here alone.
    auto color = [&](const char* key) { return TColor(colors.GetColor(QString::fromLatin1(key))); };
    auto color2 = [&](const char* key) { return TColor(named.GetColor(QString::fromLatin1(key))); };
    TQuoteFormColors c;
    c.SeparationLine = color2("SeparationLine");
    c.ClientBG = color2("Jr_BGCorlor");
    c.HeaderBG = color("SecQuotes_Tab_TopBGCol");
    c.HeaderText = color("SecQuotes_Tab_TopUnSelTxtCol");
    c.HeaderHighlight = color("SecQuotes_Tab_TopSelTxtCol");
    c.HeaderBand = color("SecQuotes_Tab_TopBandCol");
    c.KindSelText = color("SecQuotes_Tab_BtmSelTxtCol");
    c.KindUnSelText = color("SecQuotes_Tab_BtmUnSelTxt");
    c.LeftBG = color2("SecQuotes_Tab_LeftBGColor");
    c.DataSelText = color("Tab_Vertical_SelTxtColor");
    c.DataUnSelText = color("Tab_Vertical_UnSelTxtColor");
    c.InfoUnSelected = color2("TabUnSelectColor");
    c.InfoSelected = color("TabSelectColor");
    c.InfoEdge = color("TabBDColor");
    c.InfoSelText = color("TabTextColor");
    c.InfoUnSelText = color("TabNoSelTextColor");
    c.InfoBG = color("TabBKColor");
    c.TitleBar = color2("TitleBarBK");
    c.GroupColor = color("SecQuotespanBottom");
    c.LowLight = color2("SecQuotes_LowLightBGCol");
    c.HighLight = color2("SecQuotes_HighLightBGCol");
    c.UnderLine = color2("SecQuotes_UnderLineColor");
    c.SecQuotesdxChang = color("SecQuotesdxChang");
    c.SecQuotesPriceSame = color("SecQuotesPriceSame");
    c.SecQuotesdxGridFont = color("SecQuotesdxGridFont");
    c.SecQuotesColumnName = color("SecQuotesColumnName");
    c.SecQuotesColumnNowVol = color("SecQuotesColumnNowVol");
    c.PriceUp = TColor(colors.GetPriceUp());
    c.PriceDown = TColor(colors.GetPriceDown());
    c.PriceSame = TColor(colors.GetPriceSame());
    c.ScrollBG = color("SecQuotes_ScroBGCol");
    c.TitleLine = {color("SecQuotes_Title_LeftLine"), color("SecQuotes_Title_RightLine")};
    return c;
}

TQuoteFormPictures ReadQuoteFormPictures(palettehub::IImageSet2& images)
{
    auto picture = [&](const char* key) { return ThemeValuesPicture(images, QString::fromLatin1(key)); };
    TQuoteFormPictures p;
    p.TabTopBG = picture("SecQuotes_Tab_TopBGimg");
    // The drawn arrow goes in first and AssignImage then replaces it if the set has a picture; the
    // other way round the drawn one would always win.
    p.SortDown = ThemeValuesDesignSortArrow(false);
    images.AssignImage(u"SecQuotes_SortDownImg"_qs, p.SortDown);
    p.SortUp = ThemeValuesDesignSortArrow(true);
    images.AssignImage(u"SecQuotes_SortUpImg"_qs, p.SortUp);
    p.TabBtmBG = picture("SecQuotes_Tab_BtmBGimg");
    p.KindSel = picture("SecQuotes_Tab_BtmSelBGimg");
    p.KindUnSel = picture("SecQuotes_Tab_BtmUnSelBGimg");
    p.Star = picture("star");
    p.Info = picture("Ttype");
    p.DataSel = picture("Jr_TabPageInActive");
    p.DataUnSel = picture("Jr_TabPageAction");
    p.ScrBarBK = picture("ScrBarBK");
    images.AddToImageList(u"AltZoom"_qs, p.System, QSize(GraphKit::DockIconSize, GraphKit::DockIconSize));
    p.SelectLineBk = picture("SecQuotes_GridSelRowBGimg");
    return p;
}

TQuoteFormFonts FontsOfAmplification(long double amplification)
{
    // The corrected factor is used from here on and is also the one stored, so a factor of 0 does
    // not give heights of 0.
    amplification = palettehub::UsableAmplification(amplification);
    TQuoteFormFonts fonts;
    fonts.Amplification = amplification;
    // A factor of 1.25 gives 28.75, cut to 28; 1.5 gives 34.5, cut to 34 and then capped at 29.
    // The row height below has no cap and becomes 23 and 28.
    fonts.TopBarHeight = std::min(TQuoteFormFonts::MaxTopBarHeight,
                                  int(std::trunc(amplification * TQuoteFormFonts::DesignTopBarHeight)));
    fonts.RowHeight = int(std::trunc(amplification * TQuoteFormFonts::DesignRowHeight));
    return fonts;
}

TQuoteFormFonts ReadQuoteFormFonts(palettehub::IFontSet& fonts)
{
    // This settles the factor and the heights only; the four fonts are still default ones until
    // the lines below fill them.
    TQuoteFormFonts read = FontsOfAmplification(fonts.GetAmplification());
    read.Content = ThemeValuesFont(fonts, u"content"_qs);
    read.SysBold = ThemeValuesFont(fonts, u"sysbold"_qs);
    read.SongNormal = ThemeValuesFont(fonts, u"songnormal"_qs);
    read.SongBold = ThemeValuesFont(fonts, u"songbold"_qs);
    return read;
}

}  // namespace SectorQuotes
