#include "ZorControl/kline/tech/readouts/detail/L2Rows.h"

#include "ZorControl/general/paint/detail/RoundReal.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/detail/LineValues.h"
#include "ZorControl/kline/tech/readouts/detail/ReadoutRules.h"
#include "ZorControl/kline/tech/readouts/detail/ValueReadouts.h"

#include <QPainter>

#include <algorithm>

namespace ZorControl::TechReadouts {

namespace {

const QString kInfoLink = QStringLiteral("指标说明");
const QString kDdzLabel = QStringLiteral("大单差分");
constexpr int kDdRowHeight = 13;
constexpr int kHoldingRowHeight = 11;
constexpr int kDdNAOffset = 24;
constexpr int kHoldingNAOffset = 35;
constexpr int kInfoLinkRight = 4;
constexpr int kInfoLinkHeight = 14;
constexpr int kValueGap = 4;
constexpr int kHoldingValueGap = 8;
constexpr double kZeroBand = 0.0001;

enum class TRowKind { DD, DDZ, Holding };

bool IsABShare(const TTechPaneData& pane)
{
    return pane.IsAStock() || pane.IsBStock();
}

// Where the lower half begins in layout 1; its row starts a pixel above, its link two below.
int LowerHalfTop(const TTechPaneData& pane)
{
    const TPixelRect& r = pane.PaneRect;
    return r.Top + RoundReal((r.Bottom - r.Top - pane.TechTitleHeight) / 2.0);
}

struct TRowPlace {
    TRowKind Kind = TRowKind::DD;
    int Y = 0;
};

std::optional<TRowPlace> RowPlace(const TTechPaneData& pane, const QString& name)
{
    const int top = pane.PaneRect.Top;
    if (pane.TechModuleType == TechLayoutMajorRetail)
        return TRowPlace{TRowKind::Holding, name == QStringLiteral("主力持仓") ? top : LowerHalfTop(pane) - 1};
    if (pane.TechModuleType != TechLayoutDDXYZ)
        return std::nullopt;
    if (name == QStringLiteral("DDX"))
        return TRowPlace{TRowKind::DD, top};
    if (name == QStringLiteral("DDY"))
        return TRowPlace{TRowKind::DD, pane.TechTopOfPart3(1) + 1};
    return TRowPlace{TRowKind::DDZ, pane.TechTopOfPart3(2) + 1};
}

// Lays a row's texts out from left to right.
class TRowWriter {
public:
    TRowWriter(const TTechPaneData& pane, const TMeasure& measure, int y)
        : pane_(pane), measure_(measure), y_(y), x_(pane.L0() + 2)
    {
        row_.Band = QRect(x_, y, std::max(0, pane.PaneRect.Right - x_), 0);
    }

    int left() const { return pane_.L0() + 2; }
    int y() const { return y_; }
    void band(int height) { row_.Band.setHeight(height); }
    void moveTo(int x) { x_ = x; }
    void skip(int pixels) { x_ += pixels; }
    void write(const QString& text, TColor color, bool underline = false)
    {
        row_.Runs.push_back({QPoint(x_, y_), text, color, underline});
        x_ += measure_(text);
    }
    void writeAt(int x, const QString& text, TColor color) { row_.Runs.push_back({QPoint(x, y_), text, color}); }
    // The value with its arrow against the reference; arrows only with level-2 data.
    void value(const QString& text, TColor color, double value, double reference)
    {
        write(text, color);
        if (!pane_.IsNOWL2)
            return;
        const TArrow arrow = ArrowOf(value, reference);
        if (arrow != TArrow::None)
            write(ArrowText(arrow), arrow == TArrow::Up ? pane_.Color_PriceUp : pane_.Color_PriceDown);
    }
    void infoLink()
    {
        row_.Runs.push_back(RightAligned(measure_, pane_.PaneRect.Right - kInfoLinkRight, y_, kInfoLink,
                                         pane_.Color_TechLabel));
    }
    void notAvailable(int offset, const QString& label)
    {
        if (const auto run = L2IndexNARun(pane_, y_ + offset, label, measure_))
            row_.Runs.push_back(*run);
    }
    TL2TitleRow take() { return std::move(row_); }

private:
    const TTechPaneData& pane_;
    const TMeasure& measure_;
    int y_;
    int x_;
    TL2TitleRow row_;
};

// "DDX(60,5,10) DDX 0.123↑ DDX1 ...": the parameters, then with level-2 data
// the four lines at the cursor bar; line 0 against zero, the others against
// the bar before.
void DdRow(TRowWriter& row, const TTechPaneData& pane, const QString& name, int bar, const TMeasure& measure)
{
    const QString label = name == QStringLiteral("DDX") ? QStringLiteral("大单动向") : QStringLiteral("涨跌动因");
    row.band(kDdRowHeight);
    row.moveTo(row.left() + measure(QStringLiteral("大单动向 ")));
    row.write(name + QLatin1Char('('), pane.Color_Normal);
    row.write(QStringLiteral("60"), pane.Color_Normal, true);
    row.write(QStringLiteral(",5,10)"), pane.Color_Normal);
    const TTechValue& lines = pane.TechValue;
    if (pane.Level2Applies() && lines.size() >= 4) {
        const TColor colors[] = {pane.Color_PriceSame, pane.Color_MA0, pane.Color_MA1, pane.Color_MA2};
        for (std::size_t k = 0; k < 4; ++k) {
            if (!Reaches(lines, k, bar))
                continue;
            const float v = ValueAt(lines, k, bar);
            const double reference = k == 0 ? (v > 0 ? kZeroBand : -kZeroBand) : ValueAt(lines, k, std::max(bar - 1, 0));
            row.skip(kValueGap);
            const QString head = k == 0 ? name : name + QString::number(k);
            row.value(head + L2ValueText(v), colors[k], v, reference);
            if (k < 3)
                row.write(QStringLiteral(","), colors[k]);
        }
    }
    row.writeAt(row.left(), label, pane.Color_PriceSame);
    row.notAvailable(kDdNAOffset, label);
    row.infoLink();
}

void DdzRow(TRowWriter& row, const TTechPaneData& pane, int bar, const TMeasure& measure)
{
    row.band(kDdRowHeight);
    row.moveTo(row.left() + measure(kDdzLabel + QLatin1Char(' ')));
    row.write(QStringLiteral("DDZ"), pane.Color_Normal);
    const TTechValue& lines = pane.TechValue;
    const bool withValue = pane.IsNOWL2 && lines.size() >= 2 && pane.Period == hpDay;
    if (withValue && Reaches(lines, 0, bar) && Reaches(lines, 1, bar)) {
        const float v = ValueAt(lines, 0, bar);
        row.skip(kValueGap);
        row.value(L2ValueText(v), pane.Color_PriceSame, v, kZeroBand);
    }
    row.writeAt(row.left(), kDdzLabel, pane.Color_PriceSame);
    row.notAvailable(kDdNAOffset, kDdzLabel);
    row.infoLink();
}

void HoldingRow(TRowWriter& row, const TTechPaneData& pane, const QString& name, int bar)
{
    row.band(kHoldingRowHeight);
    row.write(name, pane.Color_Normal);
    row.infoLink();
    const bool abShare = IsABShare(pane);
    if (pane.IsNOWL2 && abShare && pane.Period == hpDay && Reaches(pane.TechValue, 0, bar)) {
        const float v = ValueAt(pane.TechValue, 0, bar);
        row.skip(kHoldingValueGap);
        row.value(L2ValueText(v), pane.Color_PriceSame, v, ValueAt(pane.TechValue, 0, std::max(bar - 1, 0)));
    }
    row.notAvailable(kHoldingNAOffset, name);
}

}  // namespace

QString L2IndexNAText(const TTechPaneData& pane, const QString& label)
{
    if (pane.Level2Applies())
        return {};
    if (!pane.IsNOWL2 || !IsABShare(pane))
        return label + QStringLiteral("技术指标只适用于个股分析");
    return label + QStringLiteral("技术指标仅适用于日线周期");
}

std::optional<TTextRun> L2IndexNARun(const TTechPaneData& pane, int y, const QString& label, const TMeasure& measure)
{
    const QString text = L2IndexNAText(pane, label);
    if (text.isEmpty())
        return std::nullopt;
    const TPixelRect& r = pane.PaneRect;
    const int x = std::max(r.Left, (r.Right - r.Left - measure(text)) / 2);
    return TTextRun{QPoint(x, y), text, pane.Color_Normal};
}

std::optional<TL2TitleRow> L2TitleRow(const TTechPaneData& pane, const QString& name, const TMeasure& measure)
{
    const auto place = RowPlace(pane, name);
    const int bar = CursorBar(pane);
    if (!place || bar <= 0)
        return std::nullopt;
    if (place->Kind == TRowKind::Holding && pane.IsNOWL2 && pane.Period == hpDay && pane.TechValue.empty())
        return std::nullopt;
    TRowWriter row(pane, measure, place->Y);
    switch (place->Kind) {
    case TRowKind::DD: DdRow(row, pane, name, bar, measure); break;
    case TRowKind::DDZ: DdzRow(row, pane, bar, measure); break;
    case TRowKind::Holding: HoldingRow(row, pane, name, bar); break;
    }
    return row.take();
}

std::vector<TInfoLink> InfoLinks(const TTechPaneData& pane, const TMeasure& measure)
{
    const int right = pane.PaneRect.Right - 2;
    const int left = pane.PaneRect.Right - measure(kInfoLink) - kInfoLinkRight;
    const auto link = [&](int top, const char* name) {
        return TInfoLink{QRect(QPoint(left, top), QPoint(right - 1, top + kInfoLinkHeight - 1)),
                         QString::fromLatin1(name)};
    };
    const int top = pane.PaneRect.Top;
    if (pane.TechModuleType == TechLayoutMajorRetail)
        return {link(top, "mainhold"), link(LowerHalfTop(pane) + 2, "retailLine")};
    if (pane.TechModuleType == TechLayoutDDXYZ)
        return {link(top, "DDX"), link(pane.TechTopOfPart3(1) + 1, "DDY"), link(pane.TechTopOfPart3(2) + 1, "DDZ")};
    return {};
}

void DrawDDXYZValueAtPos(QPainter& canvas, const TTechPaneData& pane, const QString& name)
{
    SelectRunFont(canvas, QStringLiteral("宋体"), 9);
    const auto row = L2TitleRow(pane, name, PainterMeasure(canvas));
    if (!row)
        return;
    canvas.fillRect(row->Band, colorOf(pane.Color));
    PaintRuns(canvas, row->Runs);
}

bool CheckDrawL2IndexNA(QPainter& canvas, const TTechPaneData& pane, int y, const QString& label)
{
    const auto run = L2IndexNARun(pane, y, label, PainterMeasure(canvas));
    if (run)
        PaintRuns(canvas, std::span(&*run, 1));
    return !run;
}

}  // namespace ZorControl::TechReadouts
