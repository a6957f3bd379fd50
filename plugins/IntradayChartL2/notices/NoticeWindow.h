#pragma once

#include <QString>

class QObject;

namespace IntradayChartL2 {

// What the notices, timers and requests ask of the chart window: its own
// routines and fields, and the level-2, industry and short-line routines it
// carries. The window implements it.
class INoticeWindow {
public:
    virtual ~INoticeWindow() = default;

    // The level-2 panel is shown.
    virtual bool GetIsL2HQ() = 0;
    // On the K-line page, the indicator pane shows a DDE, main-hold or holding indicator.
    virtual bool IsDDETechIndex() = 0;
    virtual bool IsMajorHoldTechIndex() = 0;
    virtual bool IsHoldTechIndex() = 0;

    // Level-2 panes.
    virtual void ReflushL2BuySelLeaveOrderBill() = 0;
    virtual void ReflushL2DDEData() = 0;
    virtual void ReflushL2OrderBuyQueue() = 0;
    virtual void ReflushL2OrderSelQueue() = 0;
    virtual void FillPieBillData() = 0;

    // Industry and related-quote panes, and the codes their grids show
    // (FRelationCodes, FIndustCodes).
    virtual void RefreshIndustIdxData() = 0;
    virtual void RefreshIndustIdxDetailData() = 0;
    virtual void RefreshIndustRelatData() = 0;
    virtual void RefreshIndustDetRelaUpRate() = 0;
    virtual void RefreshPreName() = 0;
    virtual QString GetRelationCodes() = 0;
    virtual QString GetIndustCodes() = 0;

    // The floating windows repaint when showing: fmFlyWindow, fmFlyWindowTwo, fmAreaStat.
    virtual void RepaintFlyWindow() = 0;
    virtual void RepaintFlyWindowTwo() = 0;
    virtual void RepaintAreaStat() = 0;

    // The multi-day cache of the quote store holds entries of the code.
    virtual bool CheckMultIndexDateArray(int codeNum) = 0;
    virtual bool CheckMultStockDateArray(int codeNum) = 0;
    // The date when that day is still missing and is not the trade date, else 0.
    virtual int CheckSendCommand(int codeNum, int date) = 0;
    virtual void CheckRefreshStockInfo() = 0;

    // Short-line signals: empties the waiting signals (L2ShortTrvItem) under
    // their lock; starts or ends the short-line subscription
    // (HQ_SHORTRVL2DownDataRole.SendCommand); moves waiting signals to the panel.
    virtual void EmptyL2ShortTrvItem() = 0;
    virtual void SendShortLineCommand(bool subscribe) = 0;
    virtual void tmrShortTrvTimer(QObject* sender) = 0;

    // The receiver of the K-line information mines (key CKKLineMine).
    virtual void asyndwndtntcrlDataDownCKKLineMineDataChange(QObject* sender, int value) = 0;
};

}  // namespace IntradayChartL2
