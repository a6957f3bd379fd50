/*
 * Pins down the two steps that turn a page address into a command: PageCommandText cuts out what
 * follows a known prefix, and PageCommandPairs splits such a text into names and values. Neither
 * decodes percent escapes or plus signs.
 */
#include "ZorControl/general/web/PageCommands.h"

#include <gtest/gtest.h>

using namespace ZorControl;

namespace {

const QString Login = QStringLiteral("http://ktlv.login/?");

TEST(PageCommandsTest, TheCommandIsFoundAnywhereInTheAddress)
{
    struct Case {
        const char* address;
        std::optional<QString> text;
    };
    // A prefix with nothing after it gives an empty string, which differs from nullopt, the answer
    // when the prefix is missing. The last case lacks only the question mark.
    for (const auto& [address, text] : {
             Case{"http://ktlv.login/?uin=1&ticket=t", QStringLiteral("uin=1&ticket=t")},
             Case{"http://a.cn/x?back=http://ktlv.login/?uin=2", QStringLiteral("uin=2")},
             Case{"http://ktlv.login/?", QString()},
             Case{"res://ieframe.dll/http://ktlv.login/?name=%u4E2D", QStringLiteral("name=%u4E2D")},
             Case{"http://ktlv.close/?", std::nullopt},
             Case{"HTTP://KTLV.LOGIN/?uin=1", std::nullopt},  // as written, letter case and all
             Case{"http://ktlv.login/uin=1", std::nullopt},
         })
        EXPECT_EQ(PageCommandText(QString::fromLatin1(address), Login), text) << address;
}

TEST(PageCommandsTest, PairsAreSplitAtAmpersandsAndTheFirstOfANameCounts)
{
    struct Case {
        const char* text;
        QHash<QString, QString> pairs;
    };
    using Pairs = QHash<QString, QString>;
    // A pair splits at its first equals sign, so "key=a=b" gives "a=b". "opt=" keeps an empty
    // value, but "flag", having no equals sign, is dropped.
    for (const auto& [text, pairs] : {
             Case{"uin=1&ticket=a%20b&name=%E4%B8%AD+x", Pairs{{"uin", "1"}, {"ticket", "a%20b"}, {"name", "%E4%B8%AD+x"}}},
             Case{"uin=1&uin=2", Pairs{{"uin", "1"}}},
             Case{"opt=&key=a=b", Pairs{{"opt", ""}, {"key", "a=b"}}},
             Case{"flag&&uin=3&", Pairs{{"uin", "3"}}},
             Case{"", Pairs{}},
         })
        EXPECT_EQ(PageCommandPairs(QString::fromLatin1(text)), pairs) << text;
}

}  // namespace
