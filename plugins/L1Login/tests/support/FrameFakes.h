#pragma once

// Stand-ins for the login frame's timers and account requests, and skin
// pictures of plain colours in the data folder's "Skin/".
#include "L1Login/frame/LoginFrame.h"
#include "L1Login/frame/OneShotTimer.h"
#include "L1Login/frame/PhoneRequests.h"

#include "ZorShare100/Folders.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

namespace loginfakes {

// Fires when the test says so.
class FakeTimer : public L1Login::IOneShotTimer {
public:
    void Start(int intervalMs) override
    {
        interval = intervalMs;
        active = true;
    }
    void Stop() override { active = false; }
    bool IsActive() const override { return active; }
    void SetOnTimeout(std::function<void()> handler) override { onTimeout = std::move(handler); }
    void Fire()
    {
        active = false;
        onTimeout();
    }

    int interval = 0;
    bool active = false;
    std::function<void()> onTimeout;
};

// Records the requests; the test answers through the handlers.
class FakePhoneRequests : public L1Login::IPhoneRequests {
public:
    void SetAnswerHandlers(TRegisterAnswer onRegister, TPasswordAnswer onPassword) override
    {
        this->onRegister = std::move(onRegister);
        this->onPassword = std::move(onPassword);
    }
    void SendQPLRegister(const QString& phone, int productId, int advertisementId, const QString& info) override
    {
        sent << QStringLiteral("Register %1|%2|%3|%4").arg(phone).arg(productId).arg(advertisementId).arg(info);
    }
    void GetPassword(const QString& phone, int mode) override
    {
        sent << QStringLiteral("GetPassword %1|%2").arg(phone).arg(mode);
    }

    QStringList sent;
    TRegisterAnswer onRegister;
    TPasswordAnswer onPassword;
};

// A frame's timers and requests, made afresh for each frame; the test keeps
// their addresses while the frame owns them.
struct FrameParts {
    FakePhoneRequests* requests = nullptr;
    FakeTimer* rememberedLogin = nullptr;
    FakeTimer* signUpLock = nullptr;

    L1Login::TLoginFrm::TParts take()
    {
        auto ownRequests = std::make_unique<FakePhoneRequests>();
        auto ownRememberedLogin = std::make_unique<FakeTimer>();
        auto ownSignUpLock = std::make_unique<FakeTimer>();
        requests = ownRequests.get();
        rememberedLogin = ownRememberedLogin.get();
        signUpLock = ownSignUpLock.get();
        return {std::move(ownRequests), std::move(ownRememberedLogin), std::move(ownSignUpLock)};
    }
};

// The skin folder of the data root, emptied when the object goes.
class SkinFolder {
public:
    SkinFolder() : folder_(ZorShare100::SysDataPath() + QStringLiteral("Skin/")) { QDir().mkpath(folder_); }
    ~SkinFolder() { QDir(folder_).removeRecursively(); }
    SkinFolder(const SkinFolder&) = delete;
    SkinFolder& operator=(const SkinFolder&) = delete;

    // A picture of one colour; its format follows the file name.
    void add(const QString& fileName, const QColor& colour, QSize size = {8, 8}) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        picture.save(folder_ + fileName);
    }
    void remove(const QString& fileName) const { QFile::remove(folder_ + fileName); }

private:
    QString folder_;
};

}  // namespace loginfakes
