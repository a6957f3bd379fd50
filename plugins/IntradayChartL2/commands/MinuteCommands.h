#pragma once

#include "IntradayChartL2/commands/CommandItems.h"
#include "IntradayChartL2/package/ChartWindow.h"

namespace IntradayChartL2 {

// "多日分时走势": the intraday chart of the current code over the given number of days.
class TMultDaysAddressItem : public TCommandAddressItem {
public:
    TMultDaysAddressItem();
    void EnterAddress(const QString& param) override;
};

// "叠加品种": the overlay chooser with the intraday chart's overlays.
class TMultStockItem : public TCommandAddressItem {
public:
    TMultStockItem();
    // Always without a window; else while "叠加指定证券" is enabled for a market the overlays serve.
    bool GetIsEnabled(const QString& param) override;
    void EnterAddress(const QString& param) override;
};

// "多股多日": the overlays of the given code list.
class TMultStockMultDaysItem : public TCommandAddressItem {
public:
    TMultStockMultDaysItem();
    void EnterAddress(const QString& param) override;
};

// "删除叠加品种": every overlay off.
class TDelMultStockItem : public TCommandAddressItem {
public:
    TDelMultStockItem();
    bool GetIsEnabled(const QString& param) override;
    void EnterAddress(const QString& param) override;
};

// "叠加指数" and "叠加权证": the market index or the warrant overlaid on the
// intraday chart, enabled with their menu item for a market the overlays serve.
class TOverlayAddressItem : public TCommandAddressItem {
public:
    using TAddOverlay = void (ICommandWindow::*)();
    TOverlayAddressItem(const QString& name, TChartMenuItem menuItem, TAddOverlay addOverlay);
    bool GetIsEnabled(const QString& param) override;
    void EnterAddress(const QString& param) override;

private:
    TChartMenuItem menuItem_;
    TAddOverlay addOverlay_;
};

class TMultIndexItem : public TOverlayAddressItem {
public:
    TMultIndexItem();
};

class TMultWarrItem : public TOverlayAddressItem {
public:
    TMultWarrItem();
};

// "买卖均价", "买卖总量" and "指数买卖总量": a lower tab of the intraday
// chart, of the code shown when it fits the tab, else of a sample code.
class TMinuteTabAddress : public TCommandAddressItem {
public:
    using TCodeFits = bool (ICommandWindow::*)();
    TMinuteTabAddress(const QString& name, int tab, TCodeFits codeFits, const QString& sampleCode);
    void EnterAddress(const QString& param) override;

private:
    int tab_;
    TCodeFits codeFits_;
    QString sampleCode_;
};

class TMMJJAddress : public TMinuteTabAddress {
public:
    TMMJJAddress();
};

class TMMZLAddress : public TMinuteTabAddress {
public:
    TMMZLAddress();
};

class TIndexMMZLAddress : public TMinuteTabAddress {
public:
    TIndexMMZLAddress();
};

}  // namespace IntradayChartL2
