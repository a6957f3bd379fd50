#pragma once

#include "ZorPlugInterface/contract/PlugInContract.h"

#include <QPoint>
#include <QString>
#include <Qt>

#include <cstdint>
#include <memory>

class QObject;

namespace ZorControl {
class TKLineVcl;
}

namespace IntradayChartL2 {

struct TChartParts;
class IChartKeysWindow;
class TNoticeBusPause;
class TWheelCatcher;

using ZorPlugInterface::TShiftState;

// The chart window's keys and mouse wheel. The window's key-press component
// zorkyprs1 hands the terminal's keys to it while a chart page is in front:
// the arrows move the cursor and zoom, Enter and Space switch between the
// intraday and K-line pages, Page Up and Page Down page through the code
// list, Ctrl+V, Ctrl+B and Ctrl+N switch the ex-rights adjustment. The wheel
// over the page comes here before any control sees it: it scrolls the control
// under the mouse when that control takes the wheel, else it changes the
// code. Each handler reports its errors and lets none out.
class TChartKeys {
public:
    // Binds the key handlers to parts.zorkyprs1 and catches the wheel over
    // parts.Panel1.
    TChartKeys(const TChartParts& parts, IChartKeysWindow& window);
    ~TChartKeys();
    TChartKeys(const TChartKeys&) = delete;
    TChartKeys& operator=(const TChartKeys&) = delete;

    void zorkyprs1KeyDown(QObject* sender, std::uint16_t& key, TShiftState shift);
    void zorkyprs1Keyup(QObject* sender, std::uint16_t& key, TShiftState shift);
    // The wheel of the form, expnl1 and expnl2; mousePos is on the screen.
    // Always handled.
    void FormMouseWheel(QObject* sender, Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos,
                        bool& handled);
    // Ends a code paging whose key release will not come here (the keys are
    // handed elsewhere): the notice bus it paused runs again.
    void AbandonPaging();

private:
    void KeyDown(std::uint16_t key, TShiftState shift);
    void KeyUp(std::uint16_t key, TShiftState shift);
    void CtrlLetterDown(std::uint16_t key);

    // Enter: the intraday page opens the K-line page, any other the intraday page.
    void ToggleChartPage();
    void PageCode(bool next);
    void EndPaging();

    void MoveLeft(Qt::KeyboardModifiers shift, int step);
    void MoveRight(Qt::KeyboardModifiers shift, int step);
    // Slots to the right, or to the left when negative.
    void MoveIntradayCursor(Qt::KeyboardModifiers shift, int distance);
    // Down shows the intraday chart one day more, Up one day less.
    void ChangeIntradayDays(bool more, Qt::KeyboardModifiers shift);
    void KLineZoomIn();
    void KLineZoomOut();
    void SpaceUp();
    void EndOrHomeUp(bool end);
    void DeleteDrawingUp();

    void SwitchToForwardQuan();
    void SwitchToBackwardQuan();
    void SwitchToFixedQuan();
    void SetQuan(int method);

    bool KLineDisplay() const;
    ZorControl::TKLineVcl& ActiveKLine() const;
    bool EditingText() const;
    void AlignTechPane();
    void RequestOlderHistory(const ZorControl::TKLineVcl& chart, int countFlag);
    void RequestIndexHistory();
    void EnterPage(const QString& name, const QString& param = QString());
    void EnterPageUnlessInFront(const QString& name);

    const TChartParts& parts_;
    IChartKeysWindow& window_;
    std::unique_ptr<TWheelCatcher> wheelCatcher_;
    // The pause of a code paging, from the key's first press to its release.
    std::unique_ptr<TNoticeBusPause> paging_;
};

}  // namespace IntradayChartL2
