// Every kind of information packet, asked with items of every shape a client
// may send: too few or too many, attackCodes of every kind of security, dates that
// are no report period, IDs of every length. None may crash the server; what
// names no file is no file.
#include "ServedInfoFiles.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace dataserver::test;

namespace {

const QStringList attackKinds{
    "股票基本信息", "公司资讯", "公司资讯明细", "公司评论", "公司评论明细", "公司公告", "公司公告明细", "业绩预报",
    "业绩预报明细", "季报中报年报", "季报中报年报明细", "GSGK", "股本结构变化列表", "股本结构变化列表明细",
    "发行新股与配股", "发行新股与配股内容", "业绩简报", "新会计制度报表清单", "资产负债表_新_金融",
    "资产负债表_新_非金融", "利润分配表_新_金融", "利润分配表_新_非金融", "现金流量表_新_金融", "现金流量表_新_非金融",
    "权益变动表", "每股指标", "盈利能力", "偿债能力", "增长能力", "运营能力", "分红能力", "资本结构", "价格比率", "SDGD",
    "LTGD", "股东户数", "基金QFII日期列表", "基金QFII持股", "FHSP", "关联公司年度", "关联公司",
    "基金基本信息", "基金概况", "基金首次发行", "基金管理公司概况", "基金托管人", "基金分红", "基金份额结构",
    "基金的财务指标报告期", "基金财务指标", "基金的资产负债表报告期", "基金资产负债表", "基金的利润表报告期", "基金利润表",
    "基金的发起人报告期", "基金发起人", "基金持仓调整报告期", "基金持仓调整", "基金的持仓报告期", "基金的持仓",
    "基金的持仓该股的数量", "资产的配置与调整报告期", "资产配置与调整", "基金的十大持有人报告期", "基金十大持有人",
    "基金的十大持有人Other", "基金的十大持有人明细", "基金公告", "基金公告明细", "基金业绩预报", "基金业绩预报明细",
    "资讯与评论", "资讯与评论明细", "基金净值报告期", "基金净值", "基金周净值", "基金月净值", "基金升贴水报告年度",
    "基金升贴水", "升贴水周净值", "升贴水月净值"};

// A bank and a B share, a fund, an index, no security, and attackCodes of the
// wrong length.
const QStringList attackCodes{"600000", "900901", "510050", "000300", "999999", "60000", "6000000"};

// Sub-kinds, periods, serials and IDs, good and bad.
const QStringList attackItems{"", "0", "1", "4", "5", "-1", "99", "jbxx", "zqgk", "datelist", "gdlb", "cgls", "fh",
                         "2024-03-31", "2023-12-31", "2024-06-30", "2024-02-30", "1900-12-31", "9999-12-31",
                         "2024-3-31", "2024", "0000", "60000001", "60000099", "60000020240331",
                         "6000002024061400", "6000002024061499", "51005020240331", "5100502024061401",
                         "99999999999999999999999999999999"};

void expectFoundOrNoFile(const QStringList& items)
{
    const QString path = items.join(u'\\') + QStringLiteral(".dat");
    const auto outcome = ServedInfoFiles::shared().file(path).outcome;
    EXPECT_TRUE(outcome == dataserver::ContentFiles::Outcome::Found
                || outcome == dataserver::ContentFiles::Outcome::NoFile)
        << path.toStdString();
}

}  // namespace

TEST(InfoFilesInputTest, EveryKindTakesItemsOfAnyShape)
{
    for (const QString& kind : attackKinds) {
        expectFoundOrNoFile({kind, QString()});
        for (const QString& code : attackCodes) {
            expectFoundOrNoFile({kind, code});
            for (const QString& other : attackItems) {
                expectFoundOrNoFile({kind, code, other});
                expectFoundOrNoFile({kind, other, code});
            }
        }
        for (const QString& other : attackItems)
            expectFoundOrNoFile({kind, other});
        for (const char* word : {"jbxx", "datelist", "gdlb", "cgls", "fh", "2024-03-31"})
            for (const QString& other : attackItems)
                expectFoundOrNoFile({kind, QString::fromLatin1(word), "600000", other});
    }
}
