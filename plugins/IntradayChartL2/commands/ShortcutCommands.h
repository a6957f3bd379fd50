#pragma once

#include "IntradayChartL2_export.h"

#include "IntradayChartL2/commands/CommandItems.h"

namespace IntradayChartL2 {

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

// A big-order indicator of the same name through the indicator command.
class INTRADAYCHARTL2_EXPORT TBigOrderTechAddress : public TCommandAddressItem {
public:
    using TCommandAddressItem::TCommandAddressItem;
    void EnterAddress(const QString& param) override;
};

class INTRADAYCHARTL2_EXPORT TBigOrderInAddress : public TBigOrderTechAddress {
public:
    TBigOrderInAddress();
};

class INTRADAYCHARTL2_EXPORT TBigOrderOutAddress : public TBigOrderTechAddress {
public:
    TBigOrderOutAddress();
};

class INTRADAYCHARTL2_EXPORT TBigOrderDiffAddress : public TBigOrderTechAddress {
public:
    TBigOrderDiffAddress();
};

class INTRADAYCHARTL2_EXPORT TBigOrderEnergyAddress : public TBigOrderTechAddress {
public:
    TBigOrderEnergyAddress();
};

class INTRADAYCHARTL2_EXPORT TAccumBigOrderAddress : public TBigOrderTechAddress {
public:
    TAccumBigOrderAddress();
};

// The user setting "显示红绿三角" of section "功能"; false without the
// user-parameter service.
INTRADAYCHARTL2_EXPORT bool ReadRedGreenParam();

// "红绿三角": the red-green triangles of the charts, a user setting.
// "选中红绿三角Key" switches them on over an A share's K-line page,
// "选中红绿三角" toggles them over an A share's chart page, and "code|page"
// switches them on over the code's K-line or intraday page.
class INTRADAYCHARTL2_EXPORT TRedGreenAddress : public TCommandAddressItem {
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
