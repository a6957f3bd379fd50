#include "SectorQuotes/mystockeditor/InplaceKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace SectorQuotes;

struct InplaceKeyCase {
    const char* text;
    int caret;
    char16_t key;
    bool priceColumn;
    bool accepted;
};

class InplaceKeyTest : public ::testing::TestWithParam<InplaceKeyCase> {};

TEST_P(InplaceKeyTest, AcceptsOrRefuses)
{
    const InplaceKeyCase& c = GetParam();
    EXPECT_EQ(InplaceKeyAccepted(QString::fromLatin1(c.text), c.caret, QChar(c.key), c.priceColumn), c.accepted)
        << c.text << " caret " << c.caret << " key " << static_cast<int>(c.key);
}

INSTANTIATE_TEST_SUITE_P(
    PriceAndMark, InplaceKeyTest,
    ::testing::Values(
        // 1000 is above 999: only Backspace and Enter still go in.
        InplaceKeyCase{"1000", 4, u'5', true, false}, InplaceKeyCase{"1000", 4, u'.', true, false},
        InplaceKeyCase{"1000", 4, u'\b', true, true}, InplaceKeyCase{"1000", 4, u'\r', true, true},
        // Two decimals typed: no digit behind them, one before the point still goes.
        InplaceKeyCase{"12.34", 5, u'5', true, false}, InplaceKeyCase{"12.34", 3, u'5', true, false},
        InplaceKeyCase{"12.34", 2, u'5', true, true}, InplaceKeyCase{"12.3", 4, u'4', true, true},
        // A seventh character.
        InplaceKeyCase{"123.45", 2, u'1', true, false}, InplaceKeyCase{"99.5", 4, u'5', true, true},
        // A second point.
        InplaceKeyCase{"1.5", 3, u'.', true, false}, InplaceKeyCase{"15", 2, u'.', true, true},
        // Only digits, the point and the control keys, in any column.
        InplaceKeyCase{"", 0, u'a', true, false}, InplaceKeyCase{"", 0, u'-', false, false},
        InplaceKeyCase{"", 0, u'7', false, true}, InplaceKeyCase{"", 0, u'\xFF11', true, false},
        // The mark column has no price limits.
        InplaceKeyCase{"1000", 4, u'5', false, true}, InplaceKeyCase{"123456", 6, u'7', false, true}));

TEST(InplaceTextBeforeKeyTest, TextThatIsNoNumberOrZeroIsEmptied)
{
    EXPECT_EQ(InplaceTextBeforeKey(QStringLiteral("0")), QString());
    EXPECT_EQ(InplaceTextBeforeKey(QStringLiteral("0.00")), QString());
    EXPECT_EQ(InplaceTextBeforeKey(QStringLiteral("abc")), QString());
    EXPECT_EQ(InplaceTextBeforeKey(QStringLiteral("12.")), QStringLiteral("12."));
    EXPECT_EQ(InplaceTextBeforeKey(QStringLiteral("8.5")), QStringLiteral("8.5"));
}

}  // namespace
