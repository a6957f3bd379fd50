/*
 * Checks how a rule turns a reply's market type and code text into a code number, with 0 for a
 * pair the rule does not accept. The same pair can differ by rule: 399001 in market type 9 gives
 * 0, 1399001 or 399001.
 */
#include "L2QuoteStore/wire/L2CodeNumbers.h"

#include <gtest/gtest.h>

namespace {

using namespace L2QuoteStore;
using R = TReplyCodeRule;

struct TCase {
    R rule;
    int marketType;
    const char* code;
    int codeNum;
};

TEST(L2CodeNumbers, EachRuleFormsTheCodeNumberOfItsReplies)
{
    const TCase cases[] = {
        {R::StockOnly, 0, "000001", 1000001},
        {R::StockOnly, 10, "600000", 600000},
        {R::StockOnly, 9, "399001", 0},
        {R::StockOnly, 19, "000001", 0},
        {R::ShenzhenPrefixed, 9, "399001", 1399001},
        {R::ShenzhenPrefixed, 19, "000001", 1},
        {R::ShenzhenPrefixed, 30, "000700", 700},
        {R::Plain, 9, "399001", 399001},
        {R::ShanghaiIndexOnly, 19, "000016", 16},
        {R::ShanghaiIndexOnly, 9, "399001", 0},
        {R::Integrated, 0, "000002", 1000002},
        {R::Integrated, 33, "000700", 3000700},
        {R::ShenzhenStockPrefixed, 5, "000002", 1000002},
        {R::ShenzhenStockPrefixed, 9, "399001", 399001},
        {R::ShenzhenStockPrefixed, 10, "600000", 600000},
        {R::ShenzhenPrefixed, 0, "00000x", 0},
        {R::Plain, 10, "", 0},
    };
    for (const TCase& c : cases) {
        // Names the row in a failure message, since the loop goes on after a mismatch and the rows
        // share one check. The rule is cast to int to be printed as a number.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.rule) << " " << c.marketType << " " << c.code);
        EXPECT_EQ(ReplyCodeNum(c.rule, c.marketType, QString::fromLatin1(c.code)), c.codeNum);
    }
}

}  // namespace
