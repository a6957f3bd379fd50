/*
 * Carries keys from a test into a file and back: KindPacket encodes records with the fields that
 * DataFileFields lists, WriteFile stores the bytes, and KeysOf reads what a data set holds after a
 * load. Writer and reader both find the key through KeyField, so they agree for each kind.
 * RecordingHost takes the place of the data module and keeps the calls in order, with the keys
 * present at that moment, which lets a test tell a reload from a refresh of old rows.
 */
#pragma once

// What the data files' tests share: packets of each file kind, a work data
// folder, and a data module that records what the files ask of it.
#include "SectorQuotes/files/DataFileLoad.h"
#include "SectorQuotes/files/SectorFilesHost.h"

#include "ServiceFakes.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "classlib/ClientDataSet.h"
#include "classlib/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace filetest {

using namespace SectorQuotes;
using classlib::FieldDef;
using classlib::FieldType;

// The key field of each file kind.
inline QString KeyField(TDataFileKind kind)
{
    // Predict and InvestRate differ only in letter case, CodeNum against CODENUM. KindPacket
    // compares names case-sensitively, so the spelling has to match DataFileFields exactly.
    switch (kind) {
    case TDataFileKind::Predict:
        return QStringLiteral("CodeNum");
    case TDataFileKind::InvestRate:
        return QStringLiteral("CODENUM");
    default:
        return QStringLiteral("NBDM");
    }
}

// A packet of kind with one record per key; every other field holds value
// (the rating its integer part).
inline QByteArray KindPacket(TDataFileKind kind, const QStringList& keys, double value = 1.5)
{
    classlib::ClientDataSet table;
    QList<FieldDef> fields;
    for (const QString& name : DataFileFields(kind)) {
        // The key is tested first: in the other order the InvestRate branch would turn CODENUM
        // into an Integer field as well.
        if (name == KeyField(kind))
            fields.append({name, FieldType::String, 12});
        else if (kind == TDataFileKind::InvestRate)
            fields.append({name, FieldType::Integer});
        else
            fields.append({name, FieldType::Float});
    }
    table.setFieldDefs(fields);
    // Values are appended in the order of fields, since a record is filled by position. The
    // default 1.5 stays 1.5 in a Float field and becomes 1 in the Integer rating. Without keys the
    // packet still carries the field definitions.
    for (const QString& key : keys) {
        QVariantList values;
        for (const FieldDef& field : fields) {
            if (field.name == KeyField(kind))
                values.append(key);
            else if (field.type == FieldType::Integer)
                values.append(static_cast<int>(value));
            else
                values.append(value);
        }
        table.appendRecord(values);
    }
    return table.saveToPacket();
}

// The key of each record of the data set, in its order.
inline QStringList KeysOf(ZorControl::TThreadClientDataSet& data, TDataFileKind kind)
{
    // The lock covers the whole walk, because the walk moves the data set's own record position
    // and leaves it at the end.
    std::lock_guard guard(data);
    QStringList keys;
    // A data set that was never loaded has no key field and gives an empty list.
    if (data.fieldIndex(KeyField(kind)) < 0)
        return keys;
    for (data.first(); !data.eof(); data.next())
        keys.append(data.fieldByName(KeyField(kind)).asString());
    return keys;
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    // The local folder may not exist yet in a new work folder. A failed ASSERT_TRUE leaves only
    // this function, so the calling test runs on with the failure recorded.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    ASSERT_TRUE(classlib::saveFileSafely(path, bytes, &error)) << error.toStdString();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A data module that records the files' calls: for each fill or refresh, the
// routine and the keys its data set held.
class RecordingHost : public TSectorFilesHost {
public:
    // The keys are copied during the call, so a later reload of the same data set does not change
    // earlier entries. Only FillPredictStockItems passes a codeList; it stays empty for the other
    // routines.
    struct TCall {
        QString routine;
        QStringList keys;
        std::vector<int> codeList;
    };

    // Recursive, because AddNotice and record take the same mutex again when their caller already
    // holds it on this thread.
    std::recursive_mutex& DMLock() override { return lock_; }
    void AddNotice(ZorCommandKey::TChangeKey key, int value) override
    {
        std::lock_guard guard(lock_);
        notices.push_back({key, value});
    }
    // There is no data set here, so the board number is kept as the only key: board 1000 is
    // recorded as the text 1000.
    void PreparePredictCustomDataForShow(int boardId) override { record(u"PreparePredictCustomDataForShow"_qs, {QString::number(boardId)}); }
    QStringList GetGroupCodeNumListEx(const QString& name) override { return groups.value(name); }
    void FillHQQQIndexItems(ZorControl::TThreadClientDataSet& cds) override
    {
        record(u"FillHQQQIndexItems"_qs, KeysOf(cds, TDataFileKind::QQIndex));
    }
    void RefreshHQHkStockDataToItems(ZorControl::TThreadClientDataSet& cds, bool onlyRTime) override
    {
        // The flag becomes part of the routine name, so a comparison by name tells the two forms
        // of the refresh apart.
        record(onlyRTime ? u"RefreshHQHkStockDataToItems(true)"_qs : u"RefreshHQHkStockDataToItems"_qs,
               KeysOf(cds, TDataFileKind::HkStock));
    }
    void RefreshHQFutuDataToItems(ZorControl::TThreadClientDataSet& cds) override
    {
        record(u"RefreshHQFutuDataToItems"_qs, KeysOf(cds, TDataFileKind::Futu));
    }
    void RefreshHQForeDataToItems(ZorControl::TThreadClientDataSet& cds) override
    {
        record(u"RefreshHQForeDataToItems"_qs, KeysOf(cds, TDataFileKind::Fore));
    }
    void FillPredictStockItems(ZorControl::TThreadClientDataSet& cds, const std::vector<int>& codeList) override
    {
        record(u"FillPredictStockItems"_qs, KeysOf(cds, TDataFileKind::Predict), codeList);
    }

    std::vector<TCall> Calls()
    {
        // The copy is made under the lock, so the result stays valid while another thread records
        // further calls.
        std::lock_guard guard(lock_);
        return calls;
    }

    std::vector<std::pair<ZorCommandKey::TChangeKey, int>> notices;
    QHash<QString, QStringList> groups;

private:
    void record(const QString& routine, const QStringList& keys, const std::vector<int>& codeList = {})
    {
        std::lock_guard guard(lock_);
        calls.push_back({routine, keys, codeList});
    }

    std::recursive_mutex lock_;
    std::vector<TCall> calls;
};

}  // namespace filetest
