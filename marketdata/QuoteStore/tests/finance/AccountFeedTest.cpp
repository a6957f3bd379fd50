/*
 * Tests how received account data reaches the stock objects of a TQuoteStore and the local copies
 * on disk. A dataset is first loaded, and replaces the local copy only if that succeeds; otherwise
 * the older copy is kept and may be loaded in its place. The code texts and server file names that
 * such requests use are checked too, since a stock's own file is recognised by its name alone.
 * Packets are built in memory by the storetest helpers.
 */
#include "QuoteStore/finance/detail/AccountFeed.h"

#include "TestCodes.h"

#include "QuoteStore/exrights/detail/StockQuans.h"
#include "QuoteStore/finance/detail/AccountInfo.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/quotes/BaseData.h"

#include "AccountPackets.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace QuoteStore;
using namespace QuoteStore::storetest;

namespace {

struct TCodeTextsCase {
    const char* codeTexts;
    std::vector<int> codeNums;
};

// GoogleTest calls this to show a failing parameter; without it the structure would be printed as
// raw bytes.
void PrintTo(const TCodeTextsCase& c, std::ostream* os)
{
    *os << '"' << c.codeTexts << '"';
}

class CodeTextsTest : public ::testing::TestWithParam<TCodeTextsCase> {};

// Each code text is read as market type and code, never as a code number.
TEST_P(CodeTextsTest, GiveTheirCodeNumbers)
{
    EXPECT_EQ(CodeNumsOfCodeTexts(QString::fromLatin1(GetParam().codeTexts)), GetParam().codeNums);
}

// The last six digits are the code and the digits before them the market type: 10600000 is type 10
// with 600000, and 0000002 is type 0 with 000002, giving 1000002. A blank after the comma is
// accepted. Texts without a market type, with a sign or letter, or with the unaccepted type 35 are
// left out, so a list may come back empty.
INSTANTIATE_TEST_SUITE_P(Texts, CodeTextsTest,
                         ::testing::Values(TCodeTextsCase{"10600000", {600000}},
                                           TCodeTextsCase{"10600000,0000001", {600000, 1000001}},
                                           TCodeTextsCase{"1200625", {1200625}},
                                           TCodeTextsCase{"0000002, 9399001", {1000002, 1399001}},
                                           TCodeTextsCase{"600000", {}},
                                           TCodeTextsCase{"-1600000", {}},
                                           TCodeTextsCase{"31000700", {3000700}},
                                           TCodeTextsCase{"35000700,x600000,10600", {}},
                                           TCodeTextsCase{"", {}}));

TEST(AccountServerFile, NamesTheExchangeMarketTypeAndCode)
{
    // The file name is the market type followed by the six-digit code, so type 0 with 1000001
    // gives 0000001. Types 30 and 40 have no such file and yield no name.
    EXPECT_EQ(AccountServerFile(0, 1000001), QStringLiteral("Account\\Sz\\0000001.dat"));
    EXPECT_EQ(AccountServerFile(1, 1200625), QStringLiteral("Account\\Sz\\1200625.dat"));
    EXPECT_EQ(AccountServerFile(10, 600000), QStringLiteral("Account\\Sh\\10600000.dat"));
    EXPECT_EQ(AccountServerFile(30, 3000700), std::nullopt);
    EXPECT_EQ(AccountServerFile(40, 4000001), std::nullopt);
}

using quotestoretest::ShanghaiStock;

class AccountFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The feed applies data to securities the store already knows, so the stock must be added
        // first.
        store.AddSecurity(10, ShanghaiStock, QStringLiteral("600000"), QStringLiteral("浦发银行"));
    }

    TAccountInfo& Info() { return store.GetNStockData(ShanghaiStock)->GetAccountInfo(); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened reads as empty, so comparing with a packet also fails when the
    // file is missing.
    static QByteArray Read(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray Financial(qint64 eps)
    {
        return Packet(FinancialFields(), {FinancialRow(10, ShanghaiStock, eps, "2024-09-30")});
    }
    // The total is given in units of CurrencyUnit: a packet with 7 is read back from the stock as
    // 7 * CurrencyUnit.
    static QByteArray ShareCapital(qint64 totalShares)
    {
        return Packet(ShareCapitalFields(), {ShareCapitalRow(600000, 83, totalShares, QStringLiteral("银行"))});
    }

    QTemporaryDir dir;
    TQuoteStore store;
    // Refers to store and must therefore be declared after it.
    TAccountFeed feed{store};
};

TEST_F(AccountFeedTest, AFinancialDatasetThatLoadsBecomesTheLocalCopy)
{
    const QString local = Path("SecuCode/SecuAccount.dat");
    // The SecuCode folder does not exist in the fresh directory, so storing the copy has to create
    // it.
    feed.OnFinancialReceived(local, Financial(4500));
    EXPECT_EQ(Info().GetEPS(), 4500);
    EXPECT_EQ(Read(local), Financial(4500));
}

TEST_F(AccountFeedTest, AFinancialDatasetThatDoesNotLoadLeavesTheOlderCopyInUse)
{
    const QString local = Path("SecuAccount.dat");
    ASSERT_TRUE(classlib::saveFileSafely(local, Financial(1200)));
    // Cutting off the last 4 bytes makes the packet incomplete. The older copy is loaded instead,
    // giving 1200, and its file is not overwritten.
    feed.OnFinancialReceived(local, Financial(4500).chopped(4));
    EXPECT_EQ(Info().GetEPS(), 1200);
    EXPECT_EQ(Read(local), Financial(1200));
    // A failed download loads the older copy too.
    Info().SetEasyEPS(0, QStringLiteral("1900-01-01"));
    // EPS was set to 0 just before, so finding 1200 again proves that the older copy was read once
    // more.
    feed.OnFinancialFailed(local);
    EXPECT_EQ(Info().GetEPS(), 1200);
}

TEST_F(AccountFeedTest, TheOlderShareCapitalCopyServesOnlyUntilADatasetHasLoaded)
{
    const QString local = Path("AccountData.dat");
    ASSERT_TRUE(classlib::saveFileSafely(local, ShareCapital(7)));
    // Nothing has been loaded so far, so the older copy is used, and loading it sets
    // AccountLoaded.
    feed.OnShareCapitalReceived(local, QByteArray("damaged"));
    EXPECT_EQ(Info().GetTotalStockAmount(), 7 * CurrencyUnit);
    EXPECT_TRUE(store.AccountLoaded);
    EXPECT_EQ(Read(local), ShareCapital(7));

    feed.OnShareCapitalReceived(local, ShareCapital(9));
    EXPECT_EQ(Info().GetTotalStockAmount(), 9 * CurrencyUnit);
    EXPECT_EQ(Read(local), ShareCapital(9));

    // Puts a copy with 7 back on disk while 9 is in memory. As AccountLoaded is set, the failed
    // download does not load the file and 9 stays.
    ASSERT_TRUE(classlib::saveFileSafely(local, ShareCapital(7)));
    feed.OnShareCapitalFailed(local);
    EXPECT_EQ(Info().GetTotalStockAmount(), 9 * CurrencyUnit);
    // Clearing the flag is enough to let the same failure load the copy with 7.
    store.AccountLoaded = false;
    feed.OnShareCapitalFailed(local);
    EXPECT_EQ(Info().GetTotalStockAmount(), 7 * CurrencyUnit);
}

TEST_F(AccountFeedTest, TheModuleLoadsTheLocalCopiesOfTheWorkFolder)
{
    servicefakes::Assigned<ZorPlugInterface::ISysWorkDataPath> paths(
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(dir.path()));
    EXPECT_FALSE(store.InitStockAccountData());  // no copy yet
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("SecuCode")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("QMX/SectorQuotes")));
    ASSERT_TRUE(classlib::saveFileSafely(Path("SecuCode/SecuAccount.dat"), Financial(3300)));
    ASSERT_TRUE(classlib::saveFileSafely(Path("QMX/SectorQuotes/AccountData.dat"), ShareCapital(5)));
    // Both local file names are derived from the registered work folder, so paths must stay in
    // scope until the loads are done.
    EXPECT_EQ(FinancialLocalFile(), Path("SecuCode/SecuAccount.dat"));
    EXPECT_TRUE(store.InitStockAccountData());
    EXPECT_TRUE(store.InitOtherAccountData(ShareCapitalLocalFile()));
    EXPECT_EQ(Info().GetEPS(), 3300);
    EXPECT_EQ(Info().GetTotalStockAmount(), 5 * CurrencyUnit);
}

TEST_F(AccountFeedTest, AStockFileNamesItsStockByTheServerFile)
{
    const QByteArray record = BytesOf(AccountRecord(10, 2500, "2024-06-30"));
    // The name supplies market type 10 and code 600000. The AccountLoaded checked afterwards
    // belongs to this stock and is separate from the store's flag of the same name.
    feed.OnAccountOneReceived(QStringLiteral("Account\\Sh\\10600000.dat"), record);
    EXPECT_EQ(Info().GetEPS(), 2500);
    EXPECT_TRUE(Info().AccountLoaded);
}

TEST_F(AccountFeedTest, TheEarningsListSetsEPS)
{
    // The item's number joins market type 10 and code 600000 into 10600000.
    feed.OnEPSListReceived(BytesOf(EPSItem(10'600'000, 900, "2024-12-31")));
    EXPECT_EQ(Info().GetEPS(), 900);
    // A report date of 31 December gets the suffix for an annual report.
    EXPECT_EQ(Info().GetReportDateName(), QStringLiteral("2024-12-31(年报)"));
}

TEST_F(AccountFeedTest, AnExRightsFileThatDoesNotReadLeavesTheOlderFile)
{
    const QString local = Path("QG.dat");
    ASSERT_TRUE(classlib::saveFileSafely(local, "the older file"));
    ASSERT_TRUE(classlib::saveFileSafely(local + QStringLiteral(".download"), "not a data packet"));
    // The download lies beside the real file under its own name, so a packet that does not read
    // can be discarded while the older file stays in place.
    feed.OnQGReceived(local + QStringLiteral(".download"), true);
    EXPECT_EQ(Read(local), QByteArray("the older file"));
}

}  // namespace
