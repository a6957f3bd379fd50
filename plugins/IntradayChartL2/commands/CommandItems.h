#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QString>

namespace IntradayChartL2 {

class ICommandWindow;

// An invisible command of the chart: no hot key or key command unless given,
// no code-list notices, never the page in front.
class TCommandAddressItem : public ZorPlugInterface::TAddressItem {
public:
    explicit TCommandAddressItem(const QString& name, std::uint16_t hotKey = 0xFFFF,
                                 const QString& keyCommand = QString());
    bool GetIsWorkState() override { return false; }
};

// A K-line command: leaves the two-chart layout and brings the K-line page to
// the front before its own work, which needs the chart window.
class TBaseCommandAddressItem : public TCommandAddressItem {
public:
    using TCommandAddressItem::TCommandAddressItem;
    void EnterAddress(const QString& param) final;

protected:
    virtual void Command(ICommandWindow& window, const QString& param) = 0;
};

// "技术指标": the indicator of the indicator pane ("BIAS" for none), or the
// main-hold and DDE templates in the daily period.
class TGraphsAddress : public TBaseCommandAddressItem {
public:
    TGraphsAddress();
    // The big-order indicators need a level-2 code.
    bool GetIsEnabled(const QString& param) override;
    QString GetIsWorkAddressPos() override;

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "技术指标参数设置": the parameter dialog of the last chosen indicator
// ("MACD" before any); a moving-average group "MA1" to "MA5" opens the
// moving-average dialog, "MA0" nothing.
class TParamSetAddressItem : public TBaseCommandAddressItem {
public:
    TParamSetAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "成交量均线参数设置": the parameter dialog of the volume averages.
class TVParamSetAddressItem : public TBaseCommandAddressItem {
public:
    TVParamSetAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "画线分析": "DrawLineTool" shows the drawing-tool bar, a number arms a drawing tool.
class TDrawLinesAddressItem : public TBaseCommandAddressItem {
public:
    TDrawLinesAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "主图类型": 0 candles, 1 American bars, 2 close line.
class TKLineTypeAddressItem : public TBaseCommandAddressItem {
public:
    TKLineTypeAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "K线显示模式": the K-line display mode (0 to 4).
class TDisplayModeAddressItem : public TBaseCommandAddressItem {
public:
    TDisplayModeAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "均线分组设置": the moving-average group (1 to 5).
class TMAAddressItem : public TBaseCommandAddressItem {
public:
    TMAAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "设置均线": the moving-average dialog.
class TMASetAddressItem : public TBaseCommandAddressItem {
public:
    TMASetAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "筹码分布": the cost-distribution chips on or off.
class TCMFBAddressItem : public TBaseCommandAddressItem {
public:
    TCMFBAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "变更K线周期" (F8, "(08)"): the analysis period 1 to 7; a missing or long
// parameter steps to the next period.
class THistoryPrioidAddressItem : public TBaseCommandAddressItem {
public:
    THistoryPrioidAddressItem();

protected:
    void Command(ICommandWindow& window, const QString& param) override;
};

// "OuterPanICI" and "OuterRelaActive": another package opens the K-line page
// at a tab of the composite strip in a period of its own.
class TOuterPanelAddressItem : public TBaseCommandAddressItem {
public:
    TOuterPanelAddressItem(const QString& name, const QString& tab, int period);

protected:
    void Command(ICommandWindow& window, const QString& param) override;

private:
    QString tab_;
    int period_;
};

class TICIEnterAddressItem : public TOuterPanelAddressItem {
public:
    TICIEnterAddressItem();
};

class TRelaAcitveEnterAddressItem : public TOuterPanelAddressItem {
public:
    TRelaAcitveEnterAddressItem();
};

}  // namespace IntradayChartL2
