#pragma once

#include <QString>

namespace GraphKit {
class TMinuteGraphDM;
class TTechIndexTabs;
}  // namespace GraphKit
namespace ZorControl {
class TMinuteVcl;
}

namespace IntradayChartL2 {

class ICodeChangeWindow;

// The intraday chart's overlays and its display of several days: which
// overlay holds a code, taking the overlays of several days off, and the
// requests of the past days a code still lacks.
class TMultDayMinutes {
public:
    TMultDayMinutes(ZorControl::TMinuteVcl& minute, GraphKit::TTechIndexTabs& minuteTabs, GraphKit::TMinuteGraphDM& dm,
                    ICodeChangeWindow& window);

    // A code as the overlay slots hold it: its six digits, after a "1" for a Shenzhen code.
    static QString OverlayKey(int codeNum);
    // The overlay (0 to MaxMultStock) showing the code; false and index 0 for none.
    bool CheckExistMultStock(int codeNum, int& index) const;
    bool CheckIsMultStockMultDays() const;
    void DelMineRect();
    // Overlays of several days off, every overlay emptied.
    void DelMultStockMultDays();

    // Shows the code's days: the days the quote store lacks are requested
    // (today comes live), and so are the other overlays' days.
    void ChangeToMinuteDisplay(int codeNum);

private:
    QString MissingDates(int codeNum);
    void ReserveDays(int codeNum);

    ZorControl::TMinuteVcl& minute_;
    GraphKit::TTechIndexTabs& minuteTabs_;
    GraphKit::TMinuteGraphDM& dm_;
    ICodeChangeWindow& window_;
};

}  // namespace IntradayChartL2
