/*
 * Composes the texts along the top of the indicator pane: the parameter title at the right, the
 * values at a bar from the left, and the two index names of the linkage view. Each Runs function
 * only computes positions and texts; the Draw functions choose the font, measure with it and paint
 * the result. Title and values depend on each other, since ReadoutEnd lays out the title again to
 * learn where the values must stop, so both have to be measured in the same font.
 */
#include "ZorControl/kline/tech/readouts/detail/ValueReadouts.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/tech/model/TechPaneData.h"
#include "ZorControl/kline/tech/readouts/detail/LineValues.h"
#include "ZorControl/kline/tech/readouts/ReadoutRules.h"

#include <algorithm>

namespace ZorControl::TechReadouts {

namespace {

const QString kMomentum = QStringLiteral("大单动能");
// No column may start within the last 120 pixels of the pane, whatever the width of its text.
constexpr int kReadoutRightMargin = 120;
constexpr int kTapiColumn = 120;
constexpr int kWideText = 100;
constexpr int kWideTextShift = 20;
constexpr int kLinkageGap = 13;
constexpr int kTitleGap = 8;

struct TReadoutRow {
    const TTechPaneData& pane;
    const TMeasure& measure;
    int end;  // no read-out reaches past it
    int left() const { return pane.L0() + 2; }
    int top() const { return pane.PaneRect.Top; }
    int lastX() const { return pane.PaneRect.Right - kReadoutRightMargin; }
    // A text that ends exactly at the limit still fits.
    bool fits(int x, const QString& text) const { return x + measure(text) <= end; }
};

// The read-outs end a gap before the parameter title, so that in a narrow pane
// no value is written under it.
int ReadoutEnd(const TTechPaneData& pane, const TMeasure& measure)
{
    const TTextRuns title = ParamTitleRuns(pane, measure);
    // With no title the values may run up to the pane's right edge.
    return title.empty() ? pane.PaneRect.Right : title.front().At.x() - kTitleGap;
}

// ICI has its own layout: a fixed label, then the value rounded to a whole number. The label
// appears even when the line does not reach the bar.
TTextRuns IciRuns(const TReadoutRow& row, int pos)
{
    const TTechPaneData& pane = row.pane;
    const QString label = QStringLiteral("ICI(投资者信心指数)：");
    TTextRuns runs{{QPoint(row.left(), row.top()), label, pane.Color_DatesColor}};
    if (Reaches(pane.TechValue, 0, pos))
        runs.push_back({QPoint(row.left() + row.measure(label), row.top()),
                        QString::number(RoundReal(ValueAt(pane.TechValue, 0, pos))), pane.Color_MA0});
    return runs;
}

// One column per line; a column after a text wider than 100 pixels moves 20 on.
TTextRuns LineColumns(const TReadoutRow& row, const TTechParamData& entry, int pos, int column)
{
    const TTechPaneData& pane = row.pane;
    const QString& name = pane.GetTechName();
    const int step = name == QStringLiteral("TAPI") ? kTapiColumn : column;
    // Labels and lines are paired by index, and the surplus of the longer list is left out.
    const std::size_t count = std::min(entry.Labels.size(), pane.TechValue.size());
    TTextRuns runs;
    QString previous;
    for (std::size_t i = 0; i < count; ++i) {
        int x = row.left() + step * int(i);
        // The shift depends on the text just before and does not add up. With left 2 and step 85,
        // column 1 stands at 87, or at 107 after a wide text; column 2 stands at 172 unless text 1
        // was wide itself.
        if (i > 0 && row.measure(previous) > kWideText)
            x += kWideTextShift;
        if (x > row.lastX())
            break;
        // Cleared after the width test, so a line without a value at the bar counts as narrow for
        // the next column.
        previous.clear();
        if (!Reaches(pane.TechValue, i, pos))
            continue;
        previous = ReadoutText(name, entry.Labels[i], ValueAt(pane.TechValue, i, pos));
        // Stops at the first text that does not fit instead of skipping it, so no later value
        // appears after a gap.
        if (!row.fits(x, previous))
            break;
        runs.push_back({QPoint(x, row.top()), previous, pane.GetTechColor(int(i))});
    }
    return runs;
}

// Line 0 under the indicator's own name, then label i with line i + 1.
TTextRuns MomentumColumns(const TReadoutRow& row, const TTechParamData& entry, int pos, int column)
{
    const TTechPaneData& pane = row.pane;
    TTextRuns runs;
    if (Reaches(pane.TechValue, 0, pos))
        runs.push_back({QPoint(row.left(), row.top()), ReadoutText(kMomentum, kMomentum, ValueAt(pane.TechValue, 0, pos)),
                        pane.GetTechColor(0)});
    if (pane.TechValue.size() < entry.Labels.size())
        return runs;
    for (std::size_t i = 0; i < entry.Labels.size(); ++i) {
        const int x = row.left() + column * int(i + 1);
        if (x > row.lastX())
            break;
        if (!Reaches(pane.TechValue, i + 1, pos))
            continue;
        const QString text = ReadoutText(kMomentum, entry.Labels[i], ValueAt(pane.TechValue, i + 1, pos));
        if (!row.fits(x, text))
            break;
        runs.push_back({QPoint(x, row.top()), text, pane.GetTechColor(int(i + 1))});
    }
    return runs;
}

void SelectReadoutFont(QPainter& canvas)
{
    SelectRunFont(canvas, QStringLiteral("Arial"), 9);
}

}  // namespace

// Gives the bar to read out when the caller has none. For a view of 100 to 200, a cursor at 50
// gives 200, 150 stays, and 250 gives 200.
int CursorBar(const TTechPaneData& pane)
{
    const int cursor = pane.GetCursorPos();
    return std::min(cursor < pane.ViewStartPos ? pane.ViewEndPos : cursor, pane.ViewEndPos);
}

TTextRuns ParamTitleRuns(const TTechPaneData& pane, const TMeasure& measure)
{
    const QString& name = pane.GetTechName();
    const TTechParamData* entry = pane.CurrentParams();
    // An indicator without a parameter entry, or one excluded by HasParamTitle, gets no title,
    // which also frees the whole width for ReadoutEnd.
    if (!entry || !HasParamTitle(name))
        return {};
    const QString title = TitleWithParams(name, entry->FullName, TTechPaneData::ParamValues(*entry));
    return {RightAligned(measure, pane.PaneRect.Right - 1, pane.PaneRect.Top, title, pane.Color_TechLabel)};
}

TTextRuns ValueReadoutRuns(const TTechPaneData& pane, int pos, const TMeasure& measure)
{
    // A position before the view is moved to its first bar, unlike CursorBar, which goes to the
    // last one: for 100 to 200, 50 becomes 100.
    pos = std::max(pane.ViewStartPos, std::min(pos, pane.ViewEndPos));
    if (pos < 1 || pane.GetTechNA())
        return {};
    const TReadoutRow row{pane, measure, ReadoutEnd(pane, measure)};
    const QString& name = pane.GetTechName();
    // ICI is handled before the parameter entry is looked up, so it shows its value without one
    // and without a warm-up.
    if (name == QStringLiteral("ICI"))
        return IciRuns(row, pos);
    const TTechParamData* entry = pane.CurrentParams();
    if (!entry)
        return {};
    // Bars before the warm-up show nothing: with a warm-up of 35, bar 34 stays empty and bar 35 is
    // the first to be read out.
    if (pos < ReadoutWarmUp(name, TTechPaneData::ParamValues(*entry)) || pane.TechValue.empty() ||
        pane.TechValue[0].empty())
        return {};
    const int column = ReadoutColumnWidth(int(entry->Labels.size()), pane.IsL2TechName);
    return name == kMomentum ? MomentumColumns(row, *entry, pos, column) : LineColumns(row, *entry, pos, column);
}

// The texts join fixed names with value strings kept by the pane; the lines only decide whether
// each one is shown at the bar.
TTextRuns LinkageRuns(const TTechPaneData& pane, const TMeasure& measure)
{
    const int bar = CursorBar(pane);
    if (bar <= 0 || pane.TechValue.size() < 2)
        return {};
    const int right = pane.PaneRect.Right - 1;
    const int top = pane.PaneRect.Top;
    const QString heng = QStringLiteral("恒生指数") + pane.GWWLDHengVal;
    const QString dao = QStringLiteral("道琼斯工业指数") + pane.GWWLDDaoVal;
    TTextRuns runs;
    if (Reaches(pane.TechValue, 0, bar))
        runs.push_back(RightAligned(measure, right, top, heng, pane.Color_MA1));
    // The place is reckoned from the width of the first text even when that one is not shown, so
    // this name does not jump. With right 799 and a first text 100 wide it ends at 686.
    if (Reaches(pane.TechValue, 1, bar))
        runs.push_back(RightAligned(measure, right - measure(heng) - kLinkageGap, top, dao, pane.Color_MA0));
    return runs;
}

void DrawTechTitle(QPainter& canvas, const TTechPaneData& pane)
{
    // Select the font before measuring; the title is right-aligned by its measured width, and
    // DrawValueAtPos relies on the same font to stop short of it.
    SelectReadoutFont(canvas);
    PaintRuns(canvas, ParamTitleRuns(pane, PainterMeasure(canvas)));
}

void DrawValueAtPos(QPainter& canvas, const TTechPaneData& pane, int pos)
{
    SelectReadoutFont(canvas);
    PaintRuns(canvas, ValueReadoutRuns(pane, pos, PainterMeasure(canvas)));
}

void DrawLinkageNames(QPainter& canvas, const TTechPaneData& pane)
{
    SelectReadoutFont(canvas);
    PaintRuns(canvas, LinkageRuns(pane, PainterMeasure(canvas)));
}

}  // namespace ZorControl::TechReadouts
