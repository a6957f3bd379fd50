#include "L1Login/datamodule/OtherLoginWindow.h"

#include "L1Login/datamodule/LoginDM.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/LogRedaction.h"

namespace L1Login {
namespace {

class TLoggingOtherLoginWindow : public IOtherLoginWindow {
public:
    void Prepare(const QString& title) override { title_ = title; }

    void Navigate(const QString& address, TLoginEvent, TChangeUrlEvent) override
    {
        ZorPlugInterface::WriteDebug(QStringLiteral("L1Login: external-account page \"%1\": %2")
                                         .arg(title_, ZorShare100::RedactUrlSecrets(address)));
    }

    void ShowAt(const QRect&) override {}

    // Closes at once, as the window does when the user closes it: the frame
    // gets its controls back unless a login runs.
    bool ShowModal() override
    {
        ZorPlugInterface::WriteDebug(QStringLiteral("L1Login: no external-account window yet; the page is not shown"));
        const TDMLogin* login = DMLogin();
        if (const auto drive = ZorPlugInterface::ZorLoginPlugDrive.get(); drive && !(login && login->IsLoggingIn()))
            drive->AfterCloseSetButton(true);
        return false;
    }

private:
    QString title_;
};

}  // namespace

std::shared_ptr<IOtherLoginWindow> MakeLoggingOtherLoginWindow()
{
    return std::make_shared<TLoggingOtherLoginWindow>();
}

}  // namespace L1Login
