/*
 * Takes a skin from its configured address to the applied theme. ProcInstallSkin checks address
 * and hash text, downloads into a temporary folder and hands the archive to DownOkCallBack, which
 * unpacks it on a worker thread and then applies the theme. Both download and unpacking let the
 * message loop run, so other user actions, even another install, can happen in between; the
 * counter is shared by all installs for that reason.
 */
#include "L2MainMenu/skins/SkinInstall.h"

#include "L2MainMenu/skins/SkinArchive.h"
#include "L2MainMenu/skins/SkinFolders.h"
#include "L2MainMenu/skins/SkinInfo.h"
#include "L2MainMenu/skins/SkinMenu.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "classlib/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace L2MainMenu {
namespace {

using ZorPlugInterface::RunGuarded;
using ZorPlugInterface::WriteDebug;

const QString Package = QStringLiteral("L2MainMenu");
const QString Unit = QStringLiteral("InstallSkin");

constexpr qsizetype MostUrlCharacters = 255;
constexpr qint64 MostSkinArchiveBytes = 64 * 1024 * 1024;
constexpr int MostAppliesInARow = 2;

bool isHttpAddress(const QString& url)
{
    // QUrl gives the scheme in lower case, so an address written with "HTTP" passes too.
    const QString scheme = QUrl(url).scheme();
    return scheme == u"http" || scheme == u"https";
}

void reportNotInstalled(const TInstallableSkin& skin, const QString& why)
{
    WriteDebug(QStringLiteral("%1.bpl->%2->皮肤“%3”未安装：%4").arg(Package, Unit, skin.name, why));
}

// Runs work on a thread of its own while the message loop goes on, as the
// wait for an installer did; returns when the work is done.
bool RunBesideTheMessageLoop(const std::function<bool()>& work)
{
    bool result = false;
    const std::unique_ptr<QThread> thread(QThread::create([&] { result = work(); }));
    QEventLoop loop;
    // The connection is made before the thread starts. The loop belongs to the calling thread, so
    // the quit is queued and still arrives if the work ends before exec() begins.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    // Waiting for the thread to end makes the result, and whatever the work wrote through
    // references, ready to read.
    thread->wait();
    return result;
}

}  // namespace

QString FromURLLocalFile(const QString& url)
{
    QString name;
    for (const QChar c : QStringView(url).first(std::min(url.size(), MostUrlCharacters))) {
        if (c == u'.' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            name += c;
    }
    return name;
}

QString SkinArchiveFileName(const QString& url)
{
    const QString name = FromURLLocalFile(url);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is replaced: a name "a.b.rar" becomes "a.b.zip", and a name without
    // a dot simply gets ".zip" added.
    return (dot < 0 ? name : name.first(dot)) + QStringLiteral(".zip");
}

bool HttpDownFile(const QString& localFile, const QString& url, const ZorShare100::InetProgress& progress)
{
    classlib::SafeFile file(localFile);
    // The order matters: commit is reached only after the file opened and the whole transfer
    // succeeded, so a stopped download never takes the target's name.
    return file.open() && ZorShare100::InetFileToStream(url, file, MostSkinArchiveBytes, progress) && file.commit();
}

void TInstallCounter::Count(int themeIndex)
{
    if (themeIndex != lastIndex_) {
        lastIndex_ = themeIndex;
        count_ = 0;
    }
    ++count_;
}

bool TInstallCounter::MayApply(int themeIndex) const
{
    // The count includes the current install, so 1 and 2 apply and 3 does not. The index differs
    // when an install of another skin was counted in the meantime.
    return themeIndex == lastIndex_ && count_ <= MostAppliesInARow;
}

void TSkinInstaller::ProcInstallSkin(const TInstallableSkin& skin)
{
    const QString url = SkinInfoValue(skin.name);
    if (url.isEmpty())
        return;
    if (!isHttpAddress(url))
        return reportNotInstalled(skin, QStringLiteral("地址不是http或https地址"));
    const QString sha256 = SkinInfoValue(skin.name + QStringLiteral("_sha256"));
    if (!IsSha256Text(sha256))
        return reportNotInstalled(skin, QStringLiteral("skinInfo.txt没有给出皮肤包的SHA-256"));
    // A folder of our own: nobody else can put a link where the archive goes.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/L2MainMenu-XXXXXX"));
    if (!folder.isValid())
        return reportNotInstalled(skin, QStringLiteral("无法建立临时文件夹"));
    const QString archiveFile = folder.filePath(SkinArchiveFileName(url));
    // The temporary folder goes when this method returns, so the archive must be used up by then;
    // DownOkCallBack returns only after the unpacking has finished.
    if (Download(archiveFile, url))
        DownOkCallBack(archiveFile, sha256, skin);
}

bool TSkinInstaller::Download(const QString& archiveFile, const QString& url)
{
    const auto wait = ZorPlugInterface::WaitProgessOp.get();
    // The installer is reused, so a cancel from an earlier download must not stop this one.
    cancelled_ = false;
    if (wait) {
        wait->BeginWait(QStringLiteral("正在下载皮肤..."), 100);
        wait->SetOnCancel([this] { cancelled_ = true; });
    }
    // The handler is this package's code: it goes with the progress window.
    const auto endWait = qScopeGuard([&] {
        if (wait) {
            wait->SetOnCancel({});
            wait->EndWait();
        }
    });
    // The message loop runs while the body arrives: the cancel handler too.
    const auto progress = [&](int percent) {
        if (percent > 0 && wait)
            wait->SetWait(percent);
        // A true answer stops the transfer, so a cancel takes effect at the next progress call.
        return cancelled_;
    };
    bool downloaded = false;
    RunGuarded(Package, Unit, QStringLiteral("ProcInstallSkin"),
               [&] { downloaded = HttpDownFile(archiveFile, url, progress) && QFileInfo::exists(archiveFile); });
    return downloaded;
}

void TSkinInstaller::DownOkCallBack(const QString& archiveFile, const QString& sha256, const TInstallableSkin& skin)
{
    RunGuarded(Package, Unit, QStringLiteral("DownOkCallBack"), [&] {
        // Counted before unpacking, so refused archives count as well. An install of another skin
        // that begins while the message loop runs then changes the counter, and MayApply below
        // answers false for this one.
        counter_.Count(skin.themeIndex);
        QString refusal;
        if (!RunBesideTheMessageLoop([&] { return UnpackSkinArchive(archiveFile, sha256, skin, &refusal); }))
            return reportNotInstalled(skin, refusal);
        if (counter_.MayApply(skin.themeIndex)) {
            if (const auto addresses = ZorPlugInterface::AddressServices.get())
                addresses->EnterAddressByName(QStringLiteral("皮肤设置"), QString::number(skin.themeIndex));
        }
        // Lets events already waiting be handled before the menu is marked again.
        QCoreApplication::processEvents();
        RefreshSkinMenu(true);
    });
}

TSkinInstaller& SkinInstaller()
{
    static TSkinInstaller installer;
    return installer;
}

}  // namespace L2MainMenu
