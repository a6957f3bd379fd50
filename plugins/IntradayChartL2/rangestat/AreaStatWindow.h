#pragma once

#include "IntradayChartL2/rangestat/AreaStatFigures.h"
#include "ZorControl/general/paint/Colors.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace ZorControl {
class TKLineVcl;
}
namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

// The theme colours the window reads when it is made.
struct TAreaStatColours {
    ZorControl::TColor FTitleColor = 0;  // "FlyDataTitleText"
    ZorControl::TColor FUpColor = 0;     // "PriceUp"
    ZorControl::TColor FBandColor = 0;   // named "Backgd"
    ZorControl::TColor FDownColor = 0;   // "PriceDown"
};

// What the window needs of the security in data slot 0.
struct TAreaStatSecurity {
    float Circulation = 0;  // as the quote store keeps it, in hands
    int MarkType = 0;
};

// The small borderless window with the statistics of the bars selected on the
// K-line chart and of the reference index over the same dates. Every paint
// works them out anew from the chart. It is dragged with the left button and
// hands its keys to the application's main window.
class TfmAreaStat : public QWidget {
public:
    static constexpr QSize ClientSize{153, 377};

    TfmAreaStat(ZorControl::TKLineVcl& chart, std::function<TAreaStatSecurity()> security,
                const TAreaStatColours& colours, QWidget* parent = nullptr);

    // What the window shows now; none once the chart is gone.
    std::optional<TAreaStatFigures> Figures() const;
    // Paints the statistics onto canvas, the window's own painting.
    void DrawAreaStatResult(QPainter& canvas);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TAreaStatFigures figuresOf(const TAreaStatSecurity& security) const;
    void postToMainForm(const QKeyEvent& event);

    QPointer<ZorControl::TKLineVcl> chart_;
    std::function<TAreaStatSecurity()> security_;
    TAreaStatColours colours_;
};

// The window over chart, its security read from data slot 0 of dataModule,
// its colours from the current theme.
std::unique_ptr<QWidget> MakeAreaStatWindow(ZorControl::TKLineVcl& chart,
                                                                   GraphKit::TMinuteGraphDM& dataModule);

}  // namespace IntradayChartL2
