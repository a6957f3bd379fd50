// What the web window does with the links of its pages, and the stock codes
// that lead to a rating page.
#include "QMXSYShare/web/LinkInterception.h"

#include "../QmxTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace QMXSYShare;
using TKind = TLinkAction::TKind;

// An action written as {} is the default one, Follow with both texts empty. Captions and targets
// are held as UTF-8 bytes, because the captions are Chinese.
struct LinkCase {
    const char* caption;
    const char* target;
    TLinkAction action;
};

class InterceptLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(InterceptLinkTest, TheCaptionDecidesWhatALinkDoes)
{
    const LinkCase& c = GetParam();
    const TLinkAction action = InterceptLink(QString::fromUtf8(c.caption), QString::fromUtf8(c.target));
    // The cast gives a failure message a plain number for the scoped enum. Both texts are compared
    // in each row too, so a Follow or Jump that carried a stray address would fail.
    EXPECT_EQ(int(action.kind), int(c.action.kind));
    EXPECT_EQ(action.address, c.action.address);
    EXPECT_EQ(action.codeNum, c.action.codeNum);
}

TLinkAction download(const char* address)
{
    return {TKind::Download, QString::fromUtf8(address), {}};
}

TLinkAction jump(const char* codeNum)
{
    return {TKind::Jump, {}, QString::fromLatin1(codeNum)};
}

INSTANTIATE_TEST_SUITE_P(
    Links, InterceptLinkTest,
    ::testing::Values(
        LinkCase{"最新研究报告", "http://h/list.htm@SecuCode@http://reports.cn/YJBG/a.pdf",
                 download("http://reports.cn/YJBG/a.pdf")},
        LinkCase{"相关研究报告", "about:blank@SecuCode@http:\\\\reports.cn\\YJBG\\2024\\b.pdf",
                 download("http://reports.cn/YJBG/2024/b.pdf")},
        LinkCase{"相关研究报告", "x@SecuCode@a@SecuCode@b.pdf", download("a@SecuCode@b.pdf")},
        LinkCase{"最新研究报告", "x@SecuCode@", download("")},
        LinkCase{"最新研究报告", "http://h/stock/600000", {}},
        LinkCase{"最新研究报告", "http://h/@secucode@a.pdf", {}},
        LinkCase{"个股新闻", "http://h/stock?code=600000", jump("600000")},
        LinkCase{"个股新闻", "http://h/x@SecuCode@http://h/600036", jump("600036")},
        LinkCase{"", "http://h/000001", jump("1000001")},
        LinkCase{"秋棠阁", "http://h/300750", jump("1300750")},
        LinkCase{"秋棠阁", "http://h/200002", jump("1200002")},
        LinkCase{"秋棠阁", "http://h/900901", jump("900901")},
        LinkCase{"秋棠阁", "600000", jump("600000")},
        LinkCase{"秋棠阁", "http://h/000000", {}},
        LinkCase{"秋棠阁", "http://h/60000a", {}},
        LinkCase{"秋棠阁", "http://h/index.html", {}},
        LinkCase{"秋棠阁", "http://h/-12345", {}},
        LinkCase{"秋棠阁", "http://h/+12345", {}},
        LinkCase{"秋棠阁", "http://h/ 12345", {}},
        LinkCase{"秋棠阁", "http://h/６０００００", {}},
        LinkCase{"秋棠阁", "60000", {}},
        LinkCase{"秋棠阁", "", {}}));

// Covers the length limits on both sides of six, a letter among the digits, the all-zero code and
// the empty text. 900901 starts with 9 and so stays as it is, while 200002 becomes 1200002.
TEST(RatingCodeNumTest, ShenzhenCodesTakeTheirMarketDigit)
{
    const struct {
        const char* code;
        const char* codeNum;  // nullptr: none
    } cases[] = {{"600000", "600000"}, {"000001", "1000001"}, {"399001", "1399001"}, {"200002", "1200002"},
                 {"900901", "900901"}, {"000000", nullptr},   {"60000", nullptr},    {"6000000", nullptr},
                 {"60000x", nullptr},  {"", nullptr}};
    for (const auto& c : cases) {
        const std::optional<QString> codeNum = RatingCodeNum(QString::fromLatin1(c.code));
        EXPECT_EQ(codeNum.has_value(), c.codeNum != nullptr) << c.code;
        // The presence check above doesn't stop the test, so this guard keeps an unexpected empty
        // result from being dereferenced.
        if (codeNum && c.codeNum)
            EXPECT_EQ(*codeNum, QLatin1String(c.codeNum));
    }
}

TEST(RatingCodeNumTest, TheRatingPageOpensWithTheCodeMadeCurrent)
{
    const auto codes = std::make_shared<qmxtest::CurrentCode>(QStringLiteral("600000"));
    const auto addresses = std::make_shared<servicefakes::RecordingAddressServices>();
    // EnterRatingPage looks both services up in their global holders, so the fakes must be
    // assigned before it is called.
    servicefakes::Assigned<ZorPlugInterface::ICodeNumServices> codesAssigned(ZorPlugInterface::CodeNumServices, codes);
    servicefakes::Assigned<ZorPlugInterface::IAddressServices> addressesAssigned(ZorPlugInterface::AddressServices,
                                                                                addresses);
    EnterRatingPage(QStringLiteral("1000001"));
    EXPECT_EQ(codes->madeCurrent, QStringList{QStringLiteral("1000001")});
    // The fake records an entry as the page name and the code number joined by "|".
    EXPECT_EQ(addresses->entered, QStringList{QStringLiteral("个股评测|1000001")});
}

}  // namespace
