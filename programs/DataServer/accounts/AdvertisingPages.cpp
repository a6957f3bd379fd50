/*
 * Builds the advertising pages and the sign-up result page under one folder of the HTTP port. An
 * advertising page echoes its query in a table and carries the sign-up form's values, among them
 * the address of the result page; that page turns the code in its query into a sentence. Text from
 * the query is shortened and escaped before it is shown.
 */
#include "DataServer/accounts/SitePages.h"

#include "DataServer/ServerConfig.h"
#include "DataServer/accounts/SiteTickets.h"

#include <QRegularExpression>

#include <algorithm>

namespace dataserver {
namespace {

// The query items a page shows, and how much of each: the query is a client's.
constexpr qsizetype ItemsShown = 40;
constexpr qsizetype LongestShown = 256;
// The product id of the sign-up, as the login window sends it, unless the query gives one.
constexpr int SignUpProduct = 74;

QString shown(const QString& text)
{
    // Cuts first and escapes afterwards, so that the cut cannot fall inside an escape sequence and
    // the limit counts the client's own characters.
    return escaped(text.size() <= LongestShown ? text : text.first(LongestShown) + QStringLiteral("…"));
}

// A number of up to nine digits from the query; fallback otherwise.
QString numberOr(const WebRequest& request, const QString& name, int fallback)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    const QString value = request.value(name);
    // The digits are returned as they came, so 007 stays 007; a missing value, a sign or a tenth
    // digit gives the fallback.
    return digits.match(value).hasMatch() ? value : QString::number(fallback);
}

QString placeholderTable(const WebRequest& request)
{
    const QList<std::pair<QString, QString>> items = request.query.queryItems(QUrl::FullyDecoded);
    QString rows;
    // Both cells are filled by one arg call, so a "%2" inside a parameter's name stays text
    // instead of being replaced by its value.
    for (qsizetype i = 0; i < std::min(items.size(), ItemsShown); ++i)
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(shown(items[i].first), shown(items[i].second));
    if (items.isEmpty())
        rows = QStringLiteral("<tr><td colspan=\"2\">（没有参数）</td></tr>\n");
    return QStringLiteral("<table id=\"placeholders\"><tr><th>参数</th><th>值</th></tr>\n%1</table>").arg(rows);
}

// The buttons of the pop-up windows and the links of the docked page.
QString closeAndSwitch()
{
    return QStringLiteral("<p><button type=\"button\" name=\"closead\" id=\"closead\">关闭</button>\n"
                          "<button type=\"button\" name=\"relogin\" id=\"relogin\">切换用户</button>\n"
                          "<a href=\"#closead\">关闭广告</a></p>");
}

WebPage advertisingPage(QStringView name, const WebRequest& request)
{
    // Must match the folder and page name that addAdvertisingPages answers to. It ends at the
    // equals sign so that a code can be appended.
    const QString resultPage = request.base + QStringLiteral("/Site/Ad/Result?ErrorCode=");
    const QString bind = QStringLiteral("http://ktlv.bind/?opt=1&login_type=3&access_token=") + randomTicket();
    const QString unbind = QStringLiteral("http://ktlv.bind/?opt=2&login_type=0");
    // All eight places are filled in one arg call: with chained calls, a "%5" in a client's query
    // would be taken for a place to fill. The two binding addresses contain ampersands and are
    // escaped for their href attributes.
    const QString body =
        QStringLiteral("<p>广告“%1”。终端填进页面地址的参数：</p>\n%2\n"
                       "<p>手机号码 <input type=\"text\" name=\"mobile\" id=\"mobile\" maxlength=\"11\">\n"
                       "<button type=\"submit\" name=\"register\" id=\"register\">免费注册</button></p>\n"
                       "<input type=\"hidden\" name=\"productid\" id=\"productid\" value=\"%3\">\n"
                       "<input type=\"hidden\" name=\"adid\" id=\"adid\" value=\"%4\">\n"
                       "<input type=\"hidden\" name=\"resultPage\" id=\"resultPage\" value=\"%5\">\n"
                       "%6\n<p><a id=\"bind\" href=\"%7\">绑定外部账号</a> <a id=\"unbind\" href=\"%8\">解除绑定</a></p>")
            .arg(shown(name.toString()), placeholderTable(request),
                 numberOr(request, QStringLiteral("productid"), SignUpProduct),
                 numberOr(request, QStringLiteral("adid"), 0), escaped(resultPage), closeAndSwitch(), escaped(bind),
                 escaped(unbind));
    return sitePage(QStringLiteral("广告"), body);
}

WebPage resultPage(const WebRequest& request, const AccountSiteSettings& settings)
{
    const QString code = request.value(QStringLiteral("ErrorCode"));
    // The answer for codes not matched below, a missing one included. The codes are compared as
    // text, so "00" ends here and not at success.
    QString outcome = QStringLiteral("注册没有完成（代码 %1）。").arg(shown(code));
    if (code == u"0")
        outcome = QStringLiteral("注册已受理：模拟服务器不发送短信，也不开设账号。");
    else if (code == QString::number(settings.signUpBadLength))
        outcome = QStringLiteral("手机号码长度不正确。");
    else if (code == QString::number(settings.signUpRegistered))
        outcome = QStringLiteral("这个手机号码已经申请过账号，可以在登录窗口找回密码。");
    return sitePage(QStringLiteral("注册结果"),
                    QStringLiteral("<p id=\"outcome\">%1</p>\n%2").arg(outcome, closeAndSwitch()));
}

}  // namespace

void addAdvertisingPages(HttpPages& pages, const AccountSiteSettings& settings)
{
    // The settings are captured by reference and read at each request, so they must live as long
    // as the pages.
    pages.addFolder(QStringLiteral("Site/Ad"), [&settings](QStringView name, const WebRequest& request) {
        // Any name but Result, in whatever case, is taken for an advertisement and gets a page, so
        // no request in this folder is left unanswered.
        if (name.compare(u"Result", Qt::CaseInsensitive) == 0)
            return std::optional(resultPage(request, settings));
        return std::optional(advertisingPage(name, request));
    });
}

}  // namespace dataserver
