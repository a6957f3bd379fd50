#pragma once

// The user's stock groups: one text file per group, one security a line
// (code number, ';', previous close, ';', and whatever other deliverables
// add), in a folder per login name. The group "OptionalStock" is also kept
// by the server: its additions are sent there, and the server's list
// rewrites it. User-defined blocks are groups in the subfolder "Def"; a
// group name "Def\<block>" names a block's file.
//
// Every name that becomes part of a path (group, block, login name) must
// pass IsSafeGroupName; an operation on another name is refused and logged.

#include "QuoteStore_export.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace QuoteStore {

class TQuoteStore;
class TMyStockFeed;

// Tells the user that a group is too long: text and caption.
using TGroupLimitNotice = std::function<void(const QString& text, const QString& caption)>;

class QUOTESTORE_EXPORT TStockGroup {
public:
    static inline const QString OptionalStock = QStringLiteral("OptionalStock");
    static inline const QString FirstGroupName = QStringLiteral("自定义板块");
    static constexpr int DefaultLimit = 200;

    // The module and the feed must outlive the groups.
    TStockGroup(TQuoteStore& store, TMyStockFeed& feed);

    // Replaces the message box that tells the user a group is too long.
    void SetLimitNotice(TGroupLimitNotice notice);

    // The login name's group folder, with a trailing '/'; empty when the login
    // name is no safe name or no work data folder is known.
    QString GetRootPath() const;
    // "count" of section "CodeCount" in the configuration's WebInfo.txt;
    // DefaultLimit when the file, the key or its number is missing.
    int ReadIni() const;
    // True, after telling the user, when the list is longer than ReadIni.
    bool IsSaveOneGroupCount(const std::vector<int>& codes) const;
    bool IsSaveOneGroupCount(const QStringList& lines) const;

    // The known code numbers of a group's lines in file order; a code number
    // that the module does not know stands for its value mod 1000000 when
    // that is known, else its line is skipped.
    std::vector<int> GetGroupCodeNumList(const QString& name) const;
    // The lines of a group's file as they are; none when it cannot be read.
    QStringList GetGroupCodeNumListEx(const QString& name) const;

    // Rewrites a group with the known codes, once each: a code's old line is
    // kept, a new code gets "code;previous close;". With send set, codes of
    // "OptionalStock" are sent to the server (not for a free user). False
    // when the list is too long, the name refused, the group's file exists
    // but cannot be read (reported; it stays as it was) or it is not written.
    bool SaveOneGroup(const QString& name, const std::vector<int>& codes, bool send);
    // Rewrites a group with the lines whose first field is a known code,
    // their line ends removed; codes of "OptionalStock" are sent to the
    // server. False as SaveOneGroup.
    bool SaveOneGroupEx(const QString& name, const QStringList& lines);
    // Deletes a group's file when there is one; false when the name is
    // refused or the file stays.
    bool DeleteGroupFile(const QString& name);
    // Gives a group without a file an empty one, so that a listed board whose
    // file is missing matches its list again; an existing file stays as it
    // is. False when the name is refused or the file cannot be written.
    bool EnsureGroupFile(const QString& name);

    // Sends an addition or a deletion of "OptionalStock" to the server; the
    // user number is not used (the server knows who is logged in).
    void SaveMySrockToServer(int userNum, const QString& code, int marketType, int groupId);
    void DeleteMySrockFromServer(int userNum, const QString& code, int marketType, int groupId);

    // For a login name that is a number other than 0: moves a group of the
    // old layout (directly in the work folder's group folder) into the
    // user's empty group, each line completed by ";;", and deletes the old
    // file once every line of it was kept.
    void TreatmentOldGroupData(const QString& name);

    // The block names: FirstGroupName, then the block files' names in name order.
    void LoadGroupList();
    QStringList GroupNames() const;
    // The code numbers of the server's last list.
    std::vector<int> ServerCodes() const;
    void SetServerCodes(std::vector<int> codes);

    // Creates the first free block "新建板块<n>" (n from 0) and gives its name.
    bool CreateOneGroup(QString& name, QString& message);
    bool DelOneGroup(const QString& name, QString& message);
    bool UpdateOneGroup(const QString& oldName, const QString& newName, QString& message);

    // The last six characters of a code.
    static QString GetCodeCNum(const QString& code);
    // The code for Shanghai A and B shares, "1" and its last six characters for others.
    QString GetCodeNum(const QString& code) const;

private:
    std::optional<QString> GroupFile(const QString& name) const;
    std::optional<QString> BlockFile(const QString& name) const;
    std::optional<QString> FileIn(const QString& folder, const QString& name) const;
    // The lines of a group file, none when it is missing; nullopt when it
    // exists but cannot be read (no permission, larger than LargestTextFile).
    static std::optional<QStringList> ReadGroup(const QString& file);
    // ReadGroup, reported for routine when the file cannot be read: a save
    // over it would lose the lines nobody could read.
    std::optional<QStringList> LinesToReplace(const QString& file, const QString& routine) const;
    bool IsKnown(int codeNum) const;
    bool TellTooMany(qsizetype count) const;
    void AddGroupName(const QString& name);
    void SendOptionalStock(int codeNum);
    bool WriteGroup(const QString& file, const QStringList& lines, const QString& routine) const;
    void SendChange(bool add, const QString& code, int marketType, int groupId);

    TQuoteStore& store_;
    TMyStockFeed& feed_;
    // Taken after ModuleLock and before any quote object's lock.
    mutable std::recursive_mutex lock_;
    // Guarded by lock_.
    TGroupLimitNotice limitNotice_;
    QStringList groupNames_{FirstGroupName};
    std::vector<int> serverCodes_;
};

}  // namespace QuoteStore
