/*
 * Covers the rules that decide where web content may come from and go to. IsAllowedWebHost
 * compares an address with a host list, ReadAllowedWebHosts reads such a list from the work
 * folder, IsSecureOrLoopback judges whether an address may carry secrets, and
 * OpenWebAddressOutside filters what reaches the given opener. The tests replace the opener, the
 * debug log and the work path, so no browser is started and no real configuration is read.
 */
#include "ZorControl/general/web/WebSafety.h"

#include "ServiceFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace ZorControl;
using servicefakes::Assigned;

namespace {

TEST(WebSafetyTest, AllowedHostsCompareWholeHostsWithoutLetterCase)
{
    const QStringList hosts{QStringLiteral("127.0.0.1"), QStringLiteral("login.a.cn")};
    struct Case {
        const char* url;
        bool allowed;
    };
    // The whole host has to match: a listed name as a suffix or a prefix of a longer host is
    // refused. In the file address the number is part of the path, not the host, and the address
    // with a port that is not a number is not a valid QUrl.
    for (const auto& [url, allowed] : {Case{"http://127.0.0.1:9101/Site/Ad/x.html", true},
                                       Case{"https://LOGIN.A.CN/?x=1", true},
                                       Case{"http://a.cn/", false},
                                       Case{"http://evil.login.a.cn/", false},
                                       Case{"http://login.a.cn.evil.com/", false},
                                       Case{"http://127.0.0.1.evil.com/", false},
                                       Case{"file:///127.0.0.1/x", false},
                                       Case{"http://127.0.0.1:port/x", false},
                                       Case{"about:blank", false}})
        EXPECT_EQ(IsAllowedWebHost(QUrl(QString::fromLatin1(url)), hosts), allowed) << url;
    // An empty list allows nothing; it does not mean that there is no restriction.
    EXPECT_FALSE(IsAllowedWebHost(QUrl(QStringLiteral("http://a.cn/")), {}));
}

TEST(WebSafetyTest, SecretsTravelOnlyOverHttpsOrToALoopbackHost)
{
    struct Case {
        const char* url;
        bool secure;
    };
    for (const auto& [url, secure] : {Case{"https://a.cn/x", true},
                                      Case{"HTTPS://a.cn/x", true},
                                      Case{"http://127.0.0.1:9101/x", true},
                                      Case{"http://127.1.2.3/x", true},
                                      Case{"http://[::1]:8080/x", true},
                                      Case{"http://localhost/x", true},
                                      Case{"http://LocalHost/x", true},
                                      Case{"http://evil.com/x", false},
                                      Case{"http://127.0.0.1.evil.com/x", false},
                                      Case{"http://128.0.0.1/x", false},
                                      Case{"http://[::2]/x", false},
                                      Case{"http:///x", false}})
        EXPECT_EQ(IsSecureOrLoopback(QUrl(QString::fromLatin1(url))), secure) << url;
}

TEST(WebSafetyTest, OnlyWebAddressesAreOpenedOutsideAndRefusalsHideSecrets)
{
    const auto debug = std::make_shared<servicefakes::RecordingDebug>();
    const Assigned<ZorPlugInterface::IDebugServers> logged(ZorPlugInterface::DebugServers, debug);
    std::vector<QUrl> opened;
    const auto opener = [&](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    // "http:/x" has a web scheme but no host, so checking the scheme alone would let it through.
    for (const char* refused : {"file:///etc/passwd?ticket=T1", "javascript:alert(1)", "mailto:a@a.cn",
                                "http:/x?ticket=T1", "ftp://a.cn/x"})
        EXPECT_FALSE(OpenWebAddressOutside(QUrl(QString::fromLatin1(refused)), opener)) << refused;
    EXPECT_TRUE(opened.empty());
    // Five refusals give five log lines. Two of the addresses carry T1 in the query, so the next
    // check shows that the log leaves the query out.
    EXPECT_EQ(debug->lines().size(), 5);
    EXPECT_TRUE(debug->lines().filter(QStringLiteral("T1")).isEmpty());

    for (const char* web : {"http://a.cn/x", "https://a.cn/y"})
        EXPECT_TRUE(OpenWebAddressOutside(QUrl(QString::fromLatin1(web)), opener)) << web;
    EXPECT_EQ(opened, (std::vector<QUrl>{QUrl(QStringLiteral("http://a.cn/x")), QUrl(QStringLiteral("https://a.cn/y"))}));
    // The opener's own failure is passed back, so true means that the address was accepted and
    // also opened.
    EXPECT_FALSE(OpenWebAddressOutside(QUrl(QStringLiteral("http://a.cn/z")), [](const QUrl&) { return false; }));
}

TEST(WebSafetyTest, TheAllowListIsReadTrimmedAndInLowerCase)
{
    QTemporaryDir work;
    const Assigned<ZorPlugInterface::ISysWorkDataPath> paths(
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(work.path()));
    EXPECT_TRUE(ReadAllowedWebHosts().isEmpty());  // no file

    ASSERT_TRUE(QDir(work.path()).mkpath(QStringLiteral("Config")));
    QFile file(work.filePath(QStringLiteral("Config/WebInfo.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same key stands in another section first, so the reader must look under WebPages. Blank
    // entries between commas and after the last one are dropped, which leaves two hosts from four
    // pieces.
    file.write("[Login]\nAllowedHosts=other.cn\n[WebPages]\nAllowedHosts= Login.A.cn , ,127.0.0.1,\n");
    // Closing flushes the text to disk; otherwise the read below could still find an empty file.
    file.close();
    EXPECT_EQ(ReadAllowedWebHosts(), (QStringList{QStringLiteral("login.a.cn"), QStringLiteral("127.0.0.1")}));
}

}  // namespace
