#pragma once

// What the quote form reads of the current theme: colours and pictures by
// key, and the fonts of the font theme.

#include "ZorControl/general/paint/Colors.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>

#include <array>

namespace palettehub {
class IColorSet;
class IColorSet2;
class IFontSet;
class IImageSet2;
}  // namespace palettehub

namespace SectorQuotes {

using ZorControl::TColor;

// Every colour the form reads, by the key in quotes: from the colour set
// unless marked "set 2" (the second colour set), or a fixed colour.
struct TQuoteFormColors {
    TColor SeparationLine = 0;  // set 2 "SeparationLine": the popup menus' separators
    TColor ClientBG = 0;        // set 2 "Jr_BGCorlor": the client panel
    TColor HeaderBG = 0;        // "SecQuotes_Tab_TopBGCol"
    TColor HeaderText = 0;      // "SecQuotes_Tab_TopUnSelTxtCol"
    TColor HeaderHighlight = 0;  // "SecQuotes_Tab_TopSelTxtCol"
    TColor HeaderBand = 0;      // "SecQuotes_Tab_TopBandCol"
    TColor KindSelText = 0;     // "SecQuotes_Tab_BtmSelTxtCol": the kind tabs
    TColor KindUnSelText = 0;   // "SecQuotes_Tab_BtmUnSelTxt"
    TColor LeftBG = 0;          // set 2 "SecQuotes_Tab_LeftBGColor": the left panel and data tabs
    TColor DataSelText = 0;     // "Tab_Vertical_SelTxtColor": the data tabs
    TColor DataUnSelText = 0;   // "Tab_Vertical_UnSelTxtColor"
    // The information tabs; their fills and edge also serve the kind and data
    // tabs where the theme has no tab pictures.
    TColor InfoUnSelected = 0;  // set 2 "TabUnSelectColor"
    TColor InfoSelected = 0;    // "TabSelectColor"
    TColor InfoEdge = 0;        // "TabBDColor"
    TColor InfoSelText = 0;     // "TabTextColor"
    TColor InfoUnSelText = 0;   // "TabNoSelTextColor"
    TColor InfoBG = 0;          // "TabBKColor"
    TColor TitleBar = 0;        // set 2 "TitleBarBK": the information title panel
    // The table's colours.
    TColor GroupColor = 0;      // "SecQuotespanBottom"
    TColor LowLight = 0;        // set 2 "SecQuotes_LowLightBGCol": also the form's
    TColor HighLight = 0;       // set 2 "SecQuotes_HighLightBGCol"
    TColor UnderLine = 0;       // set 2 "SecQuotes_UnderLineColor"
    TColor SecQuotesdxChang = 0;       // "SecQuotesdxChang"
    TColor SecQuotesPriceSame = 0;     // "SecQuotesPriceSame"
    TColor SecQuotesdxGridFont = 0;    // "SecQuotesdxGridFont"
    TColor SecQuotesColumnName = 0;    // "SecQuotesColumnName"
    TColor SecQuotesColumnNowVol = 0;  // "SecQuotesColumnNowVol"
    TColor PriceUp = 0;         // fixed
    TColor PriceDown = 0;       // fixed
    TColor PriceSame = 0;       // fixed
    TColor ScrollBG = 0;        // "SecQuotes_ScroBGCol": the row scroll bar's panel
    // "SecQuotes_Title_LeftLine", "SecQuotes_Title_RightLine": the two lines
    // at each header title's right edge.
    std::array<TColor, 2> TitleLine{};

    friend bool operator==(const TQuoteFormColors&, const TQuoteFormColors&) = default;
};

// Every picture the form reads, by the image key in quotes.
struct TQuoteFormPictures {
    static constexpr QSize SortArrowSize{13, 23};

    QImage TabTopBG;      // "SecQuotes_Tab_TopBGimg": the header bar
    // "SecQuotes_SortDownImg", "SecQuotes_SortUpImg"; the form's own arrows
    // of SortArrowSize when the image set has none.
    QImage SortDown;
    QImage SortUp;
    QImage TabBtmBG;      // "SecQuotes_Tab_BtmBGimg": the kind-tab bar
    QImage KindSel;       // "SecQuotes_Tab_BtmSelBGimg"
    QImage KindUnSel;     // "SecQuotes_Tab_BtmUnSelBGimg"
    QImage Star;          // "star": the table's star
    QImage Info;          // "Ttype": the table's information mark
    QImage DataSel;       // "Jr_TabPageInActive": the selected data tab
    QImage DataUnSel;     // "Jr_TabPageAction": the unselected data tab
    QImage ScrBarBK;      // "ScrBarBK": the related grids' scroll-bar skin
    QList<QPixmap> System;  // picture list "AltZoom"
    QImage SelectLineBk;  // "SecQuotes_GridSelRowBGimg": the table's selected row
};

// The font theme's factor and what follows from it.
struct TQuoteFormFonts {
    static constexpr int DesignTopBarHeight = 23;
    static constexpr int MaxTopBarHeight = 29;
    static constexpr int DesignRowHeight = 19;

    long double Amplification = 1;
    int TopBarHeight = DesignTopBarHeight;  // the header bar: trunc(factor x 23), at most 29
    int RowHeight = DesignRowHeight;        // the header's and table's rows: trunc(factor x 19)
    QFont Content;     // "content": the table's default font and the header's
    QFont SysBold;     // "sysbold"
    QFont SongNormal;  // "songnormal"
    QFont SongBold;    // "songbold"
};

TQuoteFormColors ReadQuoteFormColors(palettehub::IColorSet& colors, palettehub::IColorSet2& named);
// Throws std::runtime_error when a picture file does not decode.
TQuoteFormPictures ReadQuoteFormPictures(palettehub::IImageSet2& images);
TQuoteFormFonts ReadQuoteFormFonts(palettehub::IFontSet& fonts);
// A factor that is not positive stands for the designed size (1).
TQuoteFormFonts FontsOfAmplification(long double amplification);

}  // namespace SectorQuotes
