#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

#include <memory>

// The package's five addresses: the status bar, the video program, the
// right information strip, the customer service and the information
// settings. Each is made by name with no hot key, no key command, notices
// off and code-list notices on.
namespace StatusBarL2 {

class TStatusBarAddressItem : public ZorPlugInterface::TAddressItem {
public:
    TStatusBarAddressItem(const QString& name, ZorPlugInterface::TAddressType type);
};

// "状态栏": makes the status-bar window once and docks its panel at the bottom.
class TStateBarAddressItem final : public TStatusBarAddressItem {
public:
    TStateBarAddressItem();
    void EnterAddress(const QString& param) override;
    // The status bar reads the theme again. The video program's theme
    // message has no receiver here.
    void ChangeColorTheme() override;
};

// "岳通宽频": the video program.
class TTVAddressItem final : public TStatusBarAddressItem {
public:
    TTVAddressItem();
    void EnterAddress(const QString& param) override;
    bool GetIsWorkState() override { return false; }
};

// "右信息栏": makes the right strip once, docks it at the right and hands it the parameter.
class TRightInfoAddressItem final : public TStatusBarAddressItem {
public:
    TRightInfoAddressItem();
    void EnterAddress(const QString& param) override;
};

// "电子客服": the customer-service page, address 2336.
class TTelKeFuAddressItem final : public TStatusBarAddressItem {
public:
    TTelKeFuAddressItem();
    void EnterAddress(const QString& param) override;
};

// "资讯设置": the information settings.
class TInfoSetOptItem final : public TStatusBarAddressItem {
public:
    TInfoSetOptItem();
    void EnterAddress(const QString& param) override;
};

// The address the customer service's page is entered through, and its parameter.
inline constexpr int CustomerServicePageNo = 2336;
QString CustomerServiceParam(const QString& webAddress);

// The package's items, from its entry to its exit.
extern std::shared_ptr<TStateBarAddressItem> StateBarAddressItem;
extern std::shared_ptr<TTVAddressItem> TVAddressItem;
extern std::shared_ptr<TRightInfoAddressItem> RightInfoAddressItem;
extern std::shared_ptr<TTelKeFuAddressItem> TelKefuAddressItem;
extern std::shared_ptr<TInfoSetOptItem> InfoSetOptItem;

}  // namespace StatusBarL2
