#pragma once

#include "ZorControl/kline/klinedata/KLineTypes.h"

#include <QString>

#include <array>
#include <memory>

namespace ZorControl {
class TKLineVcl;
}

namespace IntradayChartL2 {

class IKShapeWindow;

using ZorControl::TKShapeEngineType;

// An alert of one indicator: whether it signalled, its title and the signal's date ("yyyy-mm-dd").
struct TIndiKingAlertItem {
    bool Flag = false;
    QString Title;
    QString Date;
    bool operator==(const TIndiKingAlertItem&) const = default;
};
// Element 0 for "KDJ", element 1 for "PMA2".
using TIndiKingAlertData = std::array<TIndiKingAlertItem, 2>;

// The K-line shape operations another module drives on the chart window's
// K-line chart. Callers hold the object through shared pointers; it keeps the
// chart it took at construction and must not be used after the window is gone.
class iKShapeOper {
public:
    virtual ~iKShapeOper() = default;
    virtual void ChangeKShapeState(int value) = 0;
    virtual void ChangeKShape(bool on, TKShapeEngineType engineType) = 0;
    virtual void ChangeAutoQuan(bool value, bool redraw) = 0;
    virtual void SetKShapeSearch(int codeNum, int date) = 0;
    virtual void SetFlagDate(int date) = 0;
    virtual void SetKShapeAlert(bool value) = 0;
    virtual void SetBKShapeAlert(int codeNum, int flagDate, const QString& title) = 0;
    virtual void SetKShapeFlagDate(int codeNum, int date) = 0;
    virtual void SetKShapeEngineType(TKShapeEngineType engineType) = 0;
    virtual void SetIsIndex(bool value) = 0;
    virtual bool GetKShapeAlert() = 0;
    virtual TKShapeEngineType GetKShapeEngineType() = 0;
    virtual void ResetKine() = 0;
    virtual TIndiKingAlertData GetAlertData(int codeNum, int date) = 0;
};

// Without a window the object has no chart and its operations do nothing.
class TKShapeOper : public iKShapeOper {
public:
    explicit TKShapeOper(IKShapeWindow* window);

    void ChangeKShapeState(int value) override;
    void ChangeKShape(bool on, TKShapeEngineType engineType) override;
    void ChangeAutoQuan(bool value, bool redraw) override;
    void SetKShapeSearch(int codeNum, int date) override;
    void SetFlagDate(int date) override;
    void SetKShapeAlert(bool value) override;
    void SetBKShapeAlert(int codeNum, int flagDate, const QString& title) override;
    void SetKShapeFlagDate(int codeNum, int date) override;
    void SetKShapeEngineType(TKShapeEngineType engineType) override;
    void SetIsIndex(bool value) override;
    bool GetKShapeAlert() override;
    TKShapeEngineType GetKShapeEngineType() override;
    void ResetKine() override;
    TIndiKingAlertData GetAlertData(int codeNum, int date) override;

private:
    void goToCode(int codeNum);
    void showIndicator(const QString& name);
    // The indicator's alert after the date: its last kind-2 marker when later.
    TIndiKingAlertItem alertAfter(const QString& name, const QString& title, int date);

    IKShapeWindow* window_;
    ZorControl::TKLineVcl* FKLine = nullptr;
    bool FShowCursor = false;
    bool FIsCrossCursor = false;
};

// The shape operations of the chart window; while it does not exist, an
// object whose operations do nothing.
std::shared_ptr<iKShapeOper> MakeKShapeOper();

// The date of the last marker of kind 2, 0 when there is none.
int LastSignalDate(const TTechMarkerData& markers);

}  // namespace IntradayChartL2
