#pragma once

#include "ZorPlugInterface/contract/AddressItem.h"

// The package's pages, as the host enters them. The entry makes and
// registers them and the exit takes them back; empty before the entry ran.
// Main thread only.
namespace SectorQuotes {

extern ZorPlugInterface::IAddressItemPtr SectorQuotesAddressItem;
extern ZorPlugInterface::IAddressItemPtr AHPriceAddressItem;
extern ZorPlugInterface::IAddressItemPtr CWAddressItem;
extern ZorPlugInterface::IAddressItemPtr TJAddressItem;
extern ZorPlugInterface::IAddressItemPtr SelectedSectorQuotesAddressItem;
extern ZorPlugInterface::IAddressItemPtr SectorQuotesBKAddressItem;
extern ZorPlugInterface::IAddressItemPtr BKHYAddressItem;
extern ZorPlugInterface::IAddressItemPtr ZXGSortAddressItem;
extern ZorPlugInterface::IAddressItemPtr DDEPageAddressItem;

inline const QString SectorQuotesPageName = QStringLiteral("分类报价");

// The quote window's page: a board by caption, ranking number ("801") or code.
class TBaseSectorQuotesAddressItem : public ZorPlugInterface::TAddressItem {
public:
    TBaseSectorQuotesAddressItem(const QString& name, const QString& keyCommand, bool reciveCodeListNotice);

    // The window exists and its panel is in the host's page area.
    bool GetIsWorkState() override;
    // The data module stops its subscriptions; the panel comes back from the host.
    void LeaveAddress() override;
    void ChangeColorTheme() override;
    void ChangeTheme(ZorPlugInterface::TChangeTypes types) override;
};

class TSectorQuotesAddressItem final : public TBaseSectorQuotesAddressItem {
public:
    TSectorQuotesAddressItem();
    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
    bool GetIsWorkState() override;
};

// "分类报价A+H": the quote page on the Shanghai A+H board.
class TAHPriceAddressItem final : public ZorPlugInterface::TAddressItem {
public:
    TAHPriceAddressItem();
    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
};

// A page that only records the user's visits to a tab of the quote window.
class TBehaviorAddressItem : public ZorPlugInterface::TAddressItem {
public:
    explicit TBehaviorAddressItem(const QString& name);
    void EnterAddress(const QString& param) override;
    void LeaveAddress() override;
    bool GetIsWorkState() override { return false; }
};

// "财务": the finance tab.
class TCWAddressItem final : public TBehaviorAddressItem {
public:
    TCWAddressItem() : TBehaviorAddressItem(QStringLiteral("财务")) {}
};

// "统计": the recent-performance tab.
class TTJAddressItem final : public TBehaviorAddressItem {
public:
    TTJAddressItem() : TBehaviorAddressItem(QStringLiteral("统计")) {}
};

// "添加自选股": the modal my-stock editor on the board named by the
// parameter; working while it is open.
class TInputSelectedSectorQuotesAddress final : public ZorPlugInterface::TAddressItem {
public:
    TInputSelectedSectorQuotesAddress();
    void EnterAddress(const QString& param) override;
    bool GetIsWorkState() override;
    void ChangeColorTheme() override;
};

// "自定义板块": the dialog "保存到我的股票", modal; working while it is open.
class TSectorQuotesBKAddressItem final : public ZorPlugInterface::TAddressItem {
public:
    TSectorQuotesBKAddressItem();
    void EnterAddress(const QString& param) override;
    bool GetIsWorkState() override { return open_; }

private:
    bool open_ = false;
};

// "行业板块": the quote window on an industry board, by caption ("905" in
// front: among the industries only). The data module is not activated.
class TBKHYAddressItem final : public ZorPlugInterface::TAddressItem {
public:
    TBKHYAddressItem();
    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
    bool In() const { return FIn; }

private:
    bool FIn = false;
};

// "我的自选": the quote page on the user's stocks, sorted by change.
class TZXGSortAddressItem final : public ZorPlugInterface::TAddressItem {
public:
    TZXGSortAddressItem();
    void EnterAddress(const QString& param) override;
    void UpdateAddress(const QString& param) override;
};

// "DDE决策": the quote page on the Shanghai and Shenzhen A shares in the DDE
// tab, while the function is switched on.
class TDDEPageAddressItem final : public ZorPlugInterface::TAddressItem {
public:
    TDDEPageAddressItem();
    void EnterAddress(const QString& param) override;
    bool GetIsWorkState() override { return false; }
};

}  // namespace SectorQuotes
