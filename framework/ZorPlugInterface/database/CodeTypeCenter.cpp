/*
 * Answers which securities belong to a board and rebuilds the stored board tables from description
 * and code files. A look-up passes the ids through a rule table that picks a filter, a query or a
 * user list file, and does not touch the tables held in memory. A rebuild loads both board tables
 * into memory, deletes rows by their Change marker, adds boards and members from the files, and
 * writes the difference to the database in one transaction. A board row has to exist before its
 * members are added, because they take their XH and SubTypeID from it.
 */
#include "ZorPlugInterface/database/CodeTypeCenter.h"

#include "ZorPlugInterface/database/DatabaseProc.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ZorPlugInterface/login/UserBehaviorProc.h"

#include "classlib/Paths.h"
#include "classlib/RegularFile.h"
#include "classlib/SafeFile.h"
#include "classlib/XmlTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ZorPlugInterface {

ServiceVariable<TCodeTypeCenter> CodeTypeCenter;

namespace {

using classlib::ClientDataSet;
using classlib::FilterExpression;
using classlib::XmlElement;
using classlib::XmlReader;

// The load queries add this column with the value 1; a rebuild step that finds a row again sets it
// to 0. It exists only in memory and is stripped by tableDelta before a save.
const QString changeField = QStringLiteral("Change");
// The index order is also the search key: findKey on the board table passes the main id first and
// the sub id second. Changing the order here breaks those calls.
const QString boardKey = QStringLiteral("MainTypeID;SubTypeID");
const QString detailKey = QStringLiteral("XH;CCodeNum");

// ---- Board rules -------------------------------------------------------------

// How a board's members are found: a filter over the code table, the board
// tables, or the user's own list.
struct BoardRule {
    // Filter rules use the texts below, BoardSql passes both ids to the code services, and OwnList
    // reads OptionalStockFile whatever file name the caller gave.
    enum class Kind { Filter, BoardSql, OwnList };
    QString mainId;  // empty: any main board
    QStringList subIds;
    Kind kind;
    QString filter;
    QString filterWithAH;  // when A+H is supported; empty: the same filter
};

// The rules are built once, on the first call, and live until the program ends, so the pointers
// findRule hands out stay valid.
const std::vector<BoardRule>& boardRules()
{
    using K = BoardRule::Kind;
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    const auto ids = [](std::initializer_list<int> numbers) {
        QStringList list;
        for (int n : numbers)
            list << QString::number(n);
        return list;
    };
    static const std::vector<BoardRule> rules{
        {s("100"), ids({110}), K::Filter, s("CodeNum=3004645 or MarketType=60"), {}},
        {s("100"), ids({101, 102}), K::BoardSql, {}, {}},
        {s("100"), ids({103}), K::Filter, s("MarketType=19 or MarketType=9"), {}},
        {s("100"), ids({105}), K::BoardSql, {}, {}},
        {s("200"), ids({201, 202, 203}), K::BoardSql, {}, {}},
        {s("300"), ids({301, 302, 303}), K::BoardSql, {}, {}},
        {{}, ids({400}), K::Filter, s("marketType =0  and (codenum >=1002000 and codenum <= 1002999)"), {}},
        {{}, ids({2000}), K::Filter, s("marketType =0  and (codenum >=1300000 and codenum <= 1309999)"), {}},
        {s("500"), ids({501}), K::BoardSql, {}, {}},
        {s("500"), ids({502}), K::Filter, s("MarketType=12"), {}},
        {s("500"), ids({503}), K::Filter, s("MarketType=2"), {}},
        {s("600"), ids({601}), K::Filter, s("MarketType in(3,4,5)"), {}},
        {s("600"), ids({602}), K::Filter, s("MarketType in(13,14,15)"), {}},
        {s("600"), ids({603, 604, 605, 606, 607}), K::BoardSql, {}, {}},
        {{}, ids({700}), K::Filter, s("MarketType=18 or MarketType=8"), {}},
        {s("1300"), ids({1301}), K::Filter, s("MarketType=31"), s("MarketType=30 or MarketType=31 or MarketType=33")},
        {s("1300"), ids({1302}), K::Filter, s("MarketType=32"), {}},
        {s("1300"), ids({1303}), K::Filter, s("(marketType =31)  and not(codenum >=3008000 and codenum <= 3008999)"),
         s("(marketType =30 or marketType=31 or MarketType=33)  and not(codenum >=3008000 and codenum <= 3008999)")},
        {s("1300"), ids({1304}), K::Filter, s("(marketType =31)  and (codenum >=3008000 and codenum <= 3008999)"),
         s("(marketType =30 or marketType=31 or MarketType=33)  and (codenum >=3008000 and codenum <= 3008999)")},
        {{}, ids({1200}), K::Filter, s("marketType=30"), {}},
        {{}, ids({1201}), K::Filter, s("marketType=33"), {}},
        {s("1400"), ids({1401}), K::Filter, s("MarketType=50"), {}},
        {s("1400"), ids({1402}), K::Filter, s("MarketType=52"), {}},
        {s("1400"), ids({1403}), K::Filter, s("MarketType=51"), {}},
        {s("1400"), ids({1404}), K::Filter, s("MarketType=53"), {}},
        {s("1400"), ids({1405}), K::Filter, s("MarketType=54"), {}},
        {{}, ids({1500}), K::Filter, s("MarketType=40"), {}},
        {s("800"), ids({801, 802}), K::BoardSql, {}, {}},
        {s("800"), ids({803}), K::Filter, s("MarketType=17 or MarketType=7"), {}},
        {{}, ids({1000}), K::OwnList, {}, {}},
    };
    return rules;
}

// The first match wins, and a rule with an empty mainId accepts any main board. "100"/"101" passes
// over the first rule and takes the second, a BoardSql one; "400" matches under every main id.
// Null means that no rule covers the pair, as with "1300"/"1306", and GetBoardData goes on to its
// own cases.
const BoardRule* findRule(const QString& mainId, const QString& subId)
{
    const auto& rules = boardRules();
    const auto rule = std::ranges::find_if(rules, [&](const BoardRule& r) {
        return (r.mainId.isEmpty() || r.mainId == mainId) && r.subIds.contains(subId);
    });
    return rule == rules.end() ? nullptr : &*rule;
}

bool supportsAH()
{
    // Read anew at each call, so a changed parameter takes effect on the next look-up. Without a
    // parameter service the answer is no.
    const auto params = ParamServices.get();
    return params && params->GetParamValue(QStringLiteral("功能"), QStringLiteral("支持a+h")) == u"1";
}

// Throws instead of returning null, so callers can use the result without a check. The returned
// pointer keeps the service alive while it is held.
std::shared_ptr<IZORDatabaseProc> userData()
{
    auto proc = UserDataServices.get();
    if (!proc)
        throw std::runtime_error("The user database is not open");
    return proc;
}

std::shared_ptr<ICodeNumServices> codeNumServices()
{
    auto services = CodeNumServices.get();
    if (!services)
        throw std::runtime_error("The code services are not available");
    return services;
}

QString systemDataFolder()
{
    // Without a path service the folder is empty, and paths built from it begin at their
    // subfolder. The constructor evaluates this once, so FCodeXmlFile and FBoardXmlFile keep the
    // folder of that moment, while the list folder is worked out at each call.
    const auto paths = SysWorkDataPath.get();
    return paths ? paths->GetSysWorkDataPath() : QString();
}

// ---- Files ---------------------------------------------------------------------

// The first element named `Type` with that ID, anywhere below node.
const XmlElement* findType(const XmlElement& node, const QString& id)
{
    // The node itself is tested before its children, so the root can be the match. The search goes
    // depth first, which makes the first match in document order win when an ID occurs twice.
    if (node.name() == u"Type" && node.attribute(QStringLiteral("ID")) == id)
        return &node;
    for (const auto& child : node.children()) {
        if (const XmlElement* found = findType(*child, id))
            return found;
    }
    return nullptr;
}

std::optional<ClientDataSet> readDataSet(const QString& fileName)
{
    // CodeFile returns an empty name for one it refuses, so that case ends here just like a
    // missing file.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return std::nullopt;
    ClientDataSet data;
    data.loadFromFile(fileName);
    return data;
}

// A line of a user list: the code before the first ';', unless the line starts with it.
QString listedCode(const QString& line)
{
    // "600000;abc" gives "600000". A line without a semicolon (index -1) and one that starts with
    // it (index 0) are both returned whole.
    const qsizetype semicolon = line.indexOf(u';');
    return semicolon >= 1 ? line.left(semicolon) : line;
}

QStringList readLines(const QString& fileName)
{
    QFile file(fileName);
    if (!classlib::openRegularFile(file, QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    while (!file.atEnd())
        lines << QString::fromUtf8(file.readLine()).trimmed();
    // Blank lines are empty after the trim and would otherwise become members with an empty code.
    lines.removeAll(QString());
    return lines;
}

// ---- Tables ------------------------------------------------------------------

void deleteUnconfirmed(ClientDataSet& table)
{
    // A table without the marker has no notion of unconfirmed rows and is left as it is.
    if (table.fieldIndex(changeField) < 0)
        return;
    // The key order is taken off for the deletion and put back at the end, because later findKey
    // calls search by it.
    const QString order = table.indexFieldNames();
    table.setIndexFieldNames(QString());
    table.setFilterExpression(FilterExpression::compare(changeField, FilterExpression::Compare::Equal, 1));
    table.setFiltered(true);
    // Each deletion takes a row out of the filtered view, so going back to the first row reaches
    // them all, and the loop ends when no row with Change = 1 is left. Rows with 0 or no value are
    // outside the filter.
    while (!table.isEmpty()) {
        table.first();
        table.deleteRecord();
    }
    table.setFiltered(false);
    table.setIndexFieldNames(order);
}

// The table's changes as the database sees them: without the Change marker,
// and without edits that only confirmed a row.
classlib::DataSetDelta tableDelta(const ClientDataSet& table)
{
    classlib::DataSetDelta delta = table.delta();
    const int marker = table.fieldIndex(changeField);
    if (marker < 0)
        return delta;
    // The field definition and the value at the same position in every row must go together, or
    // the remaining values would shift against their fields.
    delta.fields.removeAt(marker);
    std::vector<classlib::RowChange> changes;
    for (classlib::RowChange& change : delta.changes) {
        // An empty side of a change has no marker value to remove.
        if (!change.original.isEmpty())
            change.original.removeAt(marker);
        if (!change.current.isEmpty())
            change.current.removeAt(marker);
        // The comparison comes after the marker is gone: an edit that only turned Change from 1 to
        // 0 now has equal sides and is dropped, while inserts and deletions are kept.
        if (change.kind != classlib::RowChange::Kind::Modified || change.original != change.current)
            changes.push_back(std::move(change));
    }
    delta.changes = std::move(changes);
    return delta;
}

void saveTable(IZORDatabaseProc& users, const QString& selectSql, const ClientDataSet& table)
{
    const classlib::DataSetDelta delta = tableDelta(table);
    if (delta.changes.empty())
        return;
    int errorCount = 0;
    users.InSaveSQLData(selectSql, delta, errorCount);
    // Refused rows become an exception, so that SaveBoardInfoToDataBase rolls back both tables and
    // does not commit a part of them.
    if (errorCount > 0)
        throw EDatabaseProcError(QStringLiteral("%1 rows were refused: %2").arg(errorCount).arg(selectSql).toStdString());
}

void loadTable(IZORDatabaseProc& users, const QString& sql, const QString& key, ClientDataSet& table)
{
    table.loadFromPacket(users.InGetSQLData(sql));
    table.setIndexFieldNames(key);
}

}  // namespace

// ---- Look-ups ----------------------------------------------------------------

TCodeTypeCenter::TCodeTypeCenter()
    : FCodeXmlFile(classlib::localPath(systemDataFolder() + QStringLiteral("SecuData\\grid\\"))),
      FBoardXmlFile(classlib::localPath(systemDataFolder() + QStringLiteral("Config\\SecuKind.Xml")))
{
}

// The cases are tried in order: the rule table, the user lists, the special board "1300"/"1306",
// and last the board tables by id. A rule therefore takes precedence over board rows stored under
// the same ids.
QByteArray TCodeTypeCenter::GetBoardData(const QString& mainId, const QString& subId, const QString& fileName)
{
    if (const BoardRule* rule = findRule(mainId, subId)) {
        switch (rule->kind) {
        case BoardRule::Kind::Filter: {
            // For "1300"/"1301" the filter is MarketType=31 alone, or 30, 31 and 33 when A+H is
            // supported. A rule without a second text uses the same filter in both cases.
            const QString& filter = supportsAH() && !rule->filterWithAH.isEmpty() ? rule->filterWithAH : rule->filter;
            return codeNumServices()->GetCodeTableCDS(FilterExpression::parse(filter));
        }
        case BoardRule::Kind::BoardSql:
            return codeNumServices()->GetCodeTableSQL(mainId, subId);
        case BoardRule::Kind::OwnList:
            return GetSelfSelected(OptionalStockFile);
        }
    }
    // A sub id that is not a number gives 0 here and falls through to the queries.
    const int n = subId.toInt();
    // A name without a suffix gets ".lst", so "mylist" reads "mylist.lst"; "mylist.txt" is kept.
    if (n >= 10001 && n <= 18999)
        return GetSelfSelected(QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".lst") : fileName);
    if (mainId == u"1300" && subId == u"1306") {
        // Without A+H the join to the code table leaves out market type 30, and with it any code
        // the code table does not hold. With A+H the member rows alone decide.
        return userData()->GetSQLData(
            supportsAH() ? QStringLiteral("select Cast(CCodeNum as Integer) As CodeNum from codetypedetaillist "
                                          "where codetypedetaillist.subtypeid = ? Order By CCodeNum")
                         : QStringLiteral("select Cast(CCodeNum as Integer) As CodeNum from codetypedetaillist "
                                          "join securitiescodetable on codetypedetaillist.ccodenum = "
                                          "securitiescodetable.codenum where codetypedetaillist.subtypeid = ? "
                                          "and securitiescodetable.markettype <> 30 Order By CCodeNum"),
            {subId});
    }
    const QString boardMembers = QStringLiteral(
        "select Cast(CCodeNum as Integer) As CodeNum from maincodetypelist join codetypedetaillist "
        "on maincodetypelist.subtypeid = codetypedetaillist.subtypeid where ");
    const QString order = QStringLiteral(" Order By CCodeNum");
    // An empty sub id asks for the whole main board. A code held by two of its sub-boards comes
    // out twice, since the query does not remove duplicates.
    if (subId.isEmpty())
        return userData()->GetSQLData(boardMembers + QStringLiteral("maincodetypelist.maintypeid = ?") + order, {mainId});
    // An empty or "0" main id means that the sub id alone identifies the board.
    if (mainId.isEmpty() || mainId == u"0")
        return userData()->GetSQLData(boardMembers + QStringLiteral("maincodetypelist.Oldsubid = ?") + order, {subId});
    return userData()->GetSQLData(
        boardMembers + QStringLiteral("maincodetypelist.maintypeid = ? and maincodetypelist.Oldsubid = ?") + order,
        {mainId, subId});
}

QByteArray TCodeTypeCenter::GetBoardInfoData()
{
    // The inner join leaves out boards without members, so a count of 0 does not occur in the
    // result.
    const QByteArray data = userData()->GetSQLData(QStringLiteral(
        "select maincodetypelist.maintypeid, maincodetypelist.subtypeid, Count(*) from maincodetypelist "
        "join codetypedetaillist on maincodetypelist.subtypeid = codetypedetaillist.subtypeid "
        "group By maincodetypelist.maintypeid, maincodetypelist.subtypeid"));
    if (data.isEmpty())
        throw std::runtime_error("The board information could not be read");
    return data;
}

QString TCodeTypeCenter::GetBoardFromCodeNum(const QString& mainId, int codeNum)
{
    // The query has no order: when several boards of mainId hold the code, it does not settle
    // which of them is returned.
    return userData()
        ->GetSQLStringValue(QStringLiteral("select maincodetypelist.oldsubid from maincodetypelist "
                                           "join codetypedetaillist on maincodetypelist.subtypeid = "
                                           "codetypedetaillist.subtypeid where maincodetypelist.maintypeid = ? "
                                           "and codetypedetaillist.ccodenum = ?"),
                            {mainId, QString::number(codeNum)})
        .toString();
}

bool TCodeTypeCenter::CheckBoardCodeNum(const QString& mainId, const QString& subId, const QString& codeNum)
{
    const QString members = QStringLiteral(
        "select Count(*) from maincodetypelist join codetypedetaillist on maincodetypelist.subtypeid = "
        "codetypedetaillist.subtypeid where maincodetypelist.maintypeid = ? and ");
    // An empty subId tests the whole main board. Otherwise the test is on subtypeid, where
    // GetBoardData uses Oldsubid; SaveBoardRecordToDB writes the same value to both, and the two
    // look-ups agree only as long as that holds.
    const int count =
        subId.isEmpty()
            ? userData()->GetSQLIntegerValue(members + QStringLiteral("CCodeNum = ?"), {mainId, codeNum})
            : userData()->GetSQLIntegerValue(members + QStringLiteral("maincodetypelist.subtypeid = ? and CCodeNum = ?"),
                                             {mainId, subId, codeNum});
    return count > 0;
}

// The user name and the file name are outside input: both stay inside the list folder.
QByteArray TCodeTypeCenter::GetSelfSelected(const QString& fileName)
{
    const auto behaviour = UserBehaviorProc.get();
    const QString user = behaviour ? behaviour->GetLoginUserName() : QString();
    const QString listFolder = classlib::localPath(systemDataFolder() + OptionalStockPath);
    // Without a logged-in user the common list folder is used; a user's lists lie in a subfolder
    // with the user's name.
    const std::optional<QString> folder = user.isEmpty() ? std::optional(listFolder) : classlib::safeJoin(listFolder, user);
    const std::optional<QString> file = folder ? classlib::safeJoin(*folder, fileName) : std::nullopt;
    if (!file) {
        WriteDebug(QStringLiteral("GetSelfSelected: no list file %1 for user %2").arg(fileName, user));
        // A refused name gives an empty byte array, whereas an empty list gives a packet that has
        // the CodeNum field and no rows.
        return {};
    }
    QDir().mkpath(*folder);
    if (!QFileInfo(*file).isFile())
        classlib::saveFileSafely(*file, {});
    ClientDataSet codes;
    // The field has the name that the queries in GetBoardData give their column, but it holds text
    // where they cast to an integer.
    codes.setFieldDefs({{QStringLiteral("CodeNum"), classlib::FieldType::String, 20}});
    for (const QString& line : readLines(*file))
        codes.appendRecord({listedCode(line)});
    return codes.saveToPacket();
}

QByteArray TCodeTypeCenter::GetAHCodeList()
{
    return codeNumServices()->GetCodeListDataFromMarketType(30);
}

// ---- Rebuild -----------------------------------------------------------------

void TCodeTypeCenter::SaveBoardInfoToDataBase()
{
    // The description is read before the transaction starts, so a missing file or one without Rows
    // leaves the database untouched.
    const std::unique_ptr<XmlElement> description = XmlReader::loadFromFile(FBoardXmlFile, nullptr);
    const XmlElement* rows = description ? description->findChild(QStringLiteral("Rows")) : nullptr;
    if (!rows)
        return;
    const auto users = userData();
    users->StartTran();
    try {
        LoadBoardTables();
        // Every row just loaded carries Change = 1, so this empties both tables in memory and the
        // rebuild adds all rows anew. LoadBoardTables has to come first, as it takes the highest
        // row number while the old rows are still there.
        DeleteData();
        RebuildFromRows(*rows);
        // Rows added by the rebuild have no Change value, or 0 when they were met again, so they
        // stay. This has to run before the save, which writes whatever the tables then hold.
        DeleteData();
        SaveBoardTables();
        users->CommitTran();
    } catch (const std::exception& error) {
        // The error goes to the debug log and not to the caller. The tables in memory keep the
        // state they had reached; the next rebuild loads them again.
        users->RollbackTran();
        WriteDebug(QStringLiteral("SaveBoardInfoToDataBase rolled back: ") + QString::fromUtf8(error.what()));
    }
}

// New rows are numbered after every row the table holds, so that they never
// take the number of a row the rebuild deletes.
void TCodeTypeCenter::LoadBoardTables()
{
    IZORDatabaseProc& users = *userData();
    loadTable(users, QStringLiteral("Select Maincodetypelist.*, 1 as Change From Maincodetypelist"), boardKey,
              FBoardTable);
    loadTable(users, QStringLiteral("Select CODETYPEDETAILLIST.*, 1 as Change From CODETYPEDETAILLIST"), detailKey,
              FDetailTable);
    // With XH values 3, 7 and 5 the counter becomes 7 and the next new board gets 8. The counter
    // is never lowered, so a second rebuild with the same object goes on from the higher number.
    for (FBoardTable.first(); !FBoardTable.eof(); FBoardTable.next())
        FRowCounter = std::max(FRowCounter, FBoardTable.fieldByName(QStringLiteral("XH")).asInteger());
}

// A sub-board uses the code file named by the latest main board before it.
void TCodeTypeCenter::RebuildFromRows(const XmlElement& rows)
{
    QString industryFile;
    QString codeFile;
    for (const auto& row : rows.children()) {
        const QString id = row->attribute(QStringLiteral("ID"));
        const QString pid = row->attribute(QStringLiteral("Pid"));
        const QString caption = row->attribute(QStringLiteral("Caption"));
        if (row->hasAttribute(QStringLiteral("fn"))) {
            const QString fn = row->attribute(QStringLiteral("fn"));
            // 905 and 2000 name the industry file, which is kept apart so that it does not replace
            // the code file for the rows that follow. The other test compares text: "901" is
            // greater than "900", but "1300" is not and needs a Pid of "0".
            if (id.toInt() == 905 || id.toInt() == 2000)
                industryFile = fn;
            else if (pid == u"0" || id > u"900")
                codeFile = fn;
        }
        // Only rows below a main board are stored, and none before some file has been named.
        if (pid != u"0" && (!industryFile.isEmpty() || !codeFile.isEmpty())) {
            // The board row is written before its codes, because the steps below look up its XH
            // and would get 0 without it.
            SaveBoardRecordToDB(pid, id, caption);
            if (id == u"905" || id == u"2000")
                SaveDatCodeInfoToDataBaseNew(CodeFile(industryFile), pid, id);
            else
                SaveCodeInfoToDataBase(CodeFile(codeFile), pid, id);
        }
        // These two boards are their own main board, stored as "700"/"700" and "400"/"400".
        if ((id == u"700" || id == u"400") && !codeFile.isEmpty()) {
            SaveBoardRecordToDB(id, id, caption);
            SaveCodeInfoToDataBase(CodeFile(codeFile), id, id);
        }
    }
}

void TCodeTypeCenter::SaveBoardTables()
{
    IZORDatabaseProc& users = *userData();
    // The select texts have no Change column, which matches the fields that tableDelta leaves.
    saveTable(users, QStringLiteral("Select * From Maincodetypelist"), FBoardTable);
    saveTable(users, QStringLiteral("Select * From CODETYPEDETAILLIST"), FDetailTable);
    // The change logs are merged only after both saves went through. Merging makes the present
    // rows the new starting point, so a later delta does not contain these changes again.
    FBoardTable.mergeChangeLog();
    FDetailTable.mergeChangeLog();
}

// A file name from the description file: empty when it would leave the code folder.
QString TCodeTypeCenter::CodeFile(const QString& name) const
{
    return name.isEmpty() ? QString() : classlib::safeJoin(FCodeXmlFile, name).value_or(QString());
}

// Readers ask for a board by Oldsubid, so it is the sub-board id.
void TCodeTypeCenter::SaveBoardRecordToDB(const QString& mainId, const QString& subId, const QString& typeName)
{
    // The ids are trimmed for the search just as they are for storing. When the pair exists, only
    // the marker changes: the first TypeName stays, even if a later row gives another caption.
    if (FBoardTable.findKey({mainId.trimmed(), subId.trimmed()})) {
        FBoardTable.edit();
        FBoardTable.fieldByName(changeField).setValue(0);
        FBoardTable.post();
        return;
    }
    FBoardTable.append();
    // Member rows refer to the board by this number. Change is left unset, which keeps the new row
    // out of the deletion.
    FBoardTable.fieldByName(QStringLiteral("XH")).setValue(GetPKID());
    FBoardTable.fieldByName(QStringLiteral("MainTypeID")).setValue(mainId.trimmed());
    FBoardTable.fieldByName(QStringLiteral("SubTypeID")).setValue(subId.trimmed());
    FBoardTable.fieldByName(QStringLiteral("TypeName")).setValue(typeName.trimmed());
    FBoardTable.fieldByName(QStringLiteral("Oldsubid")).setValue(subId.trimmed());
    FBoardTable.post();
}

// Member rows carry their board's SubTypeID, on which every reader joins.
void TCodeTypeCenter::SaveCodeRecordToDB(const QString& xh, const QString& codeNum)
{
    // Board number and code form the key, so a code listed several times for a board gives one
    // row.
    if (FDetailTable.findKey({xh.toInt(), codeNum})) {
        FDetailTable.edit();
        FDetailTable.fieldByName(changeField).setValue(0);
        FDetailTable.post();
        return;
    }
    // The sub id comes from the board row with this number, which is why that row must be in
    // FBoardTable by now.
    const QVariant subTypeId =
        FBoardTable.lookup(QStringLiteral("XH"), {xh.toInt()}, QStringLiteral("SubTypeID"));
    FDetailTable.append();
    FDetailTable.fieldByName(QStringLiteral("XH")).setValue(xh.toInt());
    FDetailTable.fieldByName(QStringLiteral("CCodeNum")).setValue(codeNum);
    FDetailTable.fieldByName(QStringLiteral("SubTypeID")).setValue(subTypeId);
    FDetailTable.post();
}

void TCodeTypeCenter::SaveCodeNumList(const XmlElement& node, const QString& mainId, const QString& subId)
{
    const QString xh = QString::number(FindPKID(mainId, subId));
    // Only direct children are read; codes nested deeper are not picked up.
    for (const auto& child : node.children())
        SaveCodeRecordToDB(xh, child->attribute(QStringLiteral("Code")));
}

void TCodeTypeCenter::SaveCodeInfoToDataBase(const QString& fileName, const QString& mainId, const QString& subId)
{
    const std::unique_ptr<XmlElement> root = XmlReader::loadFromFile(fileName, nullptr);
    // An unreadable file leaves the board row in place without members.
    if (!root)
        return;
    // The id decides how the file is read. One that is no number gives 0 and matches none of the
    // cases below.
    const int n = subId.toInt();
    static const QList<int> singleType{101, 102, 201, 202, 301, 302, 400, 503, 504, 505, 506, 507, 509,
                                       510, 511, 512, 513, 601, 602, 801, 802, 700};
    static const QList<int> wholeFile{103, 203, 303, 603, 803};
    if (singleType.contains(n)) {
        if (const XmlElement* type = findType(*root, subId))
            SaveCodeNumList(*type, mainId, subId);
    } else if (wholeFile.contains(n)) {
        // The codes of every group in the file go into this one board, and the groups' own ids are
        // ignored.
        for (const auto& child : root->children())
            SaveCodeNumList(*child, mainId, subId);
    } else if (n == 501) {
        // Board 501 is the union of the types 503 and 509. A code in both is stored once, because
        // SaveCodeRecordToDB finds it again.
        for (const QString& id : {QStringLiteral("503"), QStringLiteral("509")}) {
            if (const XmlElement* type = findType(*root, id))
                SaveCodeNumList(*type, mainId, subId);
        }
    } else if (n >= 901) {
        // Here the groups become boards themselves: a child with ID "X" in the file for "901" is
        // stored as "901"/"X", with its codes as members. Its row must come before its codes.
        for (const auto& child : root->children()) {
            const QString childId = child->attribute(QStringLiteral("ID"));
            SaveBoardRecordToDB(subId, childId, child->attribute(QStringLiteral("Caption")));
            SaveCodeNumList(*child, subId, childId);
        }
    }
}

void TCodeTypeCenter::SaveDatCodeInfoToDataBaseNew(const QString& fileName, const QString&, const QString& subId)
{
    std::optional<ClientDataSet> industries = readDataSet(fileName);
    if (!industries)
        return;
    // The member files are looked for in the system data folder, so a folder set with
    // SetFCodeXmlFile does not apply to them.
    const QString memberFolder = classlib::localPath(systemDataFolder() + QStringLiteral("SecuData\\grid\\"));
    for (industries->first(); !industries->eof(); industries->next()) {
        const QString code = industries->fieldByName(QStringLiteral("IndustryCode")).asString().trimmed();
        // Each industry becomes a sub-board of subId, not of the main id. It is stored before its
        // member file is looked up, so an industry without such a file is a board without members.
        SaveBoardRecordToDB(subId, code, industries->fieldByName(QStringLiteral("IndustryName")).asString().trimmed());
        // The code comes out of a data file and becomes part of a file name, hence the join that
        // keeps it inside the folder.
        const std::optional<QString> memberFile =
            classlib::safeJoin(memberFolder, QStringLiteral("IndustryStock") + code + QStringLiteral(".Dat"));
        std::optional<ClientDataSet> members = memberFile ? readDataSet(*memberFile) : std::nullopt;
        if (!members)
            continue;
        const QString xh = QString::number(FindPKID(subId, code));
        for (members->first(); !members->eof(); members->next())
            SaveCodeRecordToDB(xh, members->fieldByName(QStringLiteral("SecuCode")).asString());
    }
}

void TCodeTypeCenter::SaveDatCodeInfoToDataBase2(const QString& fileName, const QString& mainId, const QString& subId)
{
    SaveDatCodes(fileName, mainId, subId, QStringLiteral("SecuCode"), true);
}

void TCodeTypeCenter::SaveDatCodeToDataBaseNewIndex(const QString& fileName, const QString& mainId,
                                                     const QString& subId)
{
    SaveDatCodes(fileName, mainId, subId, QStringLiteral("HYSecuCode"), false);
}

// With prefixLargeCodes, a trimmed code of value 9 or more gains a leading "1".
void TCodeTypeCenter::SaveDatCodes(const QString& fileName, const QString& mainId, const QString& subId,
                                   const QString& codeField, bool prefixLargeCodes)
{
    std::optional<ClientDataSet> codes = readDataSet(fileName);
    if (!codes)
        return;
    // The board must already be in FBoardTable; otherwise the codes are stored under XH 0.
    const QString xh = QString::number(FindPKID(mainId, subId));
    for (codes->first(); !codes->eof(); codes->next()) {
        QString code = codes->fieldByName(codeField).asString();
        if (prefixLargeCodes) {
            code = code.trimmed();
            // "600000" becomes "1600000" and "000009" becomes "1000009", while "000008" has the
            // value 8 and stays. Text that is no number counts as 0 and also stays.
            if (code.toInt() >= 9)
                code.prepend(u'1');
        }
        SaveCodeRecordToDB(xh, code);
    }
}

int TCodeTypeCenter::FindPKID(const QString& mainId, const QString& subId)
{
    // A successful findKey moves the table to the row whose XH is then read. The ids are compared
    // as given, while the rows hold trimmed ones, so they must come without surrounding blanks. 0
    // cannot be confused with a number from GetPKID, which starts at 1.
    return FBoardTable.findKey({mainId, subId}) ? FBoardTable.fieldByName(QStringLiteral("XH")).asInteger() : 0;
}

int TCodeTypeCenter::GetPKID()
{
    // The counter knows the stored numbers only after LoadBoardTables; before that, counting
    // starts at 1 and could repeat a number in the database.
    return ++FRowCounter;
}

void TCodeTypeCenter::DeleteData()
{
    deleteUnconfirmed(FDetailTable);
    deleteUnconfirmed(FBoardTable);
}

// The tables in memory lose their unconfirmed rows; the database does not change.
void TCodeTypeCenter::DeleteAllData()
{
    const auto users = userData();
    users->StartTran();
    try {
        DeleteData();
        users->CommitTran();
    } catch (...) {
        users->RollbackTran();
        // The error is passed on, unlike in SaveBoardInfoToDataBase. The rollback concerns the
        // database only and does not bring back rows already deleted in memory.
        throw;
    }
}

}  // namespace ZorPlugInterface
