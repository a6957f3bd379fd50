#pragma once

#include "SectorQuotes/theme/ThemeValues.h"

class QWidget;

namespace GraphKit {
class TPanelRelaInfo;
}
namespace ZorControl {
class TKvtTabSet;
}

namespace SectorQuotes {

class TBarPicture;
class TQuoteHeader;

// The parts of the quote form that take the theme; a part left null is skipped.
struct TQuoteFormThemeParts {
    QWidget* Client = nullptr;  // the client panel
    QWidget* Left = nullptr;    // the panel of the data tabs
    QWidget* Top = nullptr;     // the header bar's panel
    QWidget* Title = nullptr;   // the information pane's title panel
    QWidget* Right = nullptr;   // the row scroll bar's panel
    QWidget* RowScrollBar = nullptr;
    TBarPicture* TopBar = nullptr;     // the header bar's background, under the header
    TBarPicture* BottomBar = nullptr;  // the kind-tab bar's background
    TQuoteHeader* Header = nullptr;
    ZorControl::TKvtTabSet* DataTabs = nullptr;  // left: the table kinds
    ZorControl::TKvtTabSet* KindTabs = nullptr;  // bottom: the board kinds
    ZorControl::TKvtTabSet* InfoTabs = nullptr;  // the information pane's
    GraphKit::TPanelRelaInfo* RelaLeft = nullptr;
    GraphKit::TPanelRelaInfo* RelaRight = nullptr;
};

// The quote form's colour and font theme: reads the current theme and gives
// it to the form's panels, bars, header and tab bars. What the owner-drawn
// table and the related-information panels take is kept here for the form
// to hand over. Main thread only.
class TQuoteFormTheme {
public:
    explicit TQuoteFormTheme(const TQuoteFormThemeParts& parts) : parts_(parts) {}

    // Reads the colour and image sets of the current theme and applies them;
    // nothing without a theme service. Unless firstCall, the header, the
    // data and kind tabs and the row scroll bar repaint at once. A picture
    // that does not decode throws std::runtime_error before anything changes.
    void RefreshSkin(bool firstCall);
    // Reads the font set and applies the factor and fonts: the header bar's
    // height, the header's font and row height, the related panels' fonts.
    void RefreshFont();

    // Apply values already read.
    void ApplySkin(const TQuoteFormColors& colors, const TQuoteFormPictures& pictures, bool firstCall);
    void ApplyFonts(const TQuoteFormFonts& fonts);
    // Gives the header its part of the header bar's picture; after every
    // resize of the bar or the header.
    void StretchBars();

    const TQuoteFormColors& Colors() const { return colors_; }
    const TQuoteFormPictures& Pictures() const { return pictures_; }
    const TQuoteFormFonts& Fonts() const { return fonts_; }

private:
    void applyPanels();
    void applyHeader();
    void applyKindTabs();
    void applyDataTabs();
    void applyInfoTabs();

    TQuoteFormThemeParts parts_;
    TQuoteFormColors colors_;
    TQuoteFormPictures pictures_;
    TQuoteFormFonts fonts_;
};

// Fills a panel with a colour.
void SetPanelColor(QWidget& panel, TColor color);

}  // namespace SectorQuotes
