#pragma once

#include "dataserver_export.h"

#include "DataServer/HttpPages.h"

#include <QString>
#include <QStringView>

namespace dataserver {

class SiteTickets;
struct AccountSiteSettings;

// The pages of the simulated sites on the HTTP port (see HttpPages), every
// text the server's own and marked "[模拟]", every value taken from a query
// escaped:
// - Site/OtherLogin/1 to 3: the external-account login pages. Asked with
//   the machine's "disk_sn" (the digest of its disk serial, 32 hexadecimal
//   digits), a page opens its window ("http://ktlv.open/?"), and its login
//   link leads to Site/OtherLogin/Done with the login answer
//   "http://ktlv.login/?" uin, login_type (3, 4, 5 for pages 1 to 3), a
//   ticket issued for that UIN and machine, access_token and the
//   percent-encoded name; Done closes the window ("http://ktlv.close/?").
//   The UIN is the page's external account of the machine: 9, the page's
//   number and seven digits of the machine's digest.
// - Site/FindPassword: the password-retrieval page; its links back to the
//   login and to the sign-up close its window.
// - Site/Ad/<name>: an advertising page for any plain name: a table of the query's
//   items (the placeholders the terminal filled in), the sign-up elements
//   ("mobile", the "register" submit button, "productid", "adid",
//   "resultPage"), the "closead" and "relogin" buttons, a link whose address
//   holds "closead" and two "http://ktlv.bind/?" links (bind, unbind).
//   Site/Ad/Result: the sign-up's outcome by the query's "ErrorCode".
// - Site/Contest/Main, Stocks, Traders, Teams: the trading-contest pages
//   ("炒股大赛", "大赛牛股", "大赛牛人", "三人行"); Site/Service/Kefu: the
//   customer-service page ("我的客服").
DATASERVER_EXPORT void addExternalLoginPages(HttpPages& pages, SiteTickets& tickets);
DATASERVER_EXPORT void addAdvertisingPages(HttpPages& pages, const AccountSiteSettings& settings);
DATASERVER_EXPORT void addServicePages(HttpPages& pages);

// The external account of a machine on a login page (1 to 3): nine digits.
DATASERVER_EXPORT QString externalUin(int page, const QString& machineDigest);

// An HTML page of the sites: the title (marked "[模拟]") as title and
// heading, then body, which is HTML already escaped, then the note that the
// page is simulated.
WebPage sitePage(const QString& title, const QString& body);
// Text as HTML, also inside a double-quoted attribute.
QString escaped(QStringView text);

}  // namespace dataserver
