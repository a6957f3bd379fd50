#pragma once

// Reading the login answer that an external-account login page of the
// simulated account site hands to the terminal.
#include "WireReads.h"

#include <QRegularExpression>
#include <QString>
#include <QUrl>

namespace dataserver::test {

struct SiteLoginAnswer {
    QString uin;
    QString loginType;
    QString ticket;
    QString accessToken;
    QString name;  // as the page encodes it
};

// The answer in the page's login link; empty fields when it has none.
inline SiteLoginAnswer siteLoginAnswer(const QByteArray& page)
{
    static const QRegularExpression answer(
        QStringLiteral("http://ktlv\\.login/\\?uin=([^&]*)&amp;login_type=([^&]*)&amp;ticket=([^&]*)&amp;"
                       "access_token=([^&]*)&amp;name=([^\"]*)\""));
    const QRegularExpressionMatch match = answer.match(QString::fromUtf8(page));
    return {match.captured(1), match.captured(2), match.captured(3), match.captured(4), match.captured(5)};
}

inline QByteArray siteLoginPage(quint16 httpPort, int page, const QString& machineDigest)
{
    const HttpResponse response = httpGet(
        httpPort, "/Site/OtherLogin/" + QByteArray::number(page) + "?report=NKTLV_0_0_0&login_type=3&disk_sn="
                      + QUrl::toPercentEncoding(machineDigest));
    EXPECT_EQ(response.statusLine, "HTTP/1.1 200 OK");
    return response.body;
}

}  // namespace dataserver::test
