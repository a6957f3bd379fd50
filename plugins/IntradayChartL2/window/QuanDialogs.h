#pragma once

#include <QColor>

#include <functional>

class QDialog;
class QWidget;

namespace ZorControl {
class TKLineData;
}

namespace IntradayChartL2 {

// The theme colours the window hands to both ex-rights dialogs.
struct TQuanDialogColours {
    QColor Font;
    QColor Background;
    QColor Label;
};

// Opens the window's ex-rights dialogs for the K-line chart's security and
// applies the user's choice. Main thread only.
class TQuanDialogs {
public:
    using TRunModal = std::function<int(QDialog&)>;

    // runModal shows a dialog modally; tests replace it.
    TQuanDialogs(QWidget& owner, TRunModal runModal);

    // "定点复权设置", centred on the screen; on OK the chart takes the fixed-date
    // method and date.
    void FixedQuan(ZorControl::TKLineData& chart, const TQuanDialogColours& colours);
    // "除权除息记录" of codeNum with its record quanNum chosen; nothing when the
    // quote store does not know the security.
    void QuanRecords(int codeNum, int quanNum, const TQuanDialogColours& colours);

private:
    QWidget& owner_;
    TRunModal runModal_;
};

}  // namespace IntradayChartL2
