#pragma once

#include "IntradayChartL2/commands/CommandItems.h"

namespace IntradayChartL2 {

// "DDE技术指标" and "主力持仓技术指标": the template on an A share (600000
// when the current code is none), when the host has the address.
class TTemplateAddress : public TCommandAddressItem {
public:
    TTemplateAddress(const QString& name, const QString& template_);
    void EnterAddress(const QString& param) override;

private:
    QString template_;
};

class TDDEAddress : public TTemplateAddress {
public:
    TDDEAddress();
};

class TZLCCAddress : public TTemplateAddress {
public:
    TZLCCAddress();
};

// A big-order indicator of the same name through the indicator command.
class TBigOrderTechAddress : public TCommandAddressItem {
public:
    using TCommandAddressItem::TCommandAddressItem;
    void EnterAddress(const QString& param) override;
};

class TBigOrderInAddress : public TBigOrderTechAddress {
public:
    TBigOrderInAddress();
};

class TBigOrderOutAddress : public TBigOrderTechAddress {
public:
    TBigOrderOutAddress();
};

class TBigOrderDiffAddress : public TBigOrderTechAddress {
public:
    TBigOrderDiffAddress();
};

class TBigOrderEnergyAddress : public TBigOrderTechAddress {
public:
    TBigOrderEnergyAddress();
};

class TAccumBigOrderAddress : public TBigOrderTechAddress {
public:
    TAccumBigOrderAddress();
};

// The user setting "显示红绿三角" of section "功能"; false without the
// user-parameter service.
bool ReadRedGreenParam();

// "红绿三角": the red-green triangles of the charts, a user setting.
// "选中红绿三角Key" switches them on over an A share's K-line page,
// "选中红绿三角" toggles them over an A share's chart page, and "code|page"
// switches them on over the code's K-line or intraday page.
class TRedGreenAddress : public TCommandAddressItem {
public:
    TRedGreenAddress();
    void EnterAddress(const QString& param) override;
    QString GetIsWorkAddressPos() override;

    bool GetRedGreenState() const { return FRedGreenState; }
    void SetRedGreenState(bool state);

private:
    void EnterCodePage(const QString& param);

    bool FRedGreenState = false;
};

// F3 and F4: the intraday page of a market index.
class TIndexCommandAddressItem : public TCommandAddressItem {
public:
    TIndexCommandAddressItem(const QString& name, std::uint16_t hotKey, const QString& keyCommand,
                             const QString& codeNum);
    void EnterAddress(const QString& param) override;

private:
    QString codeNum_;
};

class TF3CommandAddressItem : public TIndexCommandAddressItem {
public:
    TF3CommandAddressItem();
};

class TF4CommandAddressItem : public TIndexCommandAddressItem {
public:
    TF4CommandAddressItem();
};

}  // namespace IntradayChartL2
