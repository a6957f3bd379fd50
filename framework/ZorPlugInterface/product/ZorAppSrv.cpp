/*
 * Lays out and creates the suite's folders and those of the running product, and writes the
 * product's log through the shared log service. Paths and product code are worked out once, in the
 * constructor, so ParamServices has to be assigned before CreateZorCurSrv is called: a code set
 * later changes nothing in an existing service. The one instance lives in appSrv and is reached
 * through FZorAppSrv.
 */
#include "ZorPlugInterface/product/ZorAppSrv.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/product/ZorPlugLog.h"

#include "ZorShare100/Folders.h"
#include "classlib/ChinaClock.h"
#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>
#include <stdexcept>

namespace ZorPlugInterface {
namespace {

std::unique_ptr<TZorAppSrv> appSrv;

// Empty when ParamServices is not assigned; the product's folders are then named after the
// program.
QString mainParam(const QString& name)
{
    const auto params = ParamServices.get();
    return params ? params->GetParamValue(QStringLiteral("主系统"), name) : QString();
}

// name is a parameter or the program's name: it must stay a folder inside parent.
QString folderIn(const QString& parent, const QString& name)
{
    const std::optional<QString> folder = classlib::safeJoin(parent, name);
    if (!folder)
        throw std::invalid_argument(QStringLiteral("No folder name: %1").arg(name).toStdString());
    return *folder + u'/';
}

void createFolder(const QString& folder)
{
    // mkdir fails on a folder that already exists, hence the test first. It makes one level only,
    // so callers must list a parent before its children.
    if (!QFileInfo(folder).isDir() && !QDir().mkdir(folder))
        throw std::runtime_error(QStringLiteral("Cannot create folder %1").arg(folder).toStdString());
}

void createFolderPath(const QString& folder)
{
    if (!ZorShare100::CheckCreatePath(folder))
        throw std::runtime_error(QStringLiteral("Cannot create folder %1").arg(folder).toStdString());
}

}  // namespace

TZorAppSrv::TZorAppSrv() : TZorAppSrv(QCoreApplication::applicationFilePath()) {}

TZorAppSrv::TZorAppSrv(const QString& programFile)
{
    // One folder for the whole suite, whatever letter case callers spell it in.
    basePath_ = ZorShare100::MakePath(classlib::zorSoftFolder());
    createFolderPath(basePath_);
    sharePath_ = folderIn(basePath_, QStringLiteral("ZORShare"));
    const QString logRoot = folderIn(basePath_, QStringLiteral("Log_Zor"));
    const QString errRoot = folderIn(basePath_, QStringLiteral("Err_Zor"));
    for (const QString& folder : {basePath_, sharePath_, logRoot, errRoot})
        createFolder(folder);

    productCode_ = mainParam(QStringLiteral("产品代码")).trimmed();
    newInterfaceNo_ = mainParam(QStringLiteral("新界面")).toInt();

    const QString code = productCode_.isEmpty() ? ExtAppFileName(programFile) : productCode_;
    // Code "ABC" gives the folder "ABC" and the log name "ZorABC"; without a code, the program
    // "Quote.exe" uses "Quote" for both.
    const QString logName = productCode_.isEmpty() ? code : QStringLiteral("Zor") + code;
    productPath_ = folderIn(basePath_, code);
    logPath_ = folderIn(logRoot, logName);
    errPath_ = folderIn(errRoot, logName);
    configPath_ = folderIn(productPath_, QStringLiteral("Config"));
    footPath_ = productPath_;
    for (const QString& folder : {configPath_, productPath_, logPath_, errPath_})
        createFolderPath(folder);
}

QString TZorAppSrv::SysAppDataPath()
{
    return ZorShare100::MakePath(classlib::dataRoot());
}

QString TZorAppSrv::ExtAppFileName(const QString& fileName)
{
    const QString name = QFileInfo(QString(fileName).replace(u'\\', u'/')).fileName();
    // Without a full stop indexOf gives -1, and left(-1) keeps the whole name. "My.Tool.exe" gives
    // "My".
    return name.left(name.indexOf(u'.'));
}

void TZorAppSrv::SetZorAppFootPath(const QString& path)
{
    footPath_ = path;
}

void TZorAppSrv::SetTestApp()
{
    testApp_ = true;
}

void TZorAppSrv::WriteLog(const QString& text, const QString& detail)
{
    TZorLogSrv& log = ZorLogSrv();
    // The log service is shared and drops lines while its folder is empty, so the folder is set
    // before each line.
    log.SetLogPath(logPath_);
    log.WriteLog(classlib::chinaNow(), text, detail);
}

void TZorAppSrv::WriteErr(const QString& text, const QString& detail)
{
    WriteLog(text, detail);
}

std::unique_ptr<TZorAppSrv>& FZorAppSrv()
{
    return appSrv;
}

bool CreateZorCurSrv()
{
    if (appSrv)
        return true;
    try {
        // When the constructor throws, appSrv stays empty, so a later call tries again.
        appSrv = std::make_unique<TZorAppSrv>();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace ZorPlugInterface
