/*
 * Keeps the journal of menu changes in a client dataset, one row for each change, and shrinks it
 * around deletions. The class turns rows into records and back, while the merge works on the
 * dataset directly. Callers count rows from 0 and the dataset from 1. Reading, removing and
 * merging all move the dataset's cursor, so code that relies on the current record must set it
 * again afterwards.
 */
#include "L2MainMenu/service/MenuJournal.h"

#include "L2MainMenu/tree/MenuTree.h"

#include "classlib/Gbk.h"
#include "classlib/StringList.h"

#include <QStringList>

namespace L2MainMenu {
namespace {

const QString operationField = QStringLiteral("操作");
const QString positionField = QStringLiteral("位置");
const QString parametersField = QStringLiteral("参数");
const QString kindField = QStringLiteral("操作类型");
const QString deleteOperation = QStringLiteral("Delete");

// The order here is the order in which Append hands over its values, so the two must change
// together. The longest operation text, "AddMenu" with 7 letters, fits the 10 of the first field.
QList<classlib::FieldDef> JournalFields()
{
    return {{operationField, classlib::FieldType::String, 10},
            {positionField, classlib::FieldType::String, TMenuJournal::kTextFieldBytes},
            {parametersField, classlib::FieldType::String, TMenuJournal::kTextFieldBytes},
            {kindField, classlib::FieldType::Integer}};
}

QString FieldText(const classlib::ClientDataSet& journal, const QString& field)
{
    return journal.fieldByName(field).asString();
}

// The record under the cursor.
TJournalRecord CurrentRecord(const classlib::ClientDataSet& journal)
{
    return {FieldText(journal, operationField), FieldText(journal, positionField), FieldText(journal, parametersField),
            journal.fieldByName(kindField).asInteger()};
}

// The separator is added before the prefix test so that a sibling with a longer name does not
// match: for path "A|B", "a|b|C" is below it, but "A|BC" is not.
bool IsAtOrBelow(const QString& position, const QString& path)
{
    return position.compare(path, Qt::CaseInsensitive) == 0
           || position.startsWith(path + u'|', Qt::CaseInsensitive);
}

// Merges the earlier records about the deleted path into the Delete record at
// deleteNo; answers the Delete record's number afterwards and whether anything matched.
std::pair<int, bool> MergeIntoDelete(classlib::ClientDataSet& journal, int deleteNo, const QString& path,
                                     const std::function<void(const QString&)>& log)
{
    const QString parent = ParentMenuPath(path);
    bool matched = false;
    // Going backwards, a removal shifts only rows already visited and the Delete record itself,
    // whose number therefore falls by one. With the Delete at 5 and rows 4 and 2 removed, it ends
    // at 3.
    for (int recNo = deleteNo - 1; recNo >= 1; --recNo) {
        journal.setRecNo(recNo);
        const TJournalRecord record = CurrentRecord(journal);
        if (!IsAtOrBelow(record.position, path))
            continue;
        matched = true;
        log(QStringLiteral("MegerMainMenu，合并删除,位置:%1，操作:%2").arg(record.position).arg(record.kind));
        // Kinds 2 to 5 are removed, which includes earlier Delete records. Any other kind stays
        // with its path shortened to the parent, unless there is no parent to shorten to.
        if ((record.kind >= jkAdd && record.kind <= jkModify) || parent.isEmpty()) {
            journal.deleteRecord();
            --deleteNo;
        } else {
            journal.edit();
            journal.fieldByName(positionField).setAsString(parent);
            journal.fieldByName(parametersField).setAsString(parent);
            journal.post();
        }
    }
    return {deleteNo, matched};
}

}  // namespace

QString JournalOperation(int kind)
{
    switch (kind) {
    case jkAddMenu:
        return QStringLiteral("AddMenu");
    case jkAdd:
        return QStringLiteral("Add");
    case jkInsert:
        return QStringLiteral("Insert");
    case jkDelete:
        return deleteOperation;
    case jkModify:
        return QStringLiteral("Modify");
    }
    return {};
}

QString JoinEntryParameters(const TEntryParameters& parameters)
{
    return classlib::delimitedText({parameters.path, parameters.caption, parameters.addressName,
                                    parameters.paramValue, QString::number(parameters.flags)});
}

std::optional<TEntryParameters> SplitEntryParameters(const QString& text)
{
    const QStringList parts = classlib::fromStrictDelimitedText(text);
    if (parts.size() != 5)
        return std::nullopt;
    bool isNumber = false;
    const int flags = parts[4].toInt(&isNumber);
    return TEntryParameters{parts[0], parts[1], parts[2], parts[3], isNumber ? flags : 0};
}

// The journal is stored whole, never as changes.
TMenuJournal::TMenuJournal()
{
    records_.setLogChanges(false);
}

TJournalRecord TMenuJournal::At(int index)
{
    records_.setRecNo(index + 1);
    return CurrentRecord(records_);
}

void TMenuJournal::Append(const TJournalRecord& record)
{
    // A new journal has no fields, nor has one whose Load failed, so the first record added brings
    // them in.
    if (records_.fieldCount() == 0)
        records_.setFieldDefs(JournalFields());
    records_.appendRecord({record.operation, record.position, record.parameters, record.kind});
}

void TMenuJournal::Remove(int index)
{
    records_.setRecNo(index + 1);
    records_.deleteRecord();
}

void TMenuJournal::Load(QByteArrayView packet)
{
    try {
        records_.loadFromPacket(packet);
        // Fields are looked up by name, so their order in the packet does not matter and
        // additional fields are accepted; sizes are not compared.
        for (const classlib::FieldDef& field : JournalFields()) {
            const int index = records_.fieldIndex(field.name);
            if (index < 0 || records_.fieldDefs()[index].type != field.type)
                throw classlib::DataSetError(QStringLiteral("no field %1 of its type").arg(field.name).toStdString());
        }
    } catch (...) {
        // The fresh dataset does not have the constructor's setting, so change logging is switched
        // off again before the error goes on to the caller.
        records_ = classlib::ClientDataSet();
        records_.setLogChanges(false);
        throw;
    }
}

// The length is counted in GBK bytes, not characters: 128 two-byte characters make 256 and answer
// true. An uncut text of 255 bytes also answers true, since the two cannot be told apart.
bool TMenuJournal::MayHaveBeenCut(const QString& text)
{
    // A cut never splits a double-byte character, so it leaves 255 or 256 bytes.
    return classlib::toGbk(text).size() >= kTextFieldBytes - 1;
}

void MergeJournalDeletes(classlib::ClientDataSet& journal, const std::function<void(const QString&)>& log,
                         const std::function<void()>& saveJournal)
{
    // The latest Delete is handled first and may absorb earlier Delete records at or below its
    // path.
    for (int deleteNo = journal.recordCount(); deleteNo >= 1; --deleteNo) {
        journal.setRecNo(deleteNo);
        const TJournalRecord record = CurrentRecord(journal);
        if (record.kind != jkDelete || record.operation.compare(deleteOperation, Qt::CaseInsensitive) != 0)
            continue;
        const QString& path = record.position;
        log(QStringLiteral("MegerMainMenu开始，参数:") + path);
        const auto [movedNo, matched] = MergeIntoDelete(journal, deleteNo, path, log);
        // Continues from where the Delete record now stands. If it moved from 5 to 3 and is then
        // removed, the loop goes on with row 2, the one before it.
        deleteNo = movedNo;
        if (matched) {
            // The merge left the cursor on an earlier row, so it must return to the Delete record
            // before removing it. A Delete that matched nothing stays in the journal and causes no
            // save.
            journal.setRecNo(deleteNo);
            journal.deleteRecord();
            log(QStringLiteral("MegerMainMenu，合并删除原记录，参数:") + path);
            saveJournal();
        }
        log(QStringLiteral("MegerMainMenu结束，参数:") + path);
    }
}

}  // namespace L2MainMenu
