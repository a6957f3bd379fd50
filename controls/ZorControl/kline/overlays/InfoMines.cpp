/*
 * Ties news mines to the bars they belong to, draws their marks and answers which mine lies under
 * the mouse. In day periods a bar finds its mine through BarMineIndex, which RefreshMineToData
 * builds from MineList and the bars, so it has to run again after either changes. In minute
 * periods MineList is searched by day and time for each bar asked. CheckMine appends every mark it
 * draws to MineRect and MineXs, and ClearMine empties them together with the mines.
 */
#include "ZorControl/kline/overlays/InfoMines.h"

#include "ZorControl/general/paint/RoundReal.h"
#include "ZorControl/kline/chartstate/KLineChartState.h"
#include "ZorControl/kline/klinedata/BarSearch.h"
#include "ZorControl/kline/overlays/detail/OverlayGeometry.h"

#include <QPainter>

namespace ZorControl::KLineOverlays {

namespace {

constexpr int MineTop = 32;
constexpr int MineLeftOfBar = 3;
constexpr int DayMine = 1;
constexpr int ZyMine = 2;

std::int64_t yyyymmddOf(const QDate& date)
{
    return std::int64_t(date.year()) * 10000 + date.month() * 100 + date.day();
}

QString dayText(std::int64_t yyyymmdd)
{
    return QStringLiteral("%1-%2-%3")
        .arg(yyyymmdd / 10000, 4, 10, QLatin1Char('0'))
        .arg(yyyymmdd / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(yyyymmdd % 100, 2, 10, QLatin1Char('0'));
}

// "hh:nn" of a minute bar's stamp (mmddhhnn).
QString barTimeText(std::int64_t stamp)
{
    // A stamp of 3051031 leaves 1031, which gives "10:31". The zero padding matters because
    // belongsToBar compares times as text.
    const std::int64_t time = stamp % 10000;
    return QStringLiteral("%1:%2").arg(time / 100, 2, 10, QLatin1Char('0')).arg(time % 100, 2, 10, QLatin1Char('0'));
}

// Whether a mine at mineTime ("hh:nn") belongs to the bar ending at barTime
// without being exactly of its time: the opening bars take the mines before
// the open, 11:31 those of the lunch break, 14:59 those after the close.
bool belongsToBar(const QString& barTime, const QString& mineTime)
{
    // Both texts are zero-padded "hh:nn", so text order is time order. A mine of 08:15 belongs to
    // the 09:30 bar and to the 09:31 bar alike.
    if (barTime == u"09:30" || barTime == u"09:31")
        return mineTime <= u"09:30";
    if (barTime == u"11:31")
        return mineTime >= u"11:31" && mineTime <= u"12:59";
    if (barTime == u"14:59")
        return mineTime >= u"15:00";
    return false;
}

TMineMatch matchOf(const TKLineChartState& state, int index)
{
    return {index, state.MineList[index].MineKind};
}

int nameEnd(const QString& line)
{
    return int(line.indexOf(QLatin1Char('=')));
}

// The bar under x: its wick is the nearest.
int barUnder(const TKLineChartState& state, int x)
{
    const TKLineView& view = state.Data.View;
    return view.BarSpacing8 <= 0 ? -1 : state.BarAt(x);
}

}  // namespace

void RefreshMineToData(TKLineChartState& state, const THisData& bars)
{
    // Filled before the early return, so indexes of an earlier list never survive and the array
    // has one entry per bar even without mines.
    state.BarMineIndex.assign(bars.size(), -1);
    if (state.MineList.empty() || bars.size() < 2)
        return;
    // Runs from the end so that the lowest index is written last and stays: with day mines 2 and 5
    // on one date, the bar keeps 2.
    for (int mine = int(state.MineList.size()) - 1; mine >= 0; --mine) {
        const TMineRecord& record = state.MineList[mine];
        if (record.MineKind != DayMine)
            continue;
        const int bar = BarSearch::LookForPos(bars, yyyymmddOf(record.MineTime.date()));
        if (bar >= 0)
            state.BarMineIndex[bar] = mine;
    }
}

void ClearMine(TKLineChartState& state)
{
    state.MineList.clear();
    state.MineInfo.clear();
    // Keeps one entry per bar, all without a mine, so the array still fits the bars after the
    // mines are gone.
    state.BarMineIndex.assign(state.BarMineIndex.size(), -1);
    state.MineRect.clear();
    state.MineXs.clear();
}

void SetMineInfo(TKLineChartState& state, int index, const QString& text)
{
    if (index < 0 || index >= MaxMineInfoLines)
        return;
    if (int(state.MineInfo.size()) <= index)
        state.MineInfo.resize(index + 1);
    QString& line = state.MineInfo[index];
    const int end = nameEnd(line);
    // Keeps the name and replaces the value: "a=old" becomes "a=new". A line without '=' has no
    // name, so it becomes "=text".
    line = (end >= 0 ? line.left(end) : QString()) + QLatin1Char('=') + text;
}

QString GetMineInfo(const TKLineChartState& state, int index)
{
    if (index < 0 || index >= int(state.MineInfo.size()))
        return {};
    const QString& line = state.MineInfo[index];
    const int end = nameEnd(line);
    // The first '=' is the separator, so a value may hold further ones: "a=b=c" gives "b=c".
    return end >= 0 ? line.mid(end + 1) : QString();
}

TMineMatch IndexOfMine(const TKLineChartState& state, const QString& dayText)
{
    const QString day = dayText.left(10);
    // Searches from the end, so of several day mines on one date the one with the highest index is
    // returned.
    for (int mine = int(state.MineList.size()) - 1; mine >= 0; --mine) {
        const TMineRecord& record = state.MineList[mine];
        if (record.MineKind == DayMine && record.MineTime.toString(QStringLiteral("yyyy-MM-dd")) == day)
            return matchOf(state, mine);
    }
    return {};
}

TMineMatch IndexOfMine(const TKLineChartState& state, const QString& barTime, std::int64_t yyyymmdd)
{
    // Every drawn minute bar asks: the day is compared as a date, only the day's mines are formatted.
    const QDate day(int(yyyymmdd / 10000), int(yyyymmdd / 100 % 100), int(yyyymmdd % 100));
    TMineMatch found;
    if (!day.isValid())
        return found;
    for (int mine = 0; mine < int(state.MineList.size()); ++mine) {
        const QDateTime& moment = state.MineList[mine].MineTime;
        if (moment.date() != day)
            continue;
        const QString time = moment.toString(QStringLiteral("HH:mm"));
        // An exact time ends the search at once, while a looser match is only remembered and may
        // be replaced by a later one. For the 09:31 bar, mines of 08:00 and 09:10 give 09:10, but
        // a mine of 09:31 wins wherever it stands in the list.
        if (time == barTime)
            return matchOf(state, mine);
        if (belongsToBar(barTime, time))
            found = matchOf(state, mine);
    }
    return found;
}

TMineMatch MineOfBar(const TKLineChartState& state, int bar)
{
    const THisData& bars = state.Data.HisData;
    if (bar < 0 || bar >= int(bars.size()))
        return {};
    if (IsMinutePeriod(state.Data.GetPeriod()))
        return IndexOfMine(state, barTimeText(bars[bar].Date), MinuteBarDay(bars[bar].Date, state.Data.RecDate));
    // BarMineIndex is as long as the bars of the last RefreshMineToData, which may be fewer than
    // HisData holds now. The check on mine below likewise guards against an index past the end of
    // MineList.
    if (bar >= int(state.BarMineIndex.size()))
        return {};
    const int mine = state.BarMineIndex[bar];
    return mine >= 0 && mine < int(state.MineList.size()) ? matchOf(state, mine) : TMineMatch{};
}

void CheckMine(TKLineChartState& state, QPainter& canvas, int bar)
{
    const TKLineMinePictures& pictures = state.MinePictures;
    const TKLineView& view = state.Data.View;
    // A missing MineKmBmp stops the marks of both kinds, even when MineZyBmp is loaded.
    if (!state.DrawMine || pictures.MineKmBmp.isNull() || !state.Data.HasWindow() || bar < view.ViewStartPos ||
        bar > view.ViewEndPos)
        return;
    const TMineMatch mine = MineOfBar(state, bar);
    if (mine.Index < 0)
        return;
    const QImage& picture = mine.Kind == ZyMine ? pictures.MineZyBmp : pictures.MineKmBmp;
    if (picture.isNull())
        return;
    const int x = state.BarX(bar);
    const QPoint at(x - MineLeftOfBar, MineTop);
    canvas.drawImage(at, picture);
    // Both lists grow together here, so entry i of MineXs is the bar centre for entry i of
    // MineRect.
    state.MineRect.push_back({QRect(at, picture.size()), mine.Index, mine.Kind});
    state.MineXs.push_back(x);
}

int MineIndexOf(const TKLineChartState& state, int x, int /*y*/)
{
    const int bar = barUnder(state, x);
    const THisData& bars = state.Data.HisData;
    if (bar < 0 || bar >= int(bars.size()))
        return -1;
    if (IsMinutePeriod(state.Data.GetPeriod()))
        return MineOfBar(state, bar).Index;
    // The bar date 20240305 becomes "2024-03-05", the form in which the day search formats each
    // mine's moment.
    return IndexOfMine(state, dayText(bars[bar].Date)).Index;
}

std::int64_t MinuteBarDay(std::int64_t barStamp, std::int64_t recDate)
{
    const std::int64_t monthDay = barStamp / 10000 % 10000;
    std::int64_t year = recDate / 10000;
    // The stamp carries no year. With a trading date of 20240105, stamp 12311500 has month and day
    // 1231, which is after 105, so the bar is of 20231231.
    if (monthDay > recDate % 10000)
        --year;
    return year * 10000 + monthDay;
}

}  // namespace ZorControl::KLineOverlays
