#include "ZorShare100/LogRedaction.h"

#include <gtest/gtest.h>

namespace {

TEST(LogRedaction, HidesTheValuesOfSecretParametersOnly)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://h/p?access_token=T0K3N&x=1", "http://h/p?access_token=***&x=1"},
        {"http://h/p?uin=7&ticket=abc&access_token=def&name=n",
         "http://h/p?uin=7&ticket=***&access_token=***&name=n"},
        {"http://h/?Key=k1&PASSWORD=p%20w&Disk_SN=ABCDEF", "http://h/?Key=***&PASSWORD=***&Disk_SN=***"},
        {"ticket=first&b=2", "ticket=***&b=2"},
        {"http://h/?a=1&amp;ticket=abc", "http://h/?a=1&amp;ticket=***"},
        {"http://h/?ticket=abc#ticket", "http://h/?ticket=***#ticket"},
        {"http://h/cb#access_token=T0K3N&expires_in=7200", "http://h/cb#access_token=***&expires_in=7200"},
        // Names that only contain a secret name, and secret names outside a parameter, stay.
        {"http://h/?monkey=1&ticketing=2&my_password=3", "http://h/?monkey=1&ticketing=2&my_password=3"},
        {"http://h/key=1/password", "http://h/key=1/password"},
        // Nothing to hide in an empty value; the raw report text is no secret parameter.
        {"http://h/?ticket=&report=NKTLV_0_0_0|74_SERIAL_2_5.3", "http://h/?ticket=&report=NKTLV_0_0_0|74_SERIAL_2_5.3"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases)
        EXPECT_EQ(ZorShare100::RedactUrlSecrets(QString::fromUtf8(url)), QString::fromUtf8(expected)) << url;
}

}  // namespace
