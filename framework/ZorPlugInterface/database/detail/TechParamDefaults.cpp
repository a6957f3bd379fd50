/*
 * Builds the schema script that creates the three indicator tables and fills them with default
 * rows. DefaultEntries is the single source: EntryInserts, ValueInserts and LabelInserts each walk
 * it in the same order and number the entries from 1, so the position of an entry is the TECHNO
 * that ties its rows together across the tables. DefaultRows generates everything once for each
 * mark, 0 and 1, and wraps each group in a guard that leaves a mark with existing entries alone.
 * TechParamScript joins these statements with the table definitions.
 */
#include "ZorPlugInterface/database/detail/TechParamDefaults.h"

#include "ZorPlugInterface/database/detail/SqlLiteral.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace ZorPlugInterface::detail {

namespace {

// One parameter of an indicator, written as a TECHDATA row. The title must fit TITLE, which takes
// 10 characters.
struct TDefaultValue {
    const char* title;
    int value;
};

// One indicator with its parameters and the lines it draws. The pointers refer to string literals,
// so nothing has to be freed. The order inside both vectors matters, since it becomes DATANO and
// TECHSUBNO.
struct TDefaultEntry {
    const char16_t* name;
    const char16_t* fullName;
    // Goes into COORATTR unchanged, and is plain Latin-1 text, unlike the UTF-16 names.
    const char* coorAttr;
    // May be empty, as for OBV; the entry then has no TECHDATA rows but keeps its number.
    std::vector<TDefaultValue> values;
    std::vector<const char16_t*> labels;
};

// The entry order is binding: the five price average groups, "VOLMA", then
// the indicators in the order of the chart's indicator list.
const std::vector<TDefaultEntry>& DefaultEntries()
{
    // Built on the first call and shared afterwards. MA1 to MA5 get TECHNO 1 to 5, VOLMA 6, EXPMA
    // 7 and MACD 8. An entry inserted in the middle would raise the number of every later one,
    // while databases already filled would keep the old numbers because of the guard. Names and
    // labels are separate: "MA5" is the name of the fifth average group and also a label in the
    // first.
    static const std::vector<TDefaultEntry> entries{
        {u"MA1", u"价格均线1", "f", {{"N1", 5}, {"N2", 10}, {"N3", 20}, {"N4", 30}, {"N5", 60}},
         {u"MA5", u"MA10", u"MA20", u"MA30", u"MA60"}},
        {u"MA2", u"价格均线2", "f", {{"N1", 5}, {"N2", 10}, {"N3", 20}, {"N4", 60}, {"N5", 120}},
         {u"MA5", u"MA10", u"MA20", u"MA60", u"MA120"}},
        {u"MA3", u"价格均线3", "f", {{"N1", 10}, {"N2", 20}, {"N3", 60}, {"N4", 120}, {"N5", 250}},
         {u"MA10", u"MA20", u"MA60", u"MA120", u"MA250"}},
        {u"MA4", u"价格均线4", "f", {{"N1", 3}, {"N2", 6}, {"N3", 12}, {"N4", 24}, {"N5", 48}},
         {u"MA3", u"MA6", u"MA12", u"MA24", u"MA48"}},
        {u"MA5", u"价格均线5", "f", {{"N1", 5}, {"N2", 13}, {"N3", 21}, {"N4", 34}, {"N5", 55}},
         {u"MA5", u"MA13", u"MA21", u"MA34", u"MA55"}},
        {u"VOLMA", u"成交量均线", "d", {{"N1", 5}, {"N2", 10}}, {u"MAVOL1", u"MAVOL2"}},
        {u"EXPMA", u"EXPMA指数平均数", "f", {{"N1", 12}, {"N2", 50}}, {u"EXP1", u"EXP2"}},
        {u"MACD", u"MACD指数平滑异同平均线", "f", {{"SHORT", 12}, {"LONG", 26}, {"M", 9}},
         {u"DIF", u"DEA", u"MACD"}},
        {u"MTM", u"MTM动量线", "f", {{"N", 12}, {"M", 6}}, {u"MTM", u"MTMMA"}},
        {u"KDJ", u"KDJ随机指标", "f", {{"N", 9}, {"M1", 3}, {"M2", 3}}, {u"K", u"D", u"J"}},
        {u"RSI", u"RSI相对强弱指标", "p", {{"N1", 6}, {"N2", 12}, {"M", 24}}, {u"RSI1", u"RSI2", u"RSIMA"}},
        {u"OBV", u"OBV能量潮", "d", {}, {u"OBV"}},
        {u"PSY", u"PSY心理线", "p", {{"N", 12}}, {u"PSY"}},
        {u"BOLL", u"BOLL布林线", "f", {{"N", 20}}, {u"MID", u"UPPER", u"LOWER"}},
        {u"WR", u"WR威廉指标", "p", {{"N", 10}}, {u"WR"}},
        {u"CCI", u"CCI顺势指标", "f", {{"N", 14}, {"M", 5}}, {u"CCI", u"CCIMA"}},
        {u"ROC", u"ROC变动速率", "f", {{"N", 12}, {"M", 6}}, {u"ROC", u"ROCMA"}},
        {u"BRAR", u"BRAR情绪指标", "f", {{"N", 26}}, {u"BR", u"AR"}},
        {u"BIAS", u"BIAS乖离率", "f", {{"N1", 6}, {"N2", 12}, {"N3", 24}}, {u"BIAS1", u"BIAS2", u"BIAS3"}},
        {u"CR", u"CR能量指标", "f", {{"N", 26}, {"M1", 10}, {"M2", 20}, {"M3", 40}, {"M4", 62}},
         {u"CR", u"MA1", u"MA2", u"MA3", u"MA4"}},
        {u"B3612", u"B3612三减六日乖离", "f", {}, {u"B36", u"B612"}},
        {u"OSC", u"OSC变动速率线", "f", {{"N", 10}, {"M", 6}}, {u"OSC", u"OSCMA"}},
        {u"DMI", u"DMI趋向指标", "f", {{"N", 14}}, {u"PDI", u"MDI", u"ADX", u"ADXR"}},
        {u"TREND", u"TREND趋势通道", "f", {{"N", 20}, {"UP", 5}, {"DN", 5}}, {u"MID", u"UPPER", u"LOWER"}},
        {u"EMV", u"EMV简易波动指标", "f", {{"N", 14}, {"M", 9}}, {u"EMV", u"EMVMA"}},
        {u"TAPI", u"TAPI加权指数成交值", "f", {{"N", 6}}, {u"TAPI", u"TAPIMA"}},
        {u"SAR", u"SAR抛物线指标", "f", {{"N", 10}, {"STEP", 2}, {"MAX", 20}}, {u"SAR"}},
        {u"DMA", u"DMA平均差", "f", {{"N1", 10}, {"N2", 50}, {"M", 10}}, {u"DDD", u"AMA"}},
        {u"TRIX", u"TRIX三重指数平滑平均线", "f", {{"N", 12}, {"M", 9}}, {u"TRIX", u"TRMA"}},
        {u"WVAD", u"WVAD威廉变异离散量", "f", {{"N", 24}, {"M", 6}}, {u"WVAD", u"WVADMA"}},
        {u"VR", u"VR成交量变异率", "f", {{"N", 26}, {"M", 6}}, {u"VR", u"VRMA"}},
        {u"ASI", u"ASI振动升降指标", "f", {}, {u"ASI"}},
        {u"TWR", u"TWR三线反转", "f", {{"N", 3}}, {u"MA", u"TWR1", u"TWR2", u"TWR3"}},
        {u"CHAIKIN", u"CHAIKIN佳庆指标", "f", {{"N1", 3}, {"N2", 10}}, {u"CHAIKIN"}},
        {u"SLOWKD", u"SLOWKD慢速随机指标", "p", {{"N", 9}, {"M1", 3}, {"M2", 3}, {"M3", 5}}, {u"K", u"D"}},
        {u"MASS", u"MASS梅斯线", "f", {{"N1", 9}, {"N2", 25}}, {u"MASS"}},
        {u"PMA1", u"PMA1价格均线", "f", {{"N1", 10}, {"N2", 20}}, {u"PMA1", u"PMA2"}},
        {u"PMA2", u"PMA2价格均线", "f", {{"N", 10}}, {u"CLOSE", u"PMA"}},
        {u"ACD", u"ACD升降派发积累", "f", {{"N", 20}}, {u"ACD", u"MAACD"}},
        {u"AMV", u"AMV成本价均线", "f", {{"N1", 13}, {"N2", 34}}, {u"AMV1", u"AMV2"}},
        {u"BDZX", u"BDZX波段之星", "f", {{"N1", 3}, {"N2", 5}, {"N3", 8}}, {u"AK", u"AD"}},
        {u"CYHT", u"CYHT财运亨通", "f", {{"N", 13}, {"M1", 3}, {"M2", 5}}, {u"CYHT", u"CYHTMA"}},
        {u"DKX", u"DKX多空线", "f", {{"M", 10}}, {u"DKX", u"MADKX"}},
        {u"MFI", u"MFI资金流量指标", "p", {{"N", 14}, {"M", 6}}, {u"MFI", u"MFIMA"}},
        {u"QLCX", u"QLCX主力进出", "f", {{"N", 12}, {"M1", 5}, {"M2", 10}, {"M3", 20}}, {u"QLCX", u"QLCXMA"}},
        {u"VMA", u"VMA变异平均线", "f", {{"N1", 6}, {"N2", 12}}, {u"VMA1", u"VMA2"}},
        {u"大单动能", u"大单动能", "f", {{"N", 0}, {"M1", 5}, {"M2", 10}, {"M3", 20}},
         {u"动能", u"MA1", u"MA2", u"MA3"}},
        {u"大单占比", u"大单占比", "f", {{"N", 0}, {"M1", 5}, {"M2", 10}, {"M3", 20}},
         {u"占比", u"MA1", u"MA2", u"MA3"}},
        {u"大单量差", u"大单量差", "f", {{"N", 0}}, {u"量差"}},
        {u"大单买入", u"大单买入", "f", {{"N", 0}}, {u"买入"}},
        {u"大单卖出", u"大单卖出", "f", {{"N", 0}}, {u"卖出"}},
        {u"累计大单", u"累计大单", "f", {{"N", 0}, {"M1", 5}, {"M2", 10}},
         {u"累计1", u"累计2", u"累计3", u"累计4"}},
        {u"当日增量", u"当日增量", "d", {}, {u"增量"}},
        {u"DDX", u"DDX大单动向", "f", {}, {u"DDX", u"DDX60", u"MA1", u"MA2"}},
        {u"DDY", u"DDY涨跌动因", "f", {}, {u"DDY", u"DDY60", u"MA1", u"MA2"}},
        {u"DDZ", u"DDZ大单差分", "f", {}, {u"DDZ1", u"DDZ2"}},
        {u"主力持仓", u"主力持仓", "major_hold", {}, {u"持仓"}},
        {u"散户线", u"散户线", "person_hold", {}, {u"散户"}},
        {u"ICI", u"ICI投资指数", "invest_index", {}, {u"ICI"}},
        {u"联动系数", u"联动系数", "out_market", {}, {u"恒指", u"道指"}},
        {u"操盘线", u"操盘线", "f", {}, {u"收盘"}},
    };
    return entries;
}

// The lines are drawn as lines; nothing reads the attribute yet.
const QString LabelShowAttr = QStringLiteral("line");

// Inserts that run only while the database has no entry of the mark, so
// that a database that has a set already keeps it whole.
QString GuardedInserts(int mark, const QStringList& inserts)
{
    // The execute block makes the check and all inserts one statement for the database. Each
    // insert brings its own semicolon, so joining them with blanks is enough. Both arguments go
    // into a single arg call, which replaces the markers in one pass; with chained calls, a
    // percent sign and digit inside the inserted text could be taken for a marker.
    return QStringLiteral("execute block as begin "
                          "if (not exists(select 1 from TECHPARAMSET where MARKTYPE = %1)) then begin %2 end "
                          "end")
        .arg(QString::number(mark), inserts.join(QLatin1Char(' ')));
}

QStringList EntryInserts(int mark)
{
    // Numbers are raised before use, so the first entry is 1. This count must stay in step with
    // the one in ItemInserts, since no other link exists between an entry and its values and
    // labels.
    QStringList inserts;
    int techNo = 0;
    for (const TDefaultEntry& entry : DefaultEntries())
        inserts << QStringLiteral("insert into TECHPARAMSET (TECHNO, TECHNAME, FULLNAME, COORATTR, MARKTYPE) "
                                  "values (%1, %2, %3, %4, %5);")
                       .arg(QString::number(++techNo), SqlLiteral(QString::fromUtf16(entry.name)),
                            SqlLiteral(QString::fromUtf16(entry.fullName)),
                            SqlLiteral(QLatin1StringView(entry.coorAttr)),
                            QString::number(mark));
    return inserts;
}

// One insert per item of every entry, numbered from 1 within its entry.
template <typename Item>
QStringList ItemInserts(std::vector<Item> TDefaultEntry::*items,
                        const std::function<QString(int techNo, int number, const Item&)>& insert)
{
    // The member pointer selects which vector of an entry is walked, so values and labels share
    // one numbering. techNo rises even for an entry without items: OBV is 12 and has no values,
    // yet the N of PSY must still be written under 13. number starts again for each entry.
    QStringList inserts;
    int techNo = 0;
    for (const TDefaultEntry& entry : DefaultEntries()) {
        ++techNo;
        int number = 0;
        for (const Item& item : entry.*items)
            inserts << insert(techNo, ++number, item);
    }
    return inserts;
}

QStringList ValueInserts(int mark)
{
    // For MACD, the eighth entry, the second value gives (8, 'LONG', 26, mark, 2).
    const auto insert = [mark](int techNo, int dataNo, const TDefaultValue& value) {
        return QStringLiteral("insert into TECHDATA (TECHNO, TITLE, DATAVALUE, MARKTYPE, DATANO) "
                              "values (%1, %2, %3, %4, %5);")
            .arg(QString::number(techNo), SqlLiteral(QLatin1StringView(value.title)), QString::number(value.value),
                 QString::number(mark), QString::number(dataNo));
    };
    // The item type is spelled out because it cannot be deduced through the std::function
    // parameter from a lambda.
    return ItemInserts<TDefaultValue>(&TDefaultEntry::values, insert);
}

QStringList LabelInserts(int mark)
{
    // For KDJ, the tenth entry, the third label gives (10, 'J', 'line', mark, 3). SHOWATTR takes 6
    // characters, which limits what LabelShowAttr may hold.
    const auto insert = [mark](int techNo, int subNo, const char16_t* label) {
        return QStringLiteral("insert into TECHLABELS (TECHNO, TITLE, SHOWATTR, MARKTYPE, TECHSUBNO) "
                              "values (%1, %2, %3, %4, %5);")
            .arg(QString::number(techNo), SqlLiteral(QString::fromUtf16(label)), SqlLiteral(LabelShowAttr),
                 QString::number(mark), QString::number(subNo));
    };
    return ItemInserts<const char16_t*>(&TDefaultEntry::labels, insert);
}

std::vector<QString> DefaultRows()
{
    // Yields six statements, three for each mark. The guard looks at one mark at a time, so a
    // database that has entries for mark 0 only still receives the set for mark 1.
    std::vector<QString> rows;
    for (const int mark : {0, 1}) {
        // The entries last: they are what the guard looks for.
        rows.push_back(GuardedInserts(mark, ValueInserts(mark)));
        rows.push_back(GuardedInserts(mark, LabelInserts(mark)));
        // Were this block run first, the guards of the other two would find the mark present and
        // skip the values and labels.
        rows.push_back(GuardedInserts(mark, EntryInserts(mark)));
    }
    return rows;
}

}  // namespace

TSchemaScript TechParamScript(int version)
{
    // MARKTYPE is part of every primary key, which lets both sets use the same TECHNO. The value
    // and label tables add their running number, because one indicator has several rows there. No
    // foreign key links the tables, so values and labels can be inserted before their entries.
    return {version,
            {{QStringLiteral("TECHPARAMSET"),
              QStringLiteral("create table TECHPARAMSET (TECHNO INTEGER not null, TECHNAME VARCHAR(255), "
                             "FULLNAME VARCHAR(255), COORATTR VARCHAR(255), MARKTYPE INTEGER not null, "
                             "constraint PK_TECHPARAMSET primary key (TECHNO, MARKTYPE))")},
             {QStringLiteral("TECHDATA"),
              QStringLiteral("create table TECHDATA (TECHNO INTEGER not null, TITLE VARCHAR(10), DATAVALUE INTEGER, "
                             "MARKTYPE INTEGER not null, DATANO INTEGER not null, "
                             "constraint PK_TECHDATA primary key (TECHNO, MARKTYPE, DATANO))")},
             {QStringLiteral("TECHLABELS"),
              QStringLiteral("create table TECHLABELS (TECHNO INTEGER not null, TITLE VARCHAR(10), "
                             "SHOWATTR VARCHAR(6), MARKTYPE INTEGER not null, TECHSUBNO INTEGER not null, "
                             "constraint PK_TECHLABELS primary key (TECHNO, MARKTYPE, TECHSUBNO))")}},
            DefaultRows()};
}

}  // namespace ZorPlugInterface::detail
