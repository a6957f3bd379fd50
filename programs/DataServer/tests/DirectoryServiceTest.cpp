/*
 * Checks that the directory service lists the server's own web address first and then the
 * configured ones in their order. A relative address is completed with the server's base address,
 * while one that is already absolute is passed on unchanged.
 */
#include "TestServer.h"

#include <gtest/gtest.h>

using namespace dataserver;
using namespace dataserver::test;

TEST(DirectoryService, AnswersTheContentAddresses)
{
    TestServer server([](ServerConfig& config) {
        config.urls = {{QStringLiteral("News"), QStringLiteral("news/index.html")},
                       {QStringLiteral("Quotes"), QStringLiteral("http://quotes.example/q")}};
    });
    RawClient client(server.port());
    client.logIn(QString::fromLatin1(Active));
    qpl::TDFieldSet request;
    request.AddUtf8(QStringLiteral("DirServerName"), QStringLiteral("qpl.rs.dirsvc"));
    request.AddUtf8(QStringLiteral("UrlType"), QStringLiteral("VIP"));
    const qpl::TDFieldSet reply = client.ask(QStringLiteral("DIRSVC"), 1, request, 0);

    EXPECT_EQ(reply.GetUInt32("ErrCode"), 0u);
    // The port is read from the running server, so the expected base follows whichever one it
    // listens on.
    const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(server.httpPort());
    const std::vector<std::pair<QString, QString>> expected{
        {QStringLiteral("WebInfo"), base},
        {QStringLiteral("News"), base + QStringLiteral("news/index.html")},
        {QStringLiteral("Quotes"), QStringLiteral("http://quotes.example/q")},
    };
    const qpl::TDSequence urls = reply.GetSequence("Urls");
    // Must hold before the loop, which uses the reply's size to index the expected list.
    ASSERT_EQ(urls.Size(), static_cast<int>(expected.size()));
    for (int i = 0; i < urls.Size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(urls.GetEntryByIndex(i).GetUtf8("Name"), expected[i].first);
        EXPECT_EQ(urls.GetEntryByIndex(i).GetUtf8("Url"), expected[i].second);
    }
}
