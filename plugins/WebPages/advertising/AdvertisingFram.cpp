/*
 * Runs the docked advertising page from entering to leaving. Entering splits the parameter, fills
 * its address template and then, by kind, opens the address outside or loads it in the single
 * global frame, which the host shows in its page area. A "closead" click is passed to the address
 * service, and leaving takes the frame down.
 */
#include "WebPages/advertising/AdvertisingFram.h"

#include "WebPages/advertising/AddressTemplate.h"
#include "WebPages/advertising/AdvertisingParam.h"
#include "WebPages/advertising/OutsidePages.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QVBoxLayout>

namespace WebPages {

QPointer<TFrmAdvertisingTC> FrmAdvertisingTC;

TFrmAdvertisingTC::TFrmAdvertisingTC(std::unique_ptr<ZorControl::IWebView> view)
    : WebBrowserAdvertising(new ZorControl::TWebBrowser(nullptr, std::move(view)))
{
    resize(320, 240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowserAdvertising);
    // Clearing the flag here drops clicks made while the next page is still loading.
    WebBrowserAdvertising->SetOnLoadStarted([this] { documentHeld_ = false; });
    WebBrowserAdvertising->SetOnDocumentComplete([this](bool ok) { WebBrowserAdvertisingDocumentComplete(ok); });
    WebBrowserAdvertising->SetOnDocumentClick({},
                                              [this](const ZorControl::TPageClick& click) { DocumentClick(click); });
}

void TFrmAdvertisingTC::WebBrowserAdvertisingDocumentComplete(bool ok)
{
    // A failed load leaves the flag false, so clicks on whatever is then shown are ignored.
    documentHeld_ = ok;
}

void TFrmAdvertisingTC::DocumentClick(const ZorControl::TPageClick& click)
{
    if (!documentHeld_ || click.tag != QLatin1String("a") || !click.href.contains(QLatin1String("closead")))
        return;
    if (const auto addresses = ZorPlugInterface::AddressServices.get())
        addresses->CloseAdvertising();
}

void EnterDockedAdvertising(const QString& param)
{
    const std::optional<TAdvertisingParam> fields = ReadAdvertisingParam(param);
    if (!fields)
        return;
    const TFilledAddress page = FillAddressTemplate(fields->addressTemplate, CurrentTemplateValues());
    if (fields->kind == OutsideKind) {
        OpenPageOutside(page.address);
        return;
    }
    if (fields->kind != DockedKind)
        return;
    // Entering again while the frame lives reuses it and only loads the new address.
    if (!FrmAdvertisingTC)
        FrmAdvertisingTC = new TFrmAdvertisingTC();
    if (const auto host = ZorPlugInterface::PlugSystemInfo.get())
        host->ShowFramePage(FrmAdvertisingTC);
    FrmAdvertisingTC->WebBrowserAdvertising->Navigate(page.address);
}

void LeaveDockedAdvertising()
{
    if (!FrmAdvertisingTC)
        return;
    // The leave may come from the page's own click (its "closead" link), so
    // the frame goes once that handler has returned.
    TFrmAdvertisingTC* frame = FrmAdvertisingTC;
    // Cleared before the deferred deletion, so an entering in between builds a new frame instead
    // of reusing the dying one.
    FrmAdvertisingTC = nullptr;
    frame->WebBrowserAdvertising->Stop();
    frame->hide();
    frame->deleteLater();
}

}  // namespace WebPages
