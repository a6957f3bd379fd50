/*
 * Keeps the user's stock groups as text files and creates, rewrites, renames and deletes them.
 * Names become paths through GroupFile, BlockFile and FileIn, which give no path for a name that
 * IsSafeGroupName rejects. A save reads the old file first, filters the new content by what the
 * store knows, writes the file whole and only then adds the name to the cached list; for
 * OptionalStock the codes can also go to the server through the feed. One recursive lock covers
 * the file work and the cached lists, because methods holding it call other methods that take it
 * again.
 */
#include "QuoteStore/groups/StockGroup.h"

#include "QuoteStore/files/LocalData.h"
#include "QuoteStore/groups/GroupLines.h"
#include "QuoteStore/groups/detail/MyStockFeed.h"
#include "QuoteStore/module/QuoteStore.h"
#include "QuoteStore/module/detail/StoreNames.h"
#include "QuoteStore/shapes/detail/TextLines.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"
#include "ZorPlugInterface/ui/ZorMessageBox.h"

#include "classlib/DelphiFormat.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace QuoteStore {
namespace {

const QString GroupExtension = QStringLiteral(".lst");
const QString BlockFolder = QStringLiteral("Def");
const QString BlockPrefix = QStringLiteral("Def\\");
const QString NewBlockName = QStringLiteral("新建板块");
constexpr int LastNewBlockNumber = 10000;
constexpr int OptionalStockGroupId = 1;
constexpr int MyStockMainCmd = 15;
constexpr int AddSubCmd = 1;
constexpr int DeleteSubCmd = 2;
constexpr int OkButton = 0;
constexpr int LimitIcon = 128;

void Report(const QString& routine, const QString& message)
{
    ZorPlugInterface::ReportGuardedError(storePackage(), storeUnit(), routine, message);
}

std::shared_ptr<ZorPlugInterface::TUserBehaviorProc> Behaviour()
{
    return ZorPlugInterface::UserBehaviorProc.get();
}

// Empty when nobody is logged in by name or the login service is not there; GetRootPath then uses
// the common folder.
QString LoginUserName()
{
    const auto behaviour = Behaviour();
    return behaviour ? behaviour->GetLoginUserName() : QString();
}

// Without the login service the user does not count as free, so this check alone does not stop
// codes from being sent.
bool IsFreeUser()
{
    const auto behaviour = Behaviour();
    return behaviour && behaviour->GetLoginType() == ZorPlugInterface::TLoginType::LTPreview;
}

// The box is modal: from another thread it is shown on the application's.
void ShowLimitBox(const QString& text, const QString& caption)
{
    // Text and caption are captured by value because a queued call runs after ShowLimitBox has
    // returned and its references are gone.
    const auto show = [text, caption] {
        ZorPlugInterface::ZorMessageBox::Zor_MessageBox(text, caption, OkButton, LimitIcon);
    };
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // On the application's own thread the box blocks until it is closed. Any other thread only
    // queues it and goes on without waiting for the user.
    if (QThread::currentThread() == application->thread())
        show();
    else
        QMetaObject::invokeMethod(application, show, Qt::QueuedConnection);
}

// Works on a copy, since remove changes the string in place. It takes out "\r\n" anywhere in the
// line; a single line feed at either end falls to trimmed.
QString TrimmedLine(const QString& line)
{
    return QString(line).remove(QStringLiteral("\r\n")).trimmed();
}

}  // namespace

TStockGroup::TStockGroup(TQuoteStore& store, TMyStockFeed& feed) : store_(store), feed_(feed), limitNotice_(ShowLimitBox)
{
}

// An empty function turns the message off, but lists that are too long are still refused.
void TStockGroup::SetLimitNotice(TGroupLimitNotice notice)
{
    std::lock_guard lock(lock_);
    limitNotice_ = std::move(notice);
}

QString TStockGroup::GetRootPath() const
{
    const QString work = WorkDataFolder();
    if (work.isEmpty())
        return {};
    const QString folder = classlib::localPath(work + QStringLiteral("SecuCode\\Def\\"));
    const QString user = LoginUserName();
    // Without a login name the groups lie directly in the Def folder; for the login name 8001 they
    // lie in its subfolder 8001.
    if (user.isEmpty())
        return folder;
    if (!IsSafeGroupName(user)) {
        Report(QStringLiteral("GetRootPath"), QStringLiteral("login name %1 cannot name a folder").arg(user));
        // The empty path makes FileIn refuse every group, so such a login does not fall back to
        // the common folder.
        return {};
    }
    return classlib::localPath(folder + user) + u'/';
}

// The file is read again at each check, so a changed limit applies from the next save without a
// restart.
int TStockGroup::ReadIni() const
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return DefaultLimit;
    const QString file = classlib::localPath(paths->GetSysWorkConfigPath() + QStringLiteral("WebInfo.txt"));
    if (!QFileInfo(file).isFile())
        return DefaultLimit;
    return classlib::IniFile(file).readInteger(QStringLiteral("CodeCount"), QStringLiteral("count"), DefaultLimit);
}

// The limit itself is still allowed: with 200, a list of 200 passes and one of 201 is refused.
bool TStockGroup::TellTooMany(qsizetype count) const
{
    const int limit = ReadIni();
    if (count <= limit)
        return false;
    // The notice is copied under the lock and called after this scope has left it, because it may
    // show a modal box or call back into the groups.
    TGroupLimitNotice notice;
    {
        std::lock_guard lock(lock_);
        notice = limitNotice_;
    }
    if (notice)
        notice(QStringLiteral("股票数目不能超过%1只").arg(limit), QStringLiteral("保存到我的股票"));
    return true;
}

bool TStockGroup::IsSaveOneGroupCount(const std::vector<int>& codes) const
{
    return TellTooMany(static_cast<qsizetype>(codes.size()));
}

bool TStockGroup::IsSaveOneGroupCount(const QStringList& lines) const
{
    return TellTooMany(lines.size());
}

// An empty folder is refused like a bad name; otherwise the file name would be taken relative to
// the current directory.
std::optional<QString> TStockGroup::FileIn(const QString& folder, const QString& name) const
{
    if (folder.isEmpty() || !IsSafeGroupName(name)) {
        Report(QStringLiteral("GroupFile"), QStringLiteral("no group file for the name %1").arg(name));
        return std::nullopt;
    }
    return classlib::safeJoin(folder, name + GroupExtension);
}

std::optional<QString> TStockGroup::GroupFile(const QString& name) const
{
    // Both spellings of the prefix have four characters, so one size cuts either: "Def\abc" and
    // "Def/abc" both lead to the block abc.
    if (name.startsWith(BlockPrefix) || name.startsWith(BlockFolder + u'/'))
        return BlockFile(name.mid(BlockPrefix.size()));
    return FileIn(GetRootPath(), name);
}

std::optional<QString> TStockGroup::BlockFile(const QString& name) const
{
    const QString root = GetRootPath();
    // An empty root is handed on empty. With "Def/" appended it would be a relative path that
    // FileIn no longer recognises as missing.
    return FileIn(root.isEmpty() ? root : root + BlockFolder + u'/', name);
}

bool TStockGroup::IsKnown(int codeNum) const
{
    return store_.LookUp(codeNum) != nullptr;
}

std::vector<int> TStockGroup::GetGroupCodeNumList(const QString& name) const
{
    std::vector<int> codeNums;
    for (const QString& line : GetGroupCodeNumListEx(name)) {
        const int value = GroupLineCodeNum(line);
        if (value == 0)
            continue;
        // The full number is tried first. For example 1600000, when unknown, is looked up as
        // 600000 and listed under that number. Repeated lines give repeated codes, as nothing is
        // removed here.
        if (IsKnown(value))
            codeNums.push_back(value);
        else if (IsKnown(value % 1000000))
            codeNums.push_back(value % 1000000);
    }
    return codeNums;
}

// A missing file, an unreadable one and a refused name all look like an empty group to the caller.
// The save methods need the difference and therefore use LinesToReplace.
QStringList TStockGroup::GetGroupCodeNumListEx(const QString& name) const
{
    std::lock_guard lock(lock_);
    const std::optional<QString> file = GroupFile(name);
    return file ? ReadGroup(*file).value_or(QStringList()) : QStringList();
}

std::optional<QStringList> TStockGroup::ReadGroup(const QString& file)
{
    if (!QFile::exists(file))
        return QStringList();
    return ReadTextLines(file);
}

std::optional<QStringList> TStockGroup::LinesToReplace(const QString& file, const QString& routine) const
{
    std::optional<QStringList> lines = ReadGroup(file);
    if (!lines)
        Report(routine, QStringLiteral("cannot read %1: it keeps its lines and is not saved").arg(file));
    return lines;
}

// The folder is created first, since the first save for a login name or the first block may find
// none.
bool TStockGroup::WriteGroup(const QString& file, const QStringList& lines, const QString& routine) const
{
    if (!QDir().mkpath(QFileInfo(file).path()) || !WriteTextLines(file, lines)) {
        Report(routine, QStringLiteral("cannot write %1").arg(file));
        return false;
    }
    return true;
}

// The 0 stands in the place of the user number, which is ignored; SendChange puts the login name
// into the request.
void TStockGroup::SendOptionalStock(int codeNum)
{
    SaveMySrockToServer(0, ServerListCode(codeNum), store_.GetMarketType(codeNum), OptionalStockGroupId);
}

bool TStockGroup::SaveOneGroup(const QString& name, const std::vector<int>& codes, bool send)
{
    // The list is counted as given, before repeated and unknown codes are dropped, and for every
    // group name. SaveOneGroupEx limits OptionalStock only.
    if (IsSaveOneGroupCount(codes))
        return false;
    // Held from reading the old lines until the new ones are written, so that no other save can
    // change the file in between.
    std::lock_guard lock(lock_);
    const std::optional<QString> file = GroupFile(name);
    if (!file)
        return false;
    const std::optional<QStringList> old = LinesToReplace(*file, QStringLiteral("SaveOneGroup"));
    if (!old)
        return false;
    const bool toServer = name == OptionalStock && send && !IsFreeUser();
    QStringList lines;
    for (int codeNum : DeleteRepeatData(codes)) {
        if (!IsKnown(codeNum))
            continue;
        // Each known code of the list is sent, also one the group already had. Codes that the new
        // list no longer contains are not deleted at the server by this method.
        if (toServer)
            SendOptionalStock(codeNum);
        // The old line is taken over whole, with its earlier previous close and any further
        // fields. A new code 600000 with a previous close of 10.5 gets "600000;10.50;".
        const auto kept = std::find_if(old->begin(), old->end(),
                                       [codeNum](const QString& line) { return GroupLineCodeNum(line) == codeNum; });
        lines.append(kept != old->end() ? *kept
                                       : QString::number(codeNum) + u';'
                                             + classlib::formatFloat(u"0.00", store_.GetLastPrevClose(QString::number(codeNum)))
                                             + u';');
    }
    if (!WriteGroup(*file, lines, QStringLiteral("SaveOneGroup")))
        return false;
    AddGroupName(name);
    return true;
}

bool TStockGroup::SaveOneGroupEx(const QString& name, const QStringList& lines)
{
    const bool optional = name == OptionalStock;
    if (optional && IsSaveOneGroupCount(lines))
        return false;
    std::lock_guard lock(lock_);
    const std::optional<QString> file = GroupFile(name);
    // The old lines are not needed here; they are read only so that a file nobody could read is
    // not overwritten.
    if (!file || !LinesToReplace(*file, QStringLiteral("SaveOneGroupEx")))
        return false;
    const bool toServer = optional && !IsFreeUser();
    QStringList kept;
    for (const QString& line : lines) {
        const QString text = TrimmedLine(line);
        bool isNumber = false;
        // Only the first field decides: "600000;10.50;" and plain "600000" both give 600000.
        // Unlike SaveOneGroup, this method keeps repeated codes and writes the caller's text, not
        // the old line.
        const int codeNum = text.section(u';', 0, 0).toInt(&isNumber);
        if (!isNumber || !IsKnown(codeNum))
            continue;
        if (toServer)
            SendOptionalStock(codeNum);
        kept.append(text);
    }
    if (!WriteGroup(*file, kept, QStringLiteral("SaveOneGroupEx")))
        return false;
    AddGroupName(name);
    return true;
}

// A file that does not exist counts as deleted. The cached block names are not refreshed, in
// contrast to DelOneGroup.
bool TStockGroup::DeleteGroupFile(const QString& name)
{
    std::lock_guard lock(lock_);
    const std::optional<QString> file = GroupFile(name);
    return file && (!QFile::exists(*file) || QFile::remove(*file));
}

bool TStockGroup::EnsureGroupFile(const QString& name)
{
    std::lock_guard lock(lock_);
    const std::optional<QString> file = GroupFile(name);
    return file && (QFile::exists(*file) || WriteGroup(*file, {}, QStringLiteral("EnsureGroupFile")));
}

// The caller must hold lock_. OptionalStock is left out because the list holds the user's blocks.
void TStockGroup::AddGroupName(const QString& name)
{
    if (name != OptionalStock && !groupNames_.contains(name))
        groupNames_.append(name);
}

// The order must match the positions ChangeRequestFields reads. Adding code 600000 with market
// type 1 to group 1 for login 8001 gives "8001,600000,1,1,15,1"; the deletion ends in 2.
void TStockGroup::SendChange(bool add, const QString& code, int marketType, int groupId)
{
    const QString params = QStringList{LoginUserName(),
                                       code,
                                       QString::number(marketType),
                                       QString::number(groupId),
                                       QString::number(MyStockMainCmd),
                                       QString::number(add ? AddSubCmd : DeleteSubCmd)}
                               .join(u',');
    if (add)
        feed_.SendAddMyStock(params);
    else
        feed_.SendDeleteMyStock(params);
}

void TStockGroup::SaveMySrockToServer(int, const QString& code, int marketType, int groupId)
{
    SendChange(true, code, marketType, groupId);
}

void TStockGroup::DeleteMySrockFromServer(int, const QString& code, int marketType, int groupId)
{
    SendChange(false, code, marketType, groupId);
}

void TStockGroup::TreatmentOldGroupData(const QString& name)
{
    bool isNumber = false;
    // An empty login name has to stop here too: its group folder is the old folder itself, so the
    // old file and the new one would be the same.
    if (LoginUserName().toLongLong(&isNumber) == 0 || !isNumber)
        return;
    std::lock_guard lock(lock_);
    const QString work = WorkDataFolder();
    const std::optional<QString> oldFile =
        work.isEmpty() || !IsSafeGroupName(name)
            ? std::nullopt
            : classlib::safeJoin(classlib::localPath(work + QStringLiteral("SecuCode\\Def")), name + GroupExtension);
    // Lines already in the user's group win: the old file is then neither merged nor deleted.
    if (!oldFile || !QFile::exists(*oldFile) || !GetGroupCodeNumListEx(name).isEmpty())
        return;
    const std::optional<QStringList> oldLines = ReadTextLines(*oldFile);
    if (!oldLines)
        return;
    QStringList lines;
    // Blank lines are skipped and so do not count in the comparison below; a line "600000" becomes
    // "600000;;".
    for (const QString& line : *oldLines)
        if (const QString code = TrimmedLine(line); !code.isEmpty())
            lines.append(code + QStringLiteral(";;"));
    // A code the module does not know yet is dropped from the new group: the
    // old file then stays, so that nothing the user kept is lost.
    if (SaveOneGroupEx(name, lines) && GetGroupCodeNumListEx(name).size() == lines.size())
        QFile::remove(*oldFile);
}

void TStockGroup::LoadGroupList()
{
    std::lock_guard lock(lock_);
    QStringList names{FirstGroupName};
    const QString root = GetRootPath();
    // Without a root folder the list still holds FirstGroupName, so it is never empty after
    // loading.
    if (!root.isEmpty()) {
        const QFileInfoList files = QDir(root + BlockFolder).entryInfoList({u'*' + GroupExtension}, QDir::Files, QDir::Name);
        // completeBaseName cuts only the last extension, so the block file "a.b.lst" is listed as
        // "a.b". The names carry no "Def\" prefix, as DelOneGroup and UpdateOneGroup expect them.
        for (const QFileInfo& file : files)
            if (file.completeBaseName() != OptionalStock)
                names.append(file.completeBaseName());
    }
    groupNames_ = names;
}

QStringList TStockGroup::GroupNames() const
{
    std::lock_guard lock(lock_);
    return groupNames_;
}

std::vector<int> TStockGroup::ServerCodes() const
{
    std::lock_guard lock(lock_);
    return serverCodes_;
}

void TStockGroup::SetServerCodes(std::vector<int> codes)
{
    std::lock_guard lock(lock_);
    serverCodes_ = std::move(codes);
}

// Existing files decide which number is free: with blocks 0 and 1 present the new one gets 2, and
// a gap left by a deleted block is filled first. The caller's name is changed only on success.
bool TStockGroup::CreateOneGroup(QString& name, QString& message)
{
    message.clear();
    std::lock_guard lock(lock_);
    for (int number = 0; number <= LastNewBlockNumber; ++number) {
        const QString candidate = NewBlockName + QString::number(number);
        const std::optional<QString> file = BlockFile(candidate);
        // The candidates differ only in their number, so a refusal, for instance for want of a
        // root folder, would meet the next ones too. A failed write below goes on to the next
        // number instead.
        if (!file)
            break;
        if (QFile::exists(*file))
            continue;
        if (QDir().mkpath(QFileInfo(*file).path()) && WriteTextLines(*file, {})) {
            name = candidate;
            LoadGroupList();
            return true;
        }
    }
    message = QStringLiteral("不能建立股票板块！");
    return false;
}

bool TStockGroup::DelOneGroup(const QString& name, QString& message)
{
    std::lock_guard lock(lock_);
    const std::optional<QString> file = BlockFile(name);
    // A block without a file is an error here, because QFile::remove fails for a missing file;
    // DeleteGroupFile accepts that case.
    if (!file || !QFile::remove(*file)) {
        message = QStringLiteral("不能删除股票板块！");
        return false;
    }
    LoadGroupList();
    return true;
}

bool TStockGroup::UpdateOneGroup(const QString& oldName, const QString& newName, QString& message)
{
    std::lock_guard lock(lock_);
    const std::optional<QString> newFile = BlockFile(newName);
    const std::optional<QString> oldFile = BlockFile(oldName);
    // Checked before the rename to give the user a message of its own. Renaming a block to its
    // present name also ends here.
    if (newFile && QFile::exists(*newFile)) {
        message = QStringLiteral("板块 ：：") + newName + QStringLiteral("已经存在，请使用其他名称！");
        return false;
    }
    if (!newFile || !oldFile || !QFile::rename(*oldFile, *newFile)) {
        Report(QStringLiteral("UpdateOneGroup"), QStringLiteral("cannot rename block %1 to %2").arg(oldName, newName));
        message = QStringLiteral("错误 ：：板块名称中不能使用 \\/:*?\"<>| 等字符！");
        return false;
    }
    LoadGroupList();
    return true;
}

// A code of six characters or fewer comes back whole.
QString TStockGroup::GetCodeCNum(const QString& code)
{
    return code.right(6);
}

QString TStockGroup::GetCodeNum(const QString& code) const
{
    if (code.isEmpty())
        return {};
    if ((store_.IsSh(code) && store_.IsAStock(code)) || store_.IsBStock(code))
        return code;
    // A code "000001" that the test above does not let through becomes "1000001"; the leading 1
    // disappears again modulo 1000000.
    return u'1' + GetCodeCNum(code);
}

}  // namespace QuoteStore
