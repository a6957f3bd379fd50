/*
 * Answers three folders of static HTML pages: password retrieval, the trading contest and customer
 * service. Each folder handler matches the page name without regard to letter case and returns
 * nothing for a name it doesn't know. The contest pages come from one table, which supplies both
 * their texts and the links between them, while the other two are written out in full. Queries are
 * ignored, so a page is the same for every request.
 */
#include "DataServer/accounts/SitePages.h"

#include <array>

namespace dataserver {
namespace {

struct ContestPage {
    const char16_t* name;
    const char16_t* caption;
    const char16_t* text;
};

// By the keys of the contest's addresses the terminal reads.
constexpr std::array<ContestPage, 4> contestPages{{
    {u"Main", u"炒股大赛", u"模拟服务器没有真实的比赛：这里列出比赛的各个页面。"},
    {u"Stocks", u"大赛牛股", u"参赛选手持有最多的股票在真实的比赛里列在这里；模拟服务器不记录选手的持仓。"},
    {u"Traders", u"大赛牛人", u"收益领先的选手在真实的比赛里列在这里；模拟服务器没有选手。"},
    {u"Teams", u"三人行", u"三人组队的比赛在真实的比赛里列在这里；模拟服务器没有队伍。"},
}};

QString contestLinks()
{
    QString links;
    // The addresses are relative: from Site/Contest/Main the link "Stocks" leads to
    // Site/Contest/Stocks. The blank after the last link is trimmed below.
    for (const ContestPage& page : contestPages)
        links += QStringLiteral("<a href=\"%1\">%2</a> ")
                     .arg(QString::fromUtf16(page.name), QString::fromUtf16(page.caption));
    return QStringLiteral("<p>%1</p>").arg(links.trimmed());
}

std::optional<WebPage> contestPage(QStringView name)
{
    for (const ContestPage& page : contestPages) {
        if (name.compare(QStringView(page.name), Qt::CaseInsensitive) == 0)
            return sitePage(QString::fromUtf16(page.caption),
                            QStringLiteral("<p>%1</p>\n%2").arg(QString::fromUtf16(page.text), contestLinks()));
    }
    return std::nullopt;
}

// The password-retrieval window closes on links to the login and the sign-up.
WebPage findPasswordPage()
{
    // Both links are fragments of the page itself, so following one changes the address without
    // asking for another page.
    return sitePage(QStringLiteral("找回密码"),
                    QStringLiteral("<p>模拟服务器不发送短信，也不改变密码。要找回密码，请在登录窗口点“找回密码”，"
                                   "输入申请账号时的手机号码。</p>\n"
                                   "<p><a id=\"login\" href=\"#login\">返回登录</a> "
                                   "<a id=\"register\" href=\"#register\">免费注册</a></p>"));
}

WebPage customerServicePage()
{
    return sitePage(QStringLiteral("我的客服"),
                    QStringLiteral("<p>模拟服务器没有在线客服。账号的问题请看登录窗口的“找回密码”和“免费注册”。</p>\n"
                                   "<p><button type=\"button\" name=\"closead\" id=\"closead\">关闭</button></p>"));
}

}  // namespace

void addServicePages(HttpPages& pages)
{
    pages.addFolder(QStringLiteral("Site"), [](QStringView name, const WebRequest&) -> std::optional<WebPage> {
        if (name.compare(u"FindPassword", Qt::CaseInsensitive) == 0)
            return findPasswordPage();
        return std::nullopt;
    });
    pages.addFolder(QStringLiteral("Site/Contest"),
                    [](QStringView name, const WebRequest&) { return contestPage(name); });
    // The lambda names its return type because its two returns, a WebPage and std::nullopt, would
    // not deduce to one type.
    pages.addFolder(QStringLiteral("Site/Service"), [](QStringView name, const WebRequest&) -> std::optional<WebPage> {
        if (name.compare(u"Kefu", Qt::CaseInsensitive) == 0)
            return customerServicePage();
        return std::nullopt;
    });
}

}  // namespace dataserver
