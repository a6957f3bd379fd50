/*
 * Carries the colours and pictures of the current theme to the chart window's controls. ReadColor
 * fetches the theme's sets and passes them to ApplyTheme, which stores them and then runs the
 * steps that hand them out. Some controls serve as sources for others: the composite strip's
 * colours go on to the technical-index strip and the list grids, and the level-2 panel's colour to
 * the panels beside it. The stored colours and pictures are also what the public update methods
 * use when they are called on their own. The news panel differs, as its colours are read from the
 * theme service each time.
 */
#include "IntradayChartL2/theme/ChartTheme.h"

#include "IntradayChartL2/parts/ChartParts.h"
#include "IntradayChartL2/theme/PanelColors.h"
#include "IntradayChartL2/theme/ThemeWindow.h"

#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/l2lower/StringgridL2Bot.h"
#include "GraphKit/listgrids/SGridIndustIdx.h"
#include "GraphKit/listgrids/SGridRelationBid.h"
#include "GraphKit/newsgrids/PanelRelaInfo.h"
#include "GraphKit/tabs/CompositeTabs.h"
#include "GraphKit/techtabs/TechIndexTabs.h"
#include "ZorControl/general/markers/HintPrompt.h"
#include "ZorControl/kline/vcl/KLineVcl.h"
#include "ZorControl/quote/intraday/vcl/MinuteVcl.h"
#include "ZorControl/quote/panel/L1Vcl.h"
#include "ZorControl/quote/panel/PricePanRela.h"
#include "classlib/IniFile.h"
#include "palettehub/ColorThemeInterface.h"
#include "palettehub/CurrentThemeSets.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace IntradayChartL2 {

using ZorControl::colorOf;
using ZorControl::tcolorOf;

namespace {

// The automatic fill is needed because a plain child widget does not paint its Window colour by
// itself. The widget's palette is copied first, so its other roles keep their colours.
void setBackground(QWidget& widget, TColor color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colorOf(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

TColor backgroundOf(const QWidget& widget) { return tcolorOf(widget.palette().color(QPalette::Window)); }

void setTextColor(QWidget& widget, TColor color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colorOf(color));
    widget.setPalette(palette);
}

TColor textColorOf(const QWidget& widget) { return tcolorOf(widget.palette().color(QPalette::WindowText)); }

// Keeps the order, so an icon has the same index in both lists. Without an image list the result
// is empty.
QList<QPixmap> asPixmaps(const TSystemImages& images)
{
    QList<QPixmap> pixmaps;
    if (images)
        for (const QImage& image : *images)
            pixmaps << QPixmap::fromImage(image);
    return pixmaps;
}

}  // namespace

TChartTheme::TChartTheme(TChartParts& parts, TThemeFormParts& form, IThemeWindow& window,
                         TPanelColorCache& panelColors)
    : parts_(parts), form_(form), window_(window), panelColors_(panelColors)
{
}

void TChartTheme::ReadColor()
{
    // With no current theme nothing is touched, and the controls keep the colours they have.
    if (const auto sets = palettehub::CurrentThemeSets())
        ApplyTheme(ReadChartThemeColors(*sets->Colors, *sets->Named), ReadChartThemePictures(*sets->Images));
}

// Later steps copy colours that earlier ones set, so the order matters. The
// grids' scroll-bar skin and the strips' dock icons are given once: the theme
// gives the same pictures each time.
void TChartTheme::ApplyTheme(const TChartThemeColors& colors, const TChartThemePictures& pictures)
{
    // Stored before the first step, because the steps read these members and not the parameters.
    colors_ = colors;
    pictures_ = pictures;
    applyInfoBar();
    // Has to come before copyPanelColors, which reads this colour back from the panel.
    parts_.L2Vcl1->SetColor(colors_.Backgd);
    setBackground(*form_.panHideWeb, colors_.Backgd);
    applyCompositeTabs();
    applyRelatedLists();
    applyMarkerHints();
    // Must follow applyCompositeTabs, whose background and frame colour it reads, and come before
    // applyTechIndexTabs, which copies the results.
    deriveCompositeTabColors();
    parts_.FSGridIndustBid->SetScrBarStyleBitmap(pictures_.imgScrBarBK);
    parts_.FSGridIndustIdx->SetScrBarStyleBitmap(pictures_.imgScrBarBK);
    UpdatPanelRelaInfoColor();
    copyPanelColors();
    applyTechIndexTabs();
    // The strip's frame colour is the theme's Grid colour by now, so the shapes match the strip's
    // frame.
    for (QWidget* shape : form_.shapes)
        setTextColor(*shape, parts_.FCompositeTabs->FrameColor);
    window_.SetDrawLineToolTheme(pictures_.DrawLineTool, pictures_.DrawLineToolBackground, colors_.DrawLineToolBorder);
    applyPanelPictures();
    // The button's picture depends on whether the information form is open: a nonzero tag picks
    // FoldButtonOpen. It comes from the stored system images, so a theme change does not reset the
    // button's state.
    UpdateImgInfoFormCtrl(window_.GetInfoFormCtrlTag() != 0 ? FoldButtonOpen : FoldButtonClosed);
    for (ZorControl::TL1Vcl* panel : {parts_.L1VclLOne, parts_.L1VclLTwo, parts_.L2Vcl1})
        panelColors_.GetCurSkinColor(*panel);
    parts_.L2Vcl1->SetNAInfoBitmap(pictures_.Image1);
    parts_.L2Vcl1->SetNABKBitmap(pictures_.Image2);
    applyLowerGridPictures();
    window_.CheckRefreshStockInfo();
    // Also reads the strip's background and frame colour, so it too belongs after
    // applyCompositeTabs.
    UpdateWebPartColor();
    setBackground(*parts_.panInfoForm, colors_.Backgd);
    for (GraphKit::TGraphMinuteBase* graph : {parts_.FL2MiniGraph, parts_.FL1MiniGraph, parts_.FL1TwoMiniGraph})
        UpdatePricePanMinuteColor(*graph);
    for (ZorControl::TL1Vcl* panel : {parts_.L2Vcl1, parts_.L1VclLOne, parts_.L1VclLTwo}) {
        panel->SetColor_TabLine(colors_.TabLineColor);
        panel->SetColor_SelectRowBgColor(colors_.SelectRowBgColor);
        panel->SetColor_SelTxtColor(colors_.SelTxtColor);
    }
    applyPanelIcons();
    recheckLowerGrid();
    // Static calls, made once for each class and not for each chart: KLineOne and KLineTwo are not
    // handled separately.
    ZorControl::TMinuteVcl::MakeSkin();
    ZorControl::TKLineVcl::MakeSkin();
}

void TChartTheme::applyInfoBar()
{
    setBackground(*form_.panInfoFormChild, colors_.NormalBK);
    // copyPanelColors later reads this label's colour for the information links.
    setTextColor(*form_.lblInfoBBS, colors_.InfoFormText);
}

void TChartTheme::applyCompositeTabs()
{
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    setTextColor(tabs, colors_.Normal);
    tabs.HighlightFontColor = colors_.MouseOnTabFontColor;
    tabs.SetBackgroundColor(colors_.Backgd);
    // Grid reaches further than the frame: deriveCompositeTabColors makes it the colour of the
    // selected tab, and the technical-index strip and the list grids take it over as their frame
    // colour.
    tabs.FrameColor = colors_.Grid;
    tabs.SelectedTextColor = colors_.SelectText;
    tabs.Volume2Color = colors_.Volume2;
}

void TChartTheme::applyRelatedLists()
{
    for (ZorControl::TL1Vcl* panel : {parts_.L1VclLOne, parts_.L2Vcl1}) {
        // A panel may have no related list; it is skipped and the other one is still coloured.
        if (!panel->PricePanRela)
            continue;
        // The loop number serves both as the colour type and as the index into Rela, so the
        // entries of Rela must stand in the order of TRelaColorType and cover RelaColorCount of
        // them.
        for (int kind = 0; kind < ZorControl::RelaColorCount; ++kind)
            panel->PricePanRela->SetThemeColor(ZorControl::TRelaColorType(kind), colors_.Rela[kind]);
    }
}

void TChartTheme::applyMarkerHints()
{
    // The elements of the braced list must have one type, hence data() to get plain pointers from
    // the two K-line charts.
    for (ZorControl::TPricePanHint* hint :
         {parts_.MinuteVcl1->FPricePanHint, parts_.KLineOne->PricePanHint.data(), parts_.KLineTwo->PricePanHint.data()}) {
        if (!hint)
            continue;
        // The number of colours comes from HintMine itself, and its order has to match
        // THintColorType.
        for (int type = 0; type < int(colors_.HintMine.size()); ++type)
            hint->SetThemeColor(ZorControl::THintColorType(type), colors_.HintMine[type]);
    }
}

// The strip's own colours follow from those of the theme.
void TChartTheme::deriveCompositeTabColors()
{
    GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    // The theme's background becomes the back colour, the unselected tabs' colour and the widget's
    // own fill, so unselected tabs blend into the strip. The selected tab takes the frame colour
    // and stands out.
    tabs.BackColor = tabs.GetBackgroundColor();
    tabs.SetUnselectedColor(tabs.GetBackgroundColor());
    tabs.SelectedColor = tabs.FrameColor;
    setBackground(tabs, tabs.GetBackgroundColor());
    tabs.DockIconList = pictures_.imglSystem;
}

// The information links and the panels beside the level-2 panel look like it.
void TChartTheme::copyPanelColors()
{
    for (QLabel* link : form_.infoLinks)
        setTextColor(*link, textColorOf(*form_.lblInfoBBS));
    // Read back from the level-2 panel, so whatever colour that panel holds is the one its
    // neighbours get. The lower grid takes the converted form of the colour, the panels the TColor
    // itself.
    const TColor panelColor = parts_.L2Vcl1->GetColor();
    parts_.L1VclLOne->SetColor(panelColor);
    parts_.L1VclLTwo->SetColor(panelColor);
    parts_.FStringgridL2Bot->SetColor(colorOf(panelColor));
    setBackground(*parts_.panInfoForm, panelColor);
}

void TChartTheme::applyTechIndexTabs()
{
    // Copying from the composite strip keeps the two strips alike, but it needs that strip to be
    // finished, derived colours included. The selected text is the exception and comes straight
    // from the theme.
    const GraphKit::TCompositeTabs& from = *parts_.FCompositeTabs;
    GraphKit::TTechIndexTabs& tabs = *parts_.FTechIndexTabs;
    tabs.DockIconList = pictures_.imglSystem;
    setTextColor(tabs, textColorOf(from));
    tabs.HighlightFontColor = from.HighlightFontColor;
    tabs.SetBackgroundColor(from.GetBackgroundColor());
    tabs.FrameColor = from.FrameColor;
    tabs.SetBackColor(from.BackColor);
    tabs.SetUnselectedColor(from.GetUnselectedColor());
    tabs.SetSelectedColor(from.SelectedColor);
    setBackground(tabs, backgroundOf(from));
    tabs.SelectTextColor = colors_.SelectText;
}

void TChartTheme::applyPanelPictures()
{
    for (ZorControl::TL1Vcl* panel : {parts_.L2Vcl1, parts_.L1VclLOne, parts_.L1VclLTwo})
        panel->SetBottomTabBK(pictures_.BottomTabBK);
    parts_.L2Vcl1->SetNowRealTriangle(pictures_.NowRealTriangle);
    parts_.L2Vcl1->SetNowRealBar(pictures_.NowRealBar);
    parts_.L2Vcl1->TitleBkColor = colors_.TitleBarBK;
}

void TChartTheme::applyLowerGridPictures()
{
    GraphKit::TStringgridL2Bot& grid = *parts_.FStringgridL2Bot;
    grid.SetScrBarStyleBitmap(pictures_.imgScrBarBK);
    grid.SetNAInfoBitmap(pictures_.imgNAInfo);
    grid.SetNABKBitmap(pictures_.imgNABack);
}

void TChartTheme::applyPanelIcons()
{
    parts_.L2Vcl1->SetShortLineOptIcon(pictures_.imgShortLineOptIcon);
    for (ZorControl::TL1Vcl* panel : {parts_.L2Vcl1, parts_.L1VclLOne, parts_.L1VclLTwo})
        panel->SetIconList(pictures_.imglSystem);
    // The panels accept the image list as it is, while the lower grid wants pixmaps.
    parts_.FStringgridL2Bot->SetIconList(asPixmaps(pictures_.imglSystem));
}

void TChartTheme::recheckLowerGrid()
{
    GraphKit::TStringgridL2Bot& grid = *parts_.FStringgridL2Bot;
    grid.GetCurSkinColor();
    // In the queue view the scroll bar check is run for both states, ending with true. Other views
    // are left alone.
    if (grid.GetFocusSaleIndex() == GraphKit::TStringgridL2Bot::vwQueue) {
        grid.CheckScrollBarVisible(false);
        grid.CheckScrollBarVisible(true);
    }
}

void TChartTheme::UpdatPanelRelaInfoColor()
{
    // The news panel is optional, and the theme service or either of its colour sets can be
    // absent. All of this is checked before the first setter, so the panel is never left half
    // themed.
    if (!parts_.FPanelRelaInfo)
        return;
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    const auto named = theme ? theme->GetCurColorSet2() : nullptr;
    if (!colors || !named)
        return;
    // Looks a colour up by name in the second set. The background below is the one colour taken
    // from the first set.
    const auto key = [&named](const char* name) { return TColor(named->GetColor(QString::fromLatin1(name))); };
    // The picture is the stored one, unlike the colours, so ApplyTheme must have run for it to
    // match the current theme.
    parts_.FPanelRelaInfo->SetScrBarStyleBitmap(pictures_.imgScrBarBK);
    GraphKit::TPanelRelaInfoTheme panelTheme;
    panelTheme.BackColor = TColor(colors->GetBackgd());
    panelTheme.SelectColor = key("TitleBarBK");
    panelTheme.TabFontColor = key("Normal");
    panelTheme.TabHotFontColor = key("Highlight");
    panelTheme.TabHotBack = key("HighlightBK");
    panelTheme.FrameColor = key("Grid");
    panelTheme.RowFontColor = key("Normal");
    panelTheme.SelectText = key("SelectText");
    parts_.FPanelRelaInfo->SetColorTheme(panelTheme);
}

void TChartTheme::UpdateWebPartColor()
{
    const GraphKit::TCompositeTabs& tabs = *parts_.FCompositeTabs;
    GraphKit::TSubGridThemeColor gridTheme;
    // Background and frame come from the composite strip and the other colours from the stored
    // theme, so the grids match the strip they appear with.
    gridTheme.Color = tabs.GetBackgroundColor();
    gridTheme.TitleBk = colors_.TitleBarBK;
    gridTheme.PriceUp = colors_.PriceUp;
    gridTheme.PriceDown = colors_.PriceDown;
    gridTheme.PriceSame = colors_.PriceSame;
    gridTheme.HighLight = colors_.HighLight;
    gridTheme.Title = colors_.NormalTitle;
    gridTheme.Caption = colors_.ColumnName;
    gridTheme.FrameColor = tabs.FrameColor;
    // The three grids are of different classes; the casts to their common base give the list a
    // single type. Each pointer is used without a check, so all three grids must exist before this
    // is called.
    for (GraphKit::TSGridListBase* grid :
         {static_cast<GraphKit::TSGridListBase*>(parts_.FSGridRelationBid),
          static_cast<GraphKit::TSGridListBase*>(parts_.FSGridIndustBid),
          static_cast<GraphKit::TSGridListBase*>(parts_.FSGridIndustIdx)}) {
        grid->SetThemeColor(gridTheme);
        grid->SetScrBarStyleBitmap(pictures_.imgScrBarBK);
    }
}

void TChartTheme::UpdatePricePanMinuteColor(GraphKit::TGraphMinuteBase& graph)
{
    // The graph fetches its colours itself; nothing stored here is passed to it.
    graph.ReadMinuteColor();
}

void TChartTheme::UpdateImgInfoFormCtrl(int index)
{
    const TSystemImages& images = pictures_.imglSystem;
    // An index outside the list, or a missing list, leaves the button's present picture. With five
    // images, 0 to 4 are accepted.
    if (images && index >= 0 && index < images->size())
        form_.imgInfoFormCtrl->setPixmap(QPixmap::fromImage(images->at(index)));
}

QString TChartTheme::ReadMemIniStr(const QString& ident, const QString& defaultValue) const
{
    // Without a settings file the caller's default is returned as it is; otherwise the value is
    // looked up in the Web section.
    return FSettingsIni ? FSettingsIni->readString(QStringLiteral("Web"), ident, defaultValue) : defaultValue;
}

}  // namespace IntradayChartL2
