/*
 * Answers parameter look-ups from a table loaded from one file, with a map of values already read
 * in front of it. SetFileName loads the table and selects the index by section and name. FindParam
 * then makes the matching row current, and the caller reads or edits that row. The current row is
 * shared state, so the parameter operations hold FLock from the look-up to the last field access.
 * Changes reach the file through inSaveToFile, which a subclass can replace.
 */
#include "palettehub/ParamServices.h"

#include "classlib/TextCase.h"

#include "ZorCompresse100/Suc4File.h"

#include "classlib/Paths.h"
#include "classlib/SafeFile.h"
#include "classlib/RegularFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <optional>

namespace palettehub {

// Each item lives on the heap, so the pointers in FMemParams stay good while FMemItems grows. The
// constructors and destructor are defined in this file because the type is complete here.
struct TMemParamItem {
    QString Value;
};

namespace {

using classlib::ClientDataSet;
using classlib::FieldType;

constexpr auto SectionField = QLatin1String("ParamSection");
constexpr auto NameField = QLatin1String("ParamName");
constexpr auto IdField = QLatin1String("ParamID");
constexpr auto ValueField = QLatin1String("ParamValue");
constexpr auto MemoField = QLatin1String("ParamMemo");
constexpr auto DescField = QLatin1String("ParamDesc");
constexpr auto TypeField = QLatin1String("ParamType");
constexpr auto NameIndex = QLatin1String("ParamNameIndex");

constexpr auto UserFileName = QLatin1String("ZorUser.Suc4");
constexpr auto UserFileExtension = QLatin1String(".Suc4");
constexpr auto BackupExtension = QLatin1String(".bak");


QString memKey(const QString& section, const QString& name)
{
    return classlib::asciiLower(section + QLatin1Char(':') + name);
}

// The name without its folder; the folder may be written with either slash.
bool hasSuc4Extension(const QString& fileName)
{
    return classlib::fileNameOf(fileName).endsWith(QLatin1String(".suc4"), Qt::CaseInsensitive);
}

bool isUserFile(const QString& fileName)
{
    return classlib::fileNameOf(fileName) == UserFileName;
}

// Replaces `to` with a copy of `from`; a failed copy leaves `to` as it was.
void copyFileOver(const QString& from, const QString& to)
{
    QFile source(from);
    if (classlib::openRegularFile(source))
        classlib::saveFileSafely(to, source.readAll());
}

// ---- The table -------------------------------------------------------------------

void addMissingIndexes(ClientDataSet& table)
{
    // New and loaded tables both pass through here, so FindParam can count on ParamNameIndex even
    // when a file was stored without it. Names are compared without case.
    const classlib::IndexDef indexes[] = {
        {NameIndex, {SectionField, NameField}},
        {QStringLiteral("ParamIDIndex"), {IdField}},
    };
    for (const classlib::IndexDef& index : indexes) {
        const QList<classlib::IndexDef>& existing = table.indexDefs();
        if (std::none_of(existing.begin(), existing.end(), [&](const classlib::IndexDef& present) {
                return present.name.compare(index.name, Qt::CaseInsensitive) == 0;
            }))
            table.addIndex(index);
    }
}

ClientDataSet newParamTable()
{
    ClientDataSet table;
    table.setFieldDefs({
        {SectionField, FieldType::String, 20, true},
        {NameField, FieldType::String, 50, true},
        {IdField, FieldType::Integer, 0, true},
        {ValueField, FieldType::String, 255},
        {MemoField, FieldType::Blob},
        {DescField, FieldType::String, 255},
        {TypeField, FieldType::Integer},
    });
    addMissingIndexes(table);
    return table;
}

bool loadTable(ClientDataSet& table, const QString& fileName, bool isSuc4)
{
    // The two formats fail differently: the suc4 reader can answer false, while a failure of
    // loadFromFile shows only as an exception. readParamTable turns both into an empty result.
    if (isSuc4)
        return ZorCompresse100::LoadFromSuc4(table, fileName);
    table.loadFromFile(fileName);
    return true;
}

// The table of an existing file, with its own fields; nothing when it does not load.
std::optional<ClientDataSet> readParamTable(const QString& fileName, bool isSuc4)
{
    try {
        ClientDataSet table;
        if (!loadTable(table, fileName, isSuc4))
            return std::nullopt;
        addMissingIndexes(table);
        return table;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void setField(ClientDataSet& data, QLatin1String field, const QVariant& value)
{
    data.fieldByName(field).setValue(value);
}

QString textOf(const ClientDataSet& data, QLatin1String field)
{
    return data.fieldByName(field).asString();
}

// Fills the record being inserted or edited and posts it. A failure cancels
// the record, so that the table is ready for the next operation, and reaches
// the caller.
template <class Fill>
void postRecord(ClientDataSet& data, Fill fill)
{
    try {
        fill();
        data.post();
    } catch (...) {
        data.cancel();
        throw;
    }
}

template <class Fill>
void editRecord(ClientDataSet& data, Fill fill)
{
    data.edit();
    postRecord(data, fill);
}

// A new row with the key in lower case; fill sets the fields beyond key, number and type.
template <class Fill>
void appendParam(ClientDataSet& data, const QString& section, const QString& name, qint32 id, int type, Fill fill)
{
    data.append();
    postRecord(data, [&] {
        setField(data, SectionField, classlib::asciiLower(section));
        setField(data, NameField, classlib::asciiLower(name));
        setField(data, IdField, id);
        setField(data, TypeField, type);
        fill();
    });
}

// ---- Streams --------------------------------------------------------------------

void emptyStream(QIODevice& stream)
{
    // The old content goes before the new is written, so a short blob leaves no tail of a longer
    // one. A device that is neither a buffer nor a file is only rewound, if it can seek.
    if (auto* buffer = qobject_cast<QBuffer*>(&stream))
        buffer->buffer().clear();
    else if (auto* file = qobject_cast<QFileDevice*>(&stream))
        file->resize(0);
    if (!stream.isSequential())
        stream.seek(0);
}

QByteArray wholeStream(QIODevice& stream)
{
    if (!stream.isSequential())
        stream.seek(0);
    return stream.readAll();
}

}  // namespace

// ---- Life ----------------------------------------------------------------------------

TParamServices::TParamServices() = default;

TParamServices::TParamServices(const QString& fileName)
{
    TParamServices::SetFileName(fileName);
}

TParamServices::~TParamServices()
{
    // The copy is made from the file on disk, so table changes that were not saved are not in the
    // backup.
    if (isUserFile(FFileName))
        BackupUserFile();
}

void TParamServices::SetFileName(const QString& fileName)
{
    FFileName = fileName;
    FIsSuc4 = hasSuc4Extension(fileName);
    std::optional<ClientDataSet> loaded;
    if (QFileInfo(classlib::localPath(fileName)).isFile()) {
        if (isUserFile(fileName)) {
            // "ZorUser.Suc4" loses the five characters of ".Suc4" and becomes "ZorUser.bak" in the
            // same folder.
            FBakFile = fileName.chopped(UserFileExtension.size()) + BackupExtension;
            FUserFile = fileName;
            // Has to come before the read below, which would otherwise meet the empty file.
            RestoreUserFile();
        }
        loaded = readParamTable(fileName, FIsSuc4);
    }
    FData = loaded ? *loaded : newParamTable();
    FNextID = loaded ? loaded->recordCount() : 1;
    // Set after the assignment, which replaced the whole dataset. The index is selected last, and
    // FindParam depends on it.
    FData.setLogChanges(false);
    SetIndex(NameIndex);
}

void TParamServices::RestoreUserFile() const
{
    const QString userFile = classlib::localPath(FUserFile);
    const QString bakFile = classlib::localPath(FBakFile);
    // QFileInfo gives size 0 for a missing file too, but SetFileName has already checked that the
    // user file exists.
    if (QFileInfo(userFile).size() == 0 && QFileInfo(bakFile).isFile())
        copyFileOver(bakFile, userFile);
}

void TParamServices::BackupUserFile()
{
    const std::lock_guard lock(FLock);
    const QFileInfo userFile(classlib::localPath(FUserFile));
    // An empty user file is not copied, since it would replace the very backup that
    // RestoreUserFile needs.
    if (!FUserFile.isEmpty() && userFile.isFile() && userFile.size() > 0)
        copyFileOver(userFile.filePath(), classlib::localPath(FBakFile));
}

// ---- Parameters ---------------------------------------------------------------------

bool TParamServices::FindParam(const QString& section, const QString& name)
{
    // The values follow the field order of ParamNameIndex and are lower-cased as appendParam
    // stores them. A hit makes the row current, so callers hold FLock until they have finished
    // with its fields.
    return FData.findKey({classlib::asciiLower(section), classlib::asciiLower(name)});
}

// Expects FLock to be held and the key to be absent. FNextID moves on only after the row is
// posted, so a failed insert uses up no number. With ptValueAndMemo the text goes into both value
// and memo.
void TParamServices::AddParam(const QString& section, const QString& name, TPlugInParamType type,
                              const QString& value, const QString& desc, bool save)
{
    appendParam(FData, section, name, FNextID, type, [&] {
        setField(FData, DescField, desc);
        if (type == ptValueAndMemo)
            setField(FData, MemoField, value);
        setField(FData, ValueField, value);
    });
    ++FNextID;
    if (save)
        SaveToFile();
}

void TParamServices::AddMemoParam(const QString& section, const QString& name, const QVariant& memo)
{
    appendParam(FData, section, name, FNextID, ptMemo, [&] { setField(FData, MemoField, memo); });
    ++FNextID;
}

// Look-up and insert share one lock, so two threads cannot both add the key. An existing row stays
// untouched. True means that the row was added to the table, whether or not the save succeeded.
bool TParamServices::RegisterParam(const QString& section, const QString& name, TPlugInParamType type,
                                   const QString& value, const QString& desc)
{
    const std::lock_guard lock(FLock);
    if (FindParam(section, name))
        return false;
    AddParam(section, name, type, value, desc, true);
    return true;
}

bool TParamServices::IsExists(const QString& section, const QString& name)
{
    // Asks the table alone: a value known only through SetMemParamValue does not count.
    const std::lock_guard lock(FLock);
    return FindParam(section, name);
}

QString TParamServices::GetParamValue(const QString& section, const QString& name)
{
    const std::lock_guard lock(FLock);
    // The memory map wins over the table, so a value set through SetMemParamValue hides the one in
    // the row.
    if (const TMemParamItem* item = FMemParams.value(memKey(section, name)))
        return item->Value;
    // A missing key is not remembered, so a row added later is still found.
    if (!FindParam(section, name))
        return {};
    const bool memoValue = FData.fieldByName(TypeField).asInteger() == ptMemoValue;
    const QString value = textOf(FData, memoValue ? MemoField : ValueField);
    SetMemParamValue(section, name, value);
    return value;
}

QString TParamServices::GetParamValueDef(const QString& section, const QString& name, const QString& def)
{
    // A row with an empty value gets the default too, not just a missing row.
    const QString value = GetParamValue(section, name);
    return value.isEmpty() ? def : value;
}

QString TParamServices::GetParamDesc(const QString& section, const QString& name)
{
    const std::lock_guard lock(FLock);
    return FindParam(section, name) ? textOf(FData, DescField) : QString();
}

void TParamServices::SetParamValue(const QString& section, const QString& name, const QString& value, bool save)
{
    SetParamValue(section, name, value, QString(), save);
}

void TParamServices::SetParamValue(const QString& section, const QString& name, const QString& value,
                                   const QString& desc, bool save)
{
    const std::lock_guard lock(FLock);
    // Changes only a value that is already remembered; without one, the next GetParamValue reads
    // the row.
    if (TMemParamItem* item = FMemParams.value(memKey(section, name)))
        item->Value = value;
    if (!FindParam(section, name)) {
        AddParam(section, name, ptValue, value, desc, save);
        return;
    }
    editRecord(FData, [&] {
        setField(FData, ValueField, value);
        if (!desc.isEmpty())
            setField(FData, DescField, desc);
    });
    if (save)
        inSaveToFile();
}

// Readers on other threads fill the same memory map, so it is written under the lock.
void TParamServices::SetMemParamValue(const QString& section, const QString& name, const QString& value)
{
    const std::lock_guard lock(FLock);
    const QString key = memKey(section, name);
    if (TMemParamItem* item = FMemParams.value(key)) {
        item->Value = value;
        return;
    }
    // FMemItems owns the item and FMemParams only points to it, so an item must not leave the
    // vector while the map still names it.
    FMemItems.push_back(std::make_unique<TMemParamItem>(TMemParamItem{value}));
    FMemParams.insert(key, FMemItems.back().get());
}

bool TParamServices::ReadBlobParamValue(const QString& section, const QString& name, QIODevice& stream)
{
    const std::lock_guard lock(FLock);
    if (!FindParam(section, name))
        return false;
    // Emptied only once the row is found: a missing key leaves the stream as it was, a null memo
    // leaves it empty, and both answer false.
    emptyStream(stream);
    const classlib::Field memo = FData.fieldByName(MemoField);
    if (memo.isNull())
        return false;
    const QByteArray bytes = memo.asBytes();
    // A short write answers false; an empty memo that is not null writes 0 of 0 bytes and answers
    // true.
    return stream.write(bytes) == bytes.size();
}

// The answer is true even when the save fails. An existing row keeps its type and value and takes
// only the new memo; a new row gets the type ptMemo.
bool TParamServices::WriteBlobParamValue(const QString& section, const QString& name, QIODevice& stream, bool save)
{
    const std::lock_guard lock(FLock);
    const QByteArray bytes = wholeStream(stream);
    if (FindParam(section, name))
        editRecord(FData, [&] { setField(FData, MemoField, bytes); });
    else
        AddMemoParam(section, name, bytes);
    if (save)
        SaveIgnoringErrors();
    return true;
}

QString TParamServices::ReadMemoParamValue(const QString& section, const QString& name)
{
    const std::lock_guard lock(FLock);
    return FindParam(section, name) ? textOf(FData, MemoField) : QString();
}

// An existing row takes the text as both value and memo and waits for a later save; a new row
// holds it in the memo only and is saved at once.
void TParamServices::WriteMemoParamValue(const QString& section, const QString& name, const QString& value)
{
    const std::lock_guard lock(FLock);
    if (FindParam(section, name)) {
        editRecord(FData, [&] {
            setField(FData, ValueField, value);
            setField(FData, MemoField, value);
        });
        return;
    }
    AddMemoParam(section, name, value);
    SaveIgnoringErrors();
}

// ---- The file ------------------------------------------------------------------------

bool TParamServices::SaveToFile()
{
    return inSaveToFile();
}

bool TParamServices::inSaveToFile()
{
    const std::lock_guard lock(FLock);
    try {
        return FIsSuc4 ? ZorCompresse100::SaveToSuc4(FData, FFileName) : FData.saveToFile(FFileName);
    } catch (const std::exception&) {
        // The table keeps its changes after a failed save, so the caller can try again.
        return false;
    }
}

// A subclass's save may throw; the blob and memo writes keep that from their callers.
void TParamServices::SaveIgnoringErrors()
{
    try {
        inSaveToFile();
    } catch (const std::exception&) {
    }
}

classlib::ClientDataSet& TParamServices::GetData()
{
    const std::lock_guard lock(FLock);  // waits for an operation under way
    return FData;
}

void TParamServices::SetIndex(const QString& indexName)
{
    const std::lock_guard lock(FLock);
    // FindParam needs ParamNameIndex, so a caller that selects another index has to select that
    // one again before the next look-up.
    FData.setIndexName(indexName);
}

}  // namespace palettehub
