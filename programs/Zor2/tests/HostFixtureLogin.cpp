// A login plug-in for the host's tests: it logs in with the data server's
// demo account as soon as the login window asks it to.
#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/PlugInContract.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "QMXSYShare/web/QmxDefine.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/startup/DataInitRolesDM.h"

#include <QTimer>
#include <QWidget>

namespace {

using namespace ZorPlugInterface;

const QString packageName = QStringLiteral("HostFixtureLogin");

class DemoAccountDrive : public servicefakes::NullLoginPlugDrive {
public:
    void DisplayLabel(const QString& text) override { WriteDebug(QStringLiteral("HostFixtureLogin: ") + text); }
    QWidget* MakeFrame() override { return new QWidget; }  // the login window owns it
    QString GetLoginUserName() override { return QStringLiteral("demo"); }
    QString GetUserName() override { return QStringLiteral("demo"); }
    QString Getpassword() override { return QStringLiteral("zordemo"); }
    void AutoLogin() override { QTimer::singleShot(0, [] { logIn(); }); }

private:
    static void logIn()
    {
        // The login package's sequence: the data centre is initialised between
        // the check and the init list, and then follows the servers.
        const auto login = ZorLoginServices.get();
        if (!login)
            return;
        if (!login->QPLLoginCheck()) {
            login->CancelLogin();
            return;
        }
        QuoteStore::RunLoginBaseInit();
        const bool entered = login->DownLoadFiles();
        if (const auto module = QuoteStore::QuoteStore5.get())
            module->RequestQplInit();
        if (entered)
            login->ExitLogin();
        else
            login->CancelLogin();
    }
};

}  // namespace

ZOR_PLUGIN_ROUTINE const char* GetPlugInName()
{
    return "HostFixtureLogin";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInVersion()
{
    return "3.0.0.0";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInEnter()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInEnter"), [] {
        ZorLoginPlugDrive.set(std::make_shared<DemoAccountDrive>());
        // Where an information page of this process downloads research reports from.
        WriteDebug(QStringLiteral("HostFixtureLogin report address: ") + QMXSYShare::QmxParams().ReportBaseURL);
    });
    return "";
}

ZOR_PLUGIN_ROUTINE const char* GetPlugInExit()
{
    RunGuarded(packageName, packageName, QStringLiteral("GetPlugInExit"), [] { ZorLoginPlugDrive.reset(); });
    return "";
}
