#pragma once

#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace IntradayChartL2 {

// One of the small windows that float beside the chart window (a data window
// of a chart, the range-statistics window, the translucent panel): empty until
// first needed, made hidden, freed on request. The window's own class comes
// from the maker and takes what it shows through the follower. Main thread only.
class TFloatingWindow {
public:
    // Makes the window without a parent: the slot owns it.
    using TMaker = std::function<std::unique_ptr<QWidget>()>;
    // Hands the window the data it shows at x (and, for the translucent panel, its kind).
    using TFollower = std::function<void(QWidget& window, int x, int kind)>;

    TFloatingWindow(TMaker maker, TFollower follower);
    ~TFloatingWindow();

    QWidget* Window() const { return window_.get(); }
    bool Visible() const;

    // The first call only makes the window; later ones place it (a top of 0
    // becomes defaultTop, and the left defaultLeft when given; a place the
    // user chose stays), let it follow x, show it and repaint it.
    void ShowFollowing(int x, int defaultTop, std::optional<int> defaultLeft = std::nullopt);
    // Made on the first call; later, when hidden, it shows at x (kept on the
    // screen), centred on the screen's height.
    void ShowCentred(int x, const QRect& screen);
    // Made and shown on the first call. Shown again with the same kind only
    // follows x; another kind (or a hidden panel) is shown anew, centred on
    // the screen's height. Answers nothing while no window can be made.
    void ShowKind(int kind, int x, const QRect& screen);

    void Hide();
    void Repaint();
    void Free();

private:
    bool make();
    void placeLeft(int x, const QRect& screen);
    void centreHeight(const QRect& screen);

    TMaker maker_;
    TFollower follower_;
    std::unique_ptr<QWidget> window_;
    int kind_ = -1;
};

// The chart window's floating windows: the data windows of KLineOne, KLineTwo
// and the intraday chart, the range-statistics window and the translucent panel.
struct TFloatingWindows {
    TFloatingWindow fmFlyWindow;
    TFloatingWindow fmFlyWindowTwo;
    TFloatingWindow fmMinFlyWindow;
    TFloatingWindow fmAreaStat;
    TFloatingWindow fmTransPanel;
};

}  // namespace IntradayChartL2
