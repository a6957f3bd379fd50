/*
 * Feeds the click sink hand-built reports without a browser. Invoke posts its work to the
 * application object, so one has to exist, and a click reaches the handler only once processEvents
 * runs. The fixture's handler collects the clicks in a vector, where nothing arriving means that
 * the report was dropped or its dispatch id ignored. The script test only searches the generated
 * text and runs none of it.
 */
#include "ZorWebEngine/detail/ClickSink.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ZorWebEngine;
using ZorControl::TPageClick;
using namespace Qt::StringLiterals;

namespace {

struct ClickSinkTest : ::testing::Test {
    ClickSinkTest()
    {
        sink.setSink({u"mobile"_s, u"adid"_s},
                     [this](const TPageClick& click) { clicks.push_back(click); });
    }

    // The clicks the sink handed on for one report.
    std::vector<TPageClick> deliver(int dispId, const QVariantMap& report)
    {
        clicks.clear();
        sink.Invoke(dispId, report);
        QCoreApplication::processEvents();
        return clicks;
    }

    TClickSink sink;
    std::vector<TPageClick> clicks;
};

QVariantMap buttonReport()
{
    // Mixed case shows that tag and type are lowered while the name stays as written. Of the two
    // values asked for only mobile is present, which is allowed: a missing one is skipped.
    return {{u"tag"_s, u"BUTTON"_s},
            {u"name"_s, u"Register"_s},
            {u"type"_s, u"Submit"_s},
            {u"href"_s, QString()},
            {u"values"_s, QVariantMap{{u"mobile"_s, u"13812345678"_s}}}};
}

TEST_F(ClickSinkTest, DispatchIdZeroHandsTheClickOnAfterwardsAndNoOtherIdDoes)
{
    sink.Invoke(0, buttonReport());
    EXPECT_TRUE(clicks.empty());  // not inside the page's call
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].tag, u"button"_s);
    EXPECT_EQ(clicks[0].name, u"Register"_s);
    EXPECT_EQ(clicks[0].type, u"submit"_s);
    EXPECT_EQ(clicks[0].values, (QHash<QString, QString>{{u"mobile"_s, u"13812345678"_s}}));

    for (int dispId : {1, -1, 2})
        EXPECT_TRUE(deliver(dispId, buttonReport()).empty()) << dispId;
}

TEST_F(ClickSinkTest, ASinkWithoutHandlerDoesNothing)
{
    TClickSink unassigned;
    unassigned.Invoke(0, buttonReport());
    QCoreApplication::processEvents();
}

// The handler may close the window around the page, and a modal message
// box it shows may let the window and the sink go before it returns.
TEST(ClickSinkLifetimeTest, AHandlerMayOutliveTheSinkItCameThrough)
{
    auto* sink = new TClickSink;
    QString name;
    sink->setSink({u"mobile"_s}, [&sink, &name](const TPageClick& click) {
        // The sink dies while its handler is still running. The next line can still use the
        // capture and the click because deliver runs on local copies of both.
        delete std::exchange(sink, nullptr);
        name = click.name;
    });
    sink->Invoke(0, buttonReport());
    QCoreApplication::processEvents();
    EXPECT_EQ(sink, nullptr);
    EXPECT_EQ(name, u"Register"_s);
}

TEST_F(ClickSinkTest, OversizedReportsAreDroppedWhole)
{
    // The limit is inclusive: 65536 characters pass and 65537 drop the whole report.
    const QString longest(MaxClickTextLength, u'x');
    const QString tooLong(MaxClickTextLength + 1, u'x');
    for (const char* field : {"tag", "name", "type", "href"}) {
        QVariantMap report = buttonReport();
        report[QString::fromLatin1(field)] = longest;
        EXPECT_EQ(deliver(0, report).size(), 1u) << field;
        report[QString::fromLatin1(field)] = tooLong;
        EXPECT_TRUE(deliver(0, report).empty()) << field;
    }
    QVariantMap report = buttonReport();
    report[u"values"_s] = QVariantMap{{u"mobile"_s, tooLong}};
    EXPECT_TRUE(deliver(0, report).empty());
    // More values than the sink asked for.
    report[u"values"_s] =
        QVariantMap{{u"mobile"_s, u"1"_s}, {u"adid"_s, u"2"_s}, {u"x"_s, u"3"_s}};
    // Three values against two names fail the count check before a value is read.
    EXPECT_TRUE(deliver(0, report).empty());
}

TEST_F(ClickSinkTest, OnlyAskedValuesAreKeptAndOddFieldsReadEmpty)
{
    // The number 5 is not a text and type is absent, so both read as empty. Two values for two
    // names pass the count check, and then other is skipped because nobody asked for it.
    const auto delivered = deliver(0, {{u"tag"_s, u"A"_s},
                                       {u"name"_s, 5},
                                       {u"href"_s, u"Page.html?X=1"_s},
                                       {u"values"_s, QVariantMap{{u"other"_s, u"1"_s}, {u"adid"_s, u"7"_s}}}});
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].tag, u"a"_s);
    EXPECT_EQ(delivered[0].name, QString());
    EXPECT_EQ(delivered[0].type, QString());
    EXPECT_EQ(delivered[0].href, u"Page.html?X=1"_s);
    EXPECT_EQ(delivered[0].values, (QHash<QString, QString>{{u"adid"_s, u"7"_s}}));
}

TEST(ClickSinkScriptTest, CarriesTheChannelAndTheNamesAsJson)
{
    // The quote in the second name must come out escaped, or it would end the string early in the
    // script.
    const QString script = ClickSinkScript({u"mobile"_s, QStringLiteral("a\"b")});
    EXPECT_TRUE(script.contains(u"QWebChannel"_s));
    EXPECT_TRUE(script.contains(QStringLiteral("[\"mobile\",\"a\\\"b\"]")));
    EXPECT_TRUE(script.contains(TClickSink::ChannelName));
}

}  // namespace
