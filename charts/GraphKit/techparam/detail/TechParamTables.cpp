/*
 * Loads and saves parameter sets in the tables TECHPARAMSET, TECHDATA and TECHLABELS, where
 * MARKTYPE separates the system rows from the user rows. A load first sizes the entries and their
 * item arrays from the highest numbers stored, then puts each row into the slot its numbers name,
 * so the order in which rows arrive does not matter. A save deletes the user rows and inserts them
 * anew, numbered from 1. Each public function does its work inside one transaction.
 */
#include "GraphKit/techparam/detail/TechParamTables.h"

#include "GraphKit/techparam/detail/TechParamText.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "classlib/DataPacket.h"

#include <QVariant>

#include <functional>
#include <memory>

namespace GraphKit::detail {

namespace {

using ZorPlugInterface::EDatabaseProcError;
using ZorPlugInterface::IBaseDatabaseProc;

// The rows of one query's packet with their columns by name.
class TQueryRows {
public:
    // The query runs here, with the mark bound to its single placeholder. The decoded packet is
    // kept as a member, so columns and rows can be read repeatedly without another query.
    TQueryRows(IBaseDatabaseProc& connection, const QString& sql, TTechParamMark mark)
        : packet_(classlib::readDataPacket(connection.InGetSQLData(sql, {static_cast<int>(mark)})))
    {
    }

    // Finds a column by name, ignoring case, so the order of columns in a "select *" does not
    // matter. A missing column throws, which makes the surrounding transaction roll back.
    int Column(const char* name) const
    {
        for (int i = 0; i < packet_.fields.size(); ++i) {
            if (packet_.fields[i].name.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0)
                return i;
        }
        throw EDatabaseProcError(std::string("parameter query without column ") + name);
    }
    const std::vector<QVariantList>& Rows() const { return packet_.rows; }

private:
    classlib::DataPacket packet_;
};

// The element of items numbered number (from 1), or nullptr when out of range.
template <typename Items>
auto* Numbered(Items& items, const QVariant& number)
{
    // Number 1 is element 0. A null or non-numeric value converts to 0 and so gives index -1 and
    // nullptr, as does number 4 for three items; callers skip such rows.
    const qint64 index = number.toLongLong() - 1;
    return index >= 0 && index < static_cast<qint64>(items.size()) ? &items[static_cast<std::size_t>(index)] : nullptr;
}

void SizeEntries(IBaseDatabaseProc& connection, TTechParamSet& set, TTechParamMark mark)
{
    const TQueryRows rows(connection, QStringLiteral("select max(TECHNO) as NUM from TECHPARAMSET where MARKTYPE = ?"),
                          mark);
    // max() over no rows still returns one row holding null, which converts to 0 and leaves the
    // set empty. Gaps count: with TECHNO 1, 2 and 5 the set gets five entries, and the third and
    // fourth stay blank.
    if (!rows.Rows().empty())
        set.resize(static_cast<std::size_t>(std::max<qint64>(0, rows.Rows().front().value(0).toLongLong())));
}

// Sizes each entry's item array (chosen by sizeItems) to the highest number of a table.
void SizeItems(IBaseDatabaseProc& connection, TTechParamSet& set, TTechParamMark mark, const QString& sql,
               const std::function<void(TTechParamData&, std::size_t)>& sizeItems)
{
    const TQueryRows rows(connection, sql, mark);
    const int techNo = rows.Column("TECHNO");
    const int count = rows.Column("NUM");
    // An entry with no rows in the item table does not appear in the grouped result and keeps its
    // empty array.
    for (const QVariantList& row : rows.Rows()) {
        if (TTechParamData* entry = Numbered(set, row.value(techNo)))
            sizeItems(*entry, static_cast<std::size_t>(std::max<qint64>(0, row.value(count).toLongLong())));
    }
}

// Fills only the texts of entries that SizeEntries has already made; the item arrays are left
// alone.
void ReadEntries(IBaseDatabaseProc& connection, TTechParamSet& set, TTechParamMark mark)
{
    const TQueryRows rows(connection, QStringLiteral("select * from TECHPARAMSET where MARKTYPE = ?"), mark);
    const int techNo = rows.Column("TECHNO");
    const int techName = rows.Column("TECHNAME");
    const int fullName = rows.Column("FULLNAME");
    const int coorAttr = rows.Column("COORATTR");
    for (const QVariantList& row : rows.Rows()) {
        if (TTechParamData* entry = Numbered(set, row.value(techNo))) {
            entry->TechName = row.value(techName).toString().trimmed();
            entry->FullName = DisplayFullName(row.value(fullName).toString().trimmed());
            entry->CoorAttr = row.value(coorAttr).toString().trimmed();
        }
    }
}

// Puts each row of an item table into the item its entry and item numbers name.
template <typename Item, typename ReadItem>
void ReadItems(const TQueryRows& rows, TTechParamSet& set, const char* numberColumn,
               std::vector<Item> TTechParamData::*items, ReadItem readItem)
{
    // Both numbers must name an existing slot or the row is skipped. If two rows name the same
    // slot, the later one overwrites the earlier; a slot without a row keeps its default, an
    // untitled item.
    const int techNo = rows.Column("TECHNO");
    const int number = rows.Column(numberColumn);
    for (const QVariantList& row : rows.Rows()) {
        TTechParamData* entry = Numbered(set, row.value(techNo));
        if (Item* item = entry ? Numbered((*entry).*items, row.value(number)) : nullptr)
            *item = readItem(row);
    }
}

void ReadValueItems(IBaseDatabaseProc& connection, TTechParamSet& set, TTechParamMark mark)
{
    const TQueryRows rows(connection, QStringLiteral("select * from TECHDATA where MARKTYPE = ?"), mark);
    const int title = rows.Column("TITLE");
    const int dataValue = rows.Column("DATAVALUE");
    // The column indices are looked up once, and the lambda is used only during this call, so
    // capturing them by reference is sound.
    ReadItems(rows, set, "DATANO", &TTechParamData::ValueItems, [&](const QVariantList& row) {
        return TTechParamValueItem{ClippedTitle(row.value(title).toString().trimmed()), row.value(dataValue).toInt()};
    });
}

void ReadLabels(IBaseDatabaseProc& connection, TTechParamSet& set, TTechParamMark mark)
{
    const TQueryRows rows(connection, QStringLiteral("select * from TECHLABELS where MARKTYPE = ?"), mark);
    const int title = rows.Column("TITLE");
    const int showAttr = rows.Column("SHOWATTR");
    ReadItems(rows, set, "TECHSUBNO", &TTechParamData::ShowLabels, [&](const QVariantList& row) {
        // Unlike a value title, a label title is not trimmed, so its outer spaces are kept;
        // InsertEntry writes it back untrimmed too.
        return TTechParamShowLabel{ClippedTitle(row.value(title).toString()),
                                   ClippedShowAttr(row.value(showAttr).toString().trimmed())};
    });
}

// Item numbers are the array positions plus one, the inverse of what Numbered does on loading.
// Blank entries and items are written as well, so the positions of those after them survive a save
// and reload.
void InsertEntry(IBaseDatabaseProc& connection, int techNo, const TTechParamData& entry)
{
    const int user = static_cast<int>(TTechParamMark::User);
    connection.InExecSQL(QStringLiteral("insert into TECHPARAMSET (TECHNO, TECHNAME, FULLNAME, COORATTR, MARKTYPE) "
                                        "values (?, ?, ?, ?, ?)"),
                         {techNo, entry.TechName.trimmed(), entry.FullName.trimmed(), entry.CoorAttr.trimmed(), user});
    for (std::size_t j = 0; j < entry.ValueItems.size(); ++j) {
        const TTechParamValueItem& item = entry.ValueItems[j];
        connection.InExecSQL(QStringLiteral("insert into TECHDATA (TECHNO, TITLE, DATAVALUE, MARKTYPE, DATANO) "
                                            "values (?, ?, ?, ?, ?)"),
                             {techNo, item.Title.trimmed(), item.DataValue, user, static_cast<int>(j + 1)});
    }
    for (std::size_t j = 0; j < entry.ShowLabels.size(); ++j) {
        const TTechParamShowLabel& label = entry.ShowLabels[j];
        connection.InExecSQL(QStringLiteral("insert into TECHLABELS (TECHNO, TITLE, SHOWATTR, MARKTYPE, TECHSUBNO) "
                                            "values (?, ?, ?, ?, ?)"),
                             {techNo, label.Title, label.ShowAttr, user, static_cast<int>(j + 1)});
    }
}

// Runs work in one transaction of a free connection; a failure rolls it back.
void InTransaction(ZorPlugInterface::IZORDatabaseProc& database,
                   const std::function<void(IBaseDatabaseProc&)>& work)
{
    // The shared pointer keeps the connection held until the transaction has ended.
    const std::shared_ptr<IBaseDatabaseProc> connection = database.GetFreeDataProc();
    // Outside the try block, so a transaction that failed to start is not rolled back.
    connection->StartTran();
    try {
        work(*connection);
    } catch (...) {
        connection->RollbackTran();
        // Rethrown after the rollback so that the caller learns of the failure; TTechParam::Reload
        // relies on this to keep its live sets.
        throw;
    }
    connection->CommitTran();
}

}  // namespace

TTechParamSet LoadParamSet(ZorPlugInterface::IZORDatabaseProc& database, TTechParamMark mark)
{
    TTechParamSet set;
    InTransaction(database, [&](IBaseDatabaseProc& connection) {
        // The order matters: entries must exist before their arrays can be sized, and the arrays
        // must be sized before the items are read, because rows without a slot are dropped.
        SizeEntries(connection, set, mark);
        SizeItems(connection, set, mark,
                  QStringLiteral("select TECHNO, max(DATANO) as NUM from TECHDATA where MARKTYPE = ? group by TECHNO"),
                  [](TTechParamData& entry, std::size_t count) { entry.ValueItems.resize(count); });
        SizeItems(connection, set, mark,
                  QStringLiteral(
                      "select TECHNO, max(TECHSUBNO) as NUM from TECHLABELS where MARKTYPE = ? group by TECHNO"),
                  [](TTechParamData& entry, std::size_t count) { entry.ShowLabels.resize(count); });
        ReadEntries(connection, set, mark);
        ReadValueItems(connection, set, mark);
        ReadLabels(connection, set, mark);
    });
    return set;
}

void SaveUserRows(ZorPlugInterface::IZORDatabaseProc& database, const TTechParamSet& set)
{
    InTransaction(database, [&set](IBaseDatabaseProc& connection) {
        const int user = static_cast<int>(TTechParamMark::User);
        // A table name cannot be bound as a parameter, so it is put into the SQL text from this
        // fixed list; the mark is bound and keeps the system rows out of the delete.
        for (const char* table : {"TECHPARAMSET", "TECHDATA", "TECHLABELS"})
            connection.InExecSQL(QStringLiteral("delete from %1 where MARKTYPE = ?").arg(QLatin1StringView(table)),
                                 {user});
        // The deletes and inserts share the transaction, so a failed insert brings the previous
        // user rows back.
        for (std::size_t i = 0; i < set.size(); ++i)
            InsertEntry(connection, static_cast<int>(i + 1), set[i]);
    });
}

bool HasUserRows(ZorPlugInterface::IZORDatabaseProc& database)
{
    // Only entry rows are counted; user rows in the two item tables alone do not make a user set.
    int count = 0;
    InTransaction(database, [&count](IBaseDatabaseProc& connection) {
        count = connection.InGetSQLIntegerValue(QStringLiteral("select count(*) from TECHPARAMSET where MARKTYPE = ?"),
                                                {static_cast<int>(TTechParamMark::User)});
    });
    return count > 0;
}

}  // namespace GraphKit::detail
