/*
 * Holds a table of records in memory with a cursor, editing, sorting, filtering, a change log and
 * packet storage. Records stay in storage order in records_, while view_ lists the positions that
 * pass the filter, sorted by the active index. A change that affects the view marks it dirty, and
 * ensureView rebuilds it on the next use, finding the cursor again by record id. Edits go through
 * buffer_: edit, append or insert fills it, setCurrentValue writes to it, and post copies it into
 * records_ and logs the change that delta reports and cancelUpdates undoes.
 */
#include "classlib/ClientDataSet.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"
#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"

#include <QFile>

#include <algorithm>
#include <variant>

namespace classlib {
namespace {

[[noreturn]] void fail(const QString& message)
{
    throw DataSetError(message.toStdString());
}

// ---- Record order -------------------------------------------------------------

using KeyPart = std::variant<std::monostate, double, QByteArray>;
using SortKey = std::vector<KeyPart>;

// Texts order by their GBK bytes, which puts Chinese names in pinyin order.
KeyPart keyPart(const FieldDef& def, const QVariant& stored, bool caseInsensitive)
{
    // A null becomes the variant's first alternative, which comparePart puts ahead of numbers and
    // texts in ascending order.
    if (!stored.isValid())
        return std::monostate{};
    switch (def.type) {
    case FieldType::String:
    case FieldType::Memo: {
        // Lowering the case here lets later comparisons work on plain bytes; records and search
        // values both pass through this step, so their keys agree.
        const QString text = caseInsensitive ? stored.toString().toLower() : stored.toString();
        return toGbk(text);
    }
    case FieldType::Blob: return stored.toByteArray();
    default: return valueAsFloat(def.type, stored);
    }
}

int comparePart(const KeyPart& a, const KeyPart& b)
{
    // The alternatives differ when one side is null: null (index 0) against 7.5 (index 1) gives
    // -1. Past this check both sides hold the same alternative, which the std::get calls below
    // rely on.
    if (a.index() != b.index())
        return a.index() < b.index() ? -1 : 1;
    if (const double* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        return *x < y ? -1 : *x > y ? 1 : 0;
    }
    if (const QByteArray* x = std::get_if<QByteArray>(&a)) {
        const int order = x->compare(std::get<QByteArray>(b));
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    return 0;
}

// Compares the first `parts` parts of two keys.
int compareKeys(const SortKey& a, const SortKey& b, size_t parts, bool descending)
{
    // The first differing part decides: (2, 5) against (2, 9) gives -1, or 1 when descending. The
    // direction covers the whole key, so nulls come last in a descending order.
    for (size_t i = 0; i < parts && i < a.size() && i < b.size(); ++i) {
        const int order = comparePart(a[i], b[i]);
        if (order != 0)
            return descending ? -order : order;
    }
    return 0;
}

bool textEquals(const QString& value, const QString& key, LocateOptions options)
{
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // With partialKey the field need only begin with the key, so "60" matches "6003", and an empty
    // text matches any text that is not null.
    return options.partialKey ? value.startsWith(key, cs) : value.compare(key, cs) == 0;
}

bool keyMatches(FieldType type, const QVariant& value, const QVariant& key, LocateOptions options)
{
    // A null key matches a null field and nothing else; one null side settles the comparison here,
    // before the values are converted to text.
    if (!key.isValid() || !value.isValid())
        return key.isValid() == value.isValid();
    if (type == FieldType::String || type == FieldType::Memo)
        return textEquals(value.toString(), key.toString(), options);
    return value == key;
}

}  // namespace

// The active index as columns and sort keys.
class ClientDataSet::Order {
public:
    // Keeps references to the dataset and the index, so it must not outlive either or be used
    // after they change; rebuildView and findKey hold it as a local. Throws when a field of the
    // index does not exist.
    Order(const ClientDataSet& dataSet, const IndexDef& index) : dataSet_(dataSet), index_(index)
    {
        columns_ = dataSet.columnsOf(index.fields.join(u';'));
    }

    SortKey keyOf(const QVariantList& values) const
    {
        SortKey key;
        key.reserve(columns_.size());
        // Record values are already in stored form and need no conversion. QVariantList::value
        // gives a null if the row is shorter than the column number.
        for (int column : columns_)
            key.push_back(keyPart(dataSet_.fields_[column], values.value(column), index_.caseInsensitive));
        return key;
    }

    SortKey keyOfSearch(const QVariantList& keyValues) const
    {
        SortKey key;
        // Search values come as the caller wrote them and are converted to stored form, or they
        // would not compare with the keys of keyOf. Fewer values than columns give a shorter key
        // for a prefix search; surplus values are ignored.
        for (qsizetype i = 0; i < keyValues.size() && i < qsizetype(columns_.size()); ++i) {
            const FieldDef& def = dataSet_.fields_[columns_[i]];
            key.push_back(keyPart(def, storedValue(def, keyValues[i]), index_.caseInsensitive));
        }
        return key;
    }

    bool descending() const { return index_.descending; }
    size_t size() const { return columns_.size(); }

private:
    const ClientDataSet& dataSet_;
    const IndexDef& index_;
    std::vector<int> columns_;
};

// ---- Field -----------------------------------------------------------------------

const FieldDef& Field::def() const { return dataSet_->fields_[index_]; }
// A Field carries a dataset and a column, not a value, so the same object reads whichever record
// is current at the time of the call.
const QVariant& Field::stored() const { return dataSet_->currentValue(index_); }
QVariant Field::value() const { return stored(); }
QString Field::asString() const { return valueAsString(type(), stored()); }
qint64 Field::asInt64() const { return valueAsInt64(type(), stored()); }
double Field::asFloat() const { return valueAsFloat(type(), stored()); }
bool Field::asBoolean() const { return valueAsBoolean(type(), stored()); }

int Field::asInteger() const
{
    const qint64 v = asInt64();
    // Checked before narrowing, so 2147483648 throws instead of turning into a negative number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        fail(QStringLiteral("Field '%1': value out of the integer range").arg(name()));
    return static_cast<int>(v);
}

QDateTime Field::asDateTime() const
{
    if (isNull())
        return {};
    // Converts through a temporary DateTime definition instead of the column's own, so that a
    // value held in another form is first turned into the number fromDelphiDateTime takes.
    const QVariant stored = storedValue({name(), FieldType::DateTime}, value());
    return fromDelphiDateTime(stored.toDouble());
}

QByteArray Field::asBytes() const
{
    const QVariant v = value();
    // Columns other than Blob give their text form in UTF-8, not in the GBK used for sort keys.
    return type() == FieldType::Blob ? v.toByteArray() : asString().toUtf8();
}

void Field::setValue(const QVariant& value) { dataSet_->setCurrentValue(index_, value); }

// ---- Structure -------------------------------------------------------------------

ClientDataSet::ClientDataSet() = default;
ClientDataSet::~ClientDataSet() = default;
ClientDataSet::ClientDataSet(const ClientDataSet&) = default;
ClientDataSet& ClientDataSet::operator=(const ClientDataSet&) = default;
ClientDataSet::ClientDataSet(ClientDataSet&&) noexcept = default;
ClientDataSet& ClientDataSet::operator=(ClientDataSet&&) noexcept = default;

void ClientDataSet::setFieldDefs(const QList<FieldDef>& fields)
{
    // The names are checked into a local map first, so a bad list throws before the dataset is
    // touched. Keys are in lower case: "Price" and "PRICE" count as duplicates. After that the
    // whole object is reset, and records, indexes, filter and change log go with the old columns.
    QHash<QString, int> columns;
    for (int i = 0; i < fields.size(); ++i) {
        const QString key = fields[i].name.toLower();
        if (key.isEmpty() || columns.contains(key))
            fail(QStringLiteral("Duplicate or empty field name '%1'").arg(fields[i].name));
        columns.insert(key, i);
    }
    *this = ClientDataSet();
    fields_ = fields;
    columnByName_ = columns;
}

int ClientDataSet::fieldIndex(const QString& name) const
{
    return columnByName_.value(name.toLower(), -1);
}

Field ClientDataSet::fieldByName(const QString& name) const
{
    const int column = fieldIndex(name);
    if (column < 0)
        fail(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, column);
}

Field ClientDataSet::field(int index) const
{
    if (index < 0 || index >= fieldCount())
        fail(QStringLiteral("Field index %1 out of range").arg(index));
    return Field(this, index);
}

std::vector<int> ClientDataSet::columnsOf(const QString& fieldNames) const
{
    // Keeps the order of the names and throws at the first unknown one; addIndex and
    // setIndexFieldNames call this for that check alone.
    std::vector<int> columns;
    for (const QString& name : splitFieldNames(fieldNames))
        columns.push_back(fieldByName(name).index());
    return columns;
}

void ClientDataSet::emptyDataSet()
{
    cancel();
    // Going from the end logs the positions as if the records were deleted one by one. For A, B, C
    // the log gets C at 2, B at 1, A at 0, and cancelUpdates then puts back A, B and C in turn.
    for (qsizetype i = qsizetype(records_.size()) - 1; i >= 0; --i)
        logDeletion(records_[i], i);
    records_.clear();
    invalidateView(0);
    first();
}

// ---- View and cursor -----------------------------------------------------------------

const IndexDef* ClientDataSet::activeIndex() const
{
    // A named index comes before plain field names, and null means storage order. The pointer
    // leads into indexes_ or fieldNamesIndex_, so it must not be kept across a change to them.
    if (!indexName_.isEmpty()) {
        for (const IndexDef& index : indexes_) {
            if (index.name.compare(indexName_, Qt::CaseInsensitive) == 0)
                return &index;
        }
    }
    return fieldNamesIndex_.fields.isEmpty() ? nullptr : &fieldNamesIndex_;
}

void ClientDataSet::invalidateView(quint64 keepRecordId)
{
    // Nothing is sorted here, so several changes in a row cost one rebuild. The id tells that
    // rebuild which record the cursor should land on; callers pass 0 when there is none to keep.
    viewDirty_ = true;
    cursorId_ = keepRecordId;
}

void ClientDataSet::ensureView() const
{
    if (viewDirty_)
        rebuildView();
}

void ClientDataSet::rebuildView() const
{
    const qsizetype previousCursor = cursor_;
    view_.clear();
    for (qsizetype i = 0; i < qsizetype(records_.size()); ++i) {
        if (!filtered_ || boundFilter_.matches(records_[i].values))
            view_.push_back(i);
    }
    if (const IndexDef* index = activeIndex()) {
        const Order order(*this, *index);
        // Keys are built once per record before the sort; building them in the comparison would
        // repeat the GBK conversion many times.
        std::vector<std::pair<SortKey, qsizetype>> keyed;
        keyed.reserve(view_.size());
        for (qsizetype position : view_)
            keyed.emplace_back(order.keyOf(records_[position].values), position);
        // A stable sort leaves records with equal keys in storage order, in a descending index
        // too.
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            return compareKeys(a.first, b.first, order.size(), order.descending()) < 0;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            view_[i] = keyed[i].second;
    }
    viewDirty_ = false;

    // Rows move with sorting and filtering while ids stay, so the cursor is found by id. If that
    // record has left the view, the old row number is clamped instead: row 4 with three rows left
    // becomes row 2, counted from zero.
    const auto found = std::find_if(view_.begin(), view_.end(),
                                    [&](qsizetype position) { return records_[position].id == cursorId_; });
    if (found != view_.end())
        cursor_ = found - view_.begin();
    else
        cursor_ = view_.empty() ? -1 : std::clamp<qsizetype>(previousCursor, 0, qsizetype(view_.size()) - 1);
    cursorId_ = cursor_ >= 0 ? records_[view_[cursor_]].id : 0;
    if (view_.empty())
        eof_ = bof_ = true;
}

int ClientDataSet::recordCount() const
{
    ensureView();
    return static_cast<int>(view_.size());
}

void ClientDataSet::moveTo(qsizetype viewPosition)
{
    ensureView();
    // Positions outside the view go to the nearest row. The bof_ and eof_ flags are left to the
    // caller, since the row alone does not tell them: on the last row eof_ is set after last(),
    // but not when next() has just stepped onto it.
    cursor_ = view_.empty() ? -1 : std::clamp<qsizetype>(viewPosition, 0, qsizetype(view_.size()) - 1);
    cursorId_ = cursor_ >= 0 ? records_[view_[cursor_]].id : 0;
}

void ClientDataSet::first()
{
    requireBrowse("First");
    moveTo(0);
    bof_ = true;
    eof_ = view_.empty();
}

void ClientDataSet::last()
{
    requireBrowse("Last");
    moveTo(qsizetype(recordCount()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void ClientDataSet::next()
{
    requireBrowse("Next");
    ensureView();
    if (cursor_ + 1 < qsizetype(view_.size())) {
        moveTo(cursor_ + 1);
        bof_ = eof_ = false;
    } else {
        // The cursor stays on the last row and the flag alone changes, so a loop that runs until
        // eof_ handles that row before it stops.
        eof_ = true;
    }
}

void ClientDataSet::prior()
{
    requireBrowse("Prior");
    ensureView();
    if (cursor_ > 0) {
        moveTo(cursor_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

int ClientDataSet::recNo() const
{
    ensureView();
    // Counts from one; an empty view has cursor_ at -1 and gives 0.
    return static_cast<int>(cursor_ + 1);
}

void ClientDataSet::setRecNo(int recNo)
{
    requireBrowse("RecNo");
    // Numbers out of range are clamped by moveTo: with three rows, 0 goes to the first and 99 to
    // the third.
    moveTo(recNo - 1);
    bof_ = eof_ = view_.empty();
}

// ---- Current record ------------------------------------------------------------------

const QVariantList& ClientDataSet::currentValues() const
{
    static const QVariantList none;
    // During an edit or insert, reads come from the buffer, so a value just set can be read back
    // before post. The result is a reference and must not be held across a change to the dataset.
    if (state_ != State::Browse)
        return buffer_.values;
    ensureView();
    return cursor_ >= 0 ? records_[view_[cursor_]].values : none;
}

const QVariant& ClientDataSet::currentValue(int column) const
{
    static const QVariant null;
    const QVariantList& values = currentValues();
    return column >= 0 && column < values.size() ? values[column] : null;
}

void ClientDataSet::setCurrentValue(int column, const QVariant& value)
{
    if (state_ == State::Browse)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    // Converted on entry to the column's stored form, which sort keys and locate expect of the
    // values in a record.
    buffer_.values[column] = storedValue(fields_[column], value);
}

void ClientDataSet::requireBrowse(const char* operation) const
{
    if (state_ != State::Browse)
        fail(QStringLiteral("%1: post or cancel the record being edited first").arg(QLatin1String(operation)));
}

void ClientDataSet::requireRecord(const char* operation) const
{
    // recordCount also brings the view up to date, so after this check edit and deleteRecord can
    // use view_[cursor_] directly.
    if (recordCount() == 0)
        fail(QStringLiteral("%1: the dataset is empty").arg(QLatin1String(operation)));
}

qsizetype ClientDataSet::storagePositionOf(quint64 id) const
{
    const auto found = std::find_if(records_.begin(), records_.end(), [id](const Record& r) { return r.id == id; });
    return found == records_.end() ? -1 : found - records_.begin();
}

// ---- Editing ------------------------------------------------------------------------

void ClientDataSet::startInsert(qsizetype storagePosition)
{
    if (fields_.isEmpty())
        fail(QStringLiteral("The dataset has no fields"));
    // The id is used up even if the insert is cancelled, so it cannot come back on another record
    // while the log or cursor refers to it. Fields start out null.
    buffer_ = {nextId_++, QVariantList(fields_.size())};
    insertAt_ = storagePosition;
    state_ = State::Insert;
}

void ClientDataSet::append()
{
    requireBrowse("Append");
    startInsert(qsizetype(records_.size()));
}

void ClientDataSet::insert()
{
    requireBrowse("Insert");
    ensureView();
    // The new record goes before the current one in storage. With an active index its row in the
    // view follows from its key instead.
    startInsert(cursor_ >= 0 ? view_[cursor_] : qsizetype(records_.size()));
}

void ClientDataSet::edit()
{
    // A call during an edit or insert changes nothing, so values already set in the buffer
    // survive.
    if (state_ != State::Browse)
        return;
    requireRecord("Edit");
    buffer_ = records_[view_[cursor_]];
    state_ = State::Edit;
}

void ClientDataSet::post()
{
    if (state_ == State::Browse)
        return;
    // Checked before anything is stored: on a throw the edit stays open with its buffer intact, to
    // be completed and posted again or cancelled.
    for (int i = 0; i < fieldCount(); ++i) {
        if (fields_[i].required && !buffer_.values[i].isValid())
            fail(QStringLiteral("Field '%1' must have a value").arg(fields_[i].name));
    }
    if (state_ == State::Insert) {
        records_.insert(records_.begin() + std::min(insertAt_, qsizetype(records_.size())), buffer_);
        if (logChanges_) {
            log_.insert(buffer_.id, {RowChange::Kind::Inserted, {}});
            logOrder_.push_back(buffer_.id);
        }
    } else {
        Record& record = records_[storagePositionOf(buffer_.id)];
        // Must precede the assignment below, because the log needs the values from before the
        // edit.
        logModification(record);
        record.values = buffer_.values;
    }
    state_ = State::Browse;
    // The cursor follows the posted record to wherever its new key sorts it. If the filter now
    // hides the record, rebuildView falls back to the old row.
    invalidateView(buffer_.id);
    eof_ = bof_ = false;
}

void ClientDataSet::cancel()
{
    state_ = State::Browse;
    buffer_ = {};
}

void ClientDataSet::deleteRecord()
{
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // An open edit is dropped, and the stored record it belonged to is then deleted.
    cancel();
    requireRecord("Delete");
    const qsizetype position = view_[cursor_];
    // The cursor goes to the next row, or to the previous one when the last row is deleted; for a
    // single row this gives -1 and hence id 0. The id is taken before the erase because positions
    // shift afterwards.
    const qsizetype following = cursor_ + 1 < qsizetype(view_.size()) ? cursor_ + 1 : cursor_ - 1;
    const quint64 followingId = following >= 0 ? records_[view_[following]].id : 0;
    logDeletion(records_[position], position);
    records_.erase(records_.begin() + position);
    invalidateView(followingId);
    eof_ = bof_ = recordCount() == 0;
}

void ClientDataSet::appendRecord(const QVariantList& values)
{
    // Stays outside the try block: if another edit is open, append throws and that edit must not
    // be cancelled by the handler below.
    append();
    try {
        // Surplus values are ignored, and fields without a value stay null, which post rejects for
        // required ones.
        for (int i = 0; i < fieldCount() && i < values.size(); ++i)
            setCurrentValue(i, values[i]);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

// ---- Change log ---------------------------------------------------------------------

void ClientDataSet::logModification(const Record& before)
{
    // The first change alone is recorded, so a price edited from 10 to 11 and then 12 keeps 10 as
    // its original. A record inserted since the last merge stays logged as Inserted.
    if (logChanges_ && !log_.contains(before.id)) {
        log_.insert(before.id, {RowChange::Kind::Modified, before.values});
        logOrder_.push_back(before.id);
    }
}

void ClientDataSet::logDeletion(const Record& record, qsizetype position)
{
    if (!logChanges_)
        return;
    const auto entry = log_.find(record.id);
    // A record both inserted and deleted since the last merge leaves no trace, as the two changes
    // cancel out.
    if (entry != log_.end() && entry->kind == RowChange::Kind::Inserted) {
        log_.erase(entry);
        logOrder_.erase(std::find(logOrder_.begin(), logOrder_.end(), record.id));
        return;
    }
    if (entry == log_.end()) {
        log_.insert(record.id, {RowChange::Kind::Deleted, record.values});
        logOrder_.push_back(record.id);
    }
    // A record modified earlier keeps its entry, and with it the values from before the first
    // edit, while the kind turns to Deleted. The running number lets cancelUpdates undo deletions
    // in reverse.
    LogEntry& logged = log_[record.id];
    logged.kind = RowChange::Kind::Deleted;
    logged.deletedAt = position;
    logged.deletedOrder = ++deletions_;
}

int ClientDataSet::changeCount() const
{
    return static_cast<int>(log_.size());
}

DataSetDelta ClientDataSet::delta() const
{
    DataSetDelta delta{fields_, {}};
    // Changes come in the order in which their records were first logged. A deleted record has no
    // storage position and gets an empty list as its new values; an inserted one has an empty list
    // of old values.
    for (quint64 id : logOrder_) {
        const LogEntry& entry = log_[id];
        const qsizetype position = storagePositionOf(id);
        delta.changes.push_back(
            {entry.kind, entry.original, position >= 0 ? records_[position].values : QVariantList()});
    }
    return delta;
}

void ClientDataSet::mergeChangeLog()
{
    log_.clear();
    logOrder_.clear();
}

void ClientDataSet::mergeChanges(const std::vector<int>& positions)
{
    // The positions refer to logOrder_, the order delta reports. Entries leave log_ first and
    // logOrder_ is trimmed after the loop, since trimming it earlier would shift the positions
    // still to come. A position out of range throws from at().
    for (int position : positions)
        log_.remove(logOrder_.at(static_cast<std::size_t>(position)));
    std::erase_if(logOrder_, [this](quint64 id) { return !log_.contains(id); });
}

void ClientDataSet::cancelUpdates()
{
    cancel();
    // Deleted records are collected and put back last, once modified ones are restored and
    // inserted ones removed. The pointers lead into log_, which therefore must stay unchanged
    // until mergeChangeLog clears it.
    std::vector<std::pair<quint64, const LogEntry*>> deleted;
    for (quint64 id : logOrder_) {
        const LogEntry& entry = log_[id];
        const qsizetype position = storagePositionOf(id);
        if (entry.kind == RowChange::Kind::Modified)
            records_[position].values = entry.original;
        else if (entry.kind == RowChange::Kind::Inserted)
            records_.erase(records_.begin() + position);
        else
            deleted.emplace_back(id, &entry);
    }
    // Each position was noted when the record was deleted, so the latest deletion is undone first.
    // If B at 1 and then C, by then also at 1, were deleted from A, B, C, C returns to 1 and B
    // then pushes it to 2.
    std::sort(deleted.begin(), deleted.end(),
              [](const auto& a, const auto& b) { return a.second->deletedOrder > b.second->deletedOrder; });
    for (const auto& [id, entry] : deleted) {
        // Removing inserted records can leave the list shorter than the noted position; the record
        // then goes to the end.
        const qsizetype at = std::min(entry->deletedAt, qsizetype(records_.size()));
        records_.insert(records_.begin() + at, Record{id, entry->original});
    }
    mergeChangeLog();
    invalidateView(0);
    first();
}

// ---- Indexes and search ------------------------------------------------------------------

void ClientDataSet::addIndex(const IndexDef& index)
{
    if (index.name.isEmpty())
        fail(QStringLiteral("An index needs a name"));
    for (const IndexDef& existing : indexes_) {
        if (existing.name.compare(index.name, Qt::CaseInsensitive) == 0)
            fail(QStringLiteral("Index '%1' exists").arg(index.name));
    }
    columnsOf(index.fields.join(u';'));  // every field must exist
    indexes_.append(index);
}

void ClientDataSet::deleteIndex(const QString& name)
{
    // The active index is released before its definition goes, so indexName_ does not keep the
    // name of a removed index.
    if (indexName_.compare(name, Qt::CaseInsensitive) == 0)
        setIndexName({});
    indexes_.removeIf([&](const IndexDef& index) { return index.name.compare(name, Qt::CaseInsensitive) == 0; });
}

void ClientDataSet::setIndexName(const QString& name)
{
    if (!name.isEmpty() && std::none_of(indexes_.begin(), indexes_.end(), [&](const IndexDef& index) {
            return index.name.compare(name, Qt::CaseInsensitive) == 0;
        }))
        fail(QStringLiteral("Index '%1' not found").arg(name));
    indexName_ = name;
    fieldNamesIndex_ = {};
    invalidateView(cursorId_);
}

void ClientDataSet::setIndexFieldNames(const QString& fieldNames)
{
    const QStringList fields = splitFieldNames(fieldNames);
    // Throws on an unknown field before anything changes, so the current order stays in force.
    columnsOf(fieldNames);
    indexName_.clear();
    fieldNamesIndex_ = {{}, fields, false, false};
    invalidateView(cursorId_);
}

QString ClientDataSet::indexFieldNames() const
{
    return fieldNamesIndex_.fields.join(u';');
}

bool ClientDataSet::findKey(const QVariantList& keyValues)
{
    requireBrowse("FindKey");
    const IndexDef* index = activeIndex();
    if (!index)
        fail(QStringLiteral("FindKey needs an active index"));
    ensureView();
    const Order order(*this, *index);
    const SortKey key = order.keyOfSearch(keyValues);
    const auto keyOfPosition = [&](qsizetype position) { return order.keyOf(records_[position].values); };
    // A binary search that relies on the view being sorted by this same index and direction.
    // Comparing k.size() parts allows a key on the leading fields: among (1, 5), (2, 3), (2, 7)
    // the key (2) finds the second row.
    const auto found = std::lower_bound(view_.begin(), view_.end(), key, [&](qsizetype position, const SortKey& k) {
        return compareKeys(keyOfPosition(position), k, k.size(), order.descending()) < 0;
    });
    // lower_bound gives the first row not before the key, which may be a larger one, so equality
    // is checked separately. The direction does not matter for that.
    if (found == view_.end() || compareKeys(keyOfPosition(*found), key, key.size(), false) != 0)
        return false;
    moveTo(found - view_.begin());
    bof_ = eof_ = false;
    return true;
}

bool ClientDataSet::locate(const QString& keyFields, const QVariantList& keyValues, LocateOptions options)
{
    requireBrowse("Locate");
    const std::vector<int> columns = columnsOf(keyFields);
    if (keyValues.size() != qsizetype(columns.size()))
        fail(QStringLiteral("Locate: %1 key values for %2 fields").arg(keyValues.size()).arg(columns.size()));
    QVariantList keys;
    for (size_t i = 0; i < columns.size(); ++i)
        keys.append(storedValue(fields_[columns[i]], keyValues[qsizetype(i)]));

    ensureView();
    // Goes row by row in view order, so it needs no index, skips filtered records and stops at the
    // first match. Without a match the cursor stays where it is.
    for (qsizetype i = 0; i < qsizetype(view_.size()); ++i) {
        const QVariantList& values = records_[view_[i]].values;
        bool match = true;
        for (size_t k = 0; k < columns.size() && match; ++k)
            match = keyMatches(fields_[columns[k]].type, values[columns[k]], keys[qsizetype(k)], options);
        if (match) {
            moveTo(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

QVariant ClientDataSet::lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultField) const
{
    ClientDataSet& self = const_cast<ClientDataSet&>(*this);
    const quint64 savedId = cursorId_;
    const qsizetype savedCursor = cursor_;
    const bool found = self.locate(keyFields, keyValues);
    // Read before the cursor is put back, since the field takes its value from the current record.
    const QVariant result = found ? fieldByName(resultField).value() : QVariant();
    cursorId_ = savedId;
    cursor_ = savedCursor;
    return result;
}

// ---- Filters ---------------------------------------------------------------------------

void ClientDataSet::setFilter(const QString& expression)
{
    // A syntax error throws here and leaves the old filter in place. The text is stored second
    // because setFilterExpression clears it.
    setFilterExpression(FilterExpression::parse(expression));
    filterText_ = expression;
}

void ClientDataSet::setFilterExpression(const FilterExpression& expression)
{
    // Bound to the columns before any member changes, so an expression that does not fit them
    // throws with the old filter intact. The view is touched only while filtering is on.
    boundFilter_ = BoundFilter(expression, fields_, filterOptions_);
    filterExpression_ = expression;
    filterText_.clear();
    if (filtered_) {
        invalidateView(0);
        first();
    }
}

void ClientDataSet::setFiltered(bool filtered)
{
    requireBrowse("Filtered");
    filtered_ = filtered;
    invalidateView(0);
    first();
}

void ClientDataSet::setFilterOptions(FilterOptions options)
{
    // The same order as in setFilterExpression: a failed binding must leave the old options and
    // filter together.
    boundFilter_ = BoundFilter(filterExpression_, fields_, options);
    filterOptions_ = options;
    if (filtered_) {
        invalidateView(0);
        first();
    }
}

void ClientDataSet::rebindFilter()
{
    try {
        // Needed after the columns change. A filter that no longer fits is dropped and filtering
        // switched off, so a load does not fail because of it.
        boundFilter_ = BoundFilter(filterExpression_, fields_, filterOptions_);
    } catch (const DataSetError&) {
        // The new fields no longer carry the filter's names.
        filterExpression_ = {};
        filterText_.clear();
        boundFilter_ = {};
        filtered_ = false;
    }
}

// ---- Packets ----------------------------------------------------------------------------

QByteArray ClientDataSet::saveToPacket() const
{
    // Takes the records in storage order whatever the filter or index, and leaves out the change
    // log and an edit not yet posted.
    DataPacket packet{fields_, indexes_, {}};
    packet.rows.reserve(records_.size());
    for (const Record& record : records_)
        packet.rows.push_back(record.values);
    return writeDataPacket(packet);
}

void ClientDataSet::loadFromPacket(QByteArrayView bytes)
{
    DataPacket packet = readDataPacket(bytes);
    // Built in a separate object, so a damaged packet or a bad definition throws while this
    // dataset still has its old content.
    ClientDataSet loaded;
    try {
        loaded.setFieldDefs(packet.fields);
        for (const IndexDef& index : packet.indexes)
            loaded.addIndex(index);
    } catch (const DataSetError& e) {
        // Duplicate field names or an index on a missing field are faults of the packet here, so
        // callers get them as a PacketError.
        throw PacketError(e.what());
    }
    loaded.records_.reserve(packet.rows.size());
    for (QVariantList& row : packet.rows)
        loaded.records_.push_back({loaded.nextId_++, std::move(row)});

    // The active index survives the load if the packet has one of the same name; otherwise the
    // name is cleared.
    const QString keptIndex = std::any_of(loaded.indexes_.begin(), loaded.indexes_.end(),
                                          [&](const IndexDef& index) { return index.name == indexName_; })
                                  ? indexName_
                                  : QString();
    // Copied before the move below overwrites it, and applied afterwards, when the names can be
    // checked against the new columns.
    const IndexDef keptFieldOrder = fieldNamesIndex_;
    loaded.filterExpression_ = filterExpression_;
    loaded.filterText_ = filterText_;
    loaded.filterOptions_ = filterOptions_;
    loaded.filtered_ = filtered_;
    loaded.logChanges_ = logChanges_;
    loaded.indexName_ = keptIndex;
    // Must follow setFieldDefs and the copied filter settings, as it binds that expression to the
    // new columns.
    loaded.rebindFilter();
    *this = std::move(loaded);
    try {
        if (!keptFieldOrder.fields.isEmpty())
            setIndexFieldNames(keptFieldOrder.fields.join(u';'));
    } catch (const DataSetError&) {
        // The new columns lack a field of the old order, so the records are shown in storage
        // order.
        fieldNamesIndex_ = {};
    }
    invalidateView(0);
    first();
}

bool ClientDataSet::saveToFile(const QString& fileName) const
{
    return saveFileSafely(localPath(fileName), saveToPacket());
}

void ClientDataSet::loadFromFile(const QString& fileName)
{
    QFile file(localPath(fileName));
    if (!openRegularFile(file))
        fail(QStringLiteral("Cannot open file \"%1\"").arg(fileName));
    loadFromPacket(file.readAll());
}

}  // namespace classlib
