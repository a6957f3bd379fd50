#include "classlib/StringList.h"

#include <gtest/gtest.h>

namespace classlib {
namespace {

TEST(CommaText, RoundTrips)
{
    const struct {
        QStringList items;
        QString text;
    } cases[] = {
        {{}, ""},
        {{"a", "b", "c"}, "a,b,c"},
        {{"a b", "c"}, R"("a b",c)"},
        {{"1,5", "x"}, R"("1,5",x)"},
        {{R"(say "hi")"}, R"("say ""hi""")"},
        {{"tab\there"}, "\"tab\there\""},
        {{"a", "", "b"}, "a,,b"},
        {{""}, R"("")"},
        {{"", ""}, ","},
        {{"浦发银行", "600000"}, "浦发银行,600000"},
    };
    for (const auto& [items, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(commaText(items), text);
        EXPECT_EQ(fromCommaText(text), items);
    }
}

TEST(CommaText, ReadsLikeTheClassLibrary)
{
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {"a b c", {"a", "b", "c"}},
        {"  a ,  b  ", {"a", "b"}},
        {"a,", {"a", ""}},
        {"a, ", {"a"}},
        {",a", {"", "a"}},
        {R"("x""y",z)", {R"(x"y)", "z"}},
        {R"("a,b" , c)", {"a,b", "c"}},
        {R"("open, to the end)", {"open, to the end"}},
        {R"("a"b)", {"a", "b"}},
        {R"(a"b,c)", {R"(a"b)", "c"}},
        {"   ", {}},
        {QString("a,b") + QChar::Null + ",c", {"a", "b"}},
    };
    for (const auto& [text, items] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(fromCommaText(text), items);
    }
}

TEST(DelimitedText, UsesTheGivenDelimiterAndQuote)
{
    const QStringList items{"a|b", "c d", "it's", "e,f"};
    const QString text = delimitedText(items, u'|', u'\'');
    EXPECT_EQ(text, "'a|b'|'c d'|'it''s'|e,f");
    EXPECT_EQ(fromDelimitedText(text, u'|', u'\''), items);
}

TEST(StrictDelimitedText, SplitsOnlyAtTheDelimiter)
{
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"a b,c", {"a b", "c"}},
        {"  a ,  b  ", {"  a ", "  b  "}},
        {" ", {" "}},
        {"a,,b,", {"a", "", "b", ""}},
        {",a", {"", "a"}},
        {R"("a, ""b""",c d)", {R"(a, "b")", "c d"}},
        {R"("open, to the end)", {"open, to the end"}},
        {QString("a b") + QChar::Null + ",c", {"a b"}},
    };
    for (const auto& [text, items] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(fromStrictDelimitedText(text), items);
    }
}

TEST(StrictDelimitedText, ReadsWhatDelimitedTextWrites)
{
    const QStringList items{"股票|我的 股票", "a,b", R"(say "hi")", "", " lead"};
    EXPECT_EQ(fromStrictDelimitedText(delimitedText(items)), items);
}

TEST(NameValueLines, FindTheValueByNameInAnyCase)
{
    const QStringList lines{"Code=600000", "no separator", "URL=http://x?a=b", "code=second"};
    EXPECT_EQ(valueOf(lines, u"CODE"), "600000");
    EXPECT_EQ(valueOf(lines, u"url"), "http://x?a=b");
    EXPECT_EQ(valueOf(lines, u"missing"), "");
    EXPECT_EQ(valueOf(lines, u"no separator"), "");
}

TEST(NameValueLines, NameIsTheTextBeforeTheFirstSeparator)
{
    EXPECT_EQ(nameOf(u"URL=http://x?a=b"), "URL");
    EXPECT_EQ(nameOf(u"=value"), "");
    EXPECT_EQ(nameOf(u"no separator"), "");
}

}  // namespace
}  // namespace classlib
