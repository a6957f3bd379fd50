// The texts the login sends out: the login notice and the external-account address.
#include "L1Login/datamodule/LoginTexts.h"

#include "ZorShare100/Md5.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

// The text is UIN, product, user and remember flag, joined by semicolons. For type "0" the UIN is
// sent as a number and the user by name; for the other types the UIN is sent as it stands and a 1
// replaces the name.
TEST(CrierTextTest, TellsTheLoginKindTheProductAndWhetherTheLoginIsRemembered)
{
    struct Case {
        const char* loginType;
        const char* uin;
        bool remembered;
        const char* expected;
    };
    // For type "0", "0012" becomes 12, and an empty or non-numeric UIN becomes 0. 4294967296 is 2
    // to the power 32, so the number needs more than 32 bits. With type "-1" an empty UIN stays
    // empty.
    const Case cases[] = {
        {"0", "12345", true, "12345;36;demo;1"},
        {"0", "12345", false, "12345;36;demo;0"},
        {"0", "", true, "0;36;demo;1"},
        {"0", "abc", false, "0;36;demo;0"},
        {"0", "0012", true, "12;36;demo;1"},
        {"0", "4294967296", true, "4294967296;36;demo;1"},
        {"3", "900123", true, "900123;36;1;1"},
        {"4", "900123", false, "900123;36;1;0"},
        {"-1", "", false, ";36;1;0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CrierText({QString::fromLatin1(c.loginType), QString::fromLatin1(c.uin), QStringLiteral("36"),
                             QStringLiteral("demo"), c.remembered}),
                  QString::fromUtf8(c.expected))
            << c.loginType << " " << c.uin;
}

// The prefix is passed in and separated by a bar; serial, product and version follow "74", joined
// by underscores.
TEST(MachineReportTest, NamesTheProductLineMachineProductAndVersion)
{
    const TMachineReport machine{QStringLiteral("SN-1"), QStringLiteral("36"), QStringLiteral("5.3")};
    EXPECT_EQ(machine.Text(QStringLiteral("KTLV_0_0_0")), QStringLiteral("KTLV_0_0_0|74_SN-1_36_5.3"));
}

// The serial and token contain a space, "&", "+" and "=" on purpose: an unencoded "&" would end
// the value early.
TEST(OtherLoginAddressTest, EncodesEachValueAndKeepsTheSerialInTheReport)
{
    const TOtherLoginAddress address{QStringLiteral("http://127.0.0.1:9101/Site/OtherLogin/2"),
                                     {QStringLiteral("WD 1&2"), QStringLiteral("36"), QStringLiteral("5.3")},
                                     QStringLiteral("a+b=c&d"),
                                     QStringLiteral("4")};
    const QString built = OtherLoginAddress(address);
    const QString base = QStringLiteral("http://127.0.0.1:9101/Site/OtherLogin/2?");
    ASSERT_TRUE(built.startsWith(base)) << built.toStdString();

    const QUrlQuery query(built.mid(base.size()));
    const auto value = [&](const char* key) { return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    EXPECT_EQ(value("report"), QStringLiteral("NKTLV_0_0_0|74_WD 1&2_36_5.3"));
    EXPECT_EQ(value("productid"), QStringLiteral("36"));
    EXPECT_EQ(value("product"), QStringLiteral("500"));
    EXPECT_EQ(value("type"), QStringLiteral("502001"));
    EXPECT_EQ(value("access_token"), QStringLiteral("a+b=c&d"));
    EXPECT_EQ(value("login_type"), QStringLiteral("4"));
    // The serial also travels as an upper-case MD5, beside its plain form in the report.
    EXPECT_EQ(value("disk_sn"), ZorShare100::MD5UpperHex("WD 1&2"));
    // The count shows that no value was split into extra items.
    EXPECT_EQ(query.queryItems().size(), 7);
}

// An empty page address must not yield a bare query string.
TEST(OtherLoginAddressTest, NoPageAddressGivesNoAddress)
{
    EXPECT_EQ(OtherLoginAddress({QString(), {QStringLiteral("SN"), QStringLiteral("2"), QString()}, QString(),
                                 QStringLiteral("3")}),
              QString());
}

}  // namespace
}  // namespace L1Login
