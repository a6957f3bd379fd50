#pragma once

// The login frame against the data server started in the test's process: the
// framework's login window and login check with their parameter stores in a
// test folder, the package's drive and frame, and the data centre faked.
#include "L1Login/datamodule/LoginDM.h"
#include "L1Login/drive/LoginPlugDrive.h"
#include "L1Login/frame/LoginFrame.h"

#include "LoginFakes.h"
#include "TestFiles.h"
#include "TestServer.h"

#include "DataServer/ServerConfig.h"
#include "ZorPlugInterface/login/DownServices.h"
#include "ZorPlugInterface/login/LoginForm.h"
#include "ZorPlugInterface/login/LoginWindow.h"
#include "ZorPlugInterface/login/SecretParams.h"
#include "palettehub/ParamServices.h"
#include "qpl/Control.h"

#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace L1Login::livelogin {

using namespace std::chrono_literals;

inline const QString LoginSection = QStringLiteral("登录设置");
inline const QString Demo = QStringLiteral("demo");
inline const QString DemoPassword = QStringLiteral("zordemo");

// The shipped demo account and the shipped account site (the free and the
// external logins' rights, the sign-up and reset answers) on the test server.
inline void shippedAccounts(dataserver::ServerConfig& config)
{
    QString error;
    const std::optional<dataserver::ServerConfig> shipped =
        dataserver::loadServerConfig(QStringLiteral(SHIPPED_SERVER_CONFIG), &error);
    ASSERT_TRUE(shipped) << error.toStdString();
    const dataserver::Account* demo = shipped->account(Demo);
    ASSERT_NE(demo, nullptr);
    config.accounts.push_back(*demo);
    config.accountSite = shipped->accountSite;
}

// The product name is the one right the tests read.
class ProductNameRight : public ZorPlugInterface::IServerAddressListServices {
public:
    QString GetNameByID(int id) override { return id == 2 ? QStringLiteral("主系统:产品名称") : QString(); }
};

// Acts on the login window once it shows, and closes it should it still be
// open after patience, so that a failing test cannot hang.
class WindowDriver {
public:
    explicit WindowDriver(std::function<void(TLoginFrm&)> act, std::chrono::milliseconds patience = 30s)
    {
        poll_.setInterval(10);
        QObject::connect(&poll_, &QTimer::timeout, [this, act = std::move(act)] {
            const ZorPlugInterface::TLoginWL* window = ZorPlugInterface::LoginWL();
            const auto drive =
                std::dynamic_pointer_cast<TZorLoginPlugDrive>(ZorPlugInterface::ZorLoginPlugDrive.get());
            if (window && window->isVisible() && drive && drive->Frame()) {
                poll_.stop();
                act(*drive->Frame());
            }
        });
        poll_.start();
        watchdog_.setSingleShot(true);
        QObject::connect(&watchdog_, &QTimer::timeout, [] {
            if (ZorPlugInterface::TLoginWL* window = ZorPlugInterface::LoginWL()) {
                ADD_FAILURE() << "the login window stayed open";
                window->reject();
            }
        });
        watchdog_.start(patience);
    }

private:
    QTimer poll_;
    QTimer watchdog_;
};

template <typename Control>
Control& control(const TLoginFrm& frame, const char* name)
{
    auto* found = frame.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        throw std::logic_error(name);
    return *found;
}

class LiveLoginFixture : public ::testing::Test {
protected:
    LiveLoginFixture()
        : server_(shippedAccounts),
          log_(std::make_shared<QStringList>()),
          params_(std::make_shared<palettehub::TParamServices>(folder("Zor.dat"))),
          userParams_(std::make_shared<palettehub::TParamServices>(folder("ZorUser.dat"))),
          drive_(std::make_shared<TZorLoginPlugDrive>())
    {
        using namespace ZorPlugInterface;
        assign(ParamServices, params_);
        assign(UserParamServices, userParams_);
        assign(SysWorkDataPath, std::make_shared<servicefakes::FolderWorkPaths>(folder("work")));
        assign(PlugSystemInfo, std::make_shared<servicefakes::NullPlugSystemInfo>());
        assign(ServerAddressListServices, std::make_shared<ProductNameRight>());
        // The prompt texts and error texts of the account site are the built-in ones.
        writeWebInfo("[login]\ncanRegister=1\n");
        assign<IZorLoginPlugDrive>(ZorLoginPlugDrive, drive_);
        SetDMLoginParts({std::make_shared<loginfakes::FakeDataCentre>(log_), nullptr});
    }

    void SetUp() override
    {
        testsupport::writeFile(folder("cfg") + QStringLiteral("/qpl.ini"),
                               QStringLiteral("[Server]\nHost=127.0.0.1\nPort=%1\n").arg(server_.port()).toUtf8());
        control_.SetAppFootPath(folder("app"));
        control_.SetLogFullPath(folder("log"));
        control_.SetCfgFullPath(folder("cfg"));
        control_.SetActive(true);
        ZorPlugInterface::DownServicesInit();
    }

    void TearDown() override
    {
        ZorPlugInterface::DownServicesFinal();
        drive_->ClearFrame();
        FreeDMLogin();
        SetDMLoginParts({});
        control_.SetActive(false);
    }

    QString folder(const char* name) const { return temp_.filePath(QLatin1StringView(name)); }

    void writeWebInfo(const QByteArray& contents) const
    {
        testsupport::writeFile(folder("work/Config/WebInfo.txt"), contents);
    }

    template <typename Service>
    void assign(ZorPlugInterface::ServiceVariable<Service>& variable,
                std::type_identity_t<std::shared_ptr<Service>> service)
    {
        assigned_.push_back(std::make_shared<servicefakes::Assigned<Service>>(variable, std::move(service)));
    }

    // The login window with the package's frame, acted on once it shows.
    bool logIn(bool autoLogin, std::function<void(TLoginFrm&)> act, std::chrono::milliseconds patience = 30s)
    {
        WindowDriver driver(std::move(act), patience);
        return ZorPlugInterface::LoginUserInfo->Login(autoLogin);
    }

    QString stored(const char* name) const { return stored(LoginSection, name); }
    QString stored(const QString& section, const char* name) const
    {
        return userParams_->GetParamValue(section, QString::fromUtf8(name));
    }
    QString storedPassword() const
    {
        return ZorPlugInterface::ReadSecretParam(*userParams_, LoginSection, QStringLiteral("密码"));
    }

    QTemporaryDir temp_;
    dataserver::test::TestServer server_;
    qpl::TQPLOSGIControl control_;
    loginfakes::CallLog log_;
    std::shared_ptr<palettehub::TParamServices> params_;
    std::shared_ptr<palettehub::TParamServices> userParams_;
    std::shared_ptr<TZorLoginPlugDrive> drive_;
    std::vector<std::shared_ptr<void>> assigned_;
};

}  // namespace L1Login::livelogin
