// The page address made from an advertising template.
#include "WebPages/advertising/AddressTemplate.h"

#include "classlib/ChinaClock.h"

#include <gtest/gtest.h>

namespace WebPages {
namespace {

// MD5("secret") and the key of "a=10001&b=2" signed with it.
const QString SecretDigest = QStringLiteral("5eb65d433a752f20d1da4eb86c784c8a");
const QString KeyOfA10001B2 = QStringLiteral("51be160edaac952e13afffb9d4d5fd4c");
// 2024-01-02 03:04:05 China time.
const QString FixedSeconds = QStringLiteral("1704135845");

// The user name and the password carry outer spaces, while the addresses expected below hold Demo
// and the MD5 of "secret" without them, so the cases also check the trimming.
TTemplateValues fixedValues()
{
    TTemplateValues values;
    values.uin = QStringLiteral("10001");
    values.diskSerial = QStringLiteral("WD-123");
    values.productNo = QStringLiteral("74");
    values.version = QStringLiteral("5.3");
    values.userName = QStringLiteral(" Demo ");
    values.password = QStringLiteral(" secret ");
    values.now = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), classlib::chinaZone());
    values.allowedHosts = {QStringLiteral("127.0.0.1"), QStringLiteral("ads.example.com")};
    return values;
}

// Lower-casing touches the template alone: WD-123 and Demo keep their capitals even when the
// template is in upper case. The key signs the filled text between the ? and &skey=, here
// a=10001&b=2; when no &skey= follows the ?, the key is left empty.
TEST(AddressTemplateTest, PlaceholdersAreFilledAfterTheTemplateIsLowerCased)
{
    const struct {
        const char* name;
        const char* addressTemplate;
        const char* address;
    } cases[] = {
        {"lower case", "http://127.0.0.1/ad?u=%uin%&h=%hd%&p=%pid%&v=%version%&n=%username%&w=%password%&t=%lctime%",
         "http://127.0.0.1/ad?u=10001&h=WD-123&p=74&v=5.3&n=Demo&w=5eb65d433a752f20d1da4eb86c784c8a&t=1704135845"},
        {"upper case", " HTTP://127.0.0.1/AD?U=%UIN%&H=%HD%&P=%PID%&V=%VERSION%&N=%USERNAME%&W=%PASSWORD%&T=%LCTIME% ",
         "http://127.0.0.1/ad?u=10001&h=WD-123&p=74&v=5.3&n=Demo&w=5eb65d433a752f20d1da4eb86c784c8a&t=1704135845"},
        {"each occurrence", "http://127.0.0.1/?a=%uin%&b=%uin%", "http://127.0.0.1/?a=10001&b=10001"},
        {"key of the query before &skey=", "http://127.0.0.1/p?a=%uin%&b=2&skey=%key%",
         "http://127.0.0.1/p?a=10001&b=2&skey=51be160edaac952e13afffb9d4d5fd4c"},
        {"no &skey=", "http://127.0.0.1/p?a=1&k=%key%", "http://127.0.0.1/p?a=1&k="},
        {"&skey= before the ?", "http://127.0.0.1/x&skey=1/p?k=%key%", "http://127.0.0.1/x&skey=1/p?k="},
        {"no placeholders", "HTTP://127.0.0.1/Site/Ad/GG01", "http://127.0.0.1/site/ad/gg01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FillAddressTemplate(QString::fromUtf8(c.addressTemplate), fixedValues()).address,
                  QString::fromUtf8(c.address));
    }
}

// A value's own % becomes %25, so a user name holding %key% ends as %25key%25 and a later
// replacement cannot find a placeholder in it. The cleared uin is written as 0.
TEST(AddressTemplateTest, ValuesArePercentEncodedAndCannotFormPlaceholders)
{
    TTemplateValues values = fixedValues();
    values.uin.clear();
    values.userName = QStringLiteral("张 三&x=%key%");
    values.diskSerial = QStringLiteral("%lctime%");
    const TFilledAddress filled =
        FillAddressTemplate(QStringLiteral("http://127.0.0.1/p?u=%uin%&n=%username%&h=%hd%&skey=%key%"), values);
    // The comparison stops before &skey= because the key depends on the whole filled query, and no
    // expected key is kept for this one.
    EXPECT_EQ(filled.address.left(filled.address.indexOf(QStringLiteral("&skey="))),
              QStringLiteral("http://127.0.0.1/p?u=0&n=%E5%BC%A0%20%E4%B8%89%26x%3D%25key%25&h=%25lctime%25"));
}

TEST(AddressTemplateTest, LcTimeIsTheSecondsSinceEightOClockOnTheFirstOfJanuary1970ChinaTime)
{
    TTemplateValues values = fixedValues();
    const QDateTime china = values.now;
    // One instant in three zones: 03:04:05 on 2 January in China is 19:04:05 UTC on the day
    // before. The seconds must come out the same, so the result may not depend on the zone the
    // clock value carries.
    for (const QDateTime& now : {china, china.toUTC(), china.toTimeZone(QTimeZone("America/New_York"))}) {
        values.now = now;
        EXPECT_EQ(FillAddressTemplate(QStringLiteral("http://h/?t=%LcTiMe%"), values).address,
                  QStringLiteral("http://h/?t=") + FixedSeconds);
    }
    // Eight o'clock China time on that day is midnight UTC, the zero of Unix time. With 59.999
    // seconds past it the result is 59, so milliseconds are cut off and not rounded.
    values.now = QDateTime(QDate(1970, 1, 1), QTime(8, 0, 59, 999), classlib::chinaZone());
    EXPECT_EQ(FillAddressTemplate(QStringLiteral("http://h/?t=%lctime%"), values).address,
              QStringLiteral("http://h/?t=59"));
}

// The password's digest and the key go only to an allowed host over https or
// on this machine; everything else is filled all the same.
TEST(AddressTemplateTest, SecretsGoOnlyToAllowedHostsOverHttpsOrLoopback)
{
    const struct {
        const char* addressTemplate;
        bool signed_;
    } cases[] = {
        {"http://127.0.0.1:9101/p?w=%password%&a=1&skey=%key%", true},
        {"https://ads.example.com/p?w=%password%&a=1&skey=%key%", true},
        {"HTTPS://ADS.EXAMPLE.COM/p?w=%password%&a=1&skey=%key%", true},
        {"http://ads.example.com/p?w=%password%&a=1&skey=%key%", false},
        {"https://evil.example.com/p?w=%password%&a=1&skey=%key%", false},
        {"https://127.0.0.1@evil.example.com/p?w=%password%&a=1&skey=%key%", false},
        {"https://evil.example.com\\@127.0.0.1/p?w=%password%&a=1&skey=%key%", false},
        {"https://%uin%.example.com/p?w=%password%&a=1&skey=%key%", false},
        // QUrl names the host of this invalid address, but the browser is handed "http://http//127.0.0.1:...".
        {"http://127.0.0.1:%username%/p?w=%password%&a=1&skey=%key%", false},
        {"ftp://127.0.0.1/p?w=%password%&a=1&skey=%key%", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.addressTemplate);
        TFilledAddress filled = FillAddressTemplate(QString::fromUtf8(c.addressTemplate), fixedValues());
        EXPECT_EQ(filled.maySign, c.signed_);
        EXPECT_EQ(filled.address.contains(SecretDigest), c.signed_);
        // Each template ends in %key%, so an address that may not be signed ends in a bare &skey=.
        EXPECT_EQ(filled.address.endsWith(QStringLiteral("&skey=")), !c.signed_);
        // The two secrets are the password's digest and the key.
        EXPECT_EQ(filled.secrets.size(), c.signed_ ? 2 : 0);
        // AppendLoginBinding changes the address in place, so the state before it is copied for
        // the comparison.
        const QString unbound = filled.address;
        AppendLoginBinding(filled, {QStringLiteral("3"), QStringLiteral("t0k")});
        EXPECT_EQ(filled.address, c.signed_ ? unbound + QStringLiteral("&login_type=3&access_token=t0k") : unbound);
    }
}

// The expected key is the one for a=10001&b=2 alone. Appending the login type and the token before
// signing would change the signed text and with it the key.
TEST(AddressTemplateTest, TheKeySignsTheAddressBeforeTheLoginTypeIsAppended)
{
    TFilledAddress filled =
        FillAddressTemplate(QStringLiteral("http://127.0.0.1/p?a=%uin%&b=2&skey=%key%"), fixedValues());
    AppendLoginBinding(filled, {QStringLiteral("3"), QStringLiteral("a+b/c")});
    EXPECT_EQ(filled.address,
              QStringLiteral("http://127.0.0.1/p?a=10001&b=2&skey=") + KeyOfA10001B2
                  + QStringLiteral("&login_type=3&access_token=a%2Bb%2Fc"));
    // The token is listed in its encoded form, a%2Bb%2Fc, as it stands in the address; the raw
    // a+b/c would not be found there when the log hides secrets. The digest is listed although
    // this template has no %password%.
    EXPECT_EQ(filled.secrets, QStringList({SecretDigest, KeyOfA10001B2, QStringLiteral("a%2Bb%2Fc")}));
}

TEST(AddressTemplateTest, TheLoggedAddressHidesTheFilledSecretsAndTheSecretParameters)
{
    // Two rules work together here: the digest and the key are hidden because they are in the
    // list, while T1 and abc are not listed and are hidden by their parameter names. The uin stays
    // readable.
    const QString logged = LoggableAddress(
        QStringLiteral("http://127.0.0.1/p?w=") + SecretDigest + QStringLiteral("&skey=") + KeyOfA10001B2
            + QStringLiteral("&ticket=T1&access_token=abc&uin=10001"),
        {SecretDigest, KeyOfA10001B2});
    EXPECT_EQ(logged, QStringLiteral("http://127.0.0.1/p?w=***&skey=***&ticket=***&access_token=***&uin=10001"));
}

}  // namespace
}  // namespace WebPages
