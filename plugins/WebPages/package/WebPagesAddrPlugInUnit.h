#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include <vector>

// The package's named addresses, as the host and other packages enter them.
namespace WebPages {

// An item made by name: no hot key, no key command, no code-list notices,
// notices enabled.
class TWebPagesAddrItem : public ZorPlugInterface::TAddressItem {
public:
    TWebPagesAddrItem(const QString& caption, ZorPlugInterface::TAddressType type);
};

// "广告管理贴窗": the docked advertising page.
class TMarketAdvertisingTCAddrItem final : public TWebPagesAddrItem {
public:
    TMarketAdvertisingTCAddrItem();
    void EnterAddress(const QString& param) override;
    // The frame exists.
    bool GetIsWorkState() override;
    void LeaveAddress() override;
};

// "广告管理弹出窗": the pop-up advertising windows.
class TMarketAdvertisingDCAddrItem final : public TWebPagesAddrItem {
public:
    TMarketAdvertisingDCAddrItem();
    // Frees both windows.
    ~TMarketAdvertisingDCAddrItem() override;
    void EnterAddress(const QString& param) override;
    // The window of kinds other than "6" exists.
    bool GetIsWorkState() override;
};

// An advertisement of a product or column: hands its parameter to the docked
// page or the pop-up windows.
class TGGAddrItem : public TWebPagesAddrItem {
public:
    explicit TGGAddrItem(const QString& caption);
    void EnterAddress(const QString& param) override;
};

class TKTLVGGAddrItem final : public TGGAddrItem {
public:
    TKTLVGGAddrItem() : TGGAddrItem(QStringLiteral("溪岸台广告")) {}
};

class TFreeGGAddrItem final : public TGGAddrItem {
public:
    TFreeGGAddrItem() : TGGAddrItem(QStringLiteral("免费版广告")) {}
};

class TZORGGAddrItem final : public TGGAddrItem {
public:
    TZORGGAddrItem() : TGGAddrItem(QStringLiteral("澜岳通广告")) {}
};

class TMirelttGGAddrItem final : public TGGAddrItem {
public:
    TMirelttGGAddrItem() : TGGAddrItem(QStringLiteral("觅川园广告")) {}
};

class TQMXGGAddrItem final : public TGGAddrItem {
public:
    TQMXGGAddrItem() : TGGAddrItem(QStringLiteral("秋棠阁广告")) {}
};

class TYZDSGGAddrItem final : public TGGAddrItem {
public:
    TYZDSGGAddrItem() : TGGAddrItem(QStringLiteral("远瞻舵手广告")) {}
};

class TMLXGGAddrItem final : public TGGAddrItem {
public:
    TMLXGGAddrItem() : TGGAddrItem(QStringLiteral("沐岚星广告")) {}
};

class TActualCombat_InternalReferenceAddrItem final : public TGGAddrItem {
public:
    TActualCombat_InternalReferenceAddrItem() : TGGAddrItem(QStringLiteral("实战内参")) {}
};

// "炒股大赛": the trading-contest page.
class TTradingWCGCAddrItem final : public TWebPagesAddrItem {
public:
    TTradingWCGCAddrItem();
    void EnterAddress(const QString& param) override;
    // The frame exists.
    bool GetIsWorkState() override;
    void LeaveAddress() override;
};

// An address that only registers its name: entering it does nothing.
class TNameOnlyAddrItem : public TWebPagesAddrItem {
public:
    explicit TNameOnlyAddrItem(const QString& caption);
    void EnterAddress(const QString&) override {}
};

class TTVideoTeachingAddrItem final : public TNameOnlyAddrItem {
public:
    TTVideoTeachingAddrItem() : TNameOnlyAddrItem(QStringLiteral("视频教学")) {}
};

class TTMyServiceAddrItem final : public TNameOnlyAddrItem {
public:
    TTMyServiceAddrItem() : TNameOnlyAddrItem(QStringLiteral("我的客服")) {}
};

class TTMyHomesteadAddrItem final : public TNameOnlyAddrItem {
public:
    TTMyHomesteadAddrItem() : TNameOnlyAddrItem(QStringLiteral("我的家园")) {}
};

class TTMyTGPrecinctAddrItem final : public TNameOnlyAddrItem {
public:
    TTMyTGPrecinctAddrItem() : TNameOnlyAddrItem(QStringLiteral("投顾专区")) {}
};

class TNoviceWizardAddrItem final : public TNameOnlyAddrItem {
public:
    TNoviceWizardAddrItem() : TNameOnlyAddrItem(QStringLiteral("新手上路")) {}
};

// The company's address, named by the main parameter "主系统"/"公司简称2"
// ("深圳柯森岭" without it) when it is made.
class TKeslingAddrItem final : public TNameOnlyAddrItem {
public:
    TKeslingAddrItem();
};

class TAppointment_investment_adviser_AddrItem final : public TNameOnlyAddrItem {
public:
    TAppointment_investment_adviser_AddrItem() : TNameOnlyAddrItem(QStringLiteral("预约投顾")) {}
};

class TAccount_Management_AddrItem final : public TNameOnlyAddrItem {
public:
    TAccount_Management_AddrItem() : TNameOnlyAddrItem(QStringLiteral("账号管理")) {}
};

class TSystemMessageAddrItem final : public TNameOnlyAddrItem {
public:
    TSystemMessageAddrItem() : TNameOnlyAddrItem(QStringLiteral("系统消息")) {}
};

class TVidio_AddrItem final : public TNameOnlyAddrItem {
public:
    TVidio_AddrItem() : TNameOnlyAddrItem(QStringLiteral("视频解盘")) {}
};

// The 21 items in the order the package registers them. AddressServices must
// be assigned (the items take their numbers from it).
std::vector<ZorPlugInterface::IAddressItemPtr> MakeWebPagesAddrItems();

}  // namespace WebPages
