/*
 * Checks how GetPinyin shortens security names to capital initials, including names whose
 * characters have several readings, full-width letters, blanks and the ST prefixes.
 */
#include "ZorShare100/PinYin.h"

#include <gtest/gtest.h>

namespace ZorShare100 {
namespace {

struct PinyinCase {
    const char16_t* name;
    const char* initials;
};

TEST(GetPinyinTest, GivesTheInitialsOfSecurityNames)
{
    // A leading "*" is dropped and blanks vanish, so "*ST 东电" gives STDD, while "S*ST" is kept
    // whole and in capitals. Half-width signs such as "(" pass through.
    const PinyinCase cases[] = {
        {u"浦发银行", "PFYH"},
        {u"招行", "ZH"},
        {u"重庆啤酒", "CQPJ"},
        {u"西藏药业", "XZYY"},
        {u"深圳能源", "SZNY"},
        {u"鑫科材料", "XKCL"},
        {u"*ST 东电", "STDD"},
        {u"S*ST 华光", "S*STHG"},
        {u"s*st华光", "S*STHG"},
        {u"Ａ股指数", "AGZS"},
        {u"１号", "AH"},
        {u"ETF(沪)-A/B", "ETF(H)-A/B"},
        {u"", ""},
        {u"   ", ""},
        {u"*", ""},
    };
    for (const auto& [name, initials] : cases) {
        const QString text = QString::fromUtf16(name);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(GetPinyin(text), QLatin1String(initials));
    }
}

TEST(GetPinyinTest, KeepsAtMostTenInitialsAfterThePrefix)
{
    // The name has 14 characters, of which ten give initials. The prefix does not count, so the
    // second result is 4 + 10 = 14 long.
    const QString longName = QStringLiteral("中国工商银行股份有限公司北京");
    EXPECT_EQ(GetPinyin(longName), QLatin1String("ZGGSYHGFYX"));
    EXPECT_EQ(GetPinyin(QStringLiteral("S*ST") + longName), QLatin1String("S*STZGGSYHGFYX"));
}

TEST(GetPinyinTest, CorrectsOnlyTheFirstOccurrenceOfTheProducedInitials)
{
    // 银行 gives YX; the first YX (from 一心) is the one overwritten.
    EXPECT_EQ(GetPinyin(QStringLiteral("一心银行")), QLatin1String("YHYX"));
}

TEST(GetPinyinTest, UnknownSecondLevelCharacterGivesQuestionMark)
{
    EXPECT_EQ(GetPinyin(QStringLiteral("丫鬟")), QLatin1String("Y?"));
}

}  // namespace
}  // namespace ZorShare100
