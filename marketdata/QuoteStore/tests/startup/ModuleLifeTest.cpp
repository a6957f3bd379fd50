// The module's clock, rates, market hours and hidden window.
#include "ModuleTestSupport.h"

#include "QuoteStore/quotes/BaseData.h"
#include "QuoteStore/startup/detail/CshForm.h"

#include "ServiceFakes.h"
#include "TestFiles.h"

#include "classlib/ChinaClock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace QuoteStore;
using namespace ZorPlugInterface;

namespace {

// The host's folder, where Config/HL.Ini lies.
class FolderSystemInfo : public IPlugSystemInfo {
public:
    explicit FolderSystemInfo(QString folder) : folder_(std::move(folder)) {}
    QString GetCurPlugInName() override { return {}; }
    void SetCurPlugInName(const QString&) override {}
    QString GetSysPath() override { return folder_; }
    bool GetIsExit() override { return false; }
    // Counts the calls, so a test can tell that closing the splash reached the host exactly once.
    void AfterPopupClosed() override { ++broughtToFront; }
    bool GetPostLoginEnabled() override { return true; }
    QWidget* GetMainForm() override { return nullptr; }
    void ShowPanelPage(QWidget*) override {}
    void ShowFramePage(QWidget*) override {}
    void PrepareWindow(QWidget*) override {}

    int broughtToFront = 0;

private:
    QString folder_;
};

// A login whose only moving part is its online state, which Suspension clears and Restoration
// sets.
class OnlineLogin : public ILoginUserInfo {
public:
    QString GetLoginUserName() override { return {}; }
    QString GetPassword() override { return {}; }
    bool CheckPower(const QString&) override { return true; }
    QString GetUserInfoStr() override { return {}; }
    QString GetUserInfoValue(const QString&) override { return {}; }
    bool GetIsOnline() override { return online; }
    void Suspension() override { online = false; }
    void Restoration() override { online = true; }
    bool GetCsh() override { return false; }
    void SetCsh(bool) override {}
    bool Login(bool) override { return true; }
    bool TestLogin() override { return true; }
    void UnLogin() override {}
    void ProxySet() override {}

    bool online = true;
};

class ModuleLifeTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from folder, which therefore has to be declared before it. QTemporaryDir gives its
    // path without a final slash, so one is added for GetSysPath.
    std::shared_ptr<FolderSystemInfo> systemInfo = std::make_shared<FolderSystemInfo>(folder.path() + u'/');
    servicefakes::Assigned<IPlugSystemInfo> systemInfo_{PlugSystemInfo, systemInfo};
};

// Rates are whole numbers of ten-thousandths: 7.25 in the file gives 72500. Each rate has its own
// default, 73000 for USD and 9400 for HKD, so a file that names only one of them leaves the other
// at its default.
struct TRatesCase {
    const char* file;  // nullptr: no HL.Ini
    std::int64_t usd;
    std::int64_t hkd;
};

// ModuleLifeTest is a plain fixture without a parameter, so the parameter interface is added
// beside it.
class ExchangeRatesTest : public ModuleLifeTest, public ::testing::WithParamInterface<TRatesCase> {};

TEST_P(ExchangeRatesTest, ComeFromTheHostsRatesFile)
{
    // The file has to exist before the store is built, because the rates are expected right after
    // construction, with no Init call.
    if (GetParam().file)
        testsupport::writeFile(folder.filePath(QStringLiteral("Config/HL.Ini")), GetParam().file);
    TQuoteStore store;
    EXPECT_EQ(store.USDRate, GetParam().usd);
    EXPECT_EQ(store.HKDRate, GetParam().hkd);
}

INSTANTIATE_TEST_SUITE_P(Files, ExchangeRatesTest,
                         ::testing::Values(TRatesCase{nullptr, 73000, 9400},
                                           TRatesCase{"[HL]\nUSD=7.25\n", 72500, 9400},
                                           TRatesCase{"[HL]\nUSD=7.1\nHKD=0.91\n", 71000, 9100},
                                           // Half a unit rounds to the even neighbour.
                                           TRatesCase{"[HL]\nHKD=0.03125\n", 73000, 312}));

TEST_F(ModuleLifeTest, TheServerClockKeepsItsDistanceFromTheLocalClock)
{
    TQuoteStore store;
    const QDateTime opening(QDate(2024, 1, 5), QTime(9, 30), classlib::chinaZone());
    EXPECT_EQ(store.GetOrSetServerDateTime(20240105093000ULL), opening);
    // The server clock runs on from the moment that was set. The upper bound of one minute only
    // leaves room for a slow machine.
    const qint64 elapsed = opening.msecsTo(store.GetServerDateTime());
    EXPECT_GE(elapsed, 0);
    EXPECT_LT(elapsed, 60000);
    // Zero asks for the time without setting it.
    EXPECT_EQ(store.GetOrSetServerDateTime(0).date(), opening.date());
}

TEST_F(ModuleLifeTest, AServerTimeThatIsNoMomentLeavesTheClockAsItWas)
{
    TQuoteStore store;
    store.GetOrSetServerDateTime(20240105093000ULL);
    // Month 13, hour 25 and a number with too many digits. Only the date is compared, because the
    // clock keeps running between the calls.
    for (std::uint64_t impossible : {20241305093000ULL, 20240105256000ULL, 99999999999999999ULL})
        EXPECT_EQ(store.GetOrSetServerDateTime(impossible).date(), QDate(2024, 1, 5)) << impossible;
}

TEST_F(ModuleLifeTest, TheMarketIsOpenStrictlyBetweenHalfPastNineAndThree)
{
    TQuoteStore store;
    EXPECT_FALSE(store.GetIsOpen()) << "without the composite index";
    store.AddSecurity(19, 1, QStringLiteral("000001"), QStringLiteral("上证指数"));
    // The market hours follow this object's moment, so the loop can move the market's time without
    // touching the server clock.
    const auto index = store.GetIndexData(1);
    // Moments read as hour, minute and second: 93000 is 9:30:00 and still closed, 93001 is one
    // second later and open. At the other end 145959 is open and 150000 is closed.
    for (const auto& [moment, open] : {std::pair{93000, false}, {93001, true}, {145959, true}, {150000, false}}) {
        index->SetMoment(moment);
        EXPECT_EQ(store.GetIsOpen(), open) << moment;
    }
}

TEST_F(ModuleLifeTest, TheLocalDateIsTodayUntilTheServerSaysOtherwise)
{
    TQuoteStore store;
    // Today means the date in China, whatever zone the machine is set to.
    EXPECT_EQ(store.CurDate(), classlib::chinaNow().toString(QStringLiteral("yyyy-MM-dd")));
    store.SetServerCurrDate(QStringLiteral("2024-01-05"));
    EXPECT_EQ(store.CurDate(), QStringLiteral("2024-01-05"));
}

// The handshake's messages come from reply threads and are handled on the
// module's thread.
TEST_F(ModuleLifeTest, TheHiddenWindowShowsAndClosesTheSplashAndMovesTheLogin)
{
    const auto login = std::make_shared<OnlineLogin>();
    servicefakes::Assigned<ILoginUserInfo> loginInfo(LoginUserInfo, login);
    TQuoteStore store;

    // Joining the thread first makes sure the message has been sent before the login is checked.
    // It takes effect only when this thread serves its events.
    std::thread([&] { store.SendHiddenMessage(TQuoteStore::SuspendLoginMessage); }).join();
    EXPECT_TRUE(login->online) << "handled on the module's thread only";
    QCoreApplication::processEvents();
    EXPECT_FALSE(login->online);

    store.SendHiddenMessage(TQuoteStore::ShowCshMessage);
    QCoreApplication::processEvents();
    ASSERT_NE(CshWL(), nullptr);
    EXPECT_TRUE(CshWL()->isVisible());
    EXPECT_EQ(CshWL()->size(), QSize(285, 69));
    EXPECT_EQ(CshWL()->HintLabel()->text(), QStringLiteral("请稍候，正在初始化数据"));
    // The show message does two things: it opens the splash and brings back the login that the
    // first message suspended.
    EXPECT_TRUE(login->online) << "the finish of the servers' initialisation restores the login";

    store.SendHiddenMessage(TQuoteStore::CloseCshMessage);
    QCoreApplication::processEvents();
    // After the close the global pointer is null again, so it can be used to ask whether a splash
    // is showing.
    EXPECT_EQ(CshWL(), nullptr);
    EXPECT_EQ(systemInfo->broughtToFront, 1);
}

TEST_F(ModuleLifeTest, ShowingTheSplashTwiceKeepsOneAndClosingWithoutOneDoesNothing)
{
    // Nothing has been shown yet, so this end must pass without effect.
    EndShowCshForm();
    BeginShowCshForm();
    TCshWL* first = CshWL();
    BeginShowCshForm();
    EXPECT_EQ(CshWL(), first);
    // Begins are not counted: one end closes the splash although it was begun twice, and the
    // second end finds nothing to close.
    EndShowCshForm();
    EndShowCshForm();
    EXPECT_EQ(CshWL(), nullptr);
}

}  // namespace
