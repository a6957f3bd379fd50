#pragma once

#include "IntradayChartL2/commands/CommandItems.h"

namespace IntradayChartL2 {

// A level-2 pane command: enabled for a level-2 code while a chart page is in front.
class TBaseLevel2AddressItem : public TCommandAddressItem {
public:
    using TCommandAddressItem::TCommandAddressItem;
    bool GetIsEnabled(const QString& param) override;
};

// Opens or switches one level-2 pane of the window; enabled moreover while
// the window shows level-2 quotes.
class TLevel2PaneAddressItem : public TBaseLevel2AddressItem {
public:
    using TShowPane = void (ICommandWindow::*)();
    TLevel2PaneAddressItem(const QString& name, TShowPane showPane);
    bool GetIsEnabled(const QString& param) override;
    void EnterAddress(const QString& param) override;

private:
    TShowPane showPane_;
};

class TSaleOfQueueAddressItem : public TLevel2PaneAddressItem {
public:
    TSaleOfQueueAddressItem();
};

class TBigQueueAddressItem : public TLevel2PaneAddressItem {
public:
    TBigQueueAddressItem();
};

class TBigOrderAddressItem : public TLevel2PaneAddressItem {
public:
    TBigOrderAddressItem();
};

class TL2LeaveAddressItem : public TLevel2PaneAddressItem {
public:
    TL2LeaveAddressItem();
};

// "逐笔成交" leaves the two-K-line combination first.
class TL2DealAddressItem : public TLevel2PaneAddressItem {
public:
    TL2DealAddressItem();
    void EnterAddress(const QString& param) override;
};

class TCJFBQueueAddressItem : public TLevel2PaneAddressItem {
public:
    TCJFBQueueAddressItem();
};

// "区域大单统计": enabled on the K-line display of a level-2 code; enters nothing.
class TQYDDTJQueueAddressItem : public TBaseLevel2AddressItem {
public:
    TQYDDTJQueueAddressItem();
    bool GetIsEnabled(const QString& param) override;
    void EnterAddress(const QString& /*param*/) override {}
};

// "L-2行情" and "L-1行情": the intraday page with the other quote level;
// visible on a chart page of a level-2 code while the window shows the
// level the command leaves.
class TQuoteLevelAddressItem : public TCommandAddressItem {
public:
    TQuoteLevelAddressItem(const QString& name, bool shownWhileLevel2);
    bool GetIsVisible(const QString& param) override;
    void EnterAddress(const QString& param) override;

private:
    bool shownWhileLevel2_;
};

class TLevel2AddressItem : public TQuoteLevelAddressItem {
public:
    TLevel2AddressItem();
};

class TLevel1AddressItem : public TQuoteLevelAddressItem {
public:
    TLevel1AddressItem();
};

// "行情资讯": the intraday page; "2" opens the related-bid list.
class THqInfoAddressItem : public TCommandAddressItem {
public:
    THqInfoAddressItem();
    void EnterAddress(const QString& param) override;
};

// "逐单统计": the intraday page with the order statistics switched.
class TOrderTotalItem : public TCommandAddressItem {
public:
    TOrderTotalItem();
    void EnterAddress(const QString& param) override;
};

// "K线组合": the K-line page with the two-K-line combination toggled.
class TMultKLineItem : public TCommandAddressItem {
public:
    TMultKLineItem();
    void EnterAddress(const QString& param) override;
};

// "区域资金统计清除AreaStat": the K-line chart's range statistics off.
class TAreaFundClearAreaStatAddress : public TCommandAddressItem {
public:
    TAreaFundClearAreaStatAddress();
    void EnterAddress(const QString& param) override;
};

// "KeyPress设置": the window's key-press component takes the keys.
class TSetKeyPressAddress : public TCommandAddressItem {
public:
    TSetKeyPressAddress();
    void EnterAddress(const QString& param) override;
};

// "显示十档" and "操盘线" are listed and enter nothing.
class TShowL2Address : public TCommandAddressItem {
public:
    TShowL2Address();
    void EnterAddress(const QString& /*param*/) override {}
};

class TOperateLineAddress : public TCommandAddressItem {
public:
    TOperateLineAddress();
    void EnterAddress(const QString& /*param*/) override {}
};

}  // namespace IntradayChartL2
