// The ex-rights commands and the settings they keep in the user's parameters.
#include "CommandFixture.h"

#include "IntradayChartL2/commands/QuanCommands.h"

namespace {

using namespace commandfakes;
using namespace IntradayChartL2;

// Applies the ex-rights commands to the fake window and checks the method, the date and the
// automatic switch they leave there. One command sets the method, another the automatic switch,
// and a third saves all three to the user's parameters or restores them. The K-line page is put in
// front beforehand, so no page entry mixes with the results. Saving has to precede restoring,
// because the restore reads the parameters the save has written.
class QuanCommandsTest : public CommandFixture {
protected:
    QuanCommandsTest() { addresses->current = KLinePageName; }

    // The settings lie under the group 功能, so the tests give the short name and the prefix is
    // added here, as it is for writing below.
    QString Param(const char* name) const { return params->values.value(QStringLiteral("功能/") + QString::fromUtf8(name)); }
    void SetParam(const char* name, const QString& value) { params->values.insert(QStringLiteral("功能/") + QString::fromUtf8(name), value); }
};

TEST_F(QuanCommandsTest, TheMethodTable)
{
    struct Case {
        const char* param;
        int method;
        int date;
        const char* check;  // empty: no change
    };
    // The date before each entry is 20200101; the trading date is 20261216.
    const Case cases[] = {{"0", 0, 20261216, "0"}, {"", 0, 20261216, "0"}, {"1", 1, 19910101, "1"},
                          {"2", 2, 20200101, "3"}, {"3", 3, 20200101, "3"}, {"4", 4, 20200101, "4"},
                          {"9", 7, 20200101, ""},   {"-1", 7, 20200101, ""}};
    TFQAddressItem command;
    for (const Case& c : cases) {
        // 7 is no method the command accepts, so a result of 7 shows that the old value was kept
        // and not set anew.
        commands->quanMethod = 7;
        commands->quanDate = 20200101;
        command.EnterAddress(QString::fromLatin1(c.param));
        EXPECT_EQ(commands->quanMethod, c.method) << c.param;
        EXPECT_EQ(commands->quanDate, c.date) << c.param;
        // Other window calls may be recorded as well; this table is concerned with the menu tick
        // alone.
        const QStringList checks = TakeCalls().filter(QStringLiteral("SetFQCheck"));
        const QStringList expected =
            *c.check ? QStringList{QStringLiteral("SetFQCheck(%1)").arg(QString::fromLatin1(c.check))} : QStringList{};
        EXPECT_EQ(checks, expected) << c.param;
    }
}

TEST_F(QuanCommandsTest, TheMethodIsTheWorkPosition)
{
    TFQAddressItem command;
    commands->quanMethod = 1;
    EXPECT_EQ(command.GetIsWorkAddressPos(), "1");
    FreeWindow();
    // Without a window there is no method to ask for, and the position falls back to 0.
    EXPECT_EQ(command.GetIsWorkAddressPos(), "0");
}

TEST_F(QuanCommandsTest, AutoToggles)
{
    TAutoFQAddressItem command;
    struct Case {
        bool before;
        const char* param;
        bool after;
    };
    // The word auto in either spelling turns the switch round. An empty parameter keeps the state
    // but still applies it, so the menu tick and the work position are brought into line with it.
    const Case cases[] = {{false, "Auto", true}, {true, "auto", false}, {true, "", true}, {false, "", false}};
    for (const Case& c : cases) {
        commands->autoQuan = c.before;
        command.EnterAddress(QString::fromLatin1(c.param));
        EXPECT_EQ(commands->autoQuan, c.after) << c.before << c.param;
        EXPECT_EQ(commands->checked.value(TChartMenuItem::N10), c.after);
        EXPECT_EQ(command.GetIsWorkAddressPos(), c.after ? "Auto" : "");
    }
}

TEST_F(QuanCommandsTest, SaveAndRestoreTheFixedDate)
{
    TSRFQAddressItem command;
    commands->quanMethod = 2;
    commands->quanDate = 20050608;
    commands->autoQuan = true;
    // The word is trimmed and its case ignored, so Save with blanks around it saves, and RECV
    // further down restores.
    command.EnterAddress(QStringLiteral(" Save "));
    EXPECT_EQ(Param("复权日期"), "20050608");
    EXPECT_EQ(Param("复权模式"), "2");
    EXPECT_EQ(Param("自动复权模式"), "Auto");
    EXPECT_EQ(TakeCalls(), QStringList{"ResetIndiFirstDate"});

    // All three values are moved away from the saved ones, so that each has to come back from the
    // parameters: the date, for example, from 20261216 to 20050608.
    commands->quanMethod = 0;
    commands->quanDate = 20261216;
    commands->autoQuan = false;
    command.EnterAddress(QStringLiteral("RECV"));
    EXPECT_EQ(commands->quanMethod, 2);
    EXPECT_EQ(commands->quanDate, 20050608);
    EXPECT_TRUE(commands->autoQuan);
    EXPECT_TRUE(TakeCalls().contains("SetFQCheck(2)"));
}

TEST_F(QuanCommandsTest, ARestoreOfBadValues)
{
    TSRFQAddressItem command;
    // The automatic setting is left out here on purpose of the check below: a missing value
    // restores as off.
    SetParam("复权模式", QStringLiteral("3"));
    SetParam("复权日期", QStringLiteral("none"));
    command.EnterAddress(QStringLiteral("recv"));
    EXPECT_EQ(commands->quanMethod, 3);
    EXPECT_EQ(commands->quanDate, 19910101) << "a date that is no number";
    EXPECT_FALSE(commands->autoQuan);
    TakeCalls();

    // A method that is no number stops the restore after the automatic switch. Method 3 and date
    // 19910101 stay from the first part, although the stored date 20100101 is readable.
    SetParam("复权模式", QStringLiteral("x"));
    SetParam("复权日期", QStringLiteral("20100101"));
    SetParam("自动复权模式", QStringLiteral("Auto"));
    command.EnterAddress(QStringLiteral("recv"));
    EXPECT_TRUE(commands->autoQuan) << "the automatic switch comes first";
    EXPECT_EQ(commands->quanMethod, 3);
    EXPECT_EQ(commands->quanDate, 19910101);
    EXPECT_EQ(TakeCalls(), QStringList{"ResetIndiFirstDate"});
}

TEST_F(QuanCommandsTest, OtherWordsOnlyRedrawAndNoneDoesNothing)
{
    TSRFQAddressItem command;
    command.EnterAddress(QStringLiteral("other"));
    EXPECT_EQ(TakeCalls(), QStringList{"ResetIndiFirstDate"});
    EXPECT_TRUE(params->values.isEmpty());
    // Blanks are trimmed away to an empty word, which does nothing at all, not even the redraw
    // that an unknown word brings.
    command.EnterAddress(QStringLiteral("  "));
    EXPECT_TRUE(TakeCalls().isEmpty());

    // The page is brought to the front before the word is looked at, so even an empty word enters
    // it.
    addresses->current = IntradayPageName;
    command.EnterAddress(QString());
    EXPECT_EQ(addresses->entered, QStringList{"K线走势|"}) << "the K-line page first";
}

}  // namespace
