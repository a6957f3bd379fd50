// The indicator codes: pinyin initials of every indicator but the empty ones,
// "VOLMA" and the level-2 indicators.
#include "IntradayChartL2/package/KeyCodes.h"

#include <QMap>

#include <gtest/gtest.h>

namespace {

TEST(TechCodesTest, EveryNameButVolumeAverageEmptyAndLevel2GetsItsInitials)
{
    // The two lists are read in step, so entry i of one is the full name of entry i of the other.
    // The name of two spaces has to count as empty, and "VOLMA" has a full name yet must still be
    // left out.
    const QStringList names{QStringLiteral("MACD"), QStringLiteral("VOLMA"), QString(), QStringLiteral(" KDJ "),
                            QStringLiteral("大单买入"), QStringLiteral("  "), QStringLiteral("BIAS")};
    const QStringList fullNames{QStringLiteral("平滑异同平均"), QStringLiteral("成交量均线"), QString(),
                                QStringLiteral(" 随机指标 "), QStringLiteral("大单买入"), QString(),
                                QStringLiteral("乖离率")};
    // A map compares the registrations without their order; if a key came twice, only its last
    // value would show.
    QMap<QString, QString> codes;
    IntradayChartL2::RegisterTechCodes(names, fullNames, 42,
                                       [&](const QString& key, const QString& name, int addressNo, const QString& param) {
                                           codes.insert(key, name + u'|' + QString::number(addressNo) + u'|' + param);
                                       });
    // Padding goes from all three parts: " KDJ " with " 随机指标 " gives the key "(KDJ)" and the value
    // "随机指标|42|KDJ".
    const QMap<QString, QString> expected{{QStringLiteral("(MACD)"), QStringLiteral("平滑异同平均|42|MACD")},
                                          {QStringLiteral("(KDJ)"), QStringLiteral("随机指标|42|KDJ")},
                                          {QStringLiteral("(BIAS)"), QStringLiteral("乖离率|42|BIAS")}};
    EXPECT_EQ(codes, expected);
}

}  // namespace
