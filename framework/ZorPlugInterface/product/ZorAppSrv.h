#pragma once

#include "ZorPlugInterface_export.h"

#include <QString>

#include <atomic>
#include <memory>

namespace ZorPlugInterface {

// The folders of the running product below the common application-data
// folder: "ZORSoft/" with its share, log and error roots, and the product's
// own folder, named after the product code or, without one, after the program.
// Folder paths end with '/'.
class ZORPLUGINTERFACE_EXPORT TZorAppSrv {
public:
    // For the running program. Throws when a folder cannot be created or the
    // product code names no folder.
    TZorAppSrv();
    // programFile stands for the program's file.
    explicit TZorAppSrv(const QString& programFile);

    // The common application-data folder, ending with '/'.
    static QString SysAppDataPath();
    // The file name without folder and without everything from its first full stop on.
    static QString ExtAppFileName(const QString& fileName);

    void SetZorAppFootPath(const QString& path);
    // Loading texts are then shown on the login frame.
    void SetTestApp();
    // One line, stamped now, in the product's log file; WriteErr writes to the same file.
    void WriteLog(const QString& text, const QString& detail);
    void WriteErr(const QString& text, const QString& detail);

    bool IsTestApp() const { return testApp_; }
    QString ProductCode() const { return productCode_; }
    // Parameter "新界面" of the main section, 0 when it is no number.
    int NewInterfaceNo() const { return newInterfaceNo_; }
    QString BasePath() const { return basePath_; }
    QString SharePath() const { return sharePath_; }
    QString ProductPath() const { return productPath_; }
    QString LogPath() const { return logPath_; }
    QString ErrPath() const { return errPath_; }
    QString ConfigPath() const { return configPath_; }
    // The product folder unless set otherwise.
    QString FootPath() const { return footPath_; }

private:
    std::atomic<bool> testApp_{false};
    QString productCode_;
    int newInterfaceNo_ = 0;
    QString basePath_;
    QString sharePath_;
    QString productPath_;
    QString logPath_;
    QString errPath_;
    QString configPath_;
    QString footPath_;
};

// The product's folder service: empty until CreateZorCurSrv succeeded, freed
// by the package's final routine. Created and freed on the main thread.
ZORPLUGINTERFACE_EXPORT std::unique_ptr<TZorAppSrv>& FZorAppSrv();
// True when the service exists or could be created now.
ZORPLUGINTERFACE_EXPORT bool CreateZorCurSrv();

}  // namespace ZorPlugInterface
