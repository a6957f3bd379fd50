#include "ZorPlugInterface/database/SchemaScripts.h"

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

// A script goes in whole or not at all: its statements and its number share
// one transaction, so that a process ended half-way leaves the database as it
// was before the script.
void applyScript(IZORDatabaseProc& proc, const TSchemaScript& script)
{
    QStringList statements;
    for (const TSchemaStatement& statement : script.statements) {
        if (statement.createsTable.isEmpty() || !tableExists(proc, statement.createsTable))
            statements.append(statement.sql);
    }
    const auto connection = proc.GetFreeDataProc();
    connection->StartTran();
    for (const QString& sql : statements)
        executeIn(*connection, sql);
    executeIn(*connection, QStringLiteral("insert into ZORSCHEMAVERSION (VERSION) values (?)"), {script.version});
    connection->CommitTran();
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
