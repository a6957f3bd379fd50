/*
 * Makes the terminal's code lists in two forms: binary records and a data packet of texts. Both
 * start from listedCodes and pick securities by market type. Figures for the types below
 * shanghaiAh come from the previous-close table, those for the others from the simulated prices of
 * their own market. addCodeListFiles registers the makers, which run for the trading day that
 * ofTradingDay hands them.
 */
#include "DataServer/shellfiles/CodeListFiles.h"

#include "DataServer/ContentFiles.h"
#include "DataServer/files/MarketFiles.h"
#include "DataServer/market/DayDeals.h"
#include "DataServer/market/Market.h"
#include "DataServer/market/MarketClock.h"
#include "DataServer/market/MarketType.h"
#include "DataServer/market/OtherMarkets.h"
#include "DataServer/market/OtherPrices.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"
#include "DataServer/services/CodeListService.h"
#include "DataServer/services/StartupTables.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"

#include <QHash>
#include <QtEndian>

#include <cstring>
#include <numeric>

namespace dataserver {
namespace {

// The width of the name field without its length byte.
constexpr qsizetype nameBytes = 20;
// The Hong Kong code numbers: 3000000 + code, of either A+H market type.
constexpr qint32 hongKongCodeNumbers = 3'000'000;

// What a security starts its trading day with, as the lists carry it.
struct CodeFigures {
    // The zeros stand in the lists for a security without figures.
    double previousClose = 0;
    double averageVolume = 0;
    double circulation = 0;
};

struct ListedFigures {
    ListedCode listed;
    CodeFigures figures;
};

// Collects one list: the constructor writes the head, each add appends one record, and bytes hands
// the result over.
class RecordWriter {
public:
    RecordWriter(const TradingCalendar& calendar, QDate tradingDay, QTime madeAt)
    {
        const std::optional<QDate> lastDay = calendar.previousTradingDay(tradingDay);
        putInt32(0);
        putInt32(qint32(startup::dateNumber(tradingDay)));
        putInt32(qint32(momentNumber(madeAt)));
        // A trading day with none before it in the calendar gets 0.
        putInt32(qint32(lastDay ? startup::dateNumber(*lastDay) : 0));
    }

    void add(qint32 code, const QString& name, int marketType, const CodeFigures& figures)
    {
        putInt32(code);
        // The length byte counts the text without its padding. Zeros fill the name to its full
        // width, so each record takes 4 + 1 + 20 + 1 + 3 * 4 = 38 bytes.
        const QByteArray text = gbkName(name);
        bytes_.append(char(text.size()));
        bytes_.append(text.leftJustified(nameBytes, '\0'));
        bytes_.append(char(marketType));
        putSingle(figures.previousClose);
        putSingle(figures.averageVolume);
        putSingle(figures.circulation);
    }

    // Callable only on a writer given up with std::move, since the buffer leaves with the result.
    QByteArray bytes() && { return std::move(bytes_); }

private:
    // Whole characters only, as many as the field holds.
    static QByteArray gbkName(QString name)
    {
        QByteArray text = classlib::toGbk(name);
        // Cuts the QString and converts again, because cutting the bytes could split a two-byte
        // GBK character. Eleven Chinese characters make 22 bytes; one chop leaves 20.
        while (text.size() > nameBytes) {
            name.chop(1);
            text = classlib::toGbk(name);
        }
        return text;
    }

    void putInt32(qint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        bytes_.append(raw, sizeof raw);
    }

    void putSingle(double value)
    {
        // The bits of the float go out through putInt32, which fixes the byte order: 1.0 is
        // 0x3F800000 and is written 00 00 80 3F. A float keeps about seven digits, so large
        // volumes are rounded.
        const float single = float(value);
        quint32 raw;
        std::memcpy(&raw, &single, sizeof raw);
        putInt32(qint32(raw));
    }

    QByteArray bytes_;
};

// The Hong Kong security of a code number of market types 30 to 33.
const OtherSecurity* hongKongSecurity(qint32 codeNumber)
{
    // Built on the first call and kept for the whole run. It holds addresses of the shipped
    // securities, so these must stay where they are; an unknown code number yields null.
    static const QHash<qint32, const OtherSecurity*> byCodeNumber = [] {
        QHash<qint32, const OtherSecurity*> securities;
        for (const OtherSecurity& security : OtherMarkets::shipped().securities())
            if (security.marketType == market_type::hongKongStock || security.marketType == market_type::hongKongIndex)
                securities.insert(security.codeNumber(), &security);
        return securities;
    }();
    return byCodeNumber.value(codeNumber);
}

// A Hong Kong security's previous close and the mean volume of the trading days
// before, as its own market shows them; no circulating capital is published.
CodeFigures hongKongFigures(const Market& market, qint32 codeNumber, QDate day)
{
    const OtherSecurity* security = hongKongSecurity(codeNumber);
    // The window starts AveragedDays trading days before the day. When the calendar does not reach
    // back that far, all figures stay 0.
    const std::optional<QDate> first = market.calendar().tradingDayBefore(day, PreviousCloseService::AveragedDays);
    if (!security || !first)
        return {};
    const OtherPrices prices(market.seed(), market.calendar());
    const std::optional<std::vector<OtherDayPath>> days = prices.days(*security, *first, day);
    if (!days || days->empty())
        return {};
    // The last path is the day itself, which is left out of the mean. The divisor is the number of
    // paths found before it, so a shorter history still gives a true mean.
    const std::size_t before = days->size() - 1;
    const double volumes = std::accumulate(days->begin(), days->end() - 1, 0.0,
                                           [](double sum, const OtherDayPath& path) {
                                               // The last minute's volume is taken as the day's
                                               // total, so each path needs at least one minute.
                                               return sum + double(path.minutes().back().volume);
                                           });
    // With no earlier day the average is 0, which avoids dividing by zero.
    return {days->back().previousClose(), before > 0 ? volumes / double(before) : 0, 0};
}

// Keeps the order of listedCodes and works out figures only for the market types wanted.
std::vector<ListedFigures> hongKongCodes(const Market& market, QDate day, bool (*wanted)(int marketType))
{
    std::vector<ListedFigures> codes;
    for (const ListedCode& listed : listedCodes(market))
        if (wanted(listed.marketType))
            codes.push_back({listed, hongKongFigures(market, listed.codeNumber(), day)});
    return codes;
}

bool isShanghaiAh(int marketType)
{
    return marketType == market_type::shanghaiAh;
}

bool isOtherMarket(int marketType)
{
    return marketType > market_type::shanghaiAh;
}

// The time a list of the day is made: its record time.
QTime madeNow(const Market& market)
{
    return market.clock().now().time.time();
}

QString decimalText(double value, int decimals)
{
    // The format 'f' never turns to an exponent, so a large volume stays a plain row of digits.
    return QString::number(value, 'f', decimals);
}

// The display code the login registers: "HK" and five digits for an A+H pair's
// Hong Kong side, six digits otherwise.
QString displayCode(const ListedCode& listed)
{
    // A code ending in 00700 becomes HK00700, whatever digit stands before it.
    if (listed.marketType == market_type::shanghaiAh || listed.marketType == market_type::shenzhenAh)
        return QStringLiteral("HK") + listed.code.right(5);
    return listed.code;
}

}  // namespace

QByteArray stockCodeList(const Market& market, const PreviousCloseTable& table, QDate tradingDay, QTime madeAt)
{
    // The table is indexed by code number first, so that the list can follow the order of
    // listedCodes.
    QHash<qint32, CodeFigures> figures;
    for (const PreviousClose& standing : table)
        figures.insert(standing.security->codeNumber(), {standing.previousClose, standing.averageVolume,
                                                        double(standing.security->circulatingShares)});
    RecordWriter records(market.calendar(), tradingDay, madeAt);
    // A listed security missing from the table is still written, with zero figures, as value
    // returns a default CodeFigures.
    for (const ListedCode& listed : listedCodes(market))
        if (listed.marketType < market_type::shanghaiAh)
            records.add(listed.codeNumber(), listed.name, listed.marketType, figures.value(listed.codeNumber()));
    return std::move(records).bytes();
}

// A code number of 3000700 is written as 700.
QByteArray ahCodeList(const Market& market, QDate tradingDay, QTime madeAt)
{
    RecordWriter records(market.calendar(), tradingDay, madeAt);
    // The list's A+H records carry the Hong Kong code; the reader adds 3000000.
    for (const ListedFigures& code : hongKongCodes(market, tradingDay, isShanghaiAh))
        records.add(code.listed.codeNumber() - hongKongCodeNumbers, code.listed.name, code.listed.marketType,
                    code.figures);
    return std::move(records).bytes();
}

QByteArray multiMarketCodeList(const Market& market, QDate tradingDay)
{
    using classlib::FieldType;
    classlib::DataPacket packet;
    // Rows are matched to fields by position, so the order here and in the rows below must change
    // together.
    for (const char* name : {"CodeNum", "CodeName", "CodeCNum", "MARKETTYPE", "PrevClose", "Last5AV", "Circulation"})
        packet.fields.append({QString::fromLatin1(name), FieldType::String});
    packet.fields.append({QStringLiteral("CodeType"), FieldType::Integer});
    for (const ListedFigures& code : hongKongCodes(market, tradingDay, isOtherMarket)) {
        const ListedCode& listed = code.listed;
        const CodeFigures& figures = code.figures;
        // Prices get three decimals, volumes and shares none.
        packet.rows.push_back({QString::number(listed.codeNumber()), listed.name, displayCode(listed),
                               QString::number(listed.marketType), decimalText(figures.previousClose, 3),
                               decimalText(figures.averageVolume, 0), decimalText(figures.circulation, 0), 1});
    }
    return classlib::writeDataPacket(packet);
}

void addCodeListFiles(ContentFiles& files, const Market& market, const PreviousCloseService& previousCloses)
{
    // The table is fetched when the file is made, not when it is registered, and the service is
    // held by reference until then.
    files.addFile(QStringLiteral("SecuCode/SecuList.Dat"),
                  ofTradingDay(market, [&previousCloses](const Market& market, QDate day) -> std::optional<QByteArray> {
                      return stockCodeList(market, *previousCloses.table(day), day, madeNow(market));
                  }));
    files.addFile(QStringLiteral("SecuCode/CodeList.Dat"),
                  ofTradingDay(market, [](const Market& market, QDate day) -> std::optional<QByteArray> {
                      return ahCodeList(market, day, madeNow(market));
                  }));
    // Merged by its name from whatever folder: the terminal may ask for it in either.
    const ContentFiles::Maker multiMarket = ofTradingDay(market, multiMarketCodeList);
    files.addFile(QStringLiteral("DSCCodeList.Dat"), multiMarket);
    files.addFile(QStringLiteral("SecuCode/DSCCodeList.Dat"), multiMarket);
}

}  // namespace dataserver
