/*
 * Checks how the variant value TCommonData converts and compares what it holds. A conversion ends
 * in one of three ways: it gives a value, it throws ConvertError for text that does not parse as
 * the number asked for, or, for a forbidden pair of kinds, it writes one debug line and gives a
 * neutral value. Null stands apart and reads as an unassigned value without any of this. SameValue
 * compares across kinds and matches two nulls, which the operators do not.
 */
#include "ZorControl/general/datamodel/detail/CommonData.h"
#include "ZorControl/general/datamodel/detail/DMConst.h"

#include "TestRecords.h"

#include "classlib/DelphiFormat.h"

#include <gtest/gtest.h>

using namespace ZorControl;
using dmtest::DebugLines;

namespace {

TEST(CommonDataTest, NullReadsAsTheUnassignedValueOfEachKind)
{
    const TCommonData null{};
    EXPECT_EQ(null.Kind(), vtNull);
    EXPECT_EQ(null.AsInteger(), CUnSignedInteger);
    EXPECT_EQ(null.AsInt64(), CUnSignedInt64);
    EXPECT_EQ(null.AsChar(), CUnSignedChar);
    EXPECT_EQ(null.AsExtended(), CUnSignedFloat);
    EXPECT_EQ(null.AsString(), QString());
    EXPECT_EQ(null.AsObject(), nullptr);
}

TEST(CommonDataTest, ConversionsBetweenNumberKinds)
{
    EXPECT_EQ(TCommonData(qint32(-5)).AsInt64(), -5);
    // Narrowing keeps the low bits and is no error: 0x141 becomes the byte 0x41, and 0x100000007
    // on the next line becomes 7.
    EXPECT_EQ(TCommonData(qint32(0x141)).AsChar(), char(0x41));
    EXPECT_EQ(TCommonData(qint64(0x100000007LL)).AsInteger(), 7);
    EXPECT_EQ(TCommonData('A').AsInteger(), 65);
    EXPECT_EQ(TCommonData('A').AsString(), QStringLiteral("A"));
    // The fraction is cut towards zero, so -2.75 gives -2; rounding down would give -3.
    EXPECT_EQ(TCommonData(-2.75).AsInteger(), -2);
    EXPECT_EQ(TCommonData(1.5).AsString(), QStringLiteral("1.5"));
    EXPECT_EQ(TCommonData(1e20).AsString(), QStringLiteral("1E20"));
    EXPECT_EQ(TCommonData(qint32(42)).AsString(), QStringLiteral("42"));
    EXPECT_EQ(TCommonData(QStringLiteral("12")).AsInteger(), 12);
    EXPECT_EQ(TCommonData(QStringLiteral("x")).AsChar(), 'x');
    EXPECT_DOUBLE_EQ(double(TCommonData(QStringLiteral("2.5")).AsExtended()), 2.5);
}

TEST(CommonDataTest, ATextThatIsNoNumberThrowsTheConversionError)
{
    EXPECT_THROW(TCommonData(QStringLiteral("abc")).AsInteger(), classlib::ConvertError);
    EXPECT_THROW(TCommonData(QStringLiteral("1.5")).AsInt64(), classlib::ConvertError);
    EXPECT_THROW(TCommonData(QStringLiteral("abc")).AsExtended(), classlib::ConvertError);
}

struct CastCase {
    TCommonData value;
    const char* line;
    std::function<void(const TCommonData&)> read;
};

TEST(CommonDataTest, ForbiddenConversionsWriteTheCastErrorAndGiveTheNeutralValue)
{
    auto record = dmtest::quote(1);
    // The value holds the address of an object that record still owns, so record has to outlive
    // the cases.
    const TCommonData object(static_cast<TDMDataBase*>(record.get()));
    const std::vector<CastCase> cases = {
        {1.5, "(Float->Char)无效的类型转换", [](const TCommonData& v) { EXPECT_EQ(v.AsChar(), 0); }},
        {object, "(Class->Integer)无效的类型转换", [](const TCommonData& v) { EXPECT_EQ(v.AsInteger(), 0); }},
        {object, "(Class->String)无效的类型转换", [](const TCommonData& v) { EXPECT_EQ(v.AsString(), QString()); }},
        {qint32(3), "(Integer->Class)无效的类型转换", [](const TCommonData& v) { EXPECT_EQ(v.AsObject(), nullptr); }},
        {QStringLiteral("ab"), "(String->Char)无效的类型转换", [](const TCommonData& v) { EXPECT_EQ(v.AsChar(), 0); }},
    };
    for (const CastCase& c : cases) {
        // Made anew for each case, so that lines() holds just the line of this one conversion.
        DebugLines debug;
        c.read(c.value);
        EXPECT_EQ(debug.lines(), QStringList{QString::fromUtf8(c.line)});
    }
}

TEST(CommonDataTest, SameValueMatchesNullsWhileEqualityNeverDoes)
{
    EXPECT_TRUE(TCommonData::SameValue(TCommonData(), TCommonData()));
    EXPECT_FALSE(TCommonData() == TCommonData());
    EXPECT_FALSE(TCommonData::SameValue(TCommonData(), qint32(0)));
    // The number 12 and the text "12" are the same value here, yet unequal under == on the next
    // line, where the kinds have to match.
    EXPECT_TRUE(TCommonData::SameValue(qint32(12), QStringLiteral("12")));
    EXPECT_FALSE(TCommonData(qint32(12)) == TCommonData(QStringLiteral("12")));
    EXPECT_TRUE(TCommonData(QStringLiteral("a")) == TCommonData(QStringLiteral("a")));
}

TEST(CommonDataTest, OrderHoldsOnlyWithinOneKind)
{
    EXPECT_TRUE(TCommonData(qint32(1)) < TCommonData(qint32(2)));
    EXPECT_TRUE(TCommonData(qint64(-1)) < TCommonData(qint64(0x100000000LL)));
    EXPECT_TRUE(TCommonData(QStringLiteral("B")) > TCommonData(QStringLiteral("A")));
    // Characters are ordered as unsigned bytes: 0xF0 counts as 240 and comes after 'a' (97), where
    // a signed char would make it -16.
    EXPECT_TRUE(TCommonData('\xF0') > TCommonData('a'));
    EXPECT_FALSE(TCommonData(qint32(1)) < TCommonData(2.0));
    EXPECT_FALSE(TCommonData() < TCommonData());
}

}  // namespace
