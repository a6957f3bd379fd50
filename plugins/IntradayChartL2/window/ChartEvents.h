#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

class QObject;

#include <array>
#include <cstdint>

namespace IntradayChartL2 {

struct TChartParts;
class IChartEventsWindow;

// The help file of an indicator's notes; empty for an indicator without one.
QString TechNotesFile(const QString& techName);
// The middle text of a marker's detail text "number|text|rest"; the whole
// text when it holds no '|'.
QString MarkerText(const QString& detail);

// The events of the chart controls: clicks, double clicks, cursor and view
// changes, floating data, information markers and the Escape key. They keep
// the two K-line charts, the indicator pane and the intraday chart in step.
class TChartEvents {
public:
    TChartEvents(const TChartParts& parts, IChartEventsWindow& window);

    // Hands the handlers to the charts.
    void Wire();

    // K-line charts.
    void KLineOneClick();
    void KLineTwoClick();
    void KLineOneDblClick();
    void KLineTwoDblClick();
    void KLineOneDrawFlyDataEvent(int pos);
    void KLineTwoDrawFlyDataEvent(int pos);
    void KLineTwoKLineDrawPosEvent(int startPos, int endPos, int moveOffset);
    void KLineQuanChanged();
    void KLineOneQuanDoubleClickEvent(int quanNum);
    static void KLineMineHintClickEvent(int codeNum, const QString& mineId);

    // Intraday chart and indicator pane.
    void MinuteVcl1Click();
    void MinuteVcl1DblClick();
    void MinuteVcl1DrawFlyDataEvent();
    static void MinuteVcl1MineHintClickEvent(const QString& codeNum, const QString& title);
    void TechVcl1Click();
    void TechVcl1DblClick();
    void TechVcl1BeforeResize();
    void TechVcl1KLineDrawPosEvent(int startPos, int endPos, int moveOffset);
    void TechVcl1MouseMovePosEvent(int pos, int x, std::uint32_t cursorDate);
    void TechVcl1TechAreaClickEvent(const QString& techName);
    void TechVcl1TechInfoClickEvent(const QString& name);
    // An information marker pointed at: the chart's hint lists the markers of
    // that moment (of that minute on the intraday chart, that day on the
    // K-line charts) under the title, at x and 20 pixels below y.
    void FOnHintClick(const QString& title, int y, int x, const QDateTime& time);
    void FOnHisHintClick(QObject* chart, const QString& title, int y, int x, const QDateTime& time);
    // A marker row of a hint clicked.
    void FOnHintClickRow(const QString& mineId);
    static void FOnHisHintClickRow(const QString& mineId);
    static void OnEditVisible();
    static void OnEditNotVisible();

    // Escape after its key went up; key becomes 0 when a drawing took it.
    void AfterESC(int& key);
    // The K-line cursor off in every chart and pane that follows it, with the
    // data windows that show its bar.
    void KLineCursorOff();
    // The K-line chart and the indicator pane laid out for the chart's display mode.
    void ChangKLineType();
    // A candle shape's description in the information area of the price panel in use.
    void FOnKShapeClick(int kShapeId, int isRight);
    // The level-2 order volumes of the current code between two dates: buys of
    // the four order sizes from the largest, then the sells, then the circulation.
    static void FOnRefreshScopeStatDataEvent(std::int32_t dateFrom, std::int32_t dateTo,
                                             std::array<std::uint64_t, 9>& data);

    // The red-green triangles and the trading-line colours shown or hidden.
    void ShowRedGreen(bool shown);
    // The information markers of a code changed.
    void CKKLineMineDataChange(int codeNum);

private:
    void followKLineCursor(bool shown);
    void rebuildKLineMarkers(int chartCode, bool twoChart);
    void rebuildMinuteMarkers();

    const TChartParts& parts_;
    IChartEventsWindow& window_;
    // The markers' texts of each K-line chart by marker key, for their hints.
    std::array<QHash<QString, QString>, 2> klineMarkerTexts_;
};

}  // namespace IntradayChartL2
