// The holder pages' packets: the ten largest holders and holders of
// circulating shares by report date with each holder's history, the number
// of holders, and the funds holding the shares.
#include "DataServer/stockfinance/StockFinanceKinds.h"

#include "DataServer/companyfiles/Shareholders.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/infofiles/InfoFiles.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/Universe.h"
#include "DataServer/stockfinance/FinancePackets.h"
#include "DataServer/stockfinance/Holders.h"
#include "DataServer/stockfinance/ReportPeriods.h"

#include <algorithm>

namespace dataserver {
// Names of this file alone: the library compiles its files in batches.
namespace holder_files {
namespace {

using namespace finance_packets;
using classlib::FieldType;

// Letter case is ignored, so "datelist" and "DateList" name the same request.
bool isItem(const QString& item, QLatin1StringView name)
{
    return item.compare(name, Qt::CaseInsensitive) == 0;
}

// Gives the day only when the item reads as a date and that date is a report period as of the
// trading day. The callers turn an empty result into no answer, so a date between two periods gets
// no packet.
std::optional<QDate> financePeriodOfItem(QStringView item, QDate tradingDay)
{
    const std::optional<QDate> day = dateOfItem(item);
    return day && isFinancePeriod(*day, tradingDay) ? day : std::nullopt;
}

// A packet of one text field holding every report period.
QByteArray periodList(const QString& fieldName, const std::vector<QDate>& periods)
{
    std::vector<QVariantList> rows;
    for (const QDate period : periods)
        rows.push_back({dateItemText(period)});
    return packet({textField(fieldName)}, std::move(rows));
}

// The rows keep the order of topHolders, largest holding first. The holder number in the first
// column is the id a CGLS request carries back, which holderSerial turns into a serial again.
QByteArray holderListPacket(const Security& company, const std::vector<TopHolder>& holders)
{
    std::vector<QVariantList> rows;
    for (const TopHolder& h : holders)
        rows.push_back({holderId(company, h.serial), h.name, h.shares, h.percent, h.shareKind});
    return packet({textField(QStringLiteral("股东编号")), textField(QStringLiteral("股东名称")),
                   field(QStringLiteral("持股数量"), FieldType::Int64), field(QStringLiteral("持股比例"), FieldType::Float),
                   textField(QStringLiteral("股本性质"))},
                  std::move(rows));
}

// One record per report period the holder was among the ten, newest first.
QByteArray holdingHistoryPacket(const Market& market, const Security& company, int serial, HolderList list,
                                QDate tradingDay)
{
    std::vector<QVariantList> rows;
    // No history is stored: the ten are worked out again for each period. This agrees with the
    // GDLB lists because both come from topHolders with the same arguments.
    for (const QDate period : financePeriods(tradingDay)) {
        const std::vector<TopHolder> holders = topHolders(market, company, period, list);
        for (std::size_t rank = 0; rank < holders.size(); ++rank) {
            // Matches by serial, which stays with a holder from quarter to quarter and occurs at
            // most once in a list. The list is sorted by shares, so index 0 is rank 1. A period in
            // which the holder was not among the ten adds no row.
            if (holders[rank].serial == serial)
                rows.push_back({holders[rank].name, dateItemText(period), int(rank) + 1, holders[rank].shares});
        }
    }
    return packet({textField(QStringLiteral("股东名称")), textField(QStringLiteral("截至日期")),
                   field(QStringLiteral("排名"), FieldType::Integer), field(QStringLiteral("持股数量"), FieldType::Int64)},
                  std::move(rows));
}

// <SDGD or LTGD>\DateList\<code>, ...\GDLB\<code>\<date>, ...\CGLS\<code>\<holder id>.
InfoMaker topHolderMaker(HolderList list)
{
    // The list is captured by value because the returned function runs long after topHolderMaker
    // has ended.
    return [list](const Market& market, const InfoRequest& request) -> std::optional<QByteArray> {
        const QStringList& items = request.items;
        // The code is the second item in all three forms, so it is looked up once here. The size
        // is tested first because items[1] may not exist.
        const Security* company = items.size() >= 2 ? infoCompany(market, items[1]) : nullptr;
        if (!company)
            return std::nullopt;
        if (items.size() == 2 && isItem(items[0], QLatin1StringView("DateList")))
            return periodList(QStringLiteral("EndDate"), financePeriods(request.tradingDay));
        // The two forms left both need a third item, so this test must come before items[2] is
        // read.
        if (items.size() != 3)
            return std::nullopt;
        if (isItem(items[0], QLatin1StringView("GDLB"))) {
            const std::optional<QDate> period = financePeriodOfItem(items[2], request.tradingDay);
            if (!period)
                return std::nullopt;
            // A company without accounts for the period gives an empty list here, and so a packet
            // with its fields but no rows, not a missing answer.
            return holderListPacket(*company, topHolders(market, *company, *period, list));
        }
        if (isItem(items[0], QLatin1StringView("CGLS"))) {
            // Accepts the id of any of the company's twelve holders, also one outside the current
            // ten. An id made from another company's code finds no serial and gets no answer.
            const std::optional<int> serial = holderSerial(*company, items[2]);
            if (!serial)
                return std::nullopt;
            return holdingHistoryPacket(market, *company, *serial, list, request.tradingDay);
        }
        return std::nullopt;
    };
}

QString reportName(QDate quarterEnd)
{
    static const char16_t* const names[] = {u"一季报", u"中报", u"三季报", u"年报"};
    // Turns the closing month into an index: March gives 3 / 3 - 1 = 0, June 1, September 2 and
    // December 3. The date must be a quarter's end, as a month before March would give -1.
    return QStringLiteral("%1年").arg(quarterEnd.year()) + QString::fromUtf16(names[quarterEnd.month() / 3 - 1]);
}

// 股东户数\<code>: the holders of each report period, as the main-trace
// table counts them (Shareholders.h).
std::optional<QByteArray> holderCounts(const Market& market, const InfoRequest& request)
{
    const Security* company = request.items.size() == 1 ? infoCompany(market, request.items[0]) : nullptr;
    if (!company)
        return std::nullopt;
    std::vector<QVariantList> rows;
    for (const QDate period : financePeriods(request.tradingDay)) {
        // One period without accounts ends the whole answer, so a table is sent complete or not at
        // all.
        const std::optional<CompanyAccounts> accounts = reportedAccounts(market, *company, period);
        if (!accounts)
            return std::nullopt;
        const Shareholders figures = shareholders(market.seed(), *company, *accounts);
        rows.push_back({dateItemText(period), reportName(period), figures.holders, figures.sharesPerHolder});
    }
    return packet({textField(QStringLiteral("截止日期")), textField(QStringLiteral("信息来源")),
                   field(QStringLiteral("股东总户数(户)"), FieldType::Integer),
                   field(QStringLiteral("户均持股数(股/户)"), FieldType::Float)},
                  std::move(rows));
}

// 基金QFII日期列表\<code>
std::optional<QByteArray> fundReportDates(const Market& market, const InfoRequest& request)
{
    const Security* company = request.items.size() == 1 ? infoCompany(market, request.items[0]) : nullptr;
    if (!company)
        return std::nullopt;
    return periodList(QStringLiteral("报告期"), financePeriods(request.tradingDay));
}

// 基金QFII持股\<date>\<code>: the date comes before the code.
std::optional<QByteArray> fundHolders(const Market& market, const InfoRequest& request)
{
    // Tested before the items are read, since both are indexed below.
    if (request.items.size() != 2)
        return std::nullopt;
    const std::optional<QDate> period = financePeriodOfItem(request.items[0], request.tradingDay);
    const Security* company = infoCompany(market, request.items[1]);
    if (!period || !company)
        return std::nullopt;
    std::vector<QVariantList> rows;
    for (const FundShareholder& holding : fundShareholders(market, *company, *period)) {
        // At least 1, so that a company with no circulating shares does not cause a division by
        // zero. Its holdings are then zero as well, and the percentage reads 0.00%.
        const qint64 circulating = std::max<qint64>(company->circulatingShares, 1);
        const double percent = 100.0 * double(holding.shares) / double(circulating);
        // A holding of 1234567 shares is shown as 123.46 ten thousands; with 100000000 shares
        // circulating its percentage text is "1.23%".
        rows.push_back({holding.manager, holding.fund, hundredths(double(holding.shares) / sharesPerTenThousand),
                        QString::number(percent, 'f', 2) + u'%'});
    }
    return packet({textField(QStringLiteral("基金管理公司")), textField(QStringLiteral("基金名称")),
                   field(QStringLiteral("持股数量（万股）"), FieldType::Float), textField(QStringLiteral("占流通A股比例"))},
                  std::move(rows));
}

}  // namespace
}  // namespace holder_files

void addHolderKinds(InfoKinds& kinds)
{
    using namespace holder_files;
    // SDGD and LTGD share one maker and differ just in the list passed to topHolders, so a change
    // to the maker affects both.
    kinds.add(QStringLiteral("SDGD"), topHolderMaker(HolderList::AllShares));
    kinds.add(QStringLiteral("LTGD"), topHolderMaker(HolderList::CirculatingShares));
    kinds.add(QStringLiteral("股东户数"), holderCounts);
    kinds.add(QStringLiteral("基金QFII日期列表"), fundReportDates);
    kinds.add(QStringLiteral("基金QFII持股"), fundHolders);
}

}  // namespace dataserver
