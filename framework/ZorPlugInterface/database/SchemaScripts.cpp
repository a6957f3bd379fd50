#include "ZorPlugInterface/database/SchemaScripts.h"

#include "ZorPlugInterface/database/detail/ClassificationSeed.h"
#include "ZorPlugInterface/database/detail/TechParamDefaults.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace ZorPlugInterface {

namespace {

const QString VersionTable = QStringLiteral("ZORSCHEMAVERSION");

bool tableExists(IZORDatabaseProc& proc, const QString& table)
{
    return proc.GetSQLIntegerValue(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = ?"),
                                   {table.toUpper()})
           > 0;
}

void execute(IZORDatabaseProc& proc, const QString& sql)
{
    if (proc.ExecSQL(sql) != 1)
        throw EDatabaseProcError(("schema statement failed: " + sql).toStdString());
}

void ensureVersionTable(IZORDatabaseProc& proc)
{
    if (!tableExists(proc, VersionTable))
        execute(proc, QStringLiteral("create table ZORSCHEMAVERSION (VERSION INTEGER not null, "
                                     "constraint PK_ZORSCHEMAVERSION primary key (VERSION))"));
}

// Runs one statement inside the connection's transaction; a failure rolls it back.
void executeIn(IBaseDatabaseProc& connection, const QString& sql, const QVariantList& params = {})
{
    try {
        connection.InExecSQL(sql, params);
    } catch (const std::exception&) {
        connection.RollbackTran();
        throw EDatabaseProcError(("schema statement failed: " + sql).toStdString());
    }
}

// Runs the statements in one transaction, the script's number last when given.
void runTransaction(IZORDatabaseProc& proc, const QStringList& statements, std::optional<int> version)
{
    const auto connection = proc.GetFreeDataProc();
    connection->StartTran();
    for (const QString& sql : statements)
        executeIn(*connection, sql);
    if (version)
        executeIn(*connection, QStringLiteral("insert into ZORSCHEMAVERSION (VERSION) values (?)"), {*version});
    connection->CommitTran();
}

// A script's definitions go in whole or not at all: they share one
// transaction with its number, so that a process ended half-way leaves the
// database as it was before the script. A script with rows commits its
// definitions first and records its number with the rows.
void applyScript(IZORDatabaseProc& proc, const TSchemaScript& script)
{
    QStringList statements;
    for (const TSchemaStatement& statement : script.statements) {
        if (statement.createsTable.isEmpty() || !tableExists(proc, statement.createsTable))
            statements.append(statement.sql);
    }
    if (script.rows.empty()) {
        runTransaction(proc, statements, script.version);
        return;
    }
    runTransaction(proc, statements, std::nullopt);
    runTransaction(proc, QStringList(script.rows.begin(), script.rows.end()), script.version);
}

// The market label a code number puts before the six digits of a code,
// by the code's first two digits: none for Shanghai, "1" for Shenzhen.
QString codePrefixRows()
{
    static const std::pair<const char*, const char*> prefixes[] = {
        {"60", ""},  {"68", ""},  {"90", ""},  {"50", ""},  {"51", ""},  {"52", ""},  {"56", ""},
        {"58", ""},  {"01", ""},  {"02", ""},  {"10", ""},  {"11", ""},  {"00", "1"}, {"03", "1"},
        {"12", "1"}, {"15", "1"}, {"16", "1"}, {"18", "1"}, {"20", "1"}, {"30", "1"}, {"39", "1"},
    };
    QStringList rows;
    for (const auto& [prefix, label] : prefixes)
        rows << QStringLiteral("select cast('%1' as VARCHAR(2)) P, cast('%2' as VARCHAR(2)) L from RDB$DATABASE")
                    .arg(QLatin1String(prefix), QLatin1String(label));
    // A database that has the table already keeps its rows.
    return QStringLiteral("insert into CODENUM2ANDMARKETLIST (CODENUM2CHAR, MARKETLABEL) select P, L from (") +
           rows.join(QStringLiteral(" union all ")) +
           QStringLiteral(") R where not exists (select 1 from CODENUM2ANDMARKETLIST M where M.CODENUM2CHAR = R.P)");
}

// A history table of the day, week or month period.
QString historyTable(const QString& name)
{
    return QStringLiteral("create table %1 (CODENUM VARCHAR(20) not null, CDATE VARCHAR(9) not null, FLAG INTEGER, "
                          "MARKETTYPE VARCHAR(2) not null, FILETYPE INTEGER not null, TOPEN DOUBLE PRECISION, "
                          "HIGH DOUBLE PRECISION, LOW DOUBLE PRECISION, TCLOSE DOUBLE PRECISION, AMOUNT VARCHAR(30), "
                          "VOLUME VARCHAR(30), constraint PK_%1 primary key (CODENUM, MARKETTYPE, FILETYPE, CDATE))")
        .arg(name);
}

// A level-2 history table: a security's rows keyed by date (a minute
// table's date is the bar's stamp), the flag digit of the first row apart.
TSchemaStatement level2Table(const char* name, const char* valueColumns)
{
    const QString table = QLatin1String(name);
    return {table, QStringLiteral("create table %1 (CODENUM VARCHAR(20) not null, CDATE VARCHAR(9) not null, "
                                  "FLAG INTEGER, %2, constraint PK_%1 primary key (CODENUM, CDATE))")
                       .arg(table, QLatin1String(valueColumns))};
}

}  // namespace

const std::vector<TSchemaScript>& UserDatabaseScripts()
{
    static const std::vector<TSchemaScript> scripts{
        {1,
         {{QStringLiteral("SECURITIESCODETABLE"),
           QStringLiteral("create table SECURITIESCODETABLE (CODENUM INTEGER not null, MARKETTYPE INTEGER, "
                          "CODENAME VARCHAR(40), CODECNUM VARCHAR(20), CODEPINYIN VARCHAR(20), CODETYPE INTEGER, "
                          "constraint PK_SECURITIESCODETABLE primary key (CODENUM))")},
          {QStringLiteral("MAINCODETYPELIST"),
           QStringLiteral("create table MAINCODETYPELIST (XH INTEGER not null, MAINTYPEID VARCHAR(20), "
                          "SUBTYPEID VARCHAR(20), TYPENAME VARCHAR(100), OLDSUBID VARCHAR(20), "
                          "constraint PK_MAINCODETYPELIST primary key (XH))")},
          {QStringLiteral("CODETYPEDETAILLIST"),
           QStringLiteral("create table CODETYPEDETAILLIST (XH INTEGER not null, SUBTYPEID VARCHAR(20), "
                          "CCODENUM VARCHAR(20) not null, "
                          "constraint PK_CODETYPEDETAILLIST primary key (XH, CCODENUM))")}}},
        // Replacement pinyin initials that the keyboard wizard shows for a security.
        {2,
         {{QStringLiteral("MPINYINLIST"),
           QStringLiteral("create table MPINYINLIST (FROMPINYIN VARCHAR(20) not null, TOPINYIN VARCHAR(20), "
                          "constraint PK_MPINYINLIST primary key (FROMPINYIN))")}}},
        // The data centre's code tables: the date of the local code tables, the
        // markets of the code prefixes and the relations between a company's
        // securities with the look-up of a warrant's A share.
        {3,
         {{QStringLiteral("CODEINFOTABLE"),
           QStringLiteral("create table CODEINFOTABLE (RECDATE INTEGER, RECTIME INTEGER, LASTRECDATE INTEGER)")},
          {QStringLiteral("CODENUM2ANDMARKETLIST"),
           QStringLiteral("create table CODENUM2ANDMARKETLIST (CODENUM2CHAR VARCHAR(2) not null, "
                          "MARKETLABEL VARCHAR(2) not null, "
                          "constraint PK_CODENUM2ANDMARKETLIST primary key (CODENUM2CHAR))")},
          {QStringLiteral("CODELISTFROMLIST"),
           QStringLiteral("create table CODELISTFROMLIST (CLFXH INTEGER not null, ACODENUM VARCHAR(20) not null, "
                          "BCODENUM VARCHAR(20), KZZCODENUM VARCHAR(20), QYZCODENUM VARCHAR(20), "
                          "HCODENUM VARCHAR(20), RGOUCODENUM VARCHAR(200), RGUCODENUM VARCHAR(200), "
                          "constraint PK_CODELISTFROMLIST primary key (ACODENUM))")},
          {QString(),
           QStringLiteral("create or alter procedure GETACODEFROMWCODENUM (WCODE VARCHAR(20)) "
                          "returns (ACODENUM VARCHAR(20)) as "
                          "begin "
                          "  if (coalesce(WCODE, '') = '') then exit; "
                          "  for select first 1 ACODENUM from CODELISTFROMLIST "
                          "      where RGUCODENUM containing :WCODE or RGOUCODENUM containing :WCODE "
                          "      order by CLFXH into :ACODENUM do "
                          "    suspend; "
                          "end")}},
         {QStringLiteral("insert into CODEINFOTABLE (RECDATE, RECTIME, LASTRECDATE) select 0, 0, 0 "
                         "from RDB$DATABASE where not exists (select 1 from CODEINFOTABLE)"),
          codePrefixRows()}},
        // The data centre's local quote tables: the day's now records and
        // minute series, and the history of every period.
        {4,
         {{QStringLiteral("STOCKNOWDATALIST"),
           QStringLiteral("create table STOCKNOWDATALIST (CODENUM VARCHAR(20) not null, CDATE VARCHAR(9) not null, "
                          "NOWPRICE DOUBLE PRECISION, PREVCLOSE DOUBLE PRECISION, TODAYOPEN DOUBLE PRECISION, "
                          "TODAYHIGH DOUBLE PRECISION, TODAYLOW DOUBLE PRECISION, VOLUME VARCHAR(30), "
                          "AMOUNT VARCHAR(30), DELTAVOL VARCHAR(30), AVEPRICE DOUBLE PRECISION, "
                          "DELTAPRICE DOUBLE PRECISION, DELTAPERCENT DOUBLE PRECISION, SWING DOUBLE PRECISION, "
                          "BUYPRICE1 DOUBLE PRECISION, BUYVOL1 VARCHAR(30), BUYPRICE2 DOUBLE PRECISION, "
                          "BUYVOL2 VARCHAR(30), BUYPRICE3 DOUBLE PRECISION, BUYVOL3 VARCHAR(30), "
                          "BUYPRICE4 DOUBLE PRECISION, BUYVOL4 VARCHAR(30), BUYPRICE5 DOUBLE PRECISION, "
                          "BUYVOL5 VARCHAR(30), SELLPRICE1 DOUBLE PRECISION, SELLVOL1 VARCHAR(30), "
                          "SELLPRICE2 DOUBLE PRECISION, SELLVOL2 VARCHAR(30), SELLPRICE3 DOUBLE PRECISION, "
                          "SELLVOL3 VARCHAR(30), SELLPRICE4 DOUBLE PRECISION, SELLVOL4 VARCHAR(30), "
                          "SELLPRICE5 DOUBLE PRECISION, SELLVOL5 VARCHAR(30), BUYVOL VARCHAR(30), "
                          "SELLVOL VARCHAR(30), TOTALBUYVOL VARCHAR(30), TOTALSELLVOL VARCHAR(30), "
                          "WEIBI DOUBLE PRECISION, WEICHA DOUBLE PRECISION, LIANGBI DOUBLE PRECISION, "
                          "CHANGERATE DOUBLE PRECISION, "
                          "constraint PK_STOCKNOWDATALIST primary key (CODENUM, CDATE))")},
          {QStringLiteral("INDEXNOWDATALIST"),
           QStringLiteral("create table INDEXNOWDATALIST (CODENUM VARCHAR(20) not null, CDATE VARCHAR(9) not null, "
                          "NOWPRICE DOUBLE PRECISION, PREVCLOSE DOUBLE PRECISION, TODAYOPEN DOUBLE PRECISION, "
                          "TODAYHIGH DOUBLE PRECISION, TODAYLOW DOUBLE PRECISION, TODAYCLOSE DOUBLE PRECISION, "
                          "DELTAPRICE DOUBLE PRECISION, DELTAPERCENT DOUBLE PRECISION, VOLUME VARCHAR(30), "
                          "AMOUNT VARCHAR(30), TOTALBUYVOL VARCHAR(30), TOTALSELLVOL VARCHAR(30), UPNUM INTEGER, "
                          "DOWNNUM INTEGER, SAMENUM INTEGER, "
                          "constraint PK_INDEXNOWDATALIST primary key (CODENUM, CDATE))")},
          {QStringLiteral("STOCKMINUTELIST"),
           QStringLiteral("create table STOCKMINUTELIST (CODENUM VARCHAR(20) not null, CDATE VARCHAR(9) not null, "
                          "MOMENT INTEGER not null, PRICE DOUBLE PRECISION, AVEPRICE DOUBLE PRECISION, "
                          "VOLUME VARCHAR(30), "
                          "constraint PK_STOCKMINUTELIST primary key (CODENUM, CDATE, MOMENT))")},
          {QStringLiteral("INDEXMINUTELIST"),
           QStringLiteral("create table INDEXMINUTELIST (CODENUM VARCHAR(20) not null, CDATE VARCHAR(9) not null, "
                          "MOMENT INTEGER not null, PRICE DOUBLE PRECISION, NPRICE DOUBLE PRECISION, "
                          "VOLUME VARCHAR(30), AMOUNT VARCHAR(30), UPCOUNT DOUBLE PRECISION, "
                          "DOWNCOUNT DOUBLE PRECISION, "
                          "constraint PK_INDEXMINUTELIST primary key (CODENUM, CDATE, MOMENT))")},
          {QStringLiteral("HISTORYDATALIST"), historyTable(QStringLiteral("HISTORYDATALIST"))},
          {QStringLiteral("WEEKHISTORYDATALIST"), historyTable(QStringLiteral("WEEKHISTORYDATALIST"))},
          {QStringLiteral("MONTHHISTORYDATALIST"), historyTable(QStringLiteral("MONTHHISTORYDATALIST"))},
          {QStringLiteral("HISTORYMINDATALIST"),
           QStringLiteral("create table HISTORYMINDATALIST (CODENUM VARCHAR(20) not null, ID INTEGER not null, "
                          "CDATE VARCHAR(9), FLAG INTEGER, MARKETTYPE VARCHAR(2) not null, "
                          "FILETYPE INTEGER not null, TOPEN DOUBLE PRECISION, HIGH DOUBLE PRECISION, "
                          "LOW DOUBLE PRECISION, TCLOSE DOUBLE PRECISION, AMOUNT VARCHAR(30), VOLUME VARCHAR(30), "
                          "constraint PK_HISTORYMINDATALIST primary key (CODENUM, MARKETTYPE, FILETYPE, ID))")}}},
        // The start-up registration's tables: each security's previous close,
        // five-day average volume and circulating shares, the tree of board
        // kinds, and the index code of each board.
        {5,
         {{QStringLiteral("SECURITIESDATATABLE"),
           QStringLiteral("create table SECURITIESDATATABLE (CODENUM INTEGER not null, MARKETTYPE INTEGER, "
                          "LAST5AV DOUBLE PRECISION, PREVCLOSE DOUBLE PRECISION, CIRCULATION DOUBLE PRECISION, "
                          "constraint PK_SECURITIESDATATABLE primary key (CODENUM))")},
          {QStringLiteral("MAINCODETYPE"),
           QStringLiteral("create table MAINCODETYPE (XH INTEGER not null, MAINTYPEID VARCHAR(20), "
                          "SUBTYPEID VARCHAR(20), TYPENAME VARCHAR(100), "
                          "constraint PK_MAINCODETYPE primary key (XH))")},
          // Only where the column is missing: a script may run again.
          {QString(), QStringLiteral("execute block as begin "
                                     "  if (not exists(select 1 from RDB$RELATION_FIELDS "
                                     "      where RDB$RELATION_NAME = 'MAINCODETYPELIST' "
                                     "      and RDB$FIELD_NAME = 'BLOCKCODE')) then "
                                     "    execute statement 'alter table MAINCODETYPELIST add BLOCKCODE VARCHAR(20)'; "
                                     "end")}}},
        // When the data centre last started, for the suite's other programs.
        {6,
         {{QStringLiteral("ALG_SERVERDATE"),
           QStringLiteral("create table ALG_SERVERDATE (CURDATE VARCHAR(10), CURTIME VARCHAR(8))")}}},
        // The level-2 data centre's history tables: order statistics, main-force
        // and disperse holdings, DDE and day increments, each by day and by minute.
        {7, [] {
             const char* const orders = "BUYMINORDER DOUBLE PRECISION, SELMINORDER DOUBLE PRECISION, "
                                        "BUYMIDORDER DOUBLE PRECISION, SELMIDORDER DOUBLE PRECISION, "
                                        "BUYBIGORDER DOUBLE PRECISION, SELBIGORDER DOUBLE PRECISION, "
                                        "BUYLARGEORDER DOUBLE PRECISION, SELLARGEORDER DOUBLE PRECISION";
             const QByteArray para = QByteArray(orders) + ", DEALCOUNT DOUBLE PRECISION";
             const QByteArray dde = QByteArray(orders) + ", BUYCOUNT DOUBLE PRECISION, SELLCOUNT DOUBLE PRECISION";
             return std::vector<TSchemaStatement>{
                 level2Table("L2HISTORYDATALIST", para.constData()),
                 level2Table("L2MINHISTORYDATALIST", para.constData()),
                 level2Table("L2MAINHOLDLIST", "MAINHOLD DOUBLE PRECISION"),
                 level2Table("L2MINMAINHOLDLIST", "MAINHOLD DOUBLE PRECISION"),
                 level2Table("L2DISPHOLDLIST", "DISPHOLD DOUBLE PRECISION"),
                 level2Table("L2MINDISPHOLDLIST", "DISPHOLD DOUBLE PRECISION"),
                 level2Table("L2DDEDATALIST", dde.constData()),
                 level2Table("L2MINDDEDATALIST", dde.constData()),
                 level2Table("L2DAYINCLIST", "DAYOFINC DOUBLE PRECISION"),
                 level2Table("L2MINDAYINCLIST", "DAYOFINC DOUBLE PRECISION")};
         }()},
        // The charts' indicator parameters with the factory and user sets.
        detail::TechParamScript(8),
        // The fixed security classification, for the menus before the first login.
        detail::ClassificationScript(9),
    };
    return scripts;
}

const std::vector<TSchemaScript>& ParamStoreScripts()
{
    static const std::vector<TSchemaScript> scripts{
        {1,
         {{QStringLiteral("PARAMMANAGE"),
           QStringLiteral("create table ParamManage ( ParamSection         VARCHAR(20)                    not null, "
                          "ParamName            VARCHAR(20)                    not null, "
                          "ParamID              INTEGER                        not null, "
                          "ParamValue           VARCHAR(255),ParamMemo            BLOB,"
                          "ParamDesc            VARCHAR(255),ParamType            INTEGER,"
                          "constraint PK_PARAMMANAGE primary key (ParamSection, ParamName, ParamID) );")}}},
        // Names as long as a dataset store holds them (50). The engine changes no
        // column of a primary key, so the key is made again around the change.
        {2,
         {{QString(), QStringLiteral("alter table ParamManage drop constraint PK_PARAMMANAGE")},
          {QString(), QStringLiteral("alter table ParamManage alter column ParamName type VARCHAR(50)")},
          {QString(), QStringLiteral("alter table ParamManage add constraint PK_PARAMMANAGE "
                                     "primary key (ParamSection, ParamName, ParamID)")}}},
    };
    return scripts;
}

int SchemaVersion(IZORDatabaseProc& proc)
{
    if (!tableExists(proc, VersionTable))
        return 0;
    return proc.GetSQLIntegerValue(QStringLiteral("select coalesce(max(VERSION), 0) from ZORSCHEMAVERSION"));
}

void ApplySchemaScripts(IZORDatabaseProc& proc, const std::vector<TSchemaScript>& scripts)
{
    ensureVersionTable(proc);
    const int applied = SchemaVersion(proc);
    for (const TSchemaScript& script : scripts) {
        if (script.version > applied)
            applyScript(proc, script);
    }
}

}  // namespace ZorPlugInterface
