/*
 * Decodes the account datasets, per-stock records and earnings lists and merges them into the
 * stocks' account records. Input is decoded and checked before the module lock is taken, so a
 * refused file changes no stock. Each record has a financial part and a share-capital part that
 * come from different sources, and a merge overwrites only the part its source supplies. Every
 * load runs inside a guard: a thrown TRefused ends that load and comes back as false. The variants
 * that take a file name read the file and then pass its bytes to the same code.
 */
#include "QuoteStore/finance/detail/AccountLoader.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/codes/MarketClass.h"
#include "QuoteStore/finance/detail/AccountInfo.h"
#include "QuoteStore/finance/detail/AccountText.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/DataPacket.h"
#include "classlib/RegularFile.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <functional>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

namespace QuoteStore {
namespace {

constexpr int CodeModulus = 1'000'000;
// Added to a Shenzhen code so that it cannot collide with the same six digits elsewhere: 000001
// becomes 1000001.
constexpr int ShenzhenPrefix = 1'000'000;
constexpr int ShenzhenExchange = 90;
// Below the 63 bytes that the field can hold after its length byte.
constexpr int IndustryBytesKept = 60;
// A market type of at most 99 followed by six code digits.
constexpr int LargestEPSKey = 99'999'999;
// Far above any real dataset; a larger file is not one of ours.
constexpr qint64 LargestDataFile = 256LL * 1024 * 1024;

// A figure by its offset: the record is packed, so its fields are written
// through memcpy, never through a misaligned member reference.
using TFigure = std::size_t;

void StoreFigure(TAccountData& record, TFigure offset, TCurrency value)
{
    std::memcpy(reinterpret_cast<char*>(&record) + offset, &value, sizeof value);
}

// Pairs each dataset column with the field it fills. All of these fields lie before
// AccountShareCapitalOffset; a field beyond it would be decoded but not merged by
// InitStockAccountData.
constexpr std::array<std::pair<const char*, TFigure>, 14> FinancialColumns{{
    {"EPS", offsetof(TAccountData, EPS)},
    {"NetAssetPS", offsetof(TAccountData, NetAssetPS)},
    {"AccumulationFundPS", offsetof(TAccountData, AccumulationFundPS)},
    {"UndividedProfit", offsetof(TAccountData, UndividedProfit)},
    {"OperCashFlowPS", offsetof(TAccountData, OperCashFlowPS)},
    {"MainIncomeGrowRate", offsetof(TAccountData, MainIncomeGrowRate)},
    {"NetProfitGrowRate", offsetof(TAccountData, NetProfitGrowRate)},
    {"ROE", offsetof(TAccountData, ROE)},
    {"GrossIncomeRatio", offsetof(TAccountData, GrossIncomeRatio)},
    {"MainOperaProfitRatio", offsetof(TAccountData, MainOperaProfitRatio)},
    {"ROA", offsetof(TAccountData, ROA)},
    {"CurrentRatio", offsetof(TAccountData, CurrentRatio)},
    {"QuickRatio", offsetof(TAccountData, QuickRatio)},
    {"EquityToAsset", offsetof(TAccountData, EquityToAsset)},
}};

// Share counts arrive in ten thousands of shares.
constexpr std::array<std::pair<const char*, TFigure>, 3> ShareCountColumns{{
    {"ZGB", offsetof(TAccountData, TotalStockAmount)},
    {"LTA", offsetof(TAccountData, CircAStock)},
    {"LTB", offsetof(TAccountData, CircBStock)},
}};

// Stored as they arrive, without the factor that share counts get.
constexpr std::array<std::pair<const char*, TFigure>, 7> AmountColumns{{
    {"ZZC", offsetof(TAccountData, TotalAssets)},
    {"JLR", offsetof(TAccountData, NetProfit)},
    {"GDQY", offsetof(TAccountData, Shareholders)},
    {"ZBGJ", offsetof(TAccountData, CapitalSurplus)},
    {"LRZE", offsetof(TAccountData, TotalProfits)},
    {"YYSR", offsetof(TAccountData, OperatingIncome)},
    {"ZCFZL", offsetof(TAccountData, AssetliabilityRatio)},
}};

// Thrown when input as a whole cannot be used; a single bad row is skipped instead.
class TRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool Run(const char* routine, const std::function<void()>& body)
{
    return ZorPlugInterface::RunGuarded(QStringLiteral("QuoteStore"), QStringLiteral("AccountLoader"),
                                        QString::fromLatin1(routine), body);
}

// The whole file; nothing when it does not exist. Throws for a file that
// cannot be read whole or is larger than any data file.
std::optional<QByteArray> ReadDataFile(const QString& fileName)
{
    // Tells a missing file, which is no error, from one that exists but cannot be read.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!classlib::openRegularFile(file))
        throw TRefused("cannot open " + fileName.toStdString());
    const qint64 size = file.size();
    // Checked before reading, so that the size of the buffer stays bounded.
    if (size > LargestDataFile)
        throw TRefused("file too large: " + fileName.toStdString());
    QByteArray bytes = file.read(size);
    // A short read shows that the file shrank, and bytes left over show that it grew; either way
    // the content may be mixed.
    if (bytes.size() != size || !file.atEnd())
        throw TRefused("file changed while read: " + fileName.toStdString());
    return bytes;
}

// The columns of a data packet by name; a missing column refuses the packet.
class TPacketRows {
public:
    // Decodes the whole packet at once; an error thrown here ends the load before any stock is
    // touched.
    explicit TPacketRows(QByteArrayView bytes) : packet_(classlib::readDataPacket(bytes)) {}

    // Searches by name, so the order of columns in the packet does not matter.
    int Column(const char* name) const
    {
        for (int i = 0; i < packet_.fields.size(); ++i) {
            if (packet_.fields[i].name == QLatin1StringView(name))
                return i;
        }
        throw TRefused(std::string("data packet without column ") + name);
    }
    const std::vector<QVariantList>& Rows() const { return packet_.rows; }

    std::optional<qint64> Integer(const QVariantList& row, int column) const
    {
        bool ok = false;
        // A missing or non-numeric value leaves ok false and gives nothing, unlike Currency, where
        // a null counts as 0.
        const qint64 value = row.value(column).toLongLong(&ok);
        return ok ? std::optional(value) : std::nullopt;
    }
    // The column's value as Currency; a null value is 0.
    std::optional<TCurrency> Currency(const QVariantList& row, int column) const
    {
        const QVariant value = row.value(column);
        if (!value.isValid())
            return 0;
        bool ok = false;
        // A Currency column already holds the amount times 10000 and is taken as it is; other
        // columns hold the plain amount, so 0.35 becomes 3500 below.
        if (packet_.fields[column].type == classlib::FieldType::Currency) {
            const qint64 scaled = value.toLongLong(&ok);
            return ok ? std::optional(scaled) : std::nullopt;
        }
        const double amount = value.toDouble(&ok);
        // Refuses NaN, infinities and amounts that would overflow once multiplied by 10000.
        if (!ok || !std::isfinite(amount) || std::abs(amount) > double(std::numeric_limits<TCurrency>::max() / CurrencyUnit))
            return std::nullopt;
        return classlib::currencyFromDouble(amount);
    }
    QString Text(const QVariantList& row, int column) const { return row.value(column).toString(); }
    // A date column (a text "YYYY-MM-DD" or a date-time) as "YYYY-MM-DD".
    std::optional<QString> Date(const QVariantList& row, int column) const
    {
        const QVariant value = row.value(column);
        // A date-time column holds a Delphi day number, of which only the date is kept; other
        // columns must hold text in exactly this form.
        const QDate date = packet_.fields[column].type == classlib::FieldType::DateTime
                               ? classlib::fromDelphiDateTime(value.toDouble()).date()
                               : QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return std::nullopt;
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }

private:
    classlib::DataPacket packet_;
};

// Turns ten thousands of shares into shares, still as Currency: 1234.5 arrives as 12345000 and
// becomes 123450000000, which is 12345000 shares.
std::optional<TCurrency> ShareCount(std::optional<TCurrency> tenThousands)
{
    constexpr TCurrency limit = std::numeric_limits<TCurrency>::max() / CurrencyUnit;
    // The range is tested before multiplying, because signed overflow is undefined.
    if (!tenThousands || *tenThousands > limit || *tenThousands < -limit)
        return std::nullopt;
    return *tenThousands * CurrencyUnit;
}

int ShenzhenCodeNum(qint64 code)
{
    // The remainder drops a prefix that is already there, so 1 and 1000001 both give 1000001.
    return ShenzhenPrefix + static_cast<int>(code % CodeModulus);
}

// The code number of a six-digit code of the given market type.
int CodeNumOf(int marketType, int code)
{
    // Expects a code below 1000000; a larger one would run into the prefix.
    return IsSzByType(marketType) ? ShenzhenPrefix + code : code;
}

// The figures of one dataset row for one stock.
struct TRowUpdate {
    // Stays 0 until a row reader sets it, and StockOf finds no stock for 0.
    int CodeNum = 0;
    TAccountData Figures{};
    // Kept apart from Figures, whose own EndDate stays zero; SetEasyEPS writes it into the record
    // after the merge.
    QString EndDate;  // financial rows only
};

// A stock object of the code number; nullptr for any other object.
std::shared_ptr<TNStockData> StockOf(const TQuoteStore& store, int codeNum)
{
    return codeNum > 0 ? std::dynamic_pointer_cast<TNStockData>(store.StockList.LookUp(codeNum)) : nullptr;
}

// Reads one row of the financial dataset. A single unusable figure or date drops the row, so a
// stock never gets a half-filled financial part.
std::optional<TRowUpdate> FinancialRow(const TPacketRows& packet, const QVariantList& row)
{
    const std::optional<qint64> serverType = packet.Integer(row, packet.Column("Secutype"));
    const std::optional<qint64> code = packet.Integer(row, packet.Column("SecuCode"));
    // Both numbers are range-checked as 64-bit values before they are narrowed to int.
    if (!serverType || !code || *code <= 0 || *code > std::numeric_limits<int>::max()
        || *serverType < std::numeric_limits<int>::min() || *serverType > std::numeric_limits<int>::max())
        return std::nullopt;
    TRowUpdate update;
    const int marketType = ConvertQPLtoZORMarketType(static_cast<int>(*serverType));
    update.Figures.MarketType = static_cast<std::uint8_t>(marketType);
    // Uses the converted market type, not the server's; types 0 and 1 and negative ones get the
    // Shenzhen prefix.
    update.CodeNum = marketType > 1 ? static_cast<int>(*code) : ShenzhenCodeNum(*code);
    for (const auto& [name, figure] : FinancialColumns) {
        const std::optional<TCurrency> value = packet.Currency(row, packet.Column(name));
        if (!value)
            return std::nullopt;
        StoreFigure(update.Figures, figure, *value);
    }
    const std::optional<QString> endDate = packet.Date(row, packet.Column("EndDate"));
    if (!endDate)
        return std::nullopt;
    update.EndDate = *endDate;
    return update;
}

// Reads one row of the share-capital dataset. The financial part of Figures, its market type
// included, stays zero, which does no harm because only bytes from AccountShareCapitalOffset on
// are merged.
std::optional<TRowUpdate> ShareCapitalRow(const TPacketRows& packet, const QVariantList& row)
{
    const std::optional<qint64> code = packet.Integer(row, packet.Column("SecCode"));
    const std::optional<qint64> exchange = packet.Integer(row, packet.Column("SecuMarket"));
    if (!code || !exchange || *code <= 0 || *code > std::numeric_limits<int>::max())
        return std::nullopt;
    TRowUpdate update;
    // This dataset marks Shenzhen by its exchange number, not by a market type.
    update.CodeNum = *exchange == ShenzhenExchange ? ShenzhenCodeNum(*code) : static_cast<int>(*code);
    for (const auto& [name, figure] : ShareCountColumns) {
        const std::optional<TCurrency> value = ShareCount(packet.Currency(row, packet.Column(name)));
        if (!value)
            return std::nullopt;
        StoreFigure(update.Figures, figure, *value);
    }
    for (const auto& [name, figure] : AmountColumns) {
        const std::optional<TCurrency> value = packet.Currency(row, packet.Column(name));
        if (!value)
            return std::nullopt;
        StoreFigure(update.Figures, figure, *value);
    }
    WriteShortString(update.Figures.Industry, packet.Text(row, packet.Column("HY")), IndustryBytesKept);
    return update;
}

template <typename ReadRow>
std::vector<TRowUpdate> ReadRows(QByteArrayView bytes, ReadRow readRow)
{
    // The row readers look their columns up in this packet, and a missing one throws out of the
    // loop and discards the rows already read.
    const TPacketRows packet(bytes);
    std::vector<TRowUpdate> updates;
    updates.reserve(packet.Rows().size());
    for (const QVariantList& row : packet.Rows()) {
        // A row without a usable value is left out, and the others still load.
        if (std::optional<TRowUpdate> update = readRow(packet, row))
            updates.push_back(std::move(*update));
    }
    return updates;
}

void CopyPart(TAccountData& target, const TAccountData& source, std::size_t from, std::size_t to)
{
    // Copies the half-open range [from, to), so 0 to 136 and 136 to 280 together cover the record
    // without overlap.
    std::memcpy(reinterpret_cast<char*>(&target) + from, reinterpret_cast<const char*>(&source) + from, to - from);
}

// Copies bytes [from, to) of each row's figures into its stock's record under
// the module lock; afterCopy runs for every stock that took its row.
void MergeRows(TQuoteStore& store, const std::vector<TRowUpdate>& updates, std::size_t from, std::size_t to,
               const std::function<void(TAccountInfo&, const TRowUpdate&)>& afterCopy)
{
    // Held over the whole merge, so that no other load of this class can change a record between
    // the get and the set below.
    std::lock_guard lock(store.ModuleLock);
    for (const TRowUpdate& update : updates) {
        const std::shared_ptr<TNStockData> stock = StockOf(store, update.CodeNum);
        if (!stock)
            continue;
        TAccountInfo& info = stock->GetAccountInfo();
        // Works on a copy of the stock's present record, so the part outside [from, to) is written
        // back unchanged.
        TAccountData record = info.GetAccountData();
        CopyPart(record, update.Figures, from, to);
        info.SetAccountData(record);
        // Must follow SetAccountData: a financial merge has just copied a zeroed end date into the
        // record, and SetEasyEPS now writes the real one and recomputes the yearly EPS.
        afterCopy(info, update);
        info.AccountLoaded = true;
    }
}

// The record at the start of a per-stock file: a shorter file leaves the rest
// zero, a longer one gives its first record. Only the financial part is
// checked; the file's share-capital part is never used.
TAccountData ReadAccountRecord(QByteArrayView bytes)
{
    TAccountData record{};
    // At most 280 bytes are copied: a 300-byte file gives its first 280, and a 136-byte file fills
    // just the financial part.
    const std::size_t read = std::min(static_cast<std::size_t>(bytes.size()), sizeof record);
    std::memcpy(&record, bytes.data(), read);
    if (read < sizeof record) {
        ZorPlugInterface::WriteDebug(
            QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ReceiveAccountData 读流发生错误!错误信息:") +
            QStringLiteral("read %1 of %2 bytes").arg(read).arg(sizeof record));
    }
    // Later readers treat the end date as zero-terminated text, so a record without the terminator
    // is refused.
    if (!IsZeroTerminated(record.EndDate))
        throw TRefused("damaged account record");
    return record;
}

// Checks the entire list before handing it out, so one damaged item refuses it all and no stock is
// updated from it.
std::vector<TAccountEPSData> CheckedEPSList(QByteArrayView bytes)
{
    // Items are 32 bytes: 96 bytes make three items, and 100 bytes are refused.
    if (bytes.size() % qsizetype(sizeof(TAccountEPSData)) != 0)
        throw TRefused("earnings list of " + std::to_string(bytes.size()) + " bytes");
    std::vector<TAccountEPSData> items(static_cast<std::size_t>(bytes.size()) / sizeof(TAccountEPSData));
    std::memcpy(items.data(), bytes.data(), static_cast<std::size_t>(bytes.size()));
    for (const TAccountEPSData& item : items) {
        // A negative key would give a negative market type and code when it is split.
        if (item.Key < 0 || item.Key > LargestEPSKey || !IsZeroTerminated(item.EndDate))
            throw TRefused("damaged earnings list item");
    }
    return items;
}

// A file's content or nothing; a missing file is no error.
template <typename Load>
bool LoadFile(const char* routine, const QString& fileName, Load load)
{
    std::optional<QByteArray> bytes;
    // Only the reading is guarded here; load reports its own failures. False therefore stands for
    // a missing file as well as for a failed read or load.
    if (!Run(routine, [&] { bytes = ReadDataFile(fileName); }) || !bytes)
        return false;
    return load(*bytes);
}

}  // namespace

// Recovers the code number from a per-stock file name, with or without a folder before it. 0 means
// that the name does not fit, which callers take as no stock.
int AccountFileCodeNum(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    if (!name.endsWith(QLatin1StringView(".dat"), Qt::CaseInsensitive))
        return 0;
    // Cuts the four characters of ".dat" that were just checked.
    const TRequestKey key = SplitRequestKey(name.chopped(4));
    const std::optional<int> marketType = ParseCodeNum(key.marketType);
    const std::optional<int> code = ParseCodeNum(key.code);
    // The market type must read back exactly as written, so "01" is refused although it parses as
    // 1. The code needs all six digits, leading zeros included.
    if (!marketType || !code || key.code.size() != 6 || *code < 0 || QString::number(*marketType) != key.marketType)
        return 0;
    return CodeNumOf(*marketType, *code);
}

bool TAccountLoader::InitStockAccountData(QByteArrayView packet)
{
    return Run("InitStockAccountData", [&] {
        // The rows are decoded as an argument, before MergeRows takes the module lock. The range
        // covers the financial part, from the market type through the end date.
        MergeRows(store_, ReadRows(packet, FinancialRow), 0, AccountShareCapitalOffset,
                  [](TAccountInfo& info, const TRowUpdate& update) {
                      info.SetEasyEPS(update.Figures.EPS, update.EndDate);
                  });
    });
}

bool TAccountLoader::InitStockAccountDataFromFile(const QString& fileName)
{
    return LoadFile("InitStockAccountData", fileName, [this](const QByteArray& bytes) { return InitStockAccountData(bytes); });
}

bool TAccountLoader::InitOtherAccountData(QByteArrayView packet)
{
    return Run("InitOtherAccountData", [&] {
        // Decoded before locking, so other users of the module do not wait for the parsing.
        const std::vector<TRowUpdate> updates = ReadRows(packet, ShareCapitalRow);
        // MergeRows locks ModuleLock again, so the mutex has to be recursive. The outer hold makes
        // the merge and the AccountLoaded flag one step for others that take the lock.
        std::lock_guard lock(store_.ModuleLock);
        // No follow-up per stock is needed, since the yearly EPS depends only on the financial
        // part.
        MergeRows(store_, updates, AccountShareCapitalOffset, sizeof(TAccountData), [](TAccountInfo&, const TRowUpdate&) {});
        store_.AccountLoaded = true;
    });
}

bool TAccountLoader::InitOtherAccountDataFromFile(const QString& fileName)
{
    return LoadFile("InitOtherAccountData", fileName, [this](const QByteArray& bytes) { return InitOtherAccountData(bytes); });
}

bool TAccountLoader::ReceiveAccountData(int codeNum, QByteArrayView bytes)
{
    // An empty file counts as success and leaves the stock's record as it was.
    if (bytes.isEmpty())
        return true;
    return Run("ReceiveAccountData", [&] {
        const TAccountData received = ReadAccountRecord(bytes);
        std::lock_guard lock(store_.ModuleLock);
        const std::shared_ptr<TNStockData> stock = StockOf(store_, codeNum);
        // An unknown code number, or one that is not a stock, is ignored without an error.
        if (!stock)
            return;
        // Keeps a record from being merged into a stock of another market; the throw comes before
        // anything is written.
        if (received.MarketType != stock->MarketType)
            throw TRefused("account record of another market type");
        TAccountInfo& info = stock->GetAccountInfo();
        TAccountData record = info.GetAccountData();
        // Only the financial part is taken, so share-capital figures loaded from the dataset
        // survive.
        CopyPart(record, received, 0, AccountShareCapitalOffset);
        info.SetAccountData(record);
        info.AccountLoaded = true;
    });
}

bool TAccountLoader::ReceiveAccountFile(const QString& fileName, QByteArrayView record)
{
    const int codeNum = AccountFileCodeNum(fileName);
    // A name that does not fit is answered with false before the bytes are looked at.
    return codeNum != 0 && ReceiveAccountData(codeNum, record);
}

bool TAccountLoader::ReceiveAccountFile(const QString& fileName)
{
    // The name is used twice: to find the file on disk and to tell which stock its record belongs
    // to.
    return LoadFile("ReceiveAccountData", fileName,
                    [&](const QByteArray& bytes) { return ReceiveAccountFile(fileName, bytes); });
}

bool TAccountLoader::ReciveHqAccountEPSData(QByteArrayView list)
{
    return Run("ReciveHqAccountEPSData", [&] {
        const std::vector<TAccountEPSData> items = CheckedEPSList(list);
        std::lock_guard lock(store_.ModuleLock);
        for (const TAccountEPSData& item : items) {
            // Splits the key: 2600000 gives market type 2 and code 600000.
            const int marketType = item.Key / CodeModulus;
            const std::shared_ptr<TNStockData> stock = StockOf(store_, CodeNumOf(marketType, item.Key % CodeModulus));
            // Different Shenzhen market types lead to the same code number, so the stock's own
            // type must match too. SetEasyEPS then updates the EPS, the end date and the values
            // derived from them; the other figures stay.
            if (stock && stock->MarketType == marketType)
                stock->GetAccountInfo().SetEasyEPS(item.EPS, ZeroTerminatedText(item.EndDate));
        }
    });
}

bool TAccountLoader::ReciveHqAccountEPSFile(const QString& fileName)
{
    // A missing or unreadable list gives false and leaves each stock's EPS as it was.
    return LoadFile("ReciveHqAccountEPSData", fileName,
                    [this](const QByteArray& bytes) { return ReciveHqAccountEPSData(bytes); });
}

}  // namespace QuoteStore
