#pragma once

// The host's services, a configuration folder, the user's parameter store and
// the pages' views for the tests of the web pages: every view a window makes
// is a FakeWebView the test plays the page with, and pages opened outside the
// program are recorded instead.
#include "WebPages/advertising/AdvertisingForm.h"
#include "WebPages/advertising/AdvertisingFram.h"
#include "WebPages/advertising/OutsidePages.h"
#include "WebPages/advertising/SignUpRequest.h"
#include "WebPages/contest/TradingWCGCFram.h"

#include "FakeWebView.h"
#include "MessageBoxFakes.h"
#include "ServiceFakes.h"
#include "TestFiles.h"

#include "ZorPlugInterface/login/LoginSrvDM.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include "palettehub/ParamServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace webpagesfakes {

using servicefakes::Assigned;

// Counts the host's close-advertising calls.
class AdvertisingAddresses : public servicefakes::RecordingAddressServices {
public:
    void CloseAdvertising() override { ++closes; }
    int closes = 0;
};

// A main window the test places, and the frames shown in the page area.
class PageHost : public servicefakes::NullPlugSystemInfo {
public:
    QWidget* GetMainForm() override { return mainForm.get(); }
    void ShowFramePage(QWidget* frame) override { shownFrames << frame; }

    std::unique_ptr<QWidget> mainForm = std::make_unique<QWidget>();
    QList<QWidget*> shownFrames;
};

// Records what is sent; the test answers through onAnswer.
class FakeSignUp : public WebPages::ISignUpRequest {
public:
    void SetOnAnswer(TAnswer handler) override { onAnswer = std::move(handler); }
    void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info) override
    {
        sent << QStringLiteral("%1|%2|%3|%4").arg(phone).arg(productId).arg(advertisementId).arg(info);
    }

    QStringList sent;
    TAnswer onAnswer;
};

// The login the templates and the pop-up windows read.
class AccountDrive : public servicefakes::NullLoginPlugDrive {
public:
    QString GetIsOtherLogin() override { return loginType; }
    QString GetLoginAccessToken() override { return accessToken; }
    QString GetUserName() override { return userName; }
    QString Getpassword() override { return password; }

    QString loginType = QStringLiteral("0");
    QString accessToken;
    QString userName;
    QString password;
};

// The ordinary host: every service the windows use, a configuration folder
// whose WebInfo.txt allows the loopback host, and the message box's theme.
class WebPagesFixture : public messageboxfakes::MessageBoxTest {
protected:
    static inline const QString AllowedPage = QStringLiteral("http://127.0.0.1:9101/site/ad/gg01?adid=1");
    static inline const QString OtherHostPage = QStringLiteral("http://ads.example.com/site/ad/gg01");

    void SetUp() override
    {
        MessageBoxTest::SetUp();
        writeConfig(QStringLiteral("WebInfo.txt"), "[WebPages]\nAllowedHosts=127.0.0.1\n");
        ZorControl::SetWebViewFactory([this] {
            auto view = std::make_unique<FakeWebView>();
            views.push_back(view.get());
            return view;
        });
        WebPages::SetOutsideOpener([this](const QUrl& url) {
            openedOutside << url.toString();
            return true;
        });
    }

    void TearDown() override
    {
        WebPages::LeaveDockedAdvertising();
        WebPages::LeaveTradingContest();
        WebPages::FreeAdvertisingWindows();
        deleteClosedWindows();
        ZorPlugInterface::FreeDMLoginSrv();
        WebPages::SetOutsideOpener({});
        ZorControl::SetWebViewFactory({});
        MessageBoxTest::TearDown();
    }

    void writeConfig(const QString& name, const QByteArray& contents)
    {
        testsupport::writeFile(folder_.filePath(QStringLiteral("Config/") + name), contents);
    }

    // Frees the windows that closed themselves and the frames that were left.
    static void deleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The login service reads the drive's account; the cached login type and
    // token are those of the first read.
    void logIn(const QString& loginType, const QString& accessToken)
    {
        drive->loginType = loginType;
        drive->accessToken = accessToken;
        ZorPlugInterface::TDMLoginSrv& login = ZorPlugInterface::CreateDMLoginSrv();
        login.GetLoginType();
        login.GetAccessToken();
    }

    QString stored(const char* name) const
    {
        return userParams->GetParamValue(QStringLiteral("登录设置"), QString::fromUtf8(name));
    }
    // What the store wrote to its file.
    QString saved(const char* name) const
    {
        palettehub::TParamServices reread(userParamsFile());
        return reread.GetParamValue(QStringLiteral("登录设置"), QString::fromUtf8(name));
    }
    QStringList debugLines() const { return debug->lines(); }

    QTemporaryDir folder_;
    std::shared_ptr<AdvertisingAddresses> addresses = std::make_shared<AdvertisingAddresses>();
    std::shared_ptr<PageHost> host = std::make_shared<PageHost>();
    std::shared_ptr<servicefakes::RecordingDebug> debug = std::make_shared<servicefakes::RecordingDebug>();
    std::shared_ptr<AccountDrive> drive = std::make_shared<AccountDrive>();
    std::shared_ptr<palettehub::TParamServices> userParams =
        std::make_shared<palettehub::TParamServices>(userParamsFile());
    std::shared_ptr<ZorPlugInterface::TUserBehaviorProc> behavior =
        std::make_shared<ZorPlugInterface::TUserBehaviorProc>();
    // The views the windows made, newest last; each lives as long as its window.
    std::vector<FakeWebView*> views;
    QStringList openedOutside;

private:
    QString userParamsFile() const { return folder_.filePath(QStringLiteral("ZorUser.dat")); }

    Assigned<ZorPlugInterface::IAddressServices> assignedAddresses{ZorPlugInterface::AddressServices, addresses};
    Assigned<ZorPlugInterface::IPlugSystemInfo> assignedHost{ZorPlugInterface::PlugSystemInfo, host};
    Assigned<ZorPlugInterface::IDebugServers> assignedDebug{ZorPlugInterface::DebugServers, debug};
    Assigned<ZorPlugInterface::IZorLoginPlugDrive> assignedDrive{ZorPlugInterface::ZorLoginPlugDrive, drive};
    Assigned<palettehub::IPlugInParamServices> assignedUserParams{ZorPlugInterface::UserParamServices, userParams};
    Assigned<ZorPlugInterface::TUserBehaviorProc> assignedBehavior{ZorPlugInterface::UserBehaviorProc, behavior};
    Assigned<ZorPlugInterface::ISysWorkDataPath> assignedPaths{
        ZorPlugInterface::SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder_.path())};
};

}  // namespace webpagesfakes
