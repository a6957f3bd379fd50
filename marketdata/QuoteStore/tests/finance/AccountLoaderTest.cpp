/*
 * Feeds TAccountLoader bytes built by packet and record helpers, then reads the result from the
 * account info of stocks held in a TQuoteStore. A stock's record has a financial part and a
 * share-capital part, and a source may replace only the part it carries. Rows that fit no stock
 * are skipped while the rest load, but damaged input is refused before any stock changes. Figures
 * held from SetUp make both outcomes visible. The loader works on the fixture's store, so
 * securities must be added before a load.
 */
#include "QuoteStore/finance/detail/AccountLoader.h"

#include "TestCodes.h"

#include "QuoteStore/codes/CodeNumbers.h"
#include "QuoteStore/finance/detail/AccountInfo.h"
#include "QuoteStore/finance/detail/AccountText.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "AccountPackets.h"
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>

using namespace QuoteStore;
using namespace QuoteStore::storetest;

namespace {

using quotestoretest::ShanghaiStock;
// The store's number for Shenzhen code 000002; the Shanghai stock's number is its plain code,
// 600000.
constexpr int ShenzhenStock = 1000002;
using quotestoretest::ShanghaiIndex;

// Gives each test a fresh store with two stocks and an index, and a loader bound to that store.
class AccountLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The arguments are market type, store code number, code text and name. The index is there
        // so that rows naming it can be shown to change no stock.
        store.AddSecurity(10, ShanghaiStock, QStringLiteral("600000"), QStringLiteral("浦发银行"));
        store.AddSecurity(0, ShenzhenStock, QStringLiteral("000002"), QStringLiteral("万科A"));
        store.AddSecurity(19, ShanghaiIndex, QStringLiteral("000001"), QStringLiteral("上证指数"));
        // Figures held before every load, so that a test sees what a load left alone.
        TAccountData held{};
        // EPS and ROA belong to the financial part, the share total to the share-capital part, so
        // the three tell which part a load replaced.
        held.EPS = 11;
        held.TotalStockAmount = 22;
        held.ROA = 33;
        // Setting a record this way leaves AccountLoaded false, which ExpectUntouched relies on.
        for (int codeNum : {ShanghaiStock, ShenzhenStock})
            info(codeNum).SetAccountData(held);
    }

    TAccountInfo& info(int codeNum)
    {
        // Account figures live in TNStockData, so the list's entry has to be cast down to it.
        auto stock = std::dynamic_pointer_cast<TNStockData>(store.StockList.LookUp(codeNum));
        EXPECT_TRUE(stock) << codeNum;
        return stock->GetAccountInfo();
    }

    // Proves that a load did not reach the stock: the figures from SetUp are all there and the
    // loaded flag is still off.
    void ExpectUntouched(int codeNum)
    {
        EXPECT_EQ(info(codeNum).GetEPS(), 11);
        EXPECT_EQ(info(codeNum).GetTotalStockAmount(), 22);
        EXPECT_EQ(info(codeNum).GetROA(), 33);
        EXPECT_FALSE(info(codeNum).AccountLoaded);
    }

    // Must stay above the loader: members are built in order of declaration, and the loader is
    // constructed from the store.
    TQuoteStore store;
    TAccountLoader loader{store};
};

TEST_F(AccountLoaderTest, FinancialDatasetReplacesTheFinancialPart)
{
    // One row for each market, with reports of different quarters, so that a mix-up of rows would
    // show in the year's EPS.
    const QByteArray packet = Packet(FinancialFields(), {FinancialRow(10, ShanghaiStock, 4500, "2024-09-30"),
                                                         FinancialRow(0, ShenzhenStock, 1000, "2024-06-30")});
    ASSERT_TRUE(loader.InitStockAccountData(packet));

    TAccountInfo& sh = info(ShanghaiStock);
    EXPECT_TRUE(sh.AccountLoaded);
    EXPECT_EQ(sh.GetMarket(), 10);
    // The checked figures differ from one another, so a column stored in the wrong field would be
    // noticed.
    EXPECT_EQ(sh.GetEPS(), 4500);
    EXPECT_EQ(sh.GetNetAssetPS(), 4501);
    EXPECT_EQ(sh.GetEquityToAsset(), 4513);
    EXPECT_EQ(sh.GetEndDate(), QStringLiteral("2024-09-30"));
    EXPECT_EQ(sh.GetReportDateName(), QStringLiteral("2024-09-30(三季报)"));
    EXPECT_EQ(sh.GetYearEPS(), 6000);
    // The share total is still the one from SetUp, as this dataset does not carry it.
    EXPECT_EQ(sh.GetTotalStockAmount(), 22);

    TAccountInfo& sz = info(ShenzhenStock);
    EXPECT_EQ(sz.GetMarket(), 0);
    // A half-year EPS of 1000 doubles to 2000.
    EXPECT_EQ(sz.GetYearEPS(), 2000);
    EXPECT_EQ(sz.GetTotalStockAmount(), 22);
}

TEST_F(AccountLoaderTest, FinancialRowsOfNoStockOrUnreadableAreSkipped)
{
    QVariantList unreadableDate = FinancialRow(0, ShenzhenStock, 1000, "30/06/2024");
    // An unknown code, an index and an unreadable date come first and the good row last, so the
    // load must go on past each bad row to reach it.
    const QByteArray packet = Packet(FinancialFields(), {FinancialRow(10, 600999, 1, "2024-09-30"),
                                                         FinancialRow(19, ShanghaiIndex, 1, "2024-09-30"),
                                                         unreadableDate,
                                                         FinancialRow(10, ShanghaiStock, 4500, "2024-12-31")});
    ASSERT_TRUE(loader.InitStockAccountData(packet));
    EXPECT_EQ(info(ShanghaiStock).GetEPS(), 4500);
    ExpectUntouched(ShenzhenStock);
}

// The bytes come from a function, so a packet is built only when its test runs.
struct TDamagedPacket {
    const char* what;
    std::function<QByteArray()> bytes;
};

void PrintTo(const TDamagedPacket& c, std::ostream* os)
{
    *os << c.what;
}

class DamagedPacketTest : public AccountLoaderTest, public ::testing::WithParamInterface<TDamagedPacket> {};

TEST_P(DamagedPacketTest, IsRefusedWhole)
{
    // Both dataset readers get the same bytes and must refuse them, leaving the store's own loaded
    // flag off as well.
    const QByteArray bytes = GetParam().bytes();
    EXPECT_FALSE(loader.InitStockAccountData(bytes));
    EXPECT_FALSE(loader.InitOtherAccountData(bytes));
    EXPECT_FALSE(store.AccountLoaded);
    ExpectUntouched(ShanghaiStock);
}

QByteArray GoodFinancialPacket()
{
    return Packet(FinancialFields(), {FinancialRow(10, ShanghaiStock, 4500, "2024-09-30")});
}

// The first four cases break the packet's form. The last is well formed but has only three of the
// columns, so it has to be refused for its content.
INSTANTIATE_TEST_SUITE_P(
    Packets, DamagedPacketTest,
    ::testing::Values(TDamagedPacket{"empty", [] { return QByteArray(); }},
                      TDamagedPacket{"cut short", [] { return GoodFinancialPacket().chopped(5); }},
                      TDamagedPacket{"trailing bytes", [] { return GoodFinancialPacket() + "xyz"; }},
                      TDamagedPacket{"not a packet", [] { return QByteArray(300, 'A'); }},
                      TDamagedPacket{"missing columns", [] {
                                         QList<FieldDef> fields = FinancialFields().mid(0, 3);
                                         return Packet(fields, {{ConvertZORtoQPLMarketType(10), ShanghaiStock,
                                                                 qint64(4500)}});
                                     }}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        // GoogleTest allows only letters, digits and underscores in a test name, so "cut short"
        // becomes cut_short.
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST_F(AccountLoaderTest, ShareCapitalDatasetReplacesTheShareCapitalPart)
{
    // Here market 90 with code 2 means the Shenzhen stock, and market 83 with 600000 the Shanghai
    // one. Seventy characters take 140 bytes in GBK, more than the industry field keeps.
    const QByteArray packet =
        Packet(ShareCapitalFields(), {ShareCapitalRow(2, 90, 12345000, QStringLiteral("房地产业")),
                                      ShareCapitalRow(600000, 83, 7, QString(70, QChar(u'银')))});
    ASSERT_TRUE(loader.InitOtherAccountData(packet));
    EXPECT_TRUE(store.AccountLoaded);

    TAccountInfo& sz = info(ShenzhenStock);
    EXPECT_TRUE(sz.AccountLoaded);
    // Share counts are scaled by CurrencyUnit, and this product, 123450000000, needs 64 bits.
    // Total assets, net profit and the number of shareholders are expected as the row gives them.
    EXPECT_EQ(sz.GetTotalStockAmount(), 12345000LL * CurrencyUnit);
    EXPECT_EQ(sz.GetCircAStock(), 2 * CurrencyUnit);
    EXPECT_EQ(sz.GetCircBStock(), 3 * CurrencyUnit);
    EXPECT_EQ(sz.GetTotalAssets(), 40);
    EXPECT_EQ(sz.GetNetProfit(), 50);
    EXPECT_EQ(sz.GetShareholders(), 60);
    EXPECT_EQ(sz.GetAssetliabilityRatio(), 100);
    EXPECT_EQ(sz.GetIndustry(), QStringLiteral("房地产业"));
    // EPS and ROA from SetUp remain, as they belong to the other part.
    EXPECT_EQ(sz.GetEPS(), 11);
    EXPECT_EQ(sz.GetROA(), 33);
    // Sixty GBK bytes of the industry are kept: thirty characters.
    EXPECT_EQ(info(ShanghaiStock).GetIndustry(), QString(30, QChar(u'银')));
}

TEST_F(AccountLoaderTest, ShareCapitalRowsOfNoStockOrOverflowingAreSkipped)
{
    // Fits a qint64 by itself, but scaling it by 10000 gives about ten times the largest value, so
    // the row cannot be stored.
    const qint64 tooMany = std::numeric_limits<qint64>::max() / 1000;
    // Market and code must match together: code 2 exists in market 90 but not in 83. The good row
    // comes last again, to show that the skipped ones do not end the load.
    const QByteArray packet =
        Packet(ShareCapitalFields(), {ShareCapitalRow(2, 83, 5, QString()), ShareCapitalRow(1, 83, 5, QString()),
                                      ShareCapitalRow(2, 90, tooMany, QString()),
                                      ShareCapitalRow(600000, 83, 5, QString())});
    ASSERT_TRUE(loader.InitOtherAccountData(packet));
    EXPECT_EQ(info(ShanghaiStock).GetTotalStockAmount(), 5 * CurrencyUnit);
    ExpectUntouched(ShenzhenStock);
}

TEST_F(AccountLoaderTest, DatasetFilesLoadAndAMissingFileChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SecuAccount.dat"));
    // No file has been written yet, so both readers report failure.
    EXPECT_FALSE(loader.InitStockAccountDataFromFile(path));
    EXPECT_FALSE(loader.InitOtherAccountDataFromFile(path));
    ExpectUntouched(ShanghaiStock);
    EXPECT_FALSE(store.AccountLoaded);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GoodFinancialPacket());
    // Closing flushes the bytes, so the loader finds the whole packet when it opens the path
    // itself.
    file.close();
    EXPECT_TRUE(loader.InitStockAccountDataFromFile(path));
    EXPECT_EQ(info(ShanghaiStock).GetEPS(), 4500);
}

// Bytes of a file or a stream, named for the test's output.
struct TBytesCase {
    const char* what;
    std::function<QByteArray()> bytes;
};

void PrintTo(const TBytesCase& c, std::ostream* os)
{
    *os << c.what;
}

TEST_F(AccountLoaderTest, StockFileReplacesTheFinancialPartOnly)
{
    // Read before the load, since the test is about these two staying the same.
    const TCurrency yearEPSBefore = info(ShenzhenStock).GetYearEPS();
    const QString reportBefore = info(ShenzhenStock).GetReportDateName();
    // An EPS of 2500 for a March report would annualise to 10000, so a loader that derived the
    // year's EPS here would be caught.
    const QByteArray record = BytesOf(AccountRecord(0, 2500, "2024-03-31"));
    ASSERT_TRUE(loader.ReceiveAccountFile(QStringLiteral("Account/Sz/0000002.dat"), record));
    TAccountInfo& sz = info(ShenzhenStock);
    EXPECT_TRUE(sz.AccountLoaded);
    EXPECT_EQ(sz.GetEPS(), 2500);
    EXPECT_EQ(sz.GetROA(), 321);
    EXPECT_EQ(sz.GetEndDate(), QStringLiteral("2024-03-31"));
    // A per-stock file names no report: the year's earnings stay as they were.
    EXPECT_EQ(sz.GetYearEPS(), yearEPSBefore);
    EXPECT_EQ(sz.GetReportDateName(), reportBefore);
    EXPECT_EQ(sz.GetTotalStockAmount(), 22);
}

TEST_F(AccountLoaderTest, EmptyStockFileChangesNothing)
{
    // An empty file counts as handled, not as an error, yet the stock is not marked loaded.
    EXPECT_TRUE(loader.ReceiveAccountFile(QStringLiteral("10600000.dat"), QByteArray()));
    ExpectUntouched(ShanghaiStock);
}

TEST_F(AccountLoaderTest, ShortStockFileLeavesTheMissingBytesZero)
{
    // Takes the place of the debug service within this scope and keeps the lines it is given, so
    // the test can count them.
    auto debug = std::make_shared<servicefakes::RecordingDebug>();
    servicefakes::Assigned<ZorPlugInterface::IDebugServers> assigned(ZorPlugInterface::DebugServers, debug);
    // Through ROA; the ratios after it and the end date are missing.
    const QByteArray record = BytesOf(AccountRecord(10, 2500, "2024-03-31")).left(offsetof(TAccountData, CurrentRatio));
    ASSERT_TRUE(loader.ReceiveAccountFile(QStringLiteral("10600000.dat"), record));
    TAccountInfo& sh = info(ShanghaiStock);
    EXPECT_TRUE(sh.AccountLoaded);
    EXPECT_EQ(sh.GetEPS(), 2500);
    EXPECT_EQ(sh.GetROA(), 321);
    // Missing fields of the financial part become 0 or empty instead of keeping older figures,
    // while the share total from SetUp stays.
    EXPECT_EQ(sh.GetQuickRatio(), 0);
    EXPECT_EQ(sh.GetEndDate(), QString());
    EXPECT_EQ(sh.GetTotalStockAmount(), 22);
    // A short record is loaded all the same, but leaves one line in the log. Only its start is
    // compared, as the error's own text follows.
    ASSERT_EQ(debug->lines().size(), 1);
    EXPECT_TRUE(debug->lines().front().startsWith(
        QStringLiteral("QuoteStore.bpl->QuoteStoreUnit->ReceiveAccountData 读流发生错误!错误信息:")))
        << debug->lines().front().toStdString();
}

QByteArray GoodRecord()
{
    return BytesOf(AccountRecord(10, 2500, "2024-03-31"));
}

// Covers files with more bytes than one record, or with damage in the part that is not used.
class LongStockFileTest : public AccountLoaderTest, public ::testing::WithParamInterface<TBytesCase> {};

TEST_P(LongStockFileTest, GivesItsFirstRecordsFinancialPart)
{
    ASSERT_TRUE(loader.ReceiveAccountFile(QStringLiteral("10600000.dat"), GetParam().bytes()));
    TAccountInfo& sh = info(ShanghaiStock);
    EXPECT_TRUE(sh.AccountLoaded);
    // The second record of the longer file has an EPS of 1, so 2500 shows that the first one
    // counts.
    EXPECT_EQ(sh.GetEPS(), 2500);
    EXPECT_EQ(sh.GetEndDate(), QStringLiteral("2024-03-31"));
    // Share total and industry are those from SetUp, not the file's.
    EXPECT_EQ(sh.GetTotalStockAmount(), 22);
    EXPECT_EQ(sh.GetIndustry(), QString());
}

INSTANTIATE_TEST_SUITE_P(
    Records, LongStockFileTest,
    ::testing::Values(TBytesCase{"one byte long", [] { return GoodRecord() + '\x7f'; }},
                      TBytesCase{"two records", [] { return GoodRecord() + BytesOf(AccountRecord(10, 1, "2023-12-31")); }},
                      TBytesCase{"industry longer than its field", [] {
                                      // The file's share-capital part is discarded, so its damage is no matter.
                                      TAccountData record = AccountRecord(10, 2500, "2024-03-31");
                                      // The first byte is the text's length, and 64 is more than
                                      // the sixty bytes the field can keep.
                                      record.Industry[0] = char(64);
                                      return BytesOf(record);
                                  }}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST_F(AccountLoaderTest, StockFileOfNoStockChangesNothing)
{
    // A number that no stock has is passed over with success, whereas a file name that spells no
    // number is a failure.
    EXPECT_TRUE(loader.ReceiveAccountData(600999, BytesOf(AccountRecord(10, 2500, "2024-03-31"))));
    EXPECT_FALSE(loader.ReceiveAccountFile(QStringLiteral("nonsense.dat"), BytesOf(AccountRecord(10, 1, ""))));
    ExpectUntouched(ShanghaiStock);
}

class DamagedStockFileTest : public AccountLoaderTest, public ::testing::WithParamInterface<TBytesCase> {};

// The file name is a good one for the Shanghai stock, so a refusal can only come from the record.
TEST_P(DamagedStockFileTest, IsRefusedWhole)
{
    EXPECT_FALSE(loader.ReceiveAccountFile(QStringLiteral("10600000.dat"), GetParam().bytes()));
    ExpectUntouched(ShanghaiStock);
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedStockFileTest,
    ::testing::Values(TBytesCase{"end date without end", [] {
                                         TAccountData record = AccountRecord(10, 2500, "2024-03-31");
                                         // Fills the whole field, leaving no zero byte to end the
                                         // text.
                                         std::memset(record.EndDate, '9', sizeof record.EndDate);
                                         return BytesOf(record);
                                     }},
                      TBytesCase{"another market type", [] { return BytesOf(AccountRecord(0, 2500, "")); }}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

// A code number of 0 means that the name spells none.
struct TFileNameCase {
    const char* name;
    int codeNum;
};

void PrintTo(const TFileNameCase& c, std::ostream* os)
{
    *os << '"' << c.name << '"';
}

class AccountFileNameTest : public ::testing::TestWithParam<TFileNameCase> {};

TEST_P(AccountFileNameTest, SpellsTheCodeNumber)
{
    EXPECT_EQ(AccountFileCodeNum(QString::fromLatin1(GetParam().name)), GetParam().codeNum);
}

// A name is the market type followed by six code digits: 10 and 600000 give 600000, 0 and 000002
// give 1000002. Folders and the case of the extension do not matter. A missing market type, an
// extra leading zero, a letter among the digits or another extension gives 0.
INSTANTIATE_TEST_SUITE_P(Names, AccountFileNameTest,
                         ::testing::Values(TFileNameCase{"10600000.dat", 600000},
                                           TFileNameCase{"0000002.dat", 1000002},
                                           TFileNameCase{"Account/Sz/0000002.DAT", 1000002},
                                           TFileNameCase{"600000.dat", 0}, TFileNameCase{"010600000.dat", 0},
                                           TFileNameCase{"1x600000.dat", 0}, TFileNameCase{"1060000a.dat", 0},
                                           TFileNameCase{"10600000.txt", 0}, TFileNameCase{"", 0}));

TEST_F(AccountLoaderTest, EarningsListSetsEPSAndReport)
{
    // A key is the market type times 1000000 plus the code, so 10'600'000 is 600000 in market 10,
    // and 2 is 000002 in market 0. The last two keys name no stock of the store and are skipped
    // without failing the list.
    const QByteArray list = BytesOf(EPSItem(10'600'000, 4500, "2024-09-30")) +
                            BytesOf(EPSItem(2, 1000, "2024-06-30")) +          // Shenzhen 000002
                            BytesOf(EPSItem(19'000'001, 1, "2024-06-30")) +   // an index
                            BytesOf(EPSItem(11'600'000, 1, "2024-06-30"));    // no such B share
    ASSERT_TRUE(loader.ReciveHqAccountEPSData(list));
    EXPECT_EQ(info(ShanghaiStock).GetEPS(), 4500);
    EXPECT_EQ(info(ShanghaiStock).GetYearEPS(), 6000);
    // The list carries an EPS and an end date, so ROA must stay as it was.
    EXPECT_EQ(info(ShanghaiStock).GetROA(), 33);
    EXPECT_EQ(info(ShenzhenStock).GetEPS(), 1000);
    EXPECT_EQ(info(ShenzhenStock).GetReportDateName(), QStringLiteral("2024-06-30(半年报)"));
}

TEST_F(AccountLoaderTest, EarningsListFileLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AccountEPSData.dat"));
    // Tried before the file exists: a missing list is reported as a failure.
    EXPECT_FALSE(loader.ReciveHqAccountEPSFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(BytesOf(EPSItem(10'600'000, 4500, "2024-09-30")));
    file.close();
    EXPECT_TRUE(loader.ReciveHqAccountEPSFile(path));
    EXPECT_EQ(info(ShanghaiStock).GetEPS(), 4500);
}

class DamagedEarningsListTest : public AccountLoaderTest, public ::testing::WithParamInterface<TBytesCase> {};

// The cases put a good item for the Shanghai stock ahead of the damage. As that stock must stay
// untouched, the whole list has to be checked before the first item is applied.
TEST_P(DamagedEarningsListTest, IsRefusedWhole)
{
    EXPECT_FALSE(loader.ReciveHqAccountEPSData(GetParam().bytes()));
    ExpectUntouched(ShanghaiStock);
}

QByteArray GoodItem()
{
    return BytesOf(EPSItem(10'600'000, 4500, "2024-09-30"));
}

// The length must be a whole number of items, so one byte less or more refuses the list. A key has
// at most eight digits, two for the market type and six for the code; one outside that range is
// damage, unlike a well-formed key of an unknown stock.
INSTANTIATE_TEST_SUITE_P(
    Lists, DamagedEarningsListTest,
    ::testing::Values(TBytesCase{"one byte short", [] { return GoodItem() + GoodItem().chopped(1); }},
                      TBytesCase{"one byte long", [] { return GoodItem() + '\0'; }},
                      TBytesCase{"end date without end", [] {
                                         TAccountEPSData item = EPSItem(1, 1, "");
                                         // The whole field is filled, so the date has no
                                         // terminating zero.
                                         std::memset(item.EndDate, '1', sizeof item.EndDate);
                                         return GoodItem() + BytesOf(item);
                                     }},
                      TBytesCase{"negative key", [] { return GoodItem() + BytesOf(EPSItem(-1, 1, "")); }},
                      TBytesCase{"key of nine digits", [] {
                                         return GoodItem() + BytesOf(EPSItem(100'000'000, 1, ""));
                                     }}),
    [](const auto& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

}  // namespace
