/*
 * Runs the database access layer against real files in temporary folders, from single statements
 * up to the start of the program. The pools hand out one access object per file. Its plain calls
 * each take a connection, commit on their own and answer a preset result on failure, while the In
 * calls work inside the transaction opened by StartTran. SaveSQLData writes the changes gathered
 * in a ClientDataSet and gives back the rejected ones, and the Sync calls do such work on a
 * background thread. ApplySchemaScripts brings a file up to a version number, and DataProcDmInit
 * puts these parts together to set the global user database.
 */
#include "ServiceFakes.h"
#include "TemplateDatabases.h"

#include "ZorPlugInterface/database/DatabaseFiles.h"
#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/database/SchemaScripts.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorCommandKey/QuoteClassification.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
#include <thread>

namespace ZorPlugInterface {
namespace {

using namespace std::chrono_literals;

using servicefakes::RecordingDebug;

classlib::DataPacket packetOf(const QByteArray& bytes)
{
    return classlib::readDataPacket(bytes);
}

// Waits until a background writer has ended: it owns the handler, and with it
// the token the handler captured.
void waitUntilReleased(const std::weak_ptr<int>& token)
{
    // The caller must give up its own copy of the token first, or it cannot expire. The limit
    // turns a writer that hangs into a failed test instead of an endless wait.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!token.expired() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(token.expired()) << "the background writer did not end";
}

// Gives each test an empty ITEMS table in a file of its own, reached through three connections,
// and a log that keeps its lines so that a test can look for an error text.
class DatabaseProcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        DebugServers.set(debug_);
        fileName_ = folder_.filePath(QStringLiteral("Test.Suc2"));
        proc_ = testsupport::openTemplateCopy(pools_, testsupport::TemplateDatabase::Empty, fileName_, 3);
        // The key is named so that a test can find PK_ITEMS in the logged error.
        ASSERT_EQ(proc_->ExecSQL(QStringLiteral("create table ITEMS (ID INTEGER not null, NAME VARCHAR(40), "
                                                "AMOUNT DOUBLE PRECISION, constraint PK_ITEMS primary key (ID))")),
                  1);
    }
    void TearDown() override { DebugServers.reset(); }

    int rowCount() { return proc_->GetSQLIntegerValue(QStringLiteral("select count(*) from ITEMS")); }
    // The plain form commits at once, so the row is visible to the other connections when this
    // returns.
    void insert(int id, const QVariant& name, double amount = 0)
    {
        ASSERT_EQ(proc_->ExecSQL(QStringLiteral("insert into ITEMS (ID, NAME, AMOUNT) values (?, ?, ?)"),
                                 {id, name, amount}),
                  1);
    }
    // Gives an invalid QVariant both for a NULL name and for a row that is not there, so the tests
    // use it to see that a record was deleted.
    QVariant nameOf(int id)
    {
        return proc_->GetSQLValue(QStringLiteral("select NAME from ITEMS where ID = ?"), {id});
    }

    // The order matters at the end of a test: the access object and the pools are destroyed before
    // the folder that holds their file.
    QTemporaryDir folder_;
    std::shared_ptr<RecordingDebug> debug_ = std::make_shared<RecordingDebug>();
    TZorDatabaseProcPools pools_;
    QString fileName_;
    std::shared_ptr<IZORDatabaseProc> proc_;
};

TEST_F(DatabaseProcTest, RegistryKeepsOneObjectPerFileIgnoringCase)
{
    const QFileInfo file(fileName_);
    // Just the file name changes case. The folder keeps its own, so the path still fits a system
    // that tells cases apart.
    const QString otherCase = file.absolutePath() + u'/' + file.fileName().toUpper();

    // The file is open already, so the wish for one session is passed over and the object with
    // three is given back.
    EXPECT_EQ(pools_.GetDatabaseProc(otherCase, 1), proc_);
    EXPECT_EQ(proc_->GetSessionCount(), 3);

    pools_.UnRegisterDatabaseProc(proc_);
    const auto reopened = pools_.GetDatabaseProc(fileName_, 2);
    // The test still holds the old object, so the new one cannot have been put at the same address
    // and the comparison means what it says.
    EXPECT_NE(reopened, proc_);
    EXPECT_EQ(reopened->GetSessionCount(), 2);
}

TEST_F(DatabaseProcTest, PoolNeverShrinks)
{
    // Asking for fewer connections than the three already there has no effect.
    proc_->SetSessionCount(2);
    EXPECT_EQ(proc_->GetSessionCount(), 3);
}

TEST_F(DatabaseProcTest, OpeningAMissingFileRegistersNothing)
{
    const QString missing = folder_.filePath(QStringLiteral("Missing.Suc2"));
    EXPECT_THROW(pools_.GetDatabaseProc(missing, 1), EDatabaseProcError);
    // The second call shows that the failure left no entry: a registered object would be handed
    // back here instead of the error. The open must not create the file either.
    EXPECT_THROW(pools_.GetDatabaseProc(missing, 1), EDatabaseProcError);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(DatabaseProcTest, PlainFormsAnswerTheirPresetResultsAndLogTheError)
{
    // The three rows hold a text, a NULL and an empty text. The last one needs QString("") because
    // a default QString is bound as NULL.
    insert(1, QStringLiteral("one"));
    insert(2, QVariant());
    insert(3, QString(""));

    EXPECT_EQ(proc_->ExecSQL(QStringLiteral("insert into ITEMS (ID, NAME) values (?, ?)"), {1, QStringLiteral("x")}),
              0);
    EXPECT_EQ(nameOf(1).toString(), QStringLiteral("one"));
    EXPECT_TRUE(debug_->lines().join(u'\n').contains(QStringLiteral("PK_ITEMS"))) << debug_->lines().join(u'\n').toStdString();

    // The preset integer is -1, both for a select that finds no row and for one that fails. Tests
    // that count rows rely on this: an empty table gives 0, a table that does not exist -1.
    EXPECT_EQ(proc_->GetSQLIntegerValue(QStringLiteral("select ID from ITEMS where ID = ?"), {99}), -1);
    EXPECT_EQ(proc_->GetSQLIntegerValue(QStringLiteral("select ID from NO_SUCH_TABLE")), -1);
    EXPECT_TRUE(proc_->GetSQLData(QStringLiteral("select * from NO_SUCH_TABLE")).isEmpty());

    struct Case {
        int id;
        QVariant expected;
    };
    // Where there is no text to give, GetSQLStringValue answers the integer 0 and not an empty
    // string. The type is compared for that reason, since a caller can tell the two apart by it.
    const Case cases[] = {
        {1, QStringLiteral("one")},
        {2, 0},  // NULL
        {3, 0},  // empty text
        {99, 0},  // no row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const QVariant value = proc_->GetSQLStringValue(QStringLiteral("select NAME from ITEMS where ID = ?"), {c.id});
        EXPECT_EQ(value.typeId(), c.expected.typeId());
        EXPECT_EQ(value, c.expected);
    }
    // Every failed call left its connection free.
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(DatabaseProcTest, ValuesAreBoundNotSpliced)
{
    // Put straight into the statement, the quote would end the literal and the rest would run as
    // SQL. Bound as a parameter it is plain text, so it can be stored, read back and searched for,
    // and both rows are still there at the end.
    const QString name = QStringLiteral("O'Brien'); delete from ITEMS; --");
    insert(1, name, 2.5);
    insert(2, QStringLiteral("other"));

    EXPECT_EQ(nameOf(1).toString(), name);
    const auto packet = packetOf(proc_->GetSQLData(QStringLiteral("select ID, NAME, AMOUNT from ITEMS where NAME = ?"), {name}));
    ASSERT_EQ(packet.rows.size(), 1u);
    EXPECT_EQ(packet.fields[1].type, classlib::FieldType::String);
    EXPECT_EQ(packet.rows[0][0].toInt(), 1);
    EXPECT_EQ(packet.rows[0][1].toString(), name);
    EXPECT_DOUBLE_EQ(packet.rows[0][2].toDouble(), 2.5);
    EXPECT_EQ(rowCount(), 2);
}

TEST_F(DatabaseProcTest, InFormWithoutTransactionFails)
{
    // The first object has no database open at all, and the second has one but no StartTran before
    // the call. Unlike the plain forms, which answer 0, the In form throws in both cases.
    const auto fresh = NewDatabaseProc();
    EXPECT_THROW(fresh->InExecSQL(QStringLiteral("delete from ITEMS")), EDatabaseProcError);
    EXPECT_THROW(proc_->InExecSQL(QStringLiteral("delete from ITEMS")), EDatabaseProcError);
}

TEST_F(DatabaseProcTest, GroupedTransactionsCommitOrRollBackWhileOthersAreServed)
{
    struct Case {
        bool commit;
        int expectedRows;
    };
    const Case cases[] = {{false, 0}, {true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commit);
        // Empties the table for the round. The answer 1 means that the statement ran; in the first
        // round there is no row to delete.
        ASSERT_EQ(proc_->ExecSQL(QStringLiteral("delete from ITEMS")), 1);

        proc_->StartTran();
        EXPECT_EQ(proc_->InExecSQL(QStringLiteral("insert into ITEMS (ID, NAME) values (?, ?)"), {1, QStringLiteral("a")}), 1);
        EXPECT_EQ(proc_->InExecSQL(QStringLiteral("insert into ITEMS (ID, NAME) values (?, ?)"), {2, QStringLiteral("b")}), 1);
        // The transaction sees its own two rows, while the reader started below counts 0 at the
        // same moment.
        EXPECT_EQ(proc_->InGetSQLIntegerValue(QStringLiteral("select count(*) from ITEMS")), 2);

        // Another thread is served by a connection of its own meanwhile, and
        // does not see the uncommitted rows.
        auto reader = std::async(std::launch::async, [this] {
            return proc_->GetSQLData(QStringLiteral("select count(*) from ITEMS"));
        });
        // The wait is bounded, so a reader held up by the open transaction is reported as a
        // failure here.
        ASSERT_EQ(reader.wait_for(30s), std::future_status::ready);
        const auto packet = packetOf(reader.get());
        ASSERT_EQ(packet.rows.size(), 1u);
        EXPECT_EQ(packet.rows[0][0].toInt(), 0);

        // Either way the transaction ends and the rows are counted from outside it: 0 after the
        // rollback, 2 after the commit.
        if (c.commit)
            proc_->CommitTran();
        else
            proc_->RollbackTran();
        EXPECT_EQ(rowCount(), c.expectedRows);
    }
}

TEST_F(DatabaseProcTest, ConcurrentCallersAndTransactions)
{
    // Six threads share the three connections of the fixture, so callers have to wait for one
    // another's connections. A connection that is not given back would show up as a worker that
    // does not finish.
    constexpr int threads = 6;
    constexpr int perThread = 15;
    std::vector<std::future<bool>> workers;
    for (int t = 0; t < threads; ++t) {
        workers.push_back(std::async(std::launch::async, [this, t] {
            bool ok = true;
            for (int i = 0; i < perThread; ++i) {
                // Each thread has a range of ids to itself: thread 5 uses 5000 to 5014. The ranges
                // stay apart as long as perThread is not above 1000.
                const int id = t * 1000 + i;
                // Rounds 0, 3, 6, 9 and 12 use a grouped transaction and the other ten the plain
                // form, so both kinds compete for the connections.
                if (i % 3 == 0) {
                    // A grouped transaction sees its own uncommitted row.
                    proc_->StartTran();
                    proc_->InExecSQL(QStringLiteral("insert into ITEMS (ID, NAME) values (?, ?)"), {id, QStringLiteral("tran")});
                    ok &= proc_->InGetSQLIntegerValue(QStringLiteral("select ID from ITEMS where ID = ?"), {id}) == id;
                    proc_->CommitTran();
                } else {
                    ok &= proc_->ExecSQL(QStringLiteral("insert into ITEMS (ID, NAME) values (?, ?)"), {id, QStringLiteral("plain")}) == 1;
                }
                // Read after the commit and possibly on another connection, which must already see
                // the row.
                ok &= proc_->GetSQLIntegerValue(QStringLiteral("select ID from ITEMS where ID = ?"), {id}) == id;
            }
            return ok;
        }));
    }
    for (auto& worker : workers) {
        ASSERT_EQ(worker.wait_for(120s), std::future_status::ready);
        EXPECT_TRUE(worker.get());
    }
    // Six threads with 15 rows each make 90; a lost commit would leave fewer.
    EXPECT_EQ(rowCount(), threads * perThread);
}

TEST_F(DatabaseProcTest, TransactionSeesWhatOthersCommitAfterItStarted)
{
    proc_->StartTran();
    // The first read makes sure that the transaction has looked at the table before the other row
    // arrives. A transaction that kept the view it had at its start would go on seeing nothing.
    EXPECT_EQ(proc_->InGetSQLIntegerValue(QStringLiteral("select count(*) from ITEMS")), 0);
    insert(1, QStringLiteral("later"));  // another connection, committed at once
    EXPECT_EQ(proc_->InGetSQLValue(QStringLiteral("select NAME from ITEMS where ID = ?"), {1}).toString(),
              QStringLiteral("later"));
    proc_->CommitTran();
}

TEST_F(DatabaseProcTest, UpdateOfALockedRecordFailsAtOnce)
{
    insert(1, QStringLiteral("one"));
    proc_->StartTran();
    const QString update = QStringLiteral("update ITEMS set NAME = ? where ID = ?");
    // The uncommitted update holds the record until CommitTran.
    ASSERT_EQ(proc_->InExecSQL(update, {QStringLiteral("mine"), 1}), 1);

    // Runs on a thread of its own so that an update that waits for the lock cannot stop the test
    // itself.
    auto theirs = std::async(std::launch::async, [&] { return proc_->ExecSQL(update, {QStringLiteral("theirs"), 1}); });
    // The result is noted before the commit and checked after it. If the check came first and
    // failed, the test would leave with the lock still held, and the future's destructor would
    // wait for an update that cannot end.
    const bool answered = theirs.wait_for(5s) == std::future_status::ready;
    proc_->CommitTran();  // frees an update that waits, should there be one
    ASSERT_TRUE(answered) << "the update waited for the lock";
    // The refused update answers 0 and is not tried again after the commit, so the name stays as
    // this transaction wrote it.
    EXPECT_EQ(theirs.get(), 0);
    EXPECT_EQ(nameOf(1).toString(), QStringLiteral("mine"));
    const QString log = debug_->lines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("update conflicts with concurrent update"))) << log.toStdString();
}

TEST_F(DatabaseProcTest, NullTextIsNullEmptyTextIsNot)
{
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral("create table TEXTS (ID INTEGER not null primary key, T VARCHAR(10), "
                                            "BL BLOB)")),
              1);
    // A default QString and a default QByteArray are null in Qt and are stored as NULL. The next
    // insert uses empty values that are not null, and the two counts below tell the rows apart:
    // row 1 alone is NULL in both columns, and row 2 is found by comparing with an empty text.
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral("insert into TEXTS (ID, T, BL) values (1, ?, ?)"), {QString(), QByteArray()}),
              1);
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral("insert into TEXTS (ID, T, BL) values (2, ?, ?)"),
                             {QStringLiteral(""), QByteArray("")}),
              1);
    EXPECT_EQ(proc_->GetSQLIntegerValue(QStringLiteral("select count(*) from TEXTS where T is null and BL is null")), 1);
    EXPECT_EQ(proc_->GetSQLIntegerValue(QStringLiteral("select ID from TEXTS where T = ''")), 2);
}

TEST_F(DatabaseProcTest, EveryKindOfValueComesBackAsItWent)
{
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral(
                  "create table KINDS (ID INTEGER not null primary key, I INTEGER, S SMALLINT, B BIGINT, "
                  "N NUMERIC(15,2), D DOUBLE PRECISION, F FLOAT, T VARCHAR(40), C CHAR(6), TS TIMESTAMP, DT DATE, "
                  "TM TIME, BL BLOB, TX BLOB SUB_TYPE 1, BO BOOLEAN)")),
              1);
    // 102400 bytes in a pattern with no gaps: 7 and 256 share no factor, so i * 7 % 256 runs
    // through all byte values, zero included, before it repeats. Index 37, for example, gives 259
    // % 256 = 3.
    QByteArray bytes(100 * 1024, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 % 256);
    struct Case {
        const char* column;
        QVariant value;
        classlib::FieldType packetType;
    };
    // The list must keep the order of the table's columns, because the packet check at the end
    // pairs them by position. Several values sit where a conversion would show: 9000000000 does
    // not fit 32 bits, the two characters in CHAR(6) must come back without padding, the times
    // carry milliseconds, and the TX text is 35000 characters long. TX returns as text but travels
    // in the packet as a blob.
    const Case cases[] = {
        {"I", -42, classlib::FieldType::Integer},
        {"S", 7, classlib::FieldType::Integer},
        {"B", QVariant::fromValue(qlonglong{9000000000}), classlib::FieldType::Int64},
        {"N", 12.34, classlib::FieldType::Float},
        {"D", 2.5e-3, classlib::FieldType::Float},
        {"F", 0.25, classlib::FieldType::Float},
        {"T", QStringLiteral("上海浦东 O'Neil"), classlib::FieldType::String},
        {"C", QStringLiteral("深证"), classlib::FieldType::String},
        {"TS", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 6, 789)), classlib::FieldType::DateTime},
        {"DT", QDate(1999, 12, 31), classlib::FieldType::DateTime},
        {"TM", QTime(23, 59, 58, 120), classlib::FieldType::DateTime},
        {"BL", bytes, classlib::FieldType::Blob},
        {"TX", QStringLiteral("沪深300指数").repeated(5000), classlib::FieldType::Blob},
        {"BO", true, classlib::FieldType::Boolean},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QLatin1String(c.column);
        // Each column is tried with its value and then with NULL, each time in a new row that sets
        // just this column; the 14 cases use ids 1 to 28.
        for (const QVariant& value : {c.value, QVariant()}) {
            ++id;
            const QString insert = QStringLiteral("insert into KINDS (ID, %1) values (?, ?)").arg(column);
            ASSERT_EQ(proc_->ExecSQL(insert, {id, value}), 1);
            const QString select = QStringLiteral("select %1 from KINDS where ID = ?").arg(column);
            const QVariant back = proc_->GetSQLValue(select, {id});
            // QVariant treats an int and a qlonglong of the same number as equal, so the type is
            // compared on its own.
            EXPECT_EQ(back.typeId(), value.typeId());
            EXPECT_EQ(back, value);
        }
    }
    // The field types come from the columns and not from the values, so row 1 will do although it
    // holds NULL in all columns but ID and I.
    const auto packet = packetOf(proc_->GetSQLData(QStringLiteral("select * from KINDS where ID = 1")));
    // The extra field is ID, which comes first; that is also why the loop below looks at i + 1.
    ASSERT_EQ(packet.fields.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].column);
        EXPECT_EQ(packet.fields[i + 1].type, cases[i].packetType);
    }
}

TEST_F(DatabaseProcTest, RowsReadUnencodedAreThoseOfTheEncodedPacket)
{
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral(
                  "create table KINDS (ID INTEGER not null primary key, I INTEGER, B BIGINT, N NUMERIC(15,2), "
                  "D DOUBLE PRECISION, T VARCHAR(40), C CHAR(6), TS TIMESTAMP, TM TIME, BL BLOB, BO BOOLEAN)")),
              1);
    const QString insert = QStringLiteral("insert into KINDS values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The first row has a value in each column. The blob is given with its length because it
    // begins with a zero byte, which would end a plain C string.
    ASSERT_EQ(proc_->ExecSQL(insert, {1, -42, QVariant::fromValue(qlonglong{9000000000}), 12.34, -0.0,
                                      QStringLiteral("上海浦东 O'Neil"), QStringLiteral("深证"),
                                      QDateTime(QDate(2024, 2, 29), QTime(13, 45, 6, 789)), QTime(23, 59, 58, 120),
                                      QByteArray("\0\1\2", 3), true}),
              1);
    // Zeros, empty texts and NULLs side by side, so that a NULL turned into 0 or an empty text on
    // one of the two ways would show. The third row is NULL in everything but its ID.
    ASSERT_EQ(proc_->ExecSQL(insert, {2, 0, 0, 0, 0, QString(""), QString(""), QVariant(), QVariant(), QByteArray(), false}), 1);
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral("insert into KINDS (ID) values (3)")), 1);

    const QString select = QStringLiteral("select * from KINDS order by ID");
    proc_->StartTran();
    // Both reads run in the same transaction. The first takes the rows as they are, and the second
    // encodes them into a packet that packetOf decodes again.
    const classlib::DataPacket rows = proc_->InGetSQLRows(select);
    const classlib::DataPacket packet = packetOf(proc_->InGetSQLData(select));
    proc_->CommitTran();
    EXPECT_EQ(rows.fields, packet.fields);
    ASSERT_EQ(rows.rows.size(), 3u);
    ASSERT_EQ(rows.rows.size(), packet.rows.size());
    for (size_t row = 0; row < rows.rows.size(); ++row) {
        ASSERT_EQ(rows.rows[row].size(), packet.rows[row].size());
        for (qsizetype column = 0; column < rows.rows[row].size(); ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", " << packet.fields[column].name.toStdString());
            const QVariant& unencoded = rows.rows[row][column];
            const QVariant& decoded = packet.rows[row][column];
            // Validity and type are checked apart from the value, since equality alone would
            // accept two integer types that hold the same number.
            EXPECT_EQ(unencoded.isValid(), decoded.isValid());
            EXPECT_EQ(unencoded.typeId(), decoded.typeId());
            EXPECT_EQ(unencoded, decoded);
        }
    }
}

TEST_F(DatabaseProcTest, ValuesTheStatementCannotTakeAreRefused)
{
    struct Case {
        const char* sql;
        QVariantList params;
    };
    // In turn: 41 characters for a VARCHAR(40), a text that is no number for a DOUBLE PRECISION,
    // one parameter too few and one too many. Each call must answer 0 and leave no row.
    const Case cases[] = {
        {"insert into ITEMS (ID, NAME) values (?, ?)", {1, QString(41, u'x')}},
        {"insert into ITEMS (ID, AMOUNT) values (?, ?)", {1, QStringLiteral("many")}},
        {"insert into ITEMS (ID, NAME) values (?, ?)", {1}},
        {"insert into ITEMS (ID) values (?)", {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(proc_->ExecSQL(QLatin1String(c.sql), c.params), 0);
    }
    EXPECT_EQ(rowCount(), 0);
}

// Adds three committed records and a data set that has read them. A test changes the data set
// through the helpers, and then hands its delta to one of the save calls.
class DeltaTest : public DatabaseProcTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because it opens the database and creates the table
        // filled here.
        DatabaseProcTest::SetUp();
        insert(1, QStringLiteral("one"), 1);
        insert(2, QStringLiteral("two"), 2);
        insert(3, QStringLiteral("three"), 3);
        // Extra columns of the select (Change) are no columns of the table.
        data_.loadFromPacket(proc_->GetSQLData(QStringLiteral("select ITEMS.*, 1 as CHANGE from ITEMS order by ID")));
    }

    // Changes data_ and nothing else. The database learns of it when a save call gets the delta,
    // which leaves room for a test to change the same record behind the data set's back.
    void edit(int id, const QString& name)
    {
        ASSERT_TRUE(data_.locate(QStringLiteral("ID"), {id}));
        data_.edit();
        data_.fieldByName(QStringLiteral("NAME")).setAsString(name);
        data_.post();
    }
    void remove(int id)
    {
        ASSERT_TRUE(data_.locate(QStringLiteral("ID"), {id}));
        data_.deleteRecord();
    }
    // AMOUNT is left unset, so the delta of a new record carries just ID and NAME.
    void append(int id, const QString& name)
    {
        data_.append();
        data_.fieldByName(QStringLiteral("ID")).setAsInteger(id);
        data_.fieldByName(QStringLiteral("NAME")).setAsString(name);
        data_.post();
    }

    classlib::ClientDataSet data_;
};

TEST_F(DeltaTest, InsertModifyAndDeleteAreApplied)
{
    append(4, QStringLiteral("four's"));
    edit(2, QStringLiteral("TWO"));
    remove(3);

    // Starts at -1 so that the 0 expected below must have been written by the call.
    int errorCount = -1;
    // The select tells the call which table to write to, and its spelling differs from the table's
    // name in case on purpose.
    const QByteArray rejected = proc_->SaveSQLData(QStringLiteral("Select * From Items"), data_.delta(), errorCount);
    EXPECT_EQ(errorCount, 0);
    EXPECT_TRUE(packetOf(rejected).rows.empty());

    struct Case {
        int id;
        QVariant name;
    };
    // Record 3 was deleted and therefore gives an invalid value. Record 1 was not changed and must
    // stay as it was.
    const Case cases[] = {{1, QStringLiteral("one")}, {2, QStringLiteral("TWO")}, {3, QVariant()}, {4, QStringLiteral("four's")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(nameOf(c.id), c.name);
    }
    // The edit touched the name alone, so the amount of record 2 is still the one it was inserted
    // with.
    EXPECT_DOUBLE_EQ(proc_->GetSQLValue(QStringLiteral("select AMOUNT from ITEMS where ID = 2")).toDouble(), 2.0);
}

TEST_F(DeltaTest, RejectedChangesAreReportedAndTheRestApplied)
{
    // Three changes with different fates: the edit of record 1 meets a newer name in the database,
    // the new record 2 repeats a key, and the edit of record 3 has nothing against it.
    edit(1, QStringLiteral("mine"));
    append(2, QStringLiteral("duplicate"));
    edit(3, QStringLiteral("THREE"));
    // Somebody else changed record 1 since it was read.
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral("update ITEMS set NAME = ? where ID = ?"), {QStringLiteral("theirs"), 1}), 1);

    int errorCount = 0;
    const auto rejected = packetOf(proc_->SaveSQLData(QStringLiteral("select * from ITEMS"), data_.delta(), errorCount));
    EXPECT_EQ(errorCount, 2);
    ASSERT_EQ(rejected.rows.size(), 2u);
    // The rejected packet ends with two added fields, the kind of change and then the error text.
    // Counting from the end finds them whatever number of data columns comes before.
    const int kind = static_cast<int>(rejected.fields.size()) - 2;
    EXPECT_EQ(rejected.fields[kind].name, RejectedKindField);
    EXPECT_EQ(rejected.rows[0][0].toInt(), 1);
    EXPECT_EQ(rejected.rows[0][kind].toInt(), static_cast<int>(classlib::RowChange::Kind::Modified));
    EXPECT_EQ(rejected.rows[1][0].toInt(), 2);
    EXPECT_EQ(rejected.rows[1][kind].toInt(), static_cast<int>(classlib::RowChange::Kind::Inserted));
    EXPECT_FALSE(rejected.rows[1][kind + 1].toString().isEmpty());

    // The other writer's name is kept and record 2 is not overwritten, while the change to record
    // 3 went in although two others failed.
    EXPECT_EQ(nameOf(1).toString(), QStringLiteral("theirs"));
    EXPECT_EQ(nameOf(2).toString(), QStringLiteral("two"));
    EXPECT_EQ(nameOf(3).toString(), QStringLiteral("THREE"));
}

TEST_F(DeltaTest, ChangesOfTheSameShapeAreJudgedEachOnItsOwn)
{
    // Three inserts and two updates that differ just in their values. The failing insert stands
    // between two good ones, so one statement used for several rows must not carry an error over
    // to the next or undo the one before.
    append(7, QStringLiteral("seven"));
    append(1, QStringLiteral("duplicate"));
    append(8, QStringLiteral("eight"));
    edit(2, QStringLiteral("TWO"));
    edit(3, QStringLiteral("THREE"));
    // Somebody else changed record 3 since it was read.
    ASSERT_EQ(proc_->ExecSQL(QStringLiteral("update ITEMS set NAME = ? where ID = ?"), {QStringLiteral("theirs"), 3}), 1);

    int errorCount = 0;
    const auto rejected = packetOf(proc_->SaveSQLData(QStringLiteral("select * from ITEMS"), data_.delta(), errorCount));
    EXPECT_EQ(errorCount, 2);
    QList<int> rejectedIds;
    for (const QVariantList& row : rejected.rows)
        rejectedIds.append(row[0].toInt());
    // The ids are sorted because the test asks which changes were rejected and not in what order
    // they are reported.
    std::sort(rejectedIds.begin(), rejectedIds.end());
    EXPECT_EQ(rejectedIds, QList<int>({1, 3}));

    struct Case {
        int id;
        QString name;
    };
    const Case cases[] = {{1, QStringLiteral("one")},    {2, QStringLiteral("TWO")},   {3, QStringLiteral("theirs")},
                          {7, QStringLiteral("seven")}, {8, QStringLiteral("eight")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(nameOf(c.id).toString(), c.name);
    }
}

TEST_F(DeltaTest, UpdateStatementsTakeNewAndOldValues)
{
    edit(1, QStringLiteral("renamed"));
    append(5, QStringLiteral("five"));
    remove(2);
    // A plain parameter such as :NAME takes the new value of the field and :OLD_ID the value that
    // was read. The ':x' inside quotes is text and not a parameter, so the name renamed must
    // become renamed:x.
    const TUpdateStatements statements{
        QStringLiteral("select * from ITEMS"),
        QStringLiteral("insert into ITEMS (ID, NAME) values (:ID, :NAME)"),
        QStringLiteral("update ITEMS set NAME = :NAME || ':x' where ID = :OLD_ID"),
        QStringLiteral("delete from ITEMS where ID = :OLD_ID"),
    };
    int errorCount = -1;
    proc_->SaveSQLDataUseUpdateObject(statements, data_.delta(), errorCount);
    EXPECT_EQ(errorCount, 0);
    EXPECT_EQ(nameOf(1).toString(), QStringLiteral("renamed:x"));
    EXPECT_FALSE(nameOf(2).isValid());
    EXPECT_EQ(nameOf(5).toString(), QStringLiteral("five"));
}

TEST_F(DeltaTest, BackgroundWriters)
{
    append(6, QStringLiteral("six"));
    // Atomic because the handler would set it on the writer's thread while the test runs on its
    // own.
    std::atomic<bool> called{false};
    // The handler captures a copy of this pointer. Once the test drops its own, the weak pointer
    // expires when the handler is destroyed, which tells that the writer has ended even though the
    // handler is not called.
    auto token = std::make_shared<int>(0);
    proc_->SyncSaveSQLData(QStringLiteral("select * from ITEMS"), data_.delta(),
                           [&called, token](int, const QByteArray&) { called = true; });
    std::weak_ptr<int> released = token;
    token.reset();
    waitUntilReleased(released);
    // A save without rejected changes ends in silence. The flag is read after the writer has gone,
    // so a late call cannot be missed.
    EXPECT_FALSE(called);
    EXPECT_EQ(nameOf(6).toString(), QStringLiteral("six"));

    // The same record again is rejected.
    std::promise<std::pair<int, int>> report;
    auto reportToken = std::make_shared<int>(0);
    // The delta still holds the new record 6, which is now in the table. The key is refused, and
    // the handler gets a count of 1 and a packet with that one row.
    proc_->SyncSaveSQLData(QStringLiteral("select * from ITEMS"), data_.delta(),
                           [&report, reportToken](int count, const QByteArray& packet) {
                               report.set_value({count, static_cast<int>(packetOf(packet).rows.size())});
                           });
    auto reported = report.get_future();
    ASSERT_EQ(reported.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(reported.get(), std::make_pair(1, 1));

    std::promise<std::pair<int, bool>> failed;
    auto failToken = std::make_shared<int>(0);
    // Record 1 exists already, so the insert fails. A failed statement reports 0 and an empty
    // packet, as there are no rejected rows to give back.
    proc_->SyncExecSQL(QStringLiteral("insert into ITEMS (ID) values (?)"), {1},
                       [&failed, failToken](int count, const QByteArray& packet) {
                           failed.set_value({count, packet.isEmpty()});
                       });
    auto failure = failed.get_future();
    ASSERT_EQ(failure.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(failure.get(), std::make_pair(0, true));

    // The writers must be gone before the database is: they hold its access object.
    for (auto* token : {&reportToken, &failToken}) {
        // The weak pointer is taken before the reset, since it cannot be made from an empty
        // pointer afterwards. The handlers also refer to the promises, which are locals of this
        // test.
        std::weak_ptr<int> writerGone = *token;
        token->reset();
        waitUntilReleased(writerGone);
    }
}

TEST(SchemaScriptsTest, NewAndOlderDatabases)
{
    QTemporaryDir folder;
    TZorDatabaseProcPools pools;
    const auto fresh = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::Empty,
                                                     folder.filePath(QStringLiteral("New.Suc2")), 1);
    ApplySchemaScripts(*fresh, UserDatabaseScripts());
    const int current = UserDatabaseScripts().back().version;
    EXPECT_EQ(SchemaVersion(*fresh), current);
    // A count of 0 shows that the table exists and is empty, because a select on an absent table
    // would answer -1.
    for (const char* table : {"SECURITIESCODETABLE", "CODETYPEDETAILLIST", "MPINYINLIST"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(fresh->GetSQLIntegerValue(QStringLiteral("select count(*) from ") + QLatin1String(table)), 0);
    }
    // The board table holds the fixed classification's rows.
    const QString boardCount = QStringLiteral("select count(*) from MAINCODETYPELIST");
    // Read from the new database and not written out, so the checks on the older one below still
    // hold when the classification grows.
    const int fixedBoards = fresh->GetSQLIntegerValue(boardCount);
    EXPECT_GT(fixedBoards, 0);
    // The key is made of XH and CCODENUM, so the second insert of the same pair is refused.
    EXPECT_EQ(fresh->ExecSQL(QStringLiteral("insert into CODETYPEDETAILLIST (XH, CCODENUM) values (1, '600000')")), 1);
    EXPECT_EQ(fresh->ExecSQL(QStringLiteral("insert into CODETYPEDETAILLIST (XH, CCODENUM) values (1, '600000')")), 0);

    // A database made before the scripts: its table and rows stay.
    const auto older = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::Empty,
                                                     folder.filePath(QStringLiteral("Old.Suc2")), 1);
    // Made by hand with no version recorded, so the scripts start from the beginning and meet a
    // table they would create themselves. They must leave it in place and still create the others.
    ASSERT_EQ(older->ExecSQL(QStringLiteral("create table MAINCODETYPELIST (XH INTEGER not null primary key, "
                                            "MAINTYPEID VARCHAR(20), SUBTYPEID VARCHAR(20), TYPENAME VARCHAR(100), "
                                            "OLDSUBID VARCHAR(20))")),
              1);
    ASSERT_EQ(older->ExecSQL(QStringLiteral("insert into MAINCODETYPELIST (XH, MAINTYPEID) values (1, '901')")), 1);
    ApplySchemaScripts(*older, UserDatabaseScripts());
    EXPECT_EQ(SchemaVersion(*older), current);
    // The row that was there is kept and the fixed rows are added beside it. As XH is the primary
    // key and 1 is taken, they have to use other numbers.
    EXPECT_EQ(older->GetSQLIntegerValue(boardCount), 1 + fixedBoards);
    // The id is stored as text, and GetSQLIntegerValue turns '901' into 901.
    EXPECT_EQ(older->GetSQLIntegerValue(QStringLiteral("select MAINTYPEID from MAINCODETYPELIST where XH = 1")), 901);
    EXPECT_EQ(older->GetSQLIntegerValue(QStringLiteral("select count(*) from SECURITIESCODETABLE")), 0);

    // A later script goes onto a database at the current version, the current one is not run again.
    const std::vector<TSchemaScript> later{
        {current, {{QString(), QStringLiteral("insert into MAINCODETYPELIST (XH) values (2)")}}},
        {current + 1,
         {{QStringLiteral("LATERTABLE"), QStringLiteral("create table LATERTABLE (ID INTEGER not null primary key)")}}},
    };
    // Had the script with the current number run, its insert would have raised the board count or
    // thrown. The count is unchanged, LATERTABLE exists and the version has gone up by one.
    ApplySchemaScripts(*older, later);
    EXPECT_EQ(SchemaVersion(*older), current + 1);
    EXPECT_EQ(older->GetSQLIntegerValue(boardCount), 1 + fixedBoards);
    EXPECT_EQ(older->GetSQLIntegerValue(QStringLiteral("select count(*) from LATERTABLE")), 0);
}

TEST(SchemaScriptsTest, ParamStoreTable)
{
    QTemporaryDir folder;
    TZorDatabaseProcPools pools;
    const auto store = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::Empty,
                                                     folder.filePath(QStringLiteral("Param.Suc2")), 2);
    ApplySchemaScripts(*store, ParamStoreScripts());
    EXPECT_EQ(store->ExecSQL(QStringLiteral("insert into ParamManage (ParamSection, ParamName, ParamID) values (?, ?, ?)"),
                             {QStringLiteral("a"), QStringLiteral("b"), 1}),
              1);
    // The same section, name and id a second time is refused by the table's key.
    EXPECT_EQ(store->ExecSQL(QStringLiteral("insert into ParamManage (ParamSection, ParamName, ParamID) values (?, ?, ?)"),
                             {QStringLiteral("a"), QStringLiteral("b"), 1}),
              0);
}

TEST(SchemaScriptsTest, ScriptThatFailsLeavesTheDatabaseAsItWas)
{
    QTemporaryDir folder;
    TZorDatabaseProcPools pools;
    const auto database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::Empty,
                                                        folder.filePath(QStringLiteral("Half.Suc2")), 1);
    // The first statement would succeed on its own and the second names a table that does not
    // exist. The definitions of one script stand or fall together, so FIRSTTABLE must be gone
    // again.
    const std::vector<TSchemaScript> scripts{
        {1,
         {{QStringLiteral("FIRSTTABLE"), QStringLiteral("create table FIRSTTABLE (ID INTEGER not null primary key)")},
          {QString(), QStringLiteral("alter table NOSUCHTABLE add X INTEGER")}}},
    };
    EXPECT_THROW(ApplySchemaScripts(*database, scripts), EDatabaseProcError);
    EXPECT_EQ(SchemaVersion(*database), 0);
    // Asks the system's list of tables. Names created without quotes are stored there in capitals,
    // so the name has to be written that way.
    EXPECT_EQ(database->GetSQLIntegerValue(
                  QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = 'FIRSTTABLE'")),
              0);
}

// Rows go into the script's new tables once those are committed; a failing
// row leaves the tables, records no number, and the script runs again.
TEST(SchemaScriptsTest, RowsFollowTheDefinitionsAndRunAgainAfterAFailure)
{
    QTemporaryDir folder;
    TZorDatabaseProcPools pools;
    const auto database = testsupport::openTemplateCopy(pools, testsupport::TemplateDatabase::Empty,
                                                        folder.filePath(QStringLiteral("Rows.Suc2")), 1);
    const TSchemaStatement table{QStringLiteral("ROWTABLE"),
                                 QStringLiteral("create table ROWTABLE (ID INTEGER not null primary key)")};
    // RDB$DATABASE is a system table with a single row, which makes the select give one 1 or, when
    // the row is there already, nothing. Row statements have to be written like this, as a script
    // may run more than once.
    const QString firstRow = QStringLiteral(
        "insert into ROWTABLE (ID) select 1 from RDB$DATABASE where not exists (select 1 from ROWTABLE where ID = 1)");
    // The third part of a script holds its row statements, apart from the definitions in the
    // second. Here the first row goes in and the second fails.
    const std::vector<TSchemaScript> failing{
        {1, {table}, {firstRow, QStringLiteral("insert into NOSUCHTABLE (ID) values (2)")}}};
    EXPECT_THROW(ApplySchemaScripts(*database, failing), EDatabaseProcError);
    EXPECT_EQ(SchemaVersion(*database), 0);
    // The answer is 0 and not -1: the table was kept, but the first row was undone together with
    // the failed one.
    EXPECT_EQ(database->GetSQLIntegerValue(QStringLiteral("select count(*) from ROWTABLE")), 0);

    // It has the same number 1, which was not recorded, so it runs. ROWTABLE exists by now and is
    // passed over, and the missing row is added.
    const std::vector<TSchemaScript> fixed{{1, {table}, {firstRow}}};
    ApplySchemaScripts(*database, fixed);
    EXPECT_EQ(SchemaVersion(*database), 1);
    EXPECT_EQ(database->GetSQLIntegerValue(QStringLiteral("select count(*) from ROWTABLE")), 1);
}

TEST(DatabaseFilesTest, DatabaseThatCannotBeMadeLeavesNoFileBehind)
{
    QTemporaryDir folder;
    TZorDatabaseProcPools pools;
    const std::vector<TSchemaScript> failing{{1, {{QString(), QStringLiteral("alter table NOSUCHTABLE add X INTEGER")}}}};
    EXPECT_THROW(OpenOrCreateDatabase(pools, folder.filePath(QStringLiteral("Failed.Suc2")), 1, failing),
                 EDatabaseProcError);
    // Lists all files in the folder, so a working file under another name would be noticed as well
    // as Failed.Suc2 itself.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// Covers the start and the end of the global database services. Messages to the user are caught as
// caption|text and errors go to the recording log, so a test can check what the user would have
// seen.
class DataProcDmInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DebugServers.set(debug_);
        SetDataProcMessageBox([this](const QString& text, const QString& caption) {
            messages_.append(caption + u'|' + text);
        });
    }
    void TearDown() override
    {
        // The services are closed first, while the log and the message handler are still there.
        // The handler refers to this fixture and must be taken out before the fixture is
        // destroyed.
        DataProcDmFinal();
        SetDataProcMessageBox(nullptr);
        SysWorkDataPath.reset();
        DebugServers.reset();
    }

    QTemporaryDir folder_;
    std::shared_ptr<RecordingDebug> debug_ = std::make_shared<RecordingDebug>();
    QStringList messages_;
};

TEST_F(DataProcDmInitTest, CreatesAndOpensTheUserDatabase)
{
    const QString dataFolder = folder_.filePath(QStringLiteral("Data")) + u'/';
    SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(dataFolder));

    // The Data folder does not exist yet, so the start has to make it as well as the file.
    DataProcDmInit();
    ASSERT_TRUE(UserDataServices.assigned());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(UserDataServices->GetDatabaseName(), dataFolder + QStringLiteral("UserData.Suc2"));
    EXPECT_EQ(UserDataServices->GetSessionCount(), 3);
    // The service and the pools must share one object. It is found under the name in small
    // letters, and asking for one session gives back the one with three.
    EXPECT_EQ(ZorDatabaseProcPools->GetDatabaseProc(dataFolder + QStringLiteral("userdata.suc2"), 1), UserDataServices.get());
    EXPECT_EQ(UserDataServices->GetSQLIntegerValue(QStringLiteral("select count(*) from MAINCODETYPELIST")),
              int(ZorCommandKey::classification::FixedBoardRows.size()));

    // The second start opens the file the first one made.
    DataProcDmFinal();
    EXPECT_FALSE(UserDataServices.assigned());
    // This time the file is there and its scripts have run. The version must be that of the last
    // script, with nothing reported to the user.
    DataProcDmInit();
    ASSERT_TRUE(UserDataServices.assigned());
    EXPECT_EQ(SchemaVersion(*UserDataServices.get()), UserDatabaseScripts().back().version);
}

TEST_F(DataProcDmInitTest, DamagedUserDatabaseIsKeptAsideAndMadeAnew)
{
    const QString dataFolder = folder_.filePath(QStringLiteral("Data")) + u'/';
    SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(dataFolder));
    ASSERT_TRUE(QDir().mkpath(dataFolder));
    QFile damaged(dataFolder + QStringLiteral("UserData.Suc2"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // 3000 equal bytes are no database, though the file exists and can be opened and read.
    damaged.write(QByteArray(3000, 'Z'));
    // Closed before the start, so that the bytes are on disk and no open handle stands in the way
    // of renaming the file.
    damaged.close();

    DataProcDmInit();
    ASSERT_TRUE(UserDataServices.assigned());
    EXPECT_TRUE(messages_.isEmpty());
    EXPECT_EQ(UserDataServices->GetSQLIntegerValue(QStringLiteral("select count(*) from MAINCODETYPELIST")),
              int(ZorCommandKey::classification::FixedBoardRows.size()));
    // Exactly one copy is kept under the new name, so the user's old file is still there beside
    // the fresh one. No message was shown for it.
    EXPECT_EQ(QDir(dataFolder).entryList({QStringLiteral("UserData.Suc2.damaged-*")}, QDir::Files).size(), 1);
}

TEST_F(DataProcDmInitTest, UnwritableUserDatabaseLeavesNoService)
{
    // A file where the data folder should be: nobody can create the database there.
    const QString blocked = folder_.filePath(QStringLiteral("Blocked"));
    QFile file(blocked);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The slash makes the file's path stand where a folder is expected, so the failure does not
    // depend on the rights of the account that runs the test.
    SysWorkDataPath.set(std::make_shared<servicefakes::FolderWorkPaths>(blocked + u'/'));

    DataProcDmInit();
    // The failure ends the user database and not the start as a whole: the pools stay available,
    // the user gets one message and the log has at least one line.
    EXPECT_FALSE(UserDataServices.assigned());
    EXPECT_TRUE(ZorDatabaseProcPools.assigned());
    EXPECT_EQ(messages_, QStringList{QStringLiteral("提示|UserData.Suc2写入权限不够!")});
    EXPECT_FALSE(debug_->lines().isEmpty());
}

}  // namespace
}  // namespace ZorPlugInterface
