/*
 * Wraps a title and a body in the common HTML frame and encodes the result as UTF-8, matching the
 * charset it declares.
 */
#include "DataServer/accounts/SitePages.h"

namespace dataserver {

QString escaped(QStringView text)
{
    return text.toString().toHtmlEscaped();
}

WebPage sitePage(const QString& title, const QString& body)
{
    const QString heading = QStringLiteral("[模拟]") + escaped(title);
    // Title and body go in by one arg() call, so a "%1" within the body stays as it is. Only the
    // title is escaped here; callers escape the values they put into body.
    const QString html =
        QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                       "<style>body{font-family:sans-serif;font-size:13px;margin:12px}"
                       "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:2px 6px}</style>\n"
                       "</head><body>\n<h3>%1</h3>\n%2\n<p><small>[模拟]本页由模拟服务器生成，内容是模拟的。</small></p>\n"
                       "</body></html>\n")
            .arg(heading, body);
    return {"text/html; charset=utf-8", html.toUtf8()};
}

}  // namespace dataserver
