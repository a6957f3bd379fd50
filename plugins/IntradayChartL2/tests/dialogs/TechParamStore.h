/*
 * Gives each dialog test a private database with known indicators and a shared store on top of it.
 * SetUp copies the template into a temporary folder, empties three tables, writes the same rows
 * for the system and for the user, and builds the store last. Tests edit that store in memory and
 * compare its entries through Values. SavedValues opens a second store on the same database, which
 * separates what was saved from what was merely edited.
 */
#pragma once

// A parameter store on a copy of the template user database whose rows the
// test writes: the average groups "MA1" to "MA5", "VOLMA" and a few indicators.
#include "GraphKit/techparam/TechParam.h"
#include "TemplateDatabases.h"
#include "ZorPlugInterface/database/DatabaseProc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace testsupport {

// One indicator as the tests describe it. AddRow spreads it over the tables, and an empty Label
// means that no label row is written.
struct TTechParamRow {
    QString Name;
    std::vector<int> Values;
    QString CoorAttr;
    QString Label;
};

class TechParamStoreTest : public ::testing::Test {
protected:
    // These are the MARKTYPE values that tell the system's rows from the user's in the same
    // tables.
    static constexpr int System = 0;
    static constexpr int User = 1;

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so tests need not check the
        // folder or the database again.
        ASSERT_TRUE(folder.isValid());
        database = openTemplateCopy(pools, TemplateDatabase::UserData, folder.filePath(QStringLiteral("UserData.Suc2")), 2);
        ASSERT_TRUE(database);
        // Rows that come with the template would mix with the test's own numbering and names, so
        // the tables are emptied first.
        for (const char* table : {"TECHPARAMSET", "TECHDATA", "TECHLABELS"})
            database->ExecSQL(QStringLiteral("delete from %1").arg(QLatin1StringView(table)), {});
        // The position decides the number: TECHNO is the index plus one, so MACD at index 6 gets
        // 7. The delete below relies on that, so new rows belong at the end.
        const std::vector<TTechParamRow> rows{
            {"MA1", {5, 10, 20, 30, 60, 90, 120}, "D", "短线"}, {"MA2", {5, 10, 20, 30, 60}, "D", "中线"},
            {"MA3", {10, 20, 30, 60}, "W", "长线"},           {"MA4", {5, 10, 20, 30}, "", ""},
            {"MA5", {6, 12, 24, 48}, "M", ""},               {"VOLMA", {5, 10}, "f", ""},
            {"MACD", {12, 26, 9}, "f", ""},                  {"KDJ", {9, 3, 3}, "f", ""},
            {"大单买入", {5}, "f", ""},                      {"当日增量", {1}, "f", ""}};
        for (int mark : {System, User})
            for (std::size_t i = 0; i < rows.size(); ++i)
                AddRow(int(i) + 1, rows[i], mark);
        // The system's MACD has two values only.
        database->ExecSQL(QStringLiteral("delete from TECHDATA where TECHNO = 7 and DATANO = 3 and MARKTYPE = 0"), {});
        // Built after the rows are complete, so the store cannot start from the template's
        // contents or from a half-written set.
        store = std::make_unique<GraphKit::TTechParam>(database);
    }

    void AddRow(int techNo, const TTechParamRow& row, int mark)
    {
        database->ExecSQL(QStringLiteral("insert into TECHPARAMSET (TECHNO, TECHNAME, FULLNAME, COORATTR, MARKTYPE) "
                                         "values (?, ?, ?, ?, ?)"),
                          {techNo, row.Name, row.Name, row.CoorAttr, mark});
        // Values are numbered from 1 in both the title and DATANO, so the third value of an
        // indicator is N3 with DATANO 3.
        for (std::size_t i = 0; i < row.Values.size(); ++i)
            database->ExecSQL(QStringLiteral("insert into TECHDATA (TECHNO, TITLE, DATAVALUE, MARKTYPE, DATANO) "
                                             "values (?, ?, ?, ?, ?)"),
                              {techNo, QStringLiteral("N%1").arg(i + 1), row.Values[i], mark, int(i) + 1});
        if (!row.Label.isEmpty())
            database->ExecSQL(QStringLiteral("insert into TECHLABELS (TECHNO, TITLE, SHOWATTR, MARKTYPE, TECHSUBNO) "
                                             "values (?, ?, ?, ?, ?)"),
                              {techNo, row.Label, QStringLiteral("line"), mark, 1});
    }

    static std::vector<int> Values(const GraphKit::TTechParamData& entry)
    {
        std::vector<int> values;
        for (const GraphKit::TTechParamValueItem& item : entry.ValueItems)
            values.push_back(item.DataValue);
        return values;
    }
    // The user entry as the database holds it.
    std::vector<int> SavedValues(const QString& name) { return Values(GraphKit::TTechParam(database).GetParamData(name)); }

    // Members are destroyed in reverse order, so the store and the database handle go before the
    // folder removes the files beneath them.
    QTemporaryDir folder;
    ZorPlugInterface::TZorDatabaseProcPools pools;
    std::shared_ptr<ZorPlugInterface::IZORDatabaseProc> database;
    std::unique_ptr<GraphKit::TTechParam> store;
};

}  // namespace testsupport
