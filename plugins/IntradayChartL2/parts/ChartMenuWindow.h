#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <vector>

namespace IntradayChartL2 {

// What the chart's context menu needs of the chart window.
class IChartMenuWindow {
public:
    virtual ~IChartMenuWindow() = default;

    virtual bool IsKLineDisplay() const = 0;
    virtual bool IsMultKLine() = 0;
    virtual void Panel1Resize() = 0;
    // Days shown by the intraday chart.
    virtual int MinuteDays() = 0;
    // The money-flow statistic supports the code.
    virtual bool SupportCodeNum(const QString& codeNum) = 0;
    // A chart command is being entered.
    virtual bool IsEnter() = 0;

    // The two-chart K-line layout on or off.
    virtual void FOnChangeToMultK() = 0;
    // The range-statistics grid shown or hidden.
    virtual void ShowScopeAggr(bool show) = 0;
    // The fixed-date ex-rights dialog; closed with OK, it gives KLineOne its
    // fixed-date mode and date.
    virtual void FixedQuanClick() = 0;
    // The drawing-tool bar shown at a point of the window and brought to front.
    virtual void ShowDrawLineToolAt(QPoint topLeft) = 0;
    virtual int DrawLineToolWidth() = 0;

    // The multi-day, overlay and previous/next items of the menu.
    virtual void N36Click(int tag, bool alreadyChosen) = 0;
    virtual void N40Click() = 0;
    virtual void N44Click() = 0;
    virtual void N45Click() = 0;
    virtual void N43Click() = 0;
    virtual void N15Click() = 0;
    virtual void N16Click() = 0;

    // The user's stock groups: the codes of a group, a group rewritten, and
    // the most codes a group may hold.
    virtual std::vector<int> GroupCodes(const QString& group) = 0;
    virtual void SaveGroup(const QString& group, const std::vector<int>& codes) = 0;
    virtual int GroupLimit() = 0;
    // The user modules in file order, as "name=value" entries.
    virtual QStringList GetDefineModuleList() = 0;
};

}  // namespace IntradayChartL2
