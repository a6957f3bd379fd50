#pragma once

#include <QString>

namespace GraphKit {
class TMinuteGraphDM;
}

namespace IntradayChartL2 {

struct TChartParts;
class IIntradayOverlaysWindow;
class TMultDayMinutes;

// The other securities drawn over the intraday chart (its overlay slots 0 to
// MaxMultStock, the current security among them) and the number of days it
// shows: the overlay list of the multi-stock command, the market index and the
// warrant of the current security, the overlay and day menu items and a click
// on an overlay's label. Main thread only.
class TIntradayOverlays {
public:
    TIntradayOverlays(TChartParts& parts, GraphKit::TMinuteGraphDM& dm, TMultDayMinutes& multDays,
                      IIntradayOverlaysWindow& window);

    // Every slot emptied; then, unless codes is ".", the comma-separated codes
    // fill the slots from 0 and are requested with overlays set to value;
    // "." switches every overlay flag off.
    void SetMultStockMultDays(bool value, const QString& codes);
    // The current security and its exchange's index; the warrant of the
    // current security. A full chart refuses with a message.
    void AddMultIndex();
    void AddWarrantToStockRela();
    // The code into slot 0 when no slot holds it.
    void UpdateCurrMultStock(const QString& codeNum);
    // When no slot holds the new index, the first slot with the old one takes it.
    void UpdateMultStockIndex(const QString& oldIndex, const QString& newIndex);

    // The menu items: the overlay chooser, removing every overlay, the index,
    // the warrant; each leaves "删除叠加品种" enabled exactly while overlays are shown.
    void N40Click();
    void N43Click();
    void N44Click();
    void N45Click();
    // A day item (its tag is the days less one) chosen; nothing when it was checked.
    void N36Click(int tag, bool checked);

    // The user clicked the label of the overlaid code: it becomes the current security.
    void MinuteVcl1MultCodeClickNotifyEvent(int codeNum);
    // The chart painted with overlays: the intraday state steps them.
    void FOnAfterPaintMultStockEvent();

private:
    int firstEmptySlot() const;
    bool isOverlaid(int codeNum) const;
    // The first empty slot that may take an overlay, or -1 after the message.
    int slotForNewOverlay(int currentCode);
    void switchOverlaysOn();
    void showDays(int currentCode);
    void updateDelItem();

    TChartParts& parts_;
    GraphKit::TMinuteGraphDM& dm_;
    TMultDayMinutes& multDays_;
    IIntradayOverlaysWindow& window_;
};

}  // namespace IntradayChartL2
