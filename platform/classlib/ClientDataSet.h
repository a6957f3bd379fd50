#pragma once

#include "classlib_export.h"

#include "classlib/DataFields.h"
#include "classlib/DataSetFilter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <vector>

namespace classlib {

class ClientDataSet;

// One field of the dataset's current record.
class CLASSLIB_EXPORT Field {
public:
    const FieldDef& def() const;
    const QString& name() const { return def().name; }
    FieldType type() const { return def().type; }
    int index() const { return index_; }

    bool isNull() const { return !stored().isValid(); }
    QVariant value() const;  // the stored form, see storedValue()
    QString asString() const;
    int asInteger() const;
    qint64 asInt64() const;
    double asFloat() const;
    bool asBoolean() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;

    // Only while the dataset is in Edit or Insert state.
    void setValue(const QVariant& value);
    void setAsString(const QString& value) { setValue(value); }
    void setAsInteger(int value) { setValue(value); }
    void setAsInt64(qint64 value) { setValue(value); }
    void setAsFloat(double value) { setValue(value); }
    void setAsBoolean(bool value) { setValue(value); }
    void setAsDateTime(const QDateTime& value) { setValue(value); }
    void setAsBytes(const QByteArray& value) { setValue(value); }
    void clear() { setValue(QVariant()); }

private:
    friend class ClientDataSet;
    Field(const ClientDataSet* dataSet, int index) : dataSet_(const_cast<ClientDataSet*>(dataSet)), index_(index) {}
    const QVariant& stored() const;
    ClientDataSet* dataSet_;
    int index_;
};

// A change of one record since the change log was last merged.
struct RowChange {
    enum class Kind { Inserted, Modified, Deleted };
    Kind kind;
    QVariantList original;  // before the change; empty for an inserted record
    QVariantList current;   // after it; empty for a deleted record
};

struct DataSetDelta {
    QList<FieldDef> fields;
    std::vector<RowChange> changes;  // in the order the records were first changed
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;  // texts match when they start with the key
};

// An in-memory table with a cursor, in the manner of the class library's
// client dataset: typed fields, append/insert/edit/post/cancel/delete, named
// indexes that order the rows, Locate and FindKey, filters, and a change log.
// Not thread-safe; callers that share one lock it.
class CLASSLIB_EXPORT ClientDataSet {
public:
    enum class State { Browse, Edit, Insert };

    ClientDataSet();
    ~ClientDataSet();
    ClientDataSet(const ClientDataSet&);
    ClientDataSet& operator=(const ClientDataSet&);
    ClientDataSet(ClientDataSet&&) noexcept;
    ClientDataSet& operator=(ClientDataSet&&) noexcept;

    // Structure. Setting the fields empties the table, its indexes and log.
    void setFieldDefs(const QList<FieldDef>& fields);
    const QList<FieldDef>& fieldDefs() const { return fields_; }
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int fieldIndex(const QString& name) const;  // -1 when missing
    Field fieldByName(const QString& name) const;  // throws DataSetError when missing
    Field field(int index) const;

    // Rows through the active index and filter.
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    void emptyDataSet();

    // Cursor.
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    int recNo() const;  // 1-based; 0 when empty
    void setRecNo(int recNo);

    // Editing.
    State state() const { return state_; }
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    void appendRecord(const QVariantList& values);

    // Indexes.
    void addIndex(const IndexDef& index);
    void deleteIndex(const QString& name);
    const QList<IndexDef>& indexDefs() const { return indexes_; }
    void setIndexName(const QString& name);  // "" orders by insertion
    QString indexName() const { return indexName_; }
    void setIndexFieldNames(const QString& fieldNames);  // "A;B", ascending
    QString indexFieldNames() const;
    // Moves to the first record whose leading active-index fields equal the keys.
    bool findKey(const QVariantList& keyValues);

    // Search in the current order.
    bool locate(const QString& keyFields, const QVariantList& keyValues, LocateOptions options = {});
    QVariant lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultField) const;

    // Filters. setFilter throws DataSetError for an expression that does not
    // parse or names a missing field.
    void setFilter(const QString& expression);
    void setFilterExpression(const FilterExpression& expression);
    QString filter() const { return filterText_; }
    void setFiltered(bool filtered);
    bool filtered() const { return filtered_; }
    void setFilterOptions(FilterOptions options);

    // Change log.
    void setLogChanges(bool log) { logChanges_ = log; }
    bool logChanges() const { return logChanges_; }
    int changeCount() const;
    DataSetDelta delta() const;
    void mergeChangeLog();
    // Merges the changes at the given positions of delta().changes (those a
    // save has written); the others stay logged.
    void mergeChanges(const std::vector<int>& positions);
    void cancelUpdates();

    // Data packets. A packet that does not load leaves the dataset as it was.
    QByteArray saveToPacket() const;
    void loadFromPacket(QByteArrayView packet);  // throws PacketError
    bool saveToFile(const QString& fileName) const;
    void loadFromFile(const QString& fileName);  // throws DataSetError

private:
    friend class Field;
    struct Record {
        quint64 id;
        QVariantList values;
    };
    struct LogEntry {
        RowChange::Kind kind;
        QVariantList original;
        qsizetype deletedAt = -1;  // storage position of a deleted record
        quint64 deletedOrder = 0;
    };
    class Order;

    const QVariantList& currentValues() const;
    const QVariant& currentValue(int column) const;
    void setCurrentValue(int column, const QVariant& value);
    void requireBrowse(const char* operation) const;
    void requireRecord(const char* operation) const;
    void startInsert(qsizetype storagePosition);
    void logModification(const Record& before);
    void logDeletion(const Record& record, qsizetype position);
    void invalidateView(quint64 keepRecordId);
    void ensureView() const;
    void rebuildView() const;
    qsizetype storagePositionOf(quint64 id) const;
    void moveTo(qsizetype viewPosition);
    void rebindFilter();
    const IndexDef* activeIndex() const;
    std::vector<int> columnsOf(const QString& fieldNames) const;

    QList<FieldDef> fields_;
    QHash<QString, int> columnByName_;  // lower-case names
    QList<IndexDef> indexes_;
    QString indexName_;
    IndexDef fieldNamesIndex_;  // the order of setIndexFieldNames
    std::vector<Record> records_;  // in insertion order
    quint64 nextId_ = 1;

    FilterExpression filterExpression_;
    QString filterText_;
    FilterOptions filterOptions_;
    BoundFilter boundFilter_;
    bool filtered_ = false;

    // The visible records in order, rebuilt on demand.
    mutable std::vector<qsizetype> view_;
    mutable bool viewDirty_ = true;
    mutable quint64 cursorId_ = 0;  // the record under the cursor
    mutable qsizetype cursor_ = -1;  // its position in view_
    mutable bool eof_ = true;
    mutable bool bof_ = true;

    State state_ = State::Browse;
    Record buffer_;  // the record being edited or inserted
    qsizetype insertAt_ = -1;

    bool logChanges_ = true;
    std::vector<quint64> logOrder_;
    QHash<quint64, LogEntry> log_;
    quint64 deletions_ = 0;
};

}  // namespace classlib
