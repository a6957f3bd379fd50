/*
 * Writes company accounts as two data packets, as a list of fixed-size EPS items and as a single
 * binary record for one stock. The two packets and the list take their companies from
 * forEachCompany; the single record is found through a file name, which must parse, belong to the
 * requested folder and name a known security with accounts. Currency fields travel as integers
 * counting ten-thousandths, so the scale of each figure matters when it is copied from the
 * accounts.
 */
#include "DataServer/files/AccountFiles.h"

#include "DataServer/companyfiles/CompanyForecast.h"
#include "DataServer/files/CompanyAccounts.h"
#include "DataServer/files/DateFieldValue.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/Universe.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace dataserver {
namespace {

static_assert(std::endian::native == std::endian::little, "the records are written in the machine's byte order");

#pragma pack(push, 1)
// One company's account record, as the data centre keeps it in its quote objects.
struct AccountRecord {
    // One byte of type and seven reserved bytes put eps at offset 8; the fourteen 8-byte figures
    // from there end at 120, where endDate begins.
    quint8 marketType;
    char reserved[7];
    qint64 eps;
    qint64 netAssetPerShare;
    qint64 accumulationFundPerShare;
    qint64 undividedProfit;
    qint64 operatingCashFlowPerShare;
    qint64 mainIncomeGrowth;
    qint64 netProfitGrowth;
    qint64 returnOnEquity;
    qint64 grossMargin;
    qint64 operatingMargin;
    qint64 returnOnAssets;
    qint64 currentRatio;
    qint64 quickRatio;
    qint64 equityToAssets;
    char endDate[16];
    qint64 totalShares;
    qint64 circulatingAShares;
    qint64 circulatingBShares;
    qint64 totalAssets;
    qint64 netProfit;
    char industry[64];  // a length byte and up to 63 GBK bytes
    qint64 shareholdersEquity;
    qint64 capitalSurplus;
    qint64 totalProfit;
    qint64 operatingIncome;
    qint64 debtToAssets;
};

struct EpsItem {
    // Holds the market type and the code in one number, as epsList builds it.
    qint32 key;
    qint32 unused;
    qint64 eps;
    char endDate[16];
};
#pragma pack(pop)

// These checks pin the layout: inserting, removing or resizing a field stops the build instead of
// shifting everything a reader finds behind it.
static_assert(sizeof(AccountRecord) == 280);
static_assert(offsetof(AccountRecord, endDate) == 120);
static_assert(offsetof(AccountRecord, totalShares) == 136);
static_assert(offsetof(AccountRecord, industry) == 176);
static_assert(offsetof(AccountRecord, shareholdersEquity) == 240);
static_assert(sizeof(EpsItem) == 32);

// Stays below the 63 bytes that fit after the length byte, so the copy in accountRecord cannot run
// past the field.
constexpr int industryBytesKept = 60;
constexpr int aShareCategory = 1;
constexpr int bShareCategory = 2;

using classlib::FieldDef;
using classlib::FieldType;

QString endDateText(const CompanyAccounts& accounts)
{
    return accounts.reportEnd.toString(QStringLiteral("yyyy-MM-dd"));
}

// Copies at most one byte less than the array holds and writes no terminator itself. The target
// must therefore be zeroed beforehand, as both callers do; a ten-character date in 16 bytes leaves
// six zeros.
template <std::size_t Size>
void copyText(char (&target)[Size], const QByteArray& text)
{
    std::memcpy(target, text.constData(), std::min<std::size_t>(Size - 1, std::size_t(text.size())));
}

QByteArray dataPacket(const QList<FieldDef>& fields, std::vector<QVariantList> rows)
{
    classlib::DataPacket packet;
    packet.fields = fields;
    packet.rows = std::move(rows);
    return classlib::writeDataPacket(packet);
}

FieldDef currencyField(const char* name)
{
    return {QString::fromLatin1(name), FieldType::Currency};
}

AccountRecord accountRecord(const Security& security, const CompanyAccounts& accounts)
{
    // The braces zero the whole record, so the reserved bytes and the unused ends of the text
    // fields are the same in each file.
    AccountRecord record{};
    record.marketType = quint8(security.marketType);
    record.eps = accounts.eps;
    record.netAssetPerShare = accounts.netAssetPerShare;
    record.accumulationFundPerShare = accounts.accumulationFundPerShare;
    record.undividedProfit = accounts.undividedProfitPerShare;
    record.operatingCashFlowPerShare = accounts.operatingCashFlowPerShare;
    // Growth rates and return on equity are divided by 100 here, while the margins and other
    // ratios below are copied as they stand. financialDataset makes the same distinction, and the
    // two must agree.
    record.mainIncomeGrowth = fractionOf(accounts.mainIncomeGrowth);
    record.netProfitGrowth = fractionOf(accounts.netProfitGrowth);
    record.returnOnEquity = fractionOf(accounts.returnOnEquity);
    record.grossMargin = accounts.grossMargin;
    record.operatingMargin = accounts.operatingMargin;
    record.returnOnAssets = accounts.returnOnAssets;
    record.currentRatio = accounts.currentRatio;
    record.quickRatio = accounts.quickRatio;
    record.equityToAssets = accounts.equityToAssets;
    copyText(record.endDate, endDateText(accounts).toLatin1());
    // Share counts are scaled up so that the Currency value is the number of shares.
    // accountDataset writes the same counts unscaled, and its columns thereby read in ten
    // thousands of shares.
    record.totalShares = accounts.totalShares * currencyUnit;
    record.circulatingAShares = accounts.circulatingAShares * currencyUnit;
    record.circulatingBShares = accounts.circulatingBShares * currencyUnit;
    record.totalAssets = accounts.totalAssets;
    record.netProfit = accounts.netProfit;
    // The text is converted before it is cut because the limit counts bytes: 31 Chinese characters
    // take 62 bytes in GBK and exceed it. The length byte then holds the size after cutting.
    const QByteArray industry = classlib::truncateGbk(classlib::toGbk(accounts.industry), industryBytesKept);
    record.industry[0] = char(industry.size());
    std::memcpy(record.industry + 1, industry.constData(), std::size_t(industry.size()));
    record.shareholdersEquity = accounts.shareholdersEquity;
    record.capitalSurplus = accounts.capitalSurplus;
    record.totalProfit = accounts.totalProfit;
    record.operatingIncome = accounts.operatingIncome;
    record.debtToAssets = accounts.debtToAssets;
    return record;
}

// Copies the object's memory as it is, which suits only plain records without pointers; the
// packing keeps padding bytes out of the result.
template <typename Record>
QByteArray bytesOf(const Record& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), sizeof(Record));
}

// The market type and code a per-stock file name spells: the type's decimal
// digits, six code digits and ".dat" in any letter case.
std::optional<std::pair<int, QString>> parseAccountFileName(QStringView name)
{
    static const QLatin1StringView extension(".dat");
    if (!name.endsWith(extension, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView stem = name.chopped(extension.size());
    // Only ASCII digits pass, so a sign, a space or a path separator in the stem rejects the name.
    const bool digitsOnly =
        std::all_of(stem.begin(), stem.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // Six digits are the code, which leaves one or two for the market type.
    if (!digitsOnly || stem.size() < 7 || stem.size() > 8)
        return std::nullopt;
    const QStringView typeDigits = stem.chopped(6);
    const int marketType = typeDigits.toInt();
    // Refuses a leading zero: "1600000.dat" gives type 1 and code 600000, but in "01600000.dat"
    // the type reads "01" and does not match "1". Each security thus has one accepted stem.
    if (QString::number(marketType) != typeDigits)
        return std::nullopt;
    return std::pair(marketType, stem.right(6).toString());
}

// Any folder other than Shenzhen is treated as Shanghai, so a further folder value would need its
// own case here.
bool inFolder(AccountFolder folder, int marketType)
{
    return folder == AccountFolder::Shenzhen ? market_type::isShenzhen(marketType)
                                             : market_type::isShanghai(marketType);
}

}  // namespace

QByteArray financialDataset(const Market& market, QDate tradingDay)
{
    // Rows are matched to these fields by position, so a field added or moved here needs the same
    // change in the row below.
    const QList<FieldDef> fields{
        {QStringLiteral("Secutype"), FieldType::Integer}, {QStringLiteral("SecuCode"), FieldType::Integer},
        currencyField("EPS"), currencyField("NetAssetPS"), currencyField("AccumulationFundPS"),
        currencyField("UndividedProfit"), currencyField("OperCashFlowPS"), currencyField("MainIncomeGrowRate"),
        currencyField("NetProfitGrowRate"), currencyField("ROE"), currencyField("GrossIncomeRatio"),
        currencyField("MainOperaProfitRatio"), currencyField("ROA"), currencyField("CurrentRatio"),
        currencyField("QuickRatio"), currencyField("EquityToAsset"), {QStringLiteral("EndDate"), FieldType::String, 10},
    };
    std::vector<QVariantList> rows;
    // The code goes out as a number, which drops leading zeros: 000001 becomes 1. The market type
    // passes through toServer here, whereas accountDataset writes the exchange code and epsList
    // the market type as the security holds it.
    forEachCompany(market, tradingDay, [&rows](const Security& security, const CompanyAccounts& a) {
        rows.push_back({int(market_type::toServer(security.marketType)), security.codeNumber(), a.eps,
                        a.netAssetPerShare, a.accumulationFundPerShare, a.undividedProfitPerShare,
                        a.operatingCashFlowPerShare, fractionOf(a.mainIncomeGrowth), fractionOf(a.netProfitGrowth),
                        fractionOf(a.returnOnEquity),
                        a.grossMargin, a.operatingMargin, a.returnOnAssets, a.currentRatio, a.quickRatio,
                        a.equityToAssets, endDateText(a)});
    });
    return dataPacket(fields, std::move(rows));
}

QByteArray accountDataset(const Market& market, QDate tradingDay)
{
    // Matched by position to the row below, like the fields of financialDataset. Codes are strings
    // here and keep their leading zeros.
    const QList<FieldDef> fields{
        {QStringLiteral("SecCode"), FieldType::String, 6}, {QStringLiteral("SecuMarket"), FieldType::Integer},
        currencyField("ZGB"), currencyField("LTA"), currencyField("LTB"), currencyField("ZZC"), currencyField("JLR"),
        {QStringLiteral("HY"), FieldType::String}, currencyField("GDQY"), currencyField("ZBGJ"),
        currencyField("LRZE"), currencyField("YYSR"), currencyField("ZCFZL"),
        // The finance table's figures, after those the data centre reads.
        currencyField("MGSY"), currencyField("JLRZZL"), currencyField("JZCSYL"),
        {QStringLiteral("JGPJ"), FieldType::String}, {QStringLiteral("JGGZD"), FieldType::String},
        currencyField("MGSYYCJZ"), currencyField("MGSYYCZGZ"), currencyField("MGSYYCZDZ"), currencyField("MGJZC"),
        currencyField("MGGJJ"), currencyField("MGWFP"), {QStringLiteral("rpt"), FieldType::DateTime},
        {QStringLiteral("SecuCategory"), FieldType::Integer},
    };
    std::vector<QVariantList> rows;
    forEachCompany(market, tradingDay, [&](const Security& security, const CompanyAccounts& a) {
        // The forecast is drawn from the market's seed and these same accounts, so the rating,
        // attention and predicted EPS columns belong to the company in the row.
        const CompanyForecast forecast = companyForecast(market.seed(), security, a);
        // ZGB, LTA and LTB count ten thousands of shares: their Currency value is the shares.
        rows.push_back({security.code, exchangeCode(security), a.totalShares, a.circulatingAShares,
                        a.circulatingBShares, a.totalAssets, a.netProfit, a.industry, a.shareholdersEquity,
                        a.capitalSurplus, a.totalProfit, a.operatingIncome, a.debtToAssets, a.eps, a.netProfitGrowth,
                        a.returnOnEquity, consensusName(forecast.consensus()), attentionName(forecast.reportCount()),
                        forecast.predictedEps[0], forecast.highestEps, forecast.lowestEps, a.netAssetPerShare,
                        a.accumulationFundPerShare, a.undividedProfitPerShare, dateFieldValue(a.reportEnd),
                        market_type::isBShare(security.marketType) ? bShareCategory : aShareCategory});
    });
    return dataPacket(fields, std::move(rows));
}

QByteArray epsList(const Market& market, QDate tradingDay)
{
    QByteArray bytes;
    forEachCompany(market, tradingDay, [&bytes](const Security& security, const CompanyAccounts& accounts) {
        EpsItem item{};
        // A six-digit code stays below 1,000,000, so type and code never overlap: type 1 and code
        // 600000 give 1600000. Types of one or two digits keep the key well within 32 bits.
        item.key = security.marketType * 1'000'000 + security.code.toInt();
        item.eps = accounts.eps;
        copyText(item.endDate, endDateText(accounts).toLatin1());
        // Items follow one another with no header or count, so the number of items is the length
        // divided by 32.
        bytes += bytesOf(item);
    });
    return bytes;
}

std::optional<QByteArray> stockAccountFile(const Market& market, QDate tradingDay, AccountFolder folder,
                                           QStringView name)
{
    const std::optional<std::pair<int, QString>> spelled = parseAccountFileName(name);
    // The folder is checked before the lookup, so a valid Shanghai name asked for in the Shenzhen
    // folder yields nothing, just like an unknown security.
    if (!spelled || !inFolder(folder, spelled->first))
        return std::nullopt;
    const Security* security = market.universe().find(spelled->first, spelled->second);
    if (!security)
        return std::nullopt;
    // A security can be in the universe and still have no accounts for the day, which also ends in
    // no file.
    const std::optional<CompanyAccounts> accounts = companyAccounts(market, *security, tradingDay);
    if (!accounts)
        return std::nullopt;
    return bytesOf(accountRecord(*security, *accounts));
}

// Rounds to the nearest whole number, halves away from zero. Integer division truncates toward
// zero, so the 50 must carry the sign of the value: 1250 gives 1300 / 100 = 13 and -1250 gives
// -13, where adding 50 to both would turn the second into -12.
qint64 fractionOf(qint64 percent)
{
    return (percent >= 0 ? percent + 50 : percent - 50) / 100;
}

}  // namespace dataserver
