/*
 * Opens advertising addresses outside the program through one replaceable opener, shared by every
 * call and empty until one is set.
 */
#include "WebPages/advertising/OutsidePages.h"

#include "ZorControl/general/web/WebSafety.h"

namespace WebPages {
namespace {

TOutsideOpener& installedOpener()
{
    static TOutsideOpener opener;
    return opener;
}

}  // namespace

bool OpenPageOutside(const QString& address)
{
    return ZorControl::OpenWebAddressOutside(QUrl(address), installedOpener());
}

void SetOutsideOpener(TOutsideOpener opener)
{
    installedOpener() = std::move(opener);
}

}  // namespace WebPages
