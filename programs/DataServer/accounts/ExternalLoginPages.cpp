/*
 * Serves the external-account login as a chain of small HTML pages. A numbered page checks the
 * machine's digest, derives an account number from it, has SiteTickets issue a ticket for that
 * pair and packs everything into a login address. That address travels as the query of the Done
 * link, so following the link shows it to the terminal before Done's script closes the window. The
 * ticket can later be redeemed only with the same account and machine, through the same
 * SiteTickets object.
 */
#include "DataServer/accounts/SitePages.h"

#include "DataServer/accounts/SiteTickets.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrl>

namespace dataserver {
namespace {

constexpr int Pages = 3;
const QString OpenCommand = QStringLiteral("http://ktlv.open/?");
const QString CloseCommand = QStringLiteral("http://ktlv.close/?");
const QString LoginCommand = QStringLiteral("http://ktlv.login/?");

bool isDigest(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(text).hasMatch();
}

// Percent-encoded UTF-8 with "+" for a blank, as the login answer's name is read.
QString encodedName(const QString& name)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(name)).replace(QStringLiteral("%20"), QStringLiteral("+"));
}

QString closeLink()
{
    return QStringLiteral("<a id=\"close\" href=\"%1\">关闭</a>").arg(CloseCommand);
}

WebPage missingMachine()
{
    return sitePage(QStringLiteral("外部账号登录"),
                    QStringLiteral("<p>没有收到机器码（disk_sn），无法登录。</p>\n<p>%1</p>").arg(closeLink()));
}

// A page of the account site: it opens its window, and its login link hands
// the terminal the login answer on the way to the Done page, which closes it.
WebPage loginPage(int page, const WebRequest& request, SiteTickets& tickets)
{
    const QString machine = request.value(QStringLiteral("disk_sn"));
    // Checked before anything is issued, so a request with a missing or malformed digest leaves no
    // ticket behind.
    if (!isDigest(machine))
        return missingMachine();
    const QString uin = externalUin(page, machine);
    const QString name = QStringLiteral("模拟 用户%1").arg(page);
    // All five values go into one arg() call, which replaces markers in a single pass. The encoded
    // name contains sequences such as "%94", which a chained arg() would take for a place marker.
    // Each showing of the page issues a fresh ticket.
    const QString answer = LoginCommand
                           + QStringLiteral("uin=%1&login_type=%2&ticket=%3&access_token=%4&name=%5")
                                 .arg(uin, QString::number(page + 2), tickets.issue(uin, machine), randomTicket(),
                                      encodedName(name));
    const QString done = request.base + QStringLiteral("/Site/OtherLogin/Done?") + answer;
    // Escaping turns the "&" between the answer's items into "&amp;" inside the href, and the
    // browser turns it back when the link is followed.
    const QString body =
        QStringLiteral("<p>模拟账号站点 %1：本机的外部账号是 %2（%3）。模拟服务器不核对外部密码。</p>\n"
                       "<p><a id=\"login\" href=\"%4\">登录</a> %5</p>\n"
                       "<script>window.location.href = \"%6\";</script>")
            .arg(QString::number(page), uin, escaped(name), escaped(done), closeLink(), OpenCommand);
    return sitePage(QStringLiteral("外部账号登录"), body);
}

WebPage donePage()
{
    return sitePage(QStringLiteral("外部账号登录"),
                    QStringLiteral("<p>登录信息已经交给终端。</p>\n<p>%1</p>\n"
                                   "<script>window.setTimeout(function () { window.location.href = \"%2\"; }, 1000);"
                                   "</script>")
                        .arg(closeLink(), CloseCommand));
}

}  // namespace

QString externalUin(int page, const QString& machineDigest)
{
    // The digest is upper-cased first, so both spellings of the same machine give the same
    // account, and the page number in the hashed text gives each page its own seven digits.
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray::number(page) + ':' + machineDigest.toUpper().toLatin1(), QCryptographicHash::Sha256);
    quint32 word = 0;
    for (int i = 0; i < 4; ++i)
        word = (word << 8) | static_cast<quint8>(hash[i]);
    // Page 2 with a remainder of 1234567 gives 921234567. The remainder stays below 10,000,000, so
    // it cannot run into the page's digit.
    return QString::number(900'000'000 + page * 10'000'000 + word % 10'000'000);
}

void addExternalLoginPages(HttpPages& pages, SiteTickets& tickets)
{
    // The handler keeps a reference to tickets, which must therefore outlive pages.
    pages.addFolder(QStringLiteral("Site/OtherLogin"),
                    [&tickets](QStringView name, const WebRequest& request) -> std::optional<WebPage> {
                        if (name.compare(u"Done", Qt::CaseInsensitive) == 0)
                            return donePage();
                        bool number = false;
                        const int page = name.toInt(&number);
                        // The length test refuses other spellings of a valid number, such as "01",
                        // which toInt() accepts.
                        if (!number || page < 1 || page > Pages || name.size() != 1)
                            return std::nullopt;
                        return loginPage(page, request, tickets);
                    });
}

}  // namespace dataserver
