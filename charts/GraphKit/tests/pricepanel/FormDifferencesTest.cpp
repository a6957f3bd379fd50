#include "GraphKit/intraday/GraphMinuteBase.h"
#include "GraphKit/pricegrid/StringgridL1.h"
#include "GraphKit/pricegrid/StringgridL2.h"
#include "GraphKit/pricepan/PricePanL1.h"
#include "GraphKit/pricepan/PricePanL2.h"
#include "GraphKit/pricepanel/DealList.h"
#include "GraphKit/pricepanel/Finance.h"
#include "GraphKit/pricepanel/L1Tables.h"
#include "GraphKit/pricepanel/L2QuoteTable.h"
#include "GraphKit/pricepanel/PanelColors.h"
#include "GraphKit/pricepanel/PanelForm.h"
#include "GraphKit/pricepanel/ShortLines.h"
#include "GraphKit/pricepanel/TabContent.h"
#include "GraphKit/pricepanel/TabSlots.h"
#include "GraphKit/pricepanel/TabStrip.h"

#include "QuoteStore/module/QuoteStore.h"
#include "ZorShare100/TradeTime.h"
#include "palettehub/ZorFontSet.h"

#include "PointerEvents.h"
#include "pricepanel/InkBounds.h"
#include "pricepanel/PanelFeedSupport.h"

#include "GridTestSupport.h"
#include "ThemeFakes.h"

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace GraphKit;

// The first of n deals at consecutive seconds a narrow panel shows, as seconds after 09:30:00.
long FirstDealShownOnANarrowPanel(const TPanelForm& form, int n)
{
    TUIDealL2ListDynArray deals(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        deals[static_cast<std::size_t>(i)] = {.Moment = 93000 + i, .Price = 10, .Volume = 500, .DealCount = i + 1};
    ZorControl::TDealRowMemo memo;
    const auto rows = DealListRows({.rect = QRect(0, 0, 226, 400), .maxRows = 12}, deals, form, memo);
    return rows.empty() ? -1 : rows.front().timeText.right(2).toLong();
}

// The count column of a Shenzhen deal of 12345 deals, in thousandths.
long ShenzhenDealCount(const TPanelForm& form, bool warrant)
{
    TDealListInput input{.rect = QRect(0, 0, 226, 100)};
    input.codeClass.IsSZCode = true;
    input.codeClass.IsCurWarr = warrant;
    ZorControl::TDealRowMemo memo;
    const auto rows =
        DealListRows(input, {{.Moment = 93000, .Price = 10, .Volume = 500, .DealCount = 12345}}, form, memo);
    return rows.empty() || !rows[0].dealCount ? -1 : std::lround(*rows[0].dealCount * 1000);
}

// How many deal rows a list with a priceless second deal of three shows.
long RowsAroundAPricelessDeal(const TPanelForm& form)
{
    const TUIDealL2ListDynArray deals{{.Moment = 93000, .Price = 10, .Volume = 500, .DealCount = 1},
                                      {.Moment = 93001, .Price = 0, .Volume = 500, .DealCount = 2},
                                      {.Moment = 93002, .Price = 10, .Volume = 500, .DealCount = 3}};
    ZorControl::TDealRowMemo memo;
    return long(DealListRows({.rect = QRect(0, 0, 226, 100)}, deals, form, memo).size());
}

// A theme whose every font key gives a 30-point font, far taller than the digit font, while it lives.
class FormTallThemeFont {
public:
    FormTallThemeFont()
    {
        auto theme = std::make_shared<TallFontTheme>();
        palettehub::ColorThemeServices.set(theme);
    }
    ~FormTallThemeFont() { palettehub::ColorThemeServices.reset(); }
    FormTallThemeFont(const FormTallThemeFont&) = delete;
    FormTallThemeFont& operator=(const FormTallThemeFont&) = delete;

private:
    class TallFontSet : public palettehub::IFontSet {
    public:
        long double GetAmplification() override { return 1; }
        QString GetFontSetName() override { return {}; }
        std::shared_ptr<palettehub::IZorFont> GetFont(const QString&) override
        {
            return std::make_shared<palettehub::TZorFont>(QFont(QStringLiteral("System"), 30));
        }
        void ApplyFont(const QString&, QFont& target) override { target = QFont(QStringLiteral("System"), 30); }
    };
    class TallFontTheme : public themefakes::FakeTheme {
    public:
        std::shared_ptr<palettehub::IFontSet> GetCurFontSet() override { return std::make_shared<TallFontSet>(); }
    };
};

// Whether what paint inks inside area is taller than the digit font draws: the theme font's 30 points.
bool InkedInTheThemeFont(const std::function<void(QPainter&)>& paint, const QRect& area)
{
    const FormTallThemeFont theme;
    const QRect ink = pricepaneltest::InkBounds(paint) & area;
    return ink.height() > 20;
}

// Whether a deal's time is drawn in the theme font.
long DealTimeInThemeFont(const TPanelForm& form)
{
    TPanelColors colors;
    ZorControl::TDealRowMemo memo;
    const TDealListInput input{.rect = QRect(0, 0, 226, 100)};
    const TUIDealL2ListDynArray deals{{.Moment = 93000, .Price = 10, .Volume = 500, .DealCount = 1}};
    return InkedInTheThemeFont(
        [&](QPainter& canvas) { TDealListPainter(colors, form).Paint(canvas, input, deals, memo); },
        QRect(0, 0, 40, 100));
}

// Whether a finance value (the report period, one row fitting) is drawn in the theme font; the
// captions are drawn in black on black.
long FinanceValueInThemeFont(const TPanelForm& form)
{
    TPanelColors colors;
    colors.Normal = 0;
    const TFinanceInput input{.codeNum = 600000, .figures = TFinanceFigures{.reportDateName = "2024"}};
    return InkedInTheThemeFont(
        [&](QPainter& canvas) { TFinancePainter(canvas, colors, form).Draw(input, QRect(0, 0, 226, 40)); },
        QRect(100, 0, 126, 300));
}

// The fraction style of a foreign exchange quote's volume ratio (量比) and turnover (换手) in the
// level-1 quote table; -1 when they differ.
long ForeignExchangeRatioStyle(const TPanelForm& form)
{
    TL1StockValues values;
    values.preClose = 10;
    values.isCurWH = true;
    values.right[4] = 1.25f;
    values.right[5] = 1.5f;
    const QRect cell(0, 288, 226, 128);
    const int pitch = cell.height() / 7;
    const auto styleOnLine = [&](int line) {
        const TL1Table table = L1QuoteTable(values, cell, TPanelColors{}, form);
        const auto at = std::ranges::find_if(table.figures, [&](const TL1Figure& f) {
            return f.x == cell.left() + 212 && f.y == cell.top() + 2 + pitch * line;
        });
        return at == table.figures.end() ? -1 : at->fractionStyle;
    };
    return styleOnLine(4) == styleOnLine(5) ? styleOnLine(4) : -1;
}

// Whether the first minute of an index's minute list reads the mainland day's "09:30" while the
// panel's mini graph runs the US session.
long FirstMinuteInMainlandTime(const TPanelForm& form)
{
    ZorShare100::TTradeTimeFactory usSession;
    usSession.TradeDistType = ZorShare100::tdUSA;
    PanelFeedSupport::TestPanelFeed feed(form);
    feed.InitMiniGraph();
    feed.MiniGraph()->TradeTimeFactory = &usSession;
    return long(PanelMinuteTimeText(feed)(0) == "09:30");
}

// A level-1 panel that keeps the parts it was asked to repaint.
template <typename Panel>
class FormPartRecordingL1 : public Panel {
public:
    std::vector<int> repainted;

protected:
    void InvalidatePart(int part) override { repainted.push_back(part); }
};

// Whether choosing another level-1 tab repaints the tab area.
long NewL1TabRepaintsTheTabArea(const TPanelForm& form)
{
    const auto repaintsTabArea = [](auto&& panel) {
        panel.SetTabIndex(panel.TabIndex() == L1DealTab ? L1DealTab + 1 : L1DealTab);
        return long(std::ranges::count(panel.repainted, int(L1TabAreaPart)) > 0);
    };
    if (&form == &GridForm)
        return repaintsTabArea(FormPartRecordingL1<GridPanels::TStringgridL1>());
    return repaintsTabArea(FormPartRecordingL1<PricePanels::TStringgridL1>());
}

// A panel that keeps the region of every repaint.
template <typename Panel>
class FormPaintRecording : public Panel {
public:
    QRegion painted;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        painted += event->region();
        Panel::paintEvent(event);
    }
};

// Whether a click on tab 3 of a level-2 panel's strip, shown at 390 x 700, repaints the tab title row.
// A first click on tab 2 takes the focus.
template <typename Panel>
long StripClickRepaints(Panel& panel, QWidget& surface, const QRect& strip, const QRect& title)
{
    panel.UpdateData(PanelFeedSupport::indexWith(3000), PanelFeedSupport::stockWith(10.0F));
    const auto clickTab = [&](int tab) {
        GraphKitTest::clickAt(surface, QPoint(strip.left() + tab * 25 + 8, strip.top() + 5));
        QCoreApplication::processEvents();
    };
    clickTab(2);
    panel.painted = {};
    clickTab(3);
    return long(panel.painted.intersects(title));
}

long L2StripClickRepaintsTheTitle(const TPanelForm& form)
{
    if (&form == &GridForm) {
        FormPaintRecording<GridPanels::TStringgridL2> panel;
        // A grid repaints whole when its current cell moves; an owner keeping it shows the panel's own repaints.
        panel.SetOnSelectCell([](QObject*, int, int, bool& canSelect) { canSelect = false; });
        showAt(panel, 390, 700);
        return StripClickRepaints(panel, *panel.viewport(), QRect(195, 682, 195, 18), QRect(195, 244, 195, 20));
    }
    FormPaintRecording<PricePanels::TStringgridL2> panel;
    showAt(panel, 390, 700);
    return StripClickRepaints(panel, panel, panel.GetCellRect(PricePanels::L2TabStripCell),
                              panel.GetCellRect(PricePanels::L2TabTitleCell));
}

// The bottom row the level-2 tab strip inks, from the strip's top.
long L2StripInkBottom(const TPanelForm& form)
{
    const QRect strip(195, 0, 195, 18);
    const QRect ink = pricepaneltest::InkBounds(
        [&](QPainter& canvas) { TTabStripPainter(canvas, TPanelColors{}, 0).DrawL2(strip, form, {}); });
    return ink.bottom() - strip.top();
}

// Where the short-line title inks: its title (no icon) or its icon (a title in black).
QRect ShortLineTitleInk(const TPanelForm& form, bool icon)
{
    QImage picture(12, 10, QImage::Format_RGB32);
    picture.fill(ZorControl::colorOf(0xFF0000));
    TPanelColors colors;
    if (icon)
        colors.TitleText = 0;
    return pricepaneltest::InkBounds([&](QPainter& canvas) {
        TShortLineTitle::Paint(canvas, QRect(0, 100, 195, 16), icon ? picture : QImage(), 0, colors, form);
    });
}

// Whether the level-2 quote table's first right-hand caption inks from 104 pixels right of the cell.
long L2RightCaptionPast104(const TPanelForm& form)
{
    const QRect cell(195, 38, 195, 206);
    TL2QuoteInput in;
    in.preClose = 10;
    in.rate = 100;
    QImage image(390, 260, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter canvas(&image);
        TL2QuoteTablePainter::Paint(canvas, cell, in, 2, TPanelColors{}, form);
    }
    const int top = cell.top() + 6;
    for (int x = cell.left() + 98; x < cell.left() + 140; ++x)
        for (int y = top; y < top + 14; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::black))
                return long(x >= cell.left() + 104);
    return -1;
}

// One row per difference between the forms: what the grid form and the control form give.
// Rows are only ever appended.
struct TFormDifference {
    std::string what;
    std::function<long(const TPanelForm&)> read;
    long grid;
    long control;
};

const TFormDifference Differences[] = {
    {"Shenzhen stock deal count in thousandths", [](const TPanelForm& f) { return ShenzhenDealCount(f, false); },
     123450, 12345000},
    {"level-2 tab slot width on a 300-wide strip",
     [](const TPanelForm& f) { return long(L2TabSlots(QRect(0, 0, 300, 18), f).SlotWidth()); }, 38, 25},
    {"last row the level-2 strip of 18 inks", L2StripInkBottom, 18, 17},
    {"level-2 right caption inked from 104 on", L2RightCaptionPast104, 0, 1},
    {"short-line title inked from 52 on",
     [](const TPanelForm& f) { return long(ShortLineTitleInk(f, false).left() >= 52); }, 0, 1},
    {"short-line icon below the top", [](const TPanelForm& f) { return long(ShortLineTitleInk(f, true).top() - 100); },
     0, 2},
    {"deal time in the theme font", DealTimeInThemeFont, 1, 0},
    {"first of 15 deals on a narrow panel", [](const TPanelForm& f) { return FirstDealShownOnANarrowPanel(f, 15); },
     0, 3},
    {"Shenzhen warrant deal count in thousandths", [](const TPanelForm& f) { return ShenzhenDealCount(f, true); },
     12345, 1234000},
    {"rows around a priceless deal", RowsAroundAPricelessDeal, 1, 2},
    {"PE of a US dollar chart, times 10000",
     [](const TPanelForm& f) { return long(peCurrencyFactor(f, {.USDRate = 73000, .HKDRate = 9400}, 11) * 10000); },
     73000, 10000},
    {"PE of a Hong Kong dollar chart, times 10000",
     [](const TPanelForm& f) { return long(peCurrencyFactor(f, {.USDRate = 73000, .HKDRate = 9400}, 1) * 10000); },
     9400, 10000},
    {"report period without account figures shows dashes",
     [](const TPanelForm& f) { return long(panelFinanceRows(600000, std::nullopt, 1, f)[0].value.text() == "---"); },
     0, 1},
    {"foreign exchange volume ratio and turnover fraction style", ForeignExchangeRatioStyle, 4, 2},
    {"level-2 tab click repaints the title row", L2StripClickRepaintsTheTitle, 1, 0},
    {"new level-1 tab repaints the tab area", NewL1TabRepaintsTheTabArea, 0, 1},
    {"fraction style of a B share's average buy price in the level-2 quote table",
     [](const TPanelForm& f) {
         TL2QuoteInput in;
         in.fractionStyle = L2QuoteFractionStyle(TCodeClass{.IsBStock = true});
         return long(L2QuoteLine(in, f, 8).right.fractionStyle);
     },
     3, 2},
    {"first index minute in mainland time under a US mini graph", FirstMinuteInMainlandTime, 1, 0},
    {"finance value in the theme font", FinanceValueInThemeFont, 1, 0},
};

TEST(FormDifferences, EachFormGivesItsOwnValue)
{
    for (const auto& d : Differences) {
        EXPECT_EQ(d.read(GridForm), d.grid) << d.what << " (grid form)";
        EXPECT_EQ(d.read(ControlForm), d.control) << d.what << " (control form)";
    }
}

}  // namespace
