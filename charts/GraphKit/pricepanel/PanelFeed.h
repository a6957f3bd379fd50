#pragma once

#include "GraphKit_export.h"

#include "GraphKit/pricepanel/Notice.h"

#include "ZorControl/quote/l1cells/detail/DealRows.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// What the owner feeds a price panel: the security, its class flags and the value arrays the
// panel draws. Both panel forms hold one; none of it depends on how a form lays out its cells.
namespace GraphKit {

// The owner's value arrays are shared with the panel, never copied.
using TPanelValues = std::shared_ptr<const std::vector<float>>;

// Class flags of the security's code.
struct TCodeClass {
    bool IsBStock = false;
    bool IsSHCode = false;
    bool IsSZCode = false;
    bool IsCurAH = false;         // A+H pair
    bool IsCurWH = false;         // foreign exchange
    bool IsCurGJIndex = false;    // international index
    bool IsCurHK = false;         // Hong Kong stock
    bool IsCurHkIndex = false;    // Hong Kong index
    bool IsCurWarr = false;
    bool IsCurFund = false;
    bool IsCurFutu = false;
};

class GRAPHKIT_EXPORT TPanelFeed {
public:
    virtual ~TPanelFeed() = default;

    const QString& CodeName() const { return codeName_; }
    void SetCodeName(const QString& name) { codeName_ = name; }

    const TCodeClass& CodeClass() const { return codeClass_; }
    void SetIsBStock(bool value) { codeClass_.IsBStock = value; }
    void SetIsSHCode(bool value) { codeClass_.IsSHCode = value; }
    void SetIsSZCode(bool value) { codeClass_.IsSZCode = value; }
    void SetIsCurAH(bool value) { codeClass_.IsCurAH = value; }
    void SetIsCurWH(bool value) { codeClass_.IsCurWH = value; }
    void SetIsCurGJIndex(bool value) { codeClass_.IsCurGJIndex = value; }
    void SetIsCurHK(bool value) { codeClass_.IsCurHK = value; }
    void SetIsCurHkIndex(bool value) { codeClass_.IsCurHkIndex = value; }
    void SetIsCurWarr(bool value) { codeClass_.IsCurWarr = value; }
    void SetIsCurFund(bool value) { codeClass_.IsCurFund = value; }
    void SetIsCurFutu(bool value) { codeClass_.IsCurFutu = value; }

    // The text of the notice tab; an empty text brings back the default notice.
    const QString& InfoArea() const { return infoArea_; }
    void SetInfoArea(const QString& text) { infoArea_ = text.isEmpty() ? DefaultNoticeText() : text; }

    bool IsAbbrTabCap() const { return isAbbrTabCap_; }
    void SetIsAbbrTabCap(bool value) { isAbbrTabCap_ = value; }

    float PreClose() const { return preClose_; }
    void SetPreClose(float value) { preClose_ = value; }
    float DeltaVol() const { return deltaVol_; }
    void SetDeltaVol(float value) { deltaVol_ = value; }

    void SetSaleTop10Price(TPanelValues values) { saleTop10Price_ = std::move(values); }
    void SetSaleTop10Volum(TPanelValues values) { saleTop10Volum_ = std::move(values); }
    void SetBuyTop10Price(TPanelValues values) { buyTop10Price_ = std::move(values); }
    void SetBuyTop10Volum(TPanelValues values) { buyTop10Volum_ = std::move(values); }
    void SetNowPriceAreaLeft(TPanelValues values) { nowPriceAreaLeft_ = std::move(values); }
    void SetNowPriceAreaRight(TPanelValues values) { nowPriceAreaRight_ = std::move(values); }

    // Entry i of an array; an array shorter than the owner promised reads 0 past its end.
    float SaleTop10Price(std::size_t i) const { return ValueAt(saleTop10Price_, i); }
    float SaleTop10Volum(std::size_t i) const { return ValueAt(saleTop10Volum_, i); }
    float BuyTop10Price(std::size_t i) const { return ValueAt(buyTop10Price_, i); }
    float BuyTop10Volum(std::size_t i) const { return ValueAt(buyTop10Volum_, i); }
    float NowPriceAreaLeft(std::size_t i) const { return ValueAt(nowPriceAreaLeft_, i); }
    float NowPriceAreaRight(std::size_t i) const { return ValueAt(nowPriceAreaRight_, i); }

    // The last deal row this panel drew, for leaving out a repeated first row. Every panel keeps its
    // own: a memo shared between panels made one panel hide rows of another.
    ZorControl::TDealRowMemo& DealRowMemo() { return dealRowMemo_; }

private:
    static float ValueAt(const TPanelValues& values, std::size_t i);

    QString codeName_;
    TCodeClass codeClass_;
    QString infoArea_ = DefaultNoticeText();
    bool isAbbrTabCap_ = false;
    float preClose_ = 0;
    float deltaVol_ = 0;
    TPanelValues saleTop10Price_;
    TPanelValues saleTop10Volum_;
    TPanelValues buyTop10Price_;
    TPanelValues buyTop10Volum_;
    TPanelValues nowPriceAreaLeft_;
    TPanelValues nowPriceAreaRight_;
    ZorControl::TDealRowMemo dealRowMemo_;
};

}  // namespace GraphKit
