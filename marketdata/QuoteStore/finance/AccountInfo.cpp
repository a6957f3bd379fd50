/*
 * Holds one stock's account record and derives from it the yearly EPS, the report name and the
 * price ratios. The record, the yearly EPS and the report name share one lock, and each getter
 * copies its value out under it. Only setting EPS and end date together recomputes the derived
 * values; replacing the whole record does not. The ratios are worked out on each call from the
 * owner's current quote.
 */
#include "QuoteStore/finance/detail/AccountInfo.h"

#include "QuoteStore/finance/detail/AccountText.h"
#include "QuoteStore/quotes/BaseData.h"

#include <QDate>

#include <cmath>
#include <cstring>

namespace QuoteStore {
namespace {

// The length of "YYYY-MM-DD"; anything after it, such as a time, is cut off.
constexpr int EndDateLength = 10;

TCurrency RoundToCurrency(long double value)
{
    return static_cast<TCurrency>(std::llroundl(value));
}

// Each quarter's end names its report and scales its EPS to a year.
struct TQuarterEnd {
    int Month;
    const char16_t* Suffix;
    long double Scale;
};
constexpr TQuarterEnd QuarterEnds[] = {
    {3, u"(一季报)", 4.0L},
    {6, u"(半年报)", 2.0L},
    {9, u"(三季报)", 4.0L / 3.0L},
    {12, u"(年报)", 1.0L},
};

}  // namespace

// Names the report by the month of its end date and scales its EPS to a year. For "2024-09-30" and
// an EPS of 9000 (0.90) the scale 4/3 gives 12000 (1.20). A date that ends no quarter gives an
// empty name and hands back heldYearEPS.
TReportPeriod ReportPeriodOf(const QString& endDate, TCurrency eps, TCurrency heldYearEPS)
{
    // An unreadable date names no report: the figures of an unknown period are not annualised.
    const QDate date = QDate::fromString(endDate, QStringLiteral("yyyy-MM-dd"));
    if (endDate == QLatin1StringView("1900-01-01") || !date.isValid())
        return {QString(), heldYearEPS};
    for (const TQuarterEnd& quarter : QuarterEnds) {
        if (date.month() == quarter.Month)
            return {endDate + QString::fromUtf16(quarter.Suffix), RoundToCurrency(eps * quarter.Scale)};
    }
    return {QString(), heldYearEPS};
}

TAccountInfo::TAccountInfo(const TNStockData* owner) : owner_(owner) {}

int TAccountInfo::GetMarket() const
{
    std::lock_guard lock(lock_);
    return data_.MarketType;
}

TCurrency TAccountInfo::Field(std::size_t offset) const
{
    TCurrency value = 0;
    std::lock_guard lock(lock_);
    // Copied bytewise because the record is packed; offset must be that of a TCurrency field.
    std::memcpy(&value, reinterpret_cast<const char*>(&data_) + offset, sizeof value);
    return value;
}

TCurrency TAccountInfo::GetYearEPS() const
{
    std::lock_guard lock(lock_);
    return yearEPS_;
}

QString TAccountInfo::GetEndDate() const
{
    std::lock_guard lock(lock_);
    return ZeroTerminatedText(data_.EndDate);
}

QString TAccountInfo::GetIndustry() const
{
    std::lock_guard lock(lock_);
    return ShortStringText(data_.Industry);
}

QString TAccountInfo::GetReportDateName() const
{
    std::lock_guard lock(lock_);
    return reportDateName_;
}

TCurrency TAccountInfo::PriceOver(TCurrency perShare) const
{
    // A loss or a zero figure gives a ratio of 0, which also keeps the division from dividing by
    // zero.
    if (perShare <= 0 || !owner_)
        return 0;
    const auto now = owner_->GetNowData();
    // Before the first trade NowPrice is not above zero, so the previous close stands in.
    const double price = now.NowPrice > 0 ? now.NowPrice : now.PrevClose;
    const long double ratio = price / (static_cast<long double>(perShare) / CurrencyUnit);
    // Rounds to two decimals, then scales to Currency: a price of 10 over 3.00 gives 3.333, then
    // 333, then 33300.
    return RoundToCurrency(std::roundl(ratio * 100) * (CurrencyUnit / 100));
}

TCurrency TAccountInfo::GetPE() const
{
    // GetYearEPS has released the lock before PriceOver asks the owner for its quote.
    return PriceOver(GetYearEPS());
}

TCurrency TAccountInfo::GetPB() const
{
    return PriceOver(GetNetAssetPS());
}

void TAccountInfo::SetAccountData(const TAccountData& data)
{
    std::lock_guard lock(lock_);
    data_ = data;
}

TAccountData TAccountInfo::GetAccountData() const
{
    std::lock_guard lock(lock_);
    return data_;
}

void TAccountInfo::SetEasyEPS(TCurrency eps, const QString& endDate)
{
    std::lock_guard lock(lock_);
    data_.EPS = eps;
    WriteZeroTerminated(data_.EndDate, endDate.left(EndDateLength));
    // Called with the lock held, since CalcAccountData takes none itself.
    CalcAccountData();
}

void TAccountInfo::SetEPS(TCurrency eps)
{
    std::lock_guard lock(lock_);
    // The yearly EPS and the report name stay as they were.
    data_.EPS = eps;
}

void TAccountInfo::CalcAccountData()
{
    // The present yearly EPS goes in as the value to keep when the end date names no report.
    TReportPeriod period = ReportPeriodOf(ZeroTerminatedText(data_.EndDate), data_.EPS, yearEPS_);
    reportDateName_ = std::move(period.Name);
    yearEPS_ = period.YearEPS;
}

}  // namespace QuoteStore
