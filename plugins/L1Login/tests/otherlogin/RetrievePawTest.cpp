// The password-retrieval window: its configuration and the links that close it.
#include "L1Login/otherlogin/RetrievePaw.h"

#include "LoginFakes.h"

#include "FakeWebView.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace L1Login {
namespace {

const QString RetrieveAddress = QStringLiteral("http://127.0.0.1:9101/Site/FindPassword");

class RetrievePawTest : public loginfakes::LoginFixture {
protected:
    // The value is one comma-separated string under a single key: address, then height, then
    // width.
    void writeRetrieveValue(const QString& value)
    {
        writeConfig(QStringLiteral("WebInfo.txt"),
                    {QStringLiteral("[找回密码]"), QStringLiteral("找回密码=") + value});
    }

    // Write the configuration before calling this: the first test finds the navigation already
    // recorded when the constructor returns. Ownership of the view passes to the window, so the
    // raw pointer may be used only while that window lives. Each call points both fields at the
    // new window's view.
    std::unique_ptr<TRetrievePawFm> makeWindow()
    {
        auto ownView = std::make_unique<FakeWebView>();
        view = ownView.get();
        record = view->record();
        return std::make_unique<TRetrievePawFm>(nullptr, std::move(ownView));
    }

    FakeWebView* view = nullptr;
    // Shared with the view, so it can be read without owning the view.
    std::shared_ptr<FakeWebView::Record> record;
};

TEST_F(RetrievePawTest, OnlyThreeItemsConfigureTheWindow)
{
    // QSize takes width first, so "504,744" in the file becomes {744, 504}. A size that is no
    // positive number falls back to 504 high or 744 wide, and one above 4096 is cut to 4096. Any
    // count other than three items leaves the window unconfigured at 768 by 472; a trailing comma
    // counts as a fourth item.
    const struct {
        const char* value;  // none: no file
        const char* address;  // navigated to; none when unconfigured
        QSize size;
    } cases[] = {
        {nullptr, nullptr, {768, 472}},
        {"http://127.0.0.1:9101/Site/FindPassword,504,744", "http://127.0.0.1:9101/Site/FindPassword", {744, 504}},
        {" http://127.0.0.1:9101/Site/FindPassword , 300 ,400", "http://127.0.0.1:9101/Site/FindPassword", {400, 300}},
        {"http://127.0.0.1:9101/a,high,-5", "http://127.0.0.1:9101/a", {744, 504}},
        {"http://127.0.0.1:9101/a,99999999,4097", "http://127.0.0.1:9101/a", {4096, 4096}},
        {"http://127.0.0.1:9101/a,504", nullptr, {768, 472}},
        {"http://127.0.0.1:9101/a,504,744,1", nullptr, {768, 472}},
        {"http://127.0.0.1:9101/a,504,744,", nullptr, {768, 472}},
        {"", nullptr, {768, 472}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "no file");
        // Without this, the case with no value could read a file left from another case.
        QFile::remove(folder.filePath(QStringLiteral("Config/WebInfo.txt")));
        if (c.value)
            writeRetrieveValue(QString::fromUtf8(c.value));
        const auto window = makeWindow();
        // Comparing whole lists also catches a second navigation, or one made without a valid
        // configuration.
        EXPECT_EQ(record->navigated,
                  c.address ? QList<QUrl>{QUrl(QString::fromLatin1(c.address))} : QList<QUrl>{});
        EXPECT_EQ(window->size(), c.size);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("找回密码"));
        EXPECT_EQ(window->geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window->SiteRoot(), c.address ? QUrl(QStringLiteral("http://127.0.0.1:9101/")) : QUrl());
    }
}

TEST_F(RetrievePawTest, ALinkLeavingTheRetrievalClosesTheWindow)
{
    writeRetrieveValue(RetrieveAddress + QStringLiteral(",504,744"));
    // A closing link must come from an "a" tag. Spaces around the address are ignored and a
    // relative one is resolved against the site, so "/" counts as the root. Another port, a query
    // on the root or upper-case "LOGIN" keeps the window open.
    const struct {
        const char* tag;
        const char* href;
        bool closes;
    } cases[] = {
        {"a", "http://127.0.0.1:9101/Site/login.php", true},
        {"a", "  /Site/register?from=paw ", true},
        {"a", "javascript:jwLib.back()", true},
        {"a", "http://127.0.0.1:9101/", true},
        {"a", "http://127.0.0.1:9101", true},
        {"a", "/", true},
        {"a", "http://127.0.0.1:9101/Site/FindPassword/Step2", false},
        {"a", "http://127.0.0.1:9102/", false},
        {"a", "http://127.0.0.1:9101/?x=1", false},
        {"a", "http://127.0.0.1:9101/LOGIN", false},
        {"a", "javascript:history.back()", false},
        {"a", "   ", false},
        {"a", "", false},
        {"div", "http://127.0.0.1:9101/login", false},
        {"input", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        const auto window = makeWindow();
        // Shown first, since a window never shown would pass every closing case.
        window->show();
        // Set by hand so that the check after the load proves a change to false.
        record->scrollBarsVisible = true;
        view->load(QUrl(RetrieveAddress));
        EXPECT_FALSE(record->scrollBarsVisible);
        ZorControl::TPageClick click;
        click.tag = QString::fromLatin1(c.tag);
        click.href = QString::fromLatin1(c.href);
        view->click(click);
        EXPECT_EQ(window->isVisible(), !c.closes);
    }
}

}  // namespace
}  // namespace L1Login
