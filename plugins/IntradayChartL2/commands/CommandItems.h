#pragma once

#include "IntradayChartL2_export.h"

#include "ZorPlugInterface/contract/AddressItem.h"

#include <QString>

namespace IntradayChartL2 {

class IChartWindow;

// An invisible command of the chart: no hot key or key command unless given,
// no code-list notices, never the page in front.
class INTRADAYCHARTL2_EXPORT TCommandAddressItem : public ZorPlugInterface::TAddressItem {
public:
    explicit TCommandAddressItem(const QString& name, std::uint16_t hotKey = 0xFFFF,
                                 const QString& keyCommand = QString());
    bool GetIsWorkState() override { return false; }
};

// A K-line command: leaves the two-chart layout and brings the K-line page to
// the front before its own work, which needs the chart window.
class INTRADAYCHARTL2_EXPORT TBaseCommandAddressItem : public TCommandAddressItem {
public:
    using TCommandAddressItem::TCommandAddressItem;
    void EnterAddress(const QString& param) final;

protected:
    virtual void Command(IChartWindow& window, const QString& param) = 0;
};

// "K线显示模式": the K-line display mode (0 to 4).
class INTRADAYCHARTL2_EXPORT TDisplayModeAddressItem : public TBaseCommandAddressItem {
public:
    TDisplayModeAddressItem();

protected:
    void Command(IChartWindow& window, const QString& param) override;
};

// "均线分组设置": the moving-average group (1 to 5).
class INTRADAYCHARTL2_EXPORT TMAAddressItem : public TBaseCommandAddressItem {
public:
    TMAAddressItem();

protected:
    void Command(IChartWindow& window, const QString& param) override;
};

// "变更K线周期" (F8, "(08)"): the analysis period 1 to 7; a missing or long
// parameter steps to the next period.
class INTRADAYCHARTL2_EXPORT THistoryPrioidAddressItem : public TBaseCommandAddressItem {
public:
    THistoryPrioidAddressItem();

protected:
    void Command(IChartWindow& window, const QString& param) override;
};

// "技术指标": the indicator of the indicator pane, or the main-hold and DDE
// templates.
class INTRADAYCHARTL2_EXPORT TGraphsAddress : public TBaseCommandAddressItem {
public:
    TGraphsAddress();
    // The big-order indicators need a level-2 code.
    bool GetIsEnabled(const QString& param) override;
    QString GetIsWorkAddressPos() override;

protected:
    void Command(IChartWindow& window, const QString& param) override;
};

// "DDE技术指标" and "主力持仓技术指标": the template on an A share (600000
// when the current code is none), when the host has the address.
class INTRADAYCHARTL2_EXPORT TTemplateAddress : public TCommandAddressItem {
public:
    TTemplateAddress(const QString& name, const QString& template_);
    void EnterAddress(const QString& param) override;

private:
    QString template_;
};

class INTRADAYCHARTL2_EXPORT TDDEAddress : public TTemplateAddress {
public:
    TDDEAddress();
};

class INTRADAYCHARTL2_EXPORT TZLCCAddress : public TTemplateAddress {
public:
    TZLCCAddress();
};

// "买卖均价" and "买卖总量": a lower tab of the intraday chart of a Shanghai code.
class INTRADAYCHARTL2_EXPORT TMinuteTabAddress : public TCommandAddressItem {
public:
    TMinuteTabAddress(const QString& name, int tab);
    void EnterAddress(const QString& param) override;

private:
    int tab_;
};

class INTRADAYCHARTL2_EXPORT TMMJJAddress : public TMinuteTabAddress {
public:
    TMMJJAddress();
};

class INTRADAYCHARTL2_EXPORT TMMZLAddress : public TMinuteTabAddress {
public:
    TMMZLAddress();
};

// The user setting "显示红绿三角" of section "功能"; false without the
// user-parameter service.
INTRADAYCHARTL2_EXPORT bool ReadRedGreenParam();

// "红绿三角": the red-green triangles of the intraday chart, a user setting.
class INTRADAYCHARTL2_EXPORT TRedGreenAddress : public TCommandAddressItem {
public:
    TRedGreenAddress();
    void EnterAddress(const QString& param) override;
    QString GetIsWorkAddressPos() override;

    bool GetRedGreenState() const { return FRedGreenState; }
    void SetRedGreenState(bool state);

private:
    bool FRedGreenState = false;
};

// F3 and F4: the intraday page of a market index.
class INTRADAYCHARTL2_EXPORT TIndexCommandAddressItem : public TCommandAddressItem {
public:
    TIndexCommandAddressItem(const QString& name, std::uint16_t hotKey, const QString& keyCommand,
                             const QString& codeNum);
    void EnterAddress(const QString& param) override;

private:
    QString codeNum_;
};

class INTRADAYCHARTL2_EXPORT TF3CommandAddressItem : public TIndexCommandAddressItem {
public:
    TF3CommandAddressItem();
};

class INTRADAYCHARTL2_EXPORT TF4CommandAddressItem : public TIndexCommandAddressItem {
public:
    TF4CommandAddressItem();
};

}  // namespace IntradayChartL2
