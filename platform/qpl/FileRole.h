#pragma once

#include "qpl_export.h"

#include "qpl/ComponentLink.h"
#include "qpl/FieldSet.h"

#include "ZorCommandKey/HqCommandType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace qpl {

// The server channel a download goes through.
enum TCommType : std::uint8_t { ctInfoPub, ctPFUp, ctPFDown, ctHQPub, ctConfigPub, ctInitPub, ctSZInfoPub, ctSZHQPub };
// Where the downloaded file is put; with ldCustomDir the caller names the local file.
enum TLocalDirType : std::uint8_t { ldCurDir, ldCustomDir, ldExeDir };

// Downloads server files (server-relative paths, "\" or "/" between folders).
//
// A file goes to the local name given: an absolute path as it is, a relative
// one under the application folder. Without a local name it lands under the
// application folder at its server path. A local path that would leave the
// application folder is refused without asking the server. The request names
// the MD5 digest of the local copy, so the server may answer that the local
// file is newest (GFE_LocalNewest) instead of sending it. A received file is
// written to a temporary name and renamed over the old one; a failed download
// never touches the old file. Roles with IsStream receive the content as
// bytes and write nothing.
//
// The events run on the framework's file thread: OnReciveAFile (GFE_NoError or
// GFE_LocalNewest), OnReciveStearm (GFE_NoError, with the content) or
// OnReciveAFileFail (GFE_NoFile, GFE_Other, or GFE_NoConnect when no answer
// came within the wait time-out or the connection went). The local file
// named in the events is the one given, else the path the file landed at.
class QPL_EXPORT TQPLAsynDownFileRole {
public:
    using TReciveAFileEvent = std::function<void(TQPLAsynDownFileRole* sender, const QString& serverFile,
                                                 const QString& localFile, ZorCommandKey::GETFILEERROR error)>;
    using TReciveStearmEvent =
        std::function<void(TQPLAsynDownFileRole* sender, const QString& serverFile, const QString& localFile,
                           ZorCommandKey::GETFILEERROR error, const QByteArray& stream)>;

    TQPLAsynDownFileRole();
    virtual ~TQPLAsynDownFileRole();
    TQPLAsynDownFileRole(const TQPLAsynDownFileRole&) = delete;
    TQPLAsynDownFileRole& operator=(const TQPLAsynDownFileRole&) = delete;

    // Return at once; the two integers are the framework's and callers pass 0.
    void SendCommand(const QString& serverFile, const QString& localFile, int, int);
    void SendCommand(const QString& serverFile, int, int);
    // Queue files for AddCommandExecute, which asks for all of them.
    void AddCommand(const QString& serverFile, const QString& localFile, int, int);
    void AddCommand(const QString& serverFile, int, int);
    void AddCommandExecute();

    void SetOnReciveAFile(TReciveAFileEvent handler) { onReciveAFile_ = std::move(handler); }
    void SetOnReciveStearm(TReciveStearmEvent handler) { onReciveStearm_ = std::move(handler); }
    void SetOnReciveAFileFail(TReciveAFileEvent handler) { onReciveAFileFail_ = std::move(handler); }

    const QString& GetComponentName() const { return componentName_; }
    void SetComponentName(const QString& name) { componentName_ = name; }
    // The wait and failure tips, their start and the default path are kept for
    // the callers; the framework shows no tips.
    bool GetDownWaitTips() const { return downWaitTips_; }
    void SetDownWaitTips(bool value) { downWaitTips_ = value; }
    bool GetDownFailTips() const { return downFailTips_; }
    void SetDownFailTips(bool value) { downFailTips_ = value; }
    int GetDownWaitStartTime() const { return downWaitStartTime_; }
    void SetDownWaitStartTime(int ms) { downWaitStartTime_ = ms; }
    // Milliseconds; 0 waits as long as the framework's usual wait, so that no
    // download waits for ever.
    int GetDownWaitTimeOut() const { return downWaitTimeOut_; }
    void SetDownWaitTimeOut(int ms) { downWaitTimeOut_ = ms; }
    bool GetIsCompress() const { return isCompress_; }
    void SetIsCompress(bool value) { isCompress_ = value; }
    bool GetIsStream() const { return isStream_; }
    void SetIsStream(bool value) { isStream_ = value; }
    TLocalDirType GetLocalDirType() const { return localDirType_; }
    void SetLocalDirType(TLocalDirType type) { localDirType_ = type; }
    TCommType GetCommType() const { return commType_; }
    void SetCommType(TCommType type) { commType_ = type; }
    const QString& GetDefaultPath() const { return defaultPath_; }
    void SetDefaultPath(const QString& path) { defaultPath_ = path; }

protected:
    // A subclass whose event handlers use its own members calls this first in
    // its destructor, so that no event runs while it is being destroyed.
    void StopEvents();

private:
    struct Download {
        QString serverFile;
        QString localFile;  // as the events name it
        QString path;       // where it is written; empty for streams
        bool stream = false;
    };

    void start(const QString& serverFile, const QString& localName);
    void finish(std::uint64_t sequence, const TDMessage& reply);
    void deliver(const Download& download, const TDMessage& reply);
    void succeed(const Download& download, ZorCommandKey::GETFILEERROR result);
    void fail(const Download& download, ZorCommandKey::GETFILEERROR result);
    void raise(const TReciveAFileEvent& event, const Download& download, ZorCommandKey::GETFILEERROR result);
    void log(const QString& text) const;
    int waitTimeOutMs() const;

    QString componentName_;
    bool downWaitTips_ = false;
    bool downFailTips_ = false;
    int downWaitStartTime_ = 0;
    int downWaitTimeOut_ = 0;
    bool isCompress_ = false;
    bool isStream_ = false;
    TLocalDirType localDirType_ = ldCurDir;
    TCommType commType_ = ctInfoPub;
    QString defaultPath_;
    TReciveAFileEvent onReciveAFile_;
    TReciveStearmEvent onReciveStearm_;
    TReciveAFileEvent onReciveAFileFail_;
    std::mutex queueMutex_;
    std::vector<std::pair<QString, QString>> queue_;  // server file, local name
    std::map<std::uint64_t, Download> downloads_;     // file thread only
    ComponentLink link_;                              // last: goes first, before anything its handlers use
};

}  // namespace qpl
