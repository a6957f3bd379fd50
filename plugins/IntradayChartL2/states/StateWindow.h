#pragma once

#include <QImage>

#include <vector>

namespace IntradayChartL2 {

// The pictures of the window's form that the states hand to the charts.
struct TChartPictures {
    QImage Img_MineKM;
    QImage Img_MineJC;
    QImage Img_MineAH;
    QImage Img_MineZY;
    std::vector<QImage> imglSystem;
    QImage imgTechNAInfo;
};

// What the chart states need of the chart window beyond its parts; the window
// serves it.
class IStateWindow {
public:
    virtual ~IStateWindow() = default;

    // The level-2 refresh flag: level-2 attributes are loaded only while it is set.
    virtual bool L2RefreshFlag() const = 0;
    // Tab of the level-2 panel (1 ticks, 2 minutes, 4 order statistics, 7 short-line).
    virtual int FPriorRightTab() const = 0;
    // Tab of the level-2 lower grid.
    virtual int FPriorBotTab() const = 0;
    // Runs the handler of the order-statistics timer tmrCKOREDERSTATL2 once.
    virtual void tmrCKOREDERSTATL2Timer() = 0;
    // SendCommand of the short-line role HQ_SHORTRVL2DownDataRole.
    virtual void SendShortLineCommand(bool subscribe) = 0;
    virtual const TChartPictures& Pictures() const = 0;
    // Three price decimals for the current security where its market takes them.
    virtual void SetAccuracyThree() = 0;
    // Stops the industry-index timer TmrIndustIdx.
    virtual void StopTmrIndustIdx() = 0;
    // The code number recorded by the window's last code change.
    virtual int LastChangedCode() const = 0;
};

}  // namespace IntradayChartL2
