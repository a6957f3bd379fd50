/*
 * Lets login tests run without a server, a window or a disk beyond a temporary folder. The fixture
 * hands one shared log to the fakes, so a test can check the order of calls across services as
 * well as their arguments. Answers are public fields set beforehand. The hooks duringCheck,
 * duringWait and duringModal run test code in the middle of a call, where the real service would
 * be waiting. The fixture registers the fakes before a test body runs and takes them down after
 * it, data module first.
 */
#pragma once

// Stand-ins for what the login package talks to, and a fixture that puts
// them in place: the login service, the data centre, the platform notices,
// the external-account window, the parameter stores, the address service and
// a configuration folder of the test's own.
#include "L1Login/datamodule/LoginDM.h"
#include "L1Login/datamodule/LoginDataCentre.h"
#include "L1Login/datamodule/OtherLoginWindow.h"

#include "ServiceFakes.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/ClientDataSet.h"
#include "classlib/IniFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace loginfakes {

using palettehub::TPlugInParamType;

// What the fakes were asked, in order, across all of them.
using CallLog = std::shared_ptr<QStringList>;

// A parameter store in memory; sections and names as given.
class FakeParamStore : public palettehub::IPlugInParamServices {
public:
    // Tests that read or seed values directly must build the key here. Section "A" and name "b"
    // give "A/b", and letter case counts.
    static QString key(const QString& section, const QString& name) { return section + u'/' + name; }

    // A default never overwrites a value: a parameter seeded before registration keeps its value
    // and the answer is false. The kind is recorded either way, so the latest registration decides
    // it.
    bool RegisterParam(const QString& section, const QString& name, TPlugInParamType type, const QString& value,
                       const QString&) override
    {
        kinds.insert(key(section, name), type);
        if (values.contains(key(section, name)))
            return false;
        values.insert(key(section, name), value);
        return true;
    }
    bool IsExists(const QString& section, const QString& name) override { return values.contains(key(section, name)); }
    QString GetParamValue(const QString& section, const QString& name) override { return values.value(key(section, name)); }
    // The default stands in only for a missing key; a stored empty string comes back as it is.
    QString GetParamValueDef(const QString& section, const QString& name, const QString& def) override
    {
        return values.value(key(section, name), def);
    }
    QString GetParamDesc(const QString&, const QString&) override { return {}; }
    void SetParamValue(const QString& section, const QString& name, const QString& value, bool save) override
    {
        // Stored before the save, so the new value is already in place when the save is counted.
        values.insert(key(section, name), value);
        if (save)
            SaveToFile();
    }
    void SetParamValue(const QString& section, const QString& name, const QString& value, const QString&,
                       bool save) override
    {
        // The fourth string is dropped; going through the shorter overload keeps saves counted in
        // one place.
        SetParamValue(section, name, value, save);
    }
    // Unlike SetParamValue, this can't trigger a save, so a test can tell the two apart by the
    // saves counter.
    void SetMemParamValue(const QString& section, const QString& name, const QString& value) override
    {
        values.insert(key(section, name), value);
    }
    bool ReadBlobParamValue(const QString&, const QString&, QIODevice&) override { return false; }
    bool WriteBlobParamValue(const QString&, const QString&, QIODevice&, bool) override { return false; }
    QString ReadMemoParamValue(const QString&, const QString&) override { return {}; }
    void WriteMemoParamValue(const QString&, const QString&, const QString&) override {}
    bool SaveToFile() override
    {
        // Nothing is written to disk. The counter works for each store, but the log entry appears
        // only where a log was assigned.
        ++saves;
        if (log)
            log->append(QStringLiteral("SaveToFile"));
        return true;
    }
    // This data set is separate from values: setting a parameter doesn't show up in it.
    classlib::ClientDataSet& GetData() override { return data; }
    void SetIndex(const QString&) override {}

    QMap<QString, QString> values;
    QMap<QString, TPlugInParamType> kinds;
    int saves = 0;
    // Null until assigned, which SaveToFile allows for; the fixture assigns it for userParams
    // alone.
    CallLog log;
    classlib::ClientDataSet data;
};

// The login check answers as the test says and records what it is asked.
class FakeLoginServices : public ZorPlugInterface::IZorLoginInterface {
public:
    // The log must not be null, since the methods write to it unchecked.
    explicit FakeLoginServices(CallLog log) : log_(std::move(log)) {}

    void SetWinSize(int width, int height) override { log_->append(QStringLiteral("SetWinSize %1x%2").arg(width).arg(height)); }
    int TestSpeed() override { return 0; }
    void ShowLoginInfo(const QString& text, std::int32_t max, std::int32_t pos) override
    {
        log_->append(QStringLiteral("ShowLoginInfo %1|%2|%3").arg(text).arg(max).arg(pos));
    }
    QString GetUserInfoStr() override { return {}; }
    bool QPLLoginCheck() override
    {
        // Logged before the hook runs, so whatever the hook causes stands after this entry.
        log_->append(QStringLiteral("QPLLoginCheck"));
        if (duringCheck)
            duringCheck();
        // Read after the hook, which may therefore still change the answer.
        return checkResult;
    }
    bool DownLoadFiles() override
    {
        log_->append(QStringLiteral("DownLoadFiles"));
        return downloadResult;
    }
    // CancelLogin, StopLogin and SetLoginSucceed leave no trace in the log, and GetLoginSucceed
    // stays false whatever was set.
    void CancelLogin() override {}
    void StopLogin() override {}
    void ExitLogin() override { log_->append(QStringLiteral("ExitLogin")); }
    void SetLoginSucceed(bool) override {}
    bool GetLoginSucceed() override { return false; }

    // Both answers default to success; a test sets false for the path it wants to fail.
    bool checkResult = true;
    bool downloadResult = true;
    // Runs inside the check, as events run inside its wait.
    std::function<void()> duringCheck;

private:
    CallLog log_;
};

// Records the requests made of the data centre and connects to nothing.
class FakeDataCentre : public L1Login::ILoginDataCentre {
public:
    explicit FakeDataCentre(CallLog log) : log_(std::move(log)) {}

    bool SetProxy() override
    {
        log_->append(QStringLiteral("SetProxy"));
        return proxyResult;
    }
    void RunBaseInit() override
    {
        // The entry comes first, so calls made by duringWait are logged after it.
        log_->append(QStringLiteral("RunBaseInit"));
        if (duringWait)
            duringWait();
    }
    // Returns at once and doesn't run duringWait; only RunBaseInit does.
    void RequestInit() override { log_->append(QStringLiteral("RequestInit")); }

    bool proxyResult = true;
    // Runs inside the wait, as events do.
    std::function<void()> duringWait;

private:
    CallLog log_;
};

// Turns each message into one log line with its six arguments in order, parted by bars, so a test
// can compare the whole message as a string.
class RecordingPlatSrv : public ZorPlugInterface::IPlatSrvInft {
public:
    explicit RecordingPlatSrv(CallLog log) : log_(std::move(log)) {}

    void SendAppMessage(const QString& receiver, const QString& msgName, const QString& param, const QString& backMsg,
                        int a, int b) override
    {
        log_->append(QStringLiteral("SendAppMessage %1|%2|%3|%4|%5|%6").arg(receiver, msgName, param, backMsg).arg(a).arg(b));
    }

private:
    CallLog log_;
};

// Keeps what the window was given, so that a test can play the web page: duringModal receives this
// object and may call onLogin or onChangeUrl itself.
class FakeOtherLoginWindow : public L1Login::IOtherLoginWindow {
public:
    explicit FakeOtherLoginWindow(CallLog log) : log_(std::move(log)) {}

    void Prepare(const L1Login::TOtherLoginPage& page) override
    {
        log_->append(QStringLiteral("Prepare %1").arg(page.title));
    }
    void Navigate(const QString& address, TLoginEvent onLogin, TChangeUrlEvent onChangeUrl) override
    {
        // The parameters hide the fields of the same names, hence the explicit this. A second call
        // replaces the address and both callbacks.
        this->address = address;
        this->onLogin = std::move(onLogin);
        this->onChangeUrl = std::move(onChangeUrl);
        log_->append(QStringLiteral("Navigate"));
    }
    // Not logged; only the last geometry is kept.
    void ShowAt(const QRect& geometry) override { shownAt = geometry; }
    // Doesn't block. The hook runs in place of the user, and answered is read afterwards, so the
    // hook can set it to true to accept the window.
    bool ShowModal() override
    {
        log_->append(QStringLiteral("ShowModal"));
        if (duringModal)
            duringModal(*this);
        return answered;
    }

    QString address;
    TLoginEvent onLogin;
    TChangeUrlEvent onChangeUrl;
    QRect shownAt;
    bool answered = false;
    std::function<void(FakeOtherLoginWindow&)> duringModal;

private:
    CallLog log_;
};

// Every service the login package reads, faked, and a configuration folder
// of the test's own; the data module is made afresh by each test.
class LoginFixture : public ::testing::Test {
protected:
    LoginFixture()
        : log(std::make_shared<QStringList>()), userParams(std::make_shared<FakeParamStore>()),
          mainParams(std::make_shared<FakeParamStore>()), loginServices(std::make_shared<FakeLoginServices>(log)),
          dataCentre(std::make_shared<FakeDataCentre>(log)), platform(std::make_shared<RecordingPlatSrv>(log)),
          otherLoginWindow(std::make_shared<FakeOtherLoginWindow>(log)),
          addresses(std::make_shared<servicefakes::RecordingAddressServices>())
    {
        // Only saves of the user store reach the log; those of mainParams show in its own counter.
        userParams->log = log;
        // writeConfig doesn't create the folder, so it has to exist before a test writes a file.
        QDir().mkpath(folder.filePath(QStringLiteral("Config")));
        ZorPlugInterface::UserParamServices.set(userParams);
        ZorPlugInterface::ParamServices.set(mainParams);
        ZorPlugInterface::ZorLoginServices.set(loginServices);
        ZorPlugInterface::IPlatSrv.set(platform);
        ZorPlugInterface::AddressServices.set(addresses);
        ZorPlugInterface::SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(folder.path()));
        L1Login::SetDMLoginParts({dataCentre, otherLoginWindow});
    }

    ~LoginFixture() override
    {
        // The data module goes first, while the fakes are still registered; clearing the parts and
        // globals then keeps them from reaching the next test.
        L1Login::FreeDMLogin();
        L1Login::SetDMLoginParts({});
        ZorPlugInterface::UserParamServices.reset();
        ZorPlugInterface::ParamServices.reset();
        ZorPlugInterface::ZorLoginServices.reset();
        ZorPlugInterface::IPlatSrv.reset();
        ZorPlugInterface::AddressServices.reset();
        ZorPlugInterface::SysWorkDataPath.reset();
    }

    // Writes a file of the configuration folder as ini lines.
    void writeConfig(const QString& fileName, const QStringList& lines)
    {
        QFile file(folder.filePath(QStringLiteral("Config/") + fileName));
        // A failed assertion leaves this function only; the test body carries on unless it checks
        // for the failure.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines "[A]" and "b=1" become "[A]\nb=1" in UTF-8, with no line break at the end. An
        // existing file is replaced.
        file.write(lines.join(u'\n').toUtf8());
    }

    void setProductNo(const QString& productNo)
    {
        // Put straight into the map, so no kind is recorded and no save counted.
        mainParams->values.insert(FakeParamStore::key(QStringLiteral("主系统"), QStringLiteral("产品号")), productNo);
    }

    // The calls of one kind in the log.
    QStringList calls(const QString& start) const { return log->filter(QRegularExpression(u'^' + QRegularExpression::escape(start))); }

    // Declared first and so destroyed last: the folder is still there while the fakes are
    // released.
    QTemporaryDir folder;
    // Must stay above the fakes: members are initialised in declaration order, and their
    // constructors take this pointer.
    CallLog log;
    std::shared_ptr<FakeParamStore> userParams;
    std::shared_ptr<FakeParamStore> mainParams;
    std::shared_ptr<FakeLoginServices> loginServices;
    std::shared_ptr<FakeDataCentre> dataCentre;
    std::shared_ptr<RecordingPlatSrv> platform;
    std::shared_ptr<FakeOtherLoginWindow> otherLoginWindow;
    std::shared_ptr<servicefakes::RecordingAddressServices> addresses;
};

}  // namespace loginfakes
