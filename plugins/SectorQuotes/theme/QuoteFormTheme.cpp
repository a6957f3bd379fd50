/*
 * Hands the current theme's colours, pictures and fonts to the widgets of the quote form. The
 * Refresh methods look up the theme and read its values; the Apply methods store those values and
 * push them into whichever parts are set. Colours and pictures go together through ApplySkin,
 * fonts and sizes through ApplyFonts. Both call StretchBars after pushing, because the header
 * holds a cut of the top bar's picture that goes stale when the picture or the sizes change.
 */
#include "SectorQuotes/theme/QuoteFormTheme.h"

#include "SectorQuotes/header/QuoteHeader.h"
#include "SectorQuotes/theme/BarPicture.h"

#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "ZorControl/general/tabs/KvtTabSet.h"
#include "palettehub/ColorThemeInterface.h"
#include "palettehub/CurrentThemeSets.h"

namespace SectorQuotes {

namespace {

// Each font is copied, recoloured and set back whole, so its face and size stay as they were.
void ThemeSetTabTextColors(ZorControl::TKvtTabSet& tabs, TColor selected, TColor unselected)
{
    ZorControl::TFont font = tabs.GetFontSel();
    font.color = selected;
    tabs.SetFontSel(font);
    font = tabs.GetFontNoSel();
    font.color = unselected;
    tabs.SetFontNoSel(font);
}

// The tab colours of the theme: the information tabs always draw with them,
// the kind and data tabs where the theme has no tab pictures, so that their
// texts stand on the background the theme chose them for.
void ThemeSetTabFills(ZorControl::TKvtTabSet& tabs, const TQuoteFormColors& colors)
{
    tabs.SetUnselectedColor(colors.InfoUnSelected);
    tabs.SetSelectedColor(colors.InfoSelected);
    tabs.SetEdgeColor(colors.InfoEdge);
}

void ThemeSetTabMarginsToZero(ZorControl::TKvtTabSet& tabs)
{
    tabs.SetStartMargin(0);
    tabs.SetEndMargin(0);
}

}  // namespace

// Without autoFillBackground a plain child widget does not paint its Window colour, so the palette
// change alone could stay unseen. The other palette roles are kept.
void SetPanelColor(QWidget& panel, TColor color)
{
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, ZorControl::colorOf(color));
    panel.setPalette(palette);
    panel.setAutoFillBackground(true);
}

void TQuoteFormTheme::RefreshSkin(bool firstCall)
{
    const auto sets = palettehub::CurrentThemeSets();
    if (!sets)
        return;
    // Both reads finish before ApplySkin stores or pushes a value, so an exception from a picture
    // leaves the old skin whole.
    const TQuoteFormColors colors = ReadQuoteFormColors(*sets->Colors, *sets->Named);
    ApplySkin(colors, ReadQuoteFormPictures(*sets->Images), firstCall);
}

void TQuoteFormTheme::RefreshFont()
{
    const auto theme = palettehub::ColorThemeServices.get();
    if (const auto fonts = theme ? theme->GetCurFontSet() : nullptr)
        ApplyFonts(ReadQuoteFormFonts(*fonts));
}

void TQuoteFormTheme::ApplySkin(const TQuoteFormColors& colors, const TQuoteFormPictures& pictures, bool firstCall)
{
    colors_ = colors;
    pictures_ = pictures;
    applyPanels();
    applyHeader();
    applyKindTabs();
    applyDataTabs();
    applyInfoTabs();
    // This comes after applyPanels, since the header's cut is taken from the picture just given to
    // the top bar.
    StretchBars();
    if (firstCall)
        return;
    // repaint draws at once instead of waiting for the event loop. The information tabs and the
    // panels are not in this list.
    for (QWidget* part : {static_cast<QWidget*>(parts_.Header), static_cast<QWidget*>(parts_.DataTabs),
                          static_cast<QWidget*>(parts_.KindTabs), parts_.RowScrollBar})
        if (part)
            part->repaint();
}

void TQuoteFormTheme::applyPanels()
{
    const std::pair<QWidget*, TColor> panels[] = {
        {parts_.Client, colors_.ClientBG},
        {parts_.Left, colors_.LeftBG},
        {parts_.Title, colors_.TitleBar},
        {parts_.Right, colors_.ScrollBG},
    };
    for (const auto& [panel, color] : panels)
        if (panel)
            SetPanelColor(*panel, color);
    if (parts_.TopBar)
        parts_.TopBar->SetPicture(pictures_.TabTopBG);
    if (parts_.BottomBar)
        parts_.BottomBar->SetPicture(pictures_.TabBtmBG);
}

void TQuoteFormTheme::applyHeader()
{
    TQuoteHeader* header = parts_.Header;
    if (!header)
        return;
    header->SetColor(ZorControl::colorOf(colors_.HeaderBG));
    header->SetFontColor(ZorControl::colorOf(colors_.HeaderText));
    header->SetHighlightColor(ZorControl::colorOf(colors_.HeaderHighlight));
    header->SetBandColor(ZorControl::colorOf(colors_.HeaderBand));
    header->SetSortPictures(pictures_.SortUp, pictures_.SortDown);
    header->SetTitleLineColors({ZorControl::colorOf(colors_.TitleLine[0]), ZorControl::colorOf(colors_.TitleLine[1])});
}

void TQuoteFormTheme::applyKindTabs()
{
    if (ZorControl::TKvtTabSet* tabs = parts_.KindTabs) {
        tabs->SetGlaphSel(pictures_.KindSel);
        tabs->SetGlaphNoSel(pictures_.KindUnSel);
        // TQuoteFormColors has no bar colour of the kind tabs' own, so they share that of the
        // information tabs. Their margins are left alone, unlike those of the other two tab bars.
        tabs->SetBackgroundColor(colors_.InfoBG);
        ThemeSetTabFills(*tabs, colors_);
        ThemeSetTabTextColors(*tabs, colors_.KindSelText, colors_.KindUnSelText);
    }
}

void TQuoteFormTheme::applyDataTabs()
{
    if (ZorControl::TKvtTabSet* tabs = parts_.DataTabs) {
        ThemeSetTabMarginsToZero(*tabs);
        tabs->SetBackgroundColor(colors_.LeftBG);
        tabs->SetGlaphSel(pictures_.DataSel);
        tabs->SetGlaphNoSel(pictures_.DataUnSel);
        ThemeSetTabFills(*tabs, colors_);
        ThemeSetTabTextColors(*tabs, colors_.DataSelText, colors_.DataUnSelText);
    }
}

void TQuoteFormTheme::applyInfoTabs()
{
    if (ZorControl::TKvtTabSet* tabs = parts_.InfoTabs) {
        ThemeSetTabMarginsToZero(*tabs);
        ThemeSetTabFills(*tabs, colors_);
        ThemeSetTabTextColors(*tabs, colors_.InfoSelText, colors_.InfoUnSelText);
        tabs->SetBackgroundColor(colors_.InfoBG);
    }
}

void TQuoteFormTheme::StretchBars()
{
    if (!parts_.TopBar || !parts_.Header)
        return;
    const QImage bar = parts_.TopBar->Stretched();
    // Stretched is null without a picture or with an empty bar. The header's cut is then cleared,
    // or it would hold on to the earlier one.
    if (bar.isNull()) {
        parts_.Header->SetBarPicture(QImage());
        return;
    }
    // The header's offset inside the bar, taken through window coordinates so that neither needs
    // to be the other's parent; both must be in the same window. A header at (90, 30) and a bar at
    // (85, 30) give (5, 0), and the cut starts there.
    const QPoint at = parts_.Header->mapTo(parts_.Header->window(), QPoint(0, 0))
                      - parts_.TopBar->mapTo(parts_.TopBar->window(), QPoint(0, 0));
    parts_.Header->SetBarPicture(bar.copy(QRect(at, parts_.Header->size())));
}

void TQuoteFormTheme::ApplyFonts(const TQuoteFormFonts& fonts)
{
    fonts_ = fonts;
    if (parts_.Top)
        parts_.Top->setFixedHeight(fonts.TopBarHeight);
    if (parts_.Header) {
        parts_.Header->SetHeaderFont(fonts.Content);
        parts_.Header->SetDefaultRowHeight(fonts.RowHeight);
    }
    for (GraphKit::TPanelRelaInfo* panel : {parts_.RelaLeft, parts_.RelaRight})
        if (panel)
            panel->ResetFont();
    // The height and font set above can change the sizes the cut depends on.
    StretchBars();
}

}  // namespace SectorQuotes
