/*
 * Checks the default files that writeTerminalDefaults produces for the terminal from a folder of
 * sources. The fixture runs it once into a temporary folder, whose work and system subfolders its
 * tests read back as ini files, data packets, GBK or UTF-8 text, or raw bytes. Several tests
 * compare the result with the test market, the trading calendar or what the server itself serves,
 * so these must change together. Tests outside the fixture call the RTF and menu builders
 * directly, or make the defaults again from other source folders.
 */
#include "DataServer/ContentFiles.h"
#include "DataServer/accounts/SkinArchives.h"
#include "DataServer/files/MarketFiles.h"
#include "DataServer/files/MenuTemplate.h"
#include "DataServer/files/TerminalDefaults.h"
#include "DataServer/market/MarketType.h"

#include "FilesMarket.h"

#include "ZorCompresse100/ZipArchive.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"
#include "classlib/IniFile.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>


using namespace dataserver;
using namespace dataserver::test;

namespace {

// A file that can't be opened gives empty bytes rather than a failure. Two missing files would
// therefore compare equal, so tests that compare two files also require content in one of them.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The defaults made once into a temporary folder.
class TerminalDefaultsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        output_ = new QTemporaryDir;
        QString error;
        // The outcome is only stored here, and SetUp asserts it before each test. If writing
        // fails, the tests stop with the writer's error instead of failing on absent files.
        made_ = writeTerminalDefaults(QStringLiteral(TERMINAL_DEFAULT_SOURCES), output_->path(), &error);
        error_ = error.toStdString();
    }
    static void TearDownTestSuite()
    {
        // Destroying the QTemporaryDir also removes the folder and the files in it.
        delete output_;
        output_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(made_) << error_; }

    static QString work(const char* path) { return work(QString::fromLatin1(path)); }
    // Covers the work subfolder only. Files below system are addressed through output_ directly.
    static QString work(const QString& path) { return output_->filePath(QStringLiteral("work/") + path); }

    static inline QTemporaryDir* output_ = nullptr;
    static inline bool made_ = false;
    static inline std::string error_;
};

TEST_F(TerminalDefaultsTest, TheTradingDayListIsTheCalendarsTradingDaysNewestFirst)
{
    classlib::ClientDataSet days = loadPacket(contentsOf(work("F9/CJ_JYRQ/DateList.dat")));
    const TradingCalendar& calendar = TradingCalendar::shipped();
    // The calendar is asked for its whole covered range, so a day missing from the file or one too
    // many shows in the record count.
    const auto expected = *calendar.tradingDays(calendar.firstCovered(), calendar.lastCovered());
    ASSERT_EQ(days.recordCount(), qsizetype(expected.size()));
    days.first();
    // The calendar's days are walked from the back while the table's cursor goes forward, which
    // checks that the file runs from the newest day to the oldest.
    for (auto day = expected.rbegin(); day != expected.rend(); ++day) {
        EXPECT_EQ(QDate::fromString(days.fieldByName("TradingDay").asString(), Qt::ISODate), *day);
        days.next();
    }
    EXPECT_FALSE(days.locate(QStringLiteral("TradingDay"), {QStringLiteral("2024-10-01")}));  // National Day
    // An ordinary Tuesday. Finding it shows that locate works with this date format, so the miss
    // above means a closed day and not a mismatched spelling.
    EXPECT_TRUE(days.locate(QStringLiteral("TradingDay"), {QStringLiteral("2024-03-05")}));
}

TEST_F(TerminalDefaultsTest, TheShapeTableIsGbkTextOfSixFieldLinesAfterItsDate)
{
    const QByteArray bytes = contentsOf(work("Config/klineshape.txt"));
    // Skipping empty parts drops the piece after a final line break, which would otherwise fail
    // the field count. The first line is the date, eight digits that compare as a number, and the
    // shapes follow it.
    const QStringList lines = classlib::fromGbk(bytes).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.front().size(), 8);
    EXPECT_GT(lines.front().toInt(), 20000101);
    QSet<int> ids;
    for (const QString& line : lines.mid(1)) {
        const QStringList fields = line.split(u',');
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        // A replacement character shows bytes that did not decode as GBK.
        EXPECT_FALSE(line.contains(u' ') || line.contains(QChar::ReplacementCharacter)) << line.toStdString();
        bool id = false, span = false, position = false;
        // insert gives a valid iterator for a repeated id too, so this line tests that the id is a
        // number from 0 to 65535. Repeats show after the loop, where the set would be smaller than
        // the number of shape lines.
        EXPECT_TRUE(ids.insert(fields[0].toUShort(&id)) != ids.end() && id);
        EXPECT_LT(fields[2].toUShort(&span), 255);
        EXPECT_LE(fields[3].toUShort(&position), 1);
        // toUShort gives 0 for text that is no number, and 0 would pass both comparisons above.
        // These flags tell a real 0 from an unreadable field.
        EXPECT_TRUE(span && position);
    }
    EXPECT_EQ(ids.size(), lines.size() - 1);
}

TEST_F(TerminalDefaultsTest, TheSearchArchiveHoldsFourListsOfFiveFieldLines)
{
    const std::shared_ptr<ZorCompresse100::IZip> zip = ZorCompresse100::NewIZipInstance();
    for (int list = 1; list <= 4; ++list) {
        QByteArray stream;
        ASSERT_TRUE(zip->UnzipToStream(work("Config/Search.zip"), QStringLiteral("Search_%1.dat").arg(list), stream));
        // Trimming removes the final line break, so no empty line follows the last one. An empty
        // stream still splits into one empty line, which then fails the count of five fields.
        const QList<QByteArray> lines = stream.trimmed().split('\n');
        EXPECT_FALSE(lines.isEmpty());
        for (const QByteArray& line : lines) {
            const QList<QByteArray> fields = line.split(',');
            ASSERT_EQ(fields.size(), 5) << line.toStdString();
            // The first field is a code number that must lead to a security of the test market, so
            // a list made for another set of securities fails here.
            EXPECT_TRUE(filesMarket().universe().findByCodeNumber(fields[0].toInt())) << line.toStdString();
        }
    }
}

TEST_F(TerminalDefaultsTest, TheConditionAndCodeTablesAreDataPackets)
{
    classlib::ClientDataSet conditions = loadPacket(contentsOf(work("KTLV/SSJY/CFYZ.dat")));
    EXPECT_GT(conditions.recordCount(), 0);
    // The table is keyed by the condition's identifier and gives the Chinese name for it.
    EXPECT_EQ(conditions.lookup(QStringLiteral("CONDITION"), {QStringLiteral("MACD_GOLDEN_CROSS")},
                                QStringLiteral("CONDITIONNAME")),
              QStringLiteral("MACD金叉"));

    classlib::ClientDataSet prefixes = loadPacket(contentsOf(work("SecuCode/Def/CodeNum2AndMarketList.dat")));
    for (const char* shenzhen : {"00", "30", "20", "15", "12"})
        EXPECT_EQ(prefixes.lookup(QStringLiteral("CodeNum2Char"), {QString::fromLatin1(shenzhen)}, QStringLiteral("MarketLabel")),
                  QStringLiteral("1")) << shenzhen;
    for (const char* shanghai : {"60", "68", "90", "11", "51"})
        EXPECT_FALSE(prefixes.locate(QStringLiteral("CodeNum2Char"), {QString::fromLatin1(shanghai)})) << shanghai;

    classlib::ClientDataSet dates = loadPacket(contentsOf(work("SecuCode/Def/CodeInfoTable.dat")));
    ASSERT_EQ(dates.recordCount(), 1);
    for (const char* column : {"RecDate", "RecTime", "LastRecDate"})
        EXPECT_EQ(dates.fieldByName(QString::fromLatin1(column)).asInteger(), 0);
}

// The terminal reads a code whose first two digits the table lacks as
// Shanghai's: every Shenzhen code of any market must find its row.
TEST_F(TerminalDefaultsTest, TheCodeTableHoldsThePrefixOfEveryShenzhenCode)
{
    classlib::ClientDataSet prefixes = loadPacket(contentsOf(work("SecuCode/Def/CodeNum2AndMarketList.dat")));
    // These two are asked for by name, whether or not a universe below holds a code that starts
    // with them.
    for (const char* index : {"39", "13"})
        EXPECT_TRUE(prefixes.locate(QStringLiteral("CodeNum2Char"), {QString::fromLatin1(index)})) << index;
    // A second universe, of the largest size and another seed, is tried beside the test market's,
    // so the table must also cover prefixes that occur only there.
    const Universe largest = *Universe::make(Universe::shippedList(), MarketSeed + 1, Universe::largestSize, nullptr);
    for (const Universe* universe : {&filesMarket().universe(), &largest}) {
        for (const Security& security : universe->securities()) {
            if (market_type::isShenzhen(security.marketType)) {
                EXPECT_TRUE(prefixes.locate(QStringLiteral("CodeNum2Char"), {security.code.left(2)}))
                    << security.code.toStdString();
            }
        }
    }
}

TEST_F(TerminalDefaultsTest, TheIniFilesHoldTheRatesAndTheLimits)
{
    classlib::IniFile rates(output_->filePath(QStringLiteral("system/Config/HL.Ini")));
    // The rates are compared as text, so 7.3 in place of 7.30 would fail.
    EXPECT_EQ(rates.readString(QStringLiteral("HL"), QStringLiteral("USD"), {}), QStringLiteral("7.30"));
    EXPECT_EQ(rates.readString(QStringLiteral("HL"), QStringLiteral("HKD"), {}), QStringLiteral("0.94"));
    classlib::IniFile web(work("Config/WebInfo.txt"));
    EXPECT_EQ(web.readString(QStringLiteral("CodeCount"), QStringLiteral("count"), {}), QStringLiteral("200"));
    EXPECT_EQ(web.readString(QStringLiteral("BKCount"), QStringLiteral("count"), {}), QStringLiteral("20"));
}

TEST_F(TerminalDefaultsTest, TheDataRoleFilesAreShippedAsWritten)
{
    const QString sources = QStringLiteral(TERMINAL_DEFAULT_SOURCES);
    const struct {
        const char* source;
        const char* shipped;
    } files[] = {{"/template/L1_Dist_TradeTrend.xml", "system/template/L1_Dist_TradeTrend.xml"},
                 {"/Config/FieldRelationShip.xml", "work/Config/FieldRelationShip.xml"}};
    for (const auto& file : files) {
        // The source is read here as well, and the shipped copy must equal it byte for byte. It
        // must not be empty, because two unreadable files would also be equal.
        const QByteArray written = contentsOf(sources + QString::fromLatin1(file.source));
        EXPECT_FALSE(written.isEmpty()) << file.source;
        EXPECT_EQ(contentsOf(output_->filePath(QString::fromLatin1(file.shipped))), written) << file.shipped;
    }
}

TEST_F(TerminalDefaultsTest, TheBoardListStartsWithMyStocksMyHoldingsAndTheHiddenFocusList)
{
    classlib::IniFile modules(work("Config/DefineModule_New.ini"));
    const QString list = QStringLiteral("DefineModuleList");
    const QStringList keys = modules.keys(list);
    // Asserted before the keys are indexed below.
    ASSERT_GE(keys.size(), 3);
    // The position in the list matters as well as the presence: these three must be the section's
    // first keys, in this order.
    EXPECT_EQ(keys.mid(0, 3), QStringList({QStringLiteral("我的自选"), QStringLiteral("我的持仓"), QStringLiteral("最新关注")}));
    EXPECT_EQ(modules.readString(list, keys[0], {}), QStringLiteral("OptionalStock"));
    EXPECT_EQ(modules.readString(list, keys[1], {}), QStringLiteral("WDCC"));
    EXPECT_EQ(modules.readString(list, keys[2], {}), QStringLiteral("ZXGZ"));
    // value(0) gives an empty string when the section has no keys, so the comparison fails without
    // reading past the end of the list.
    EXPECT_EQ(modules.keys(QStringLiteral("L2NowPick")).value(0), QStringLiteral("Level-2选股"));
}

TEST_F(TerminalDefaultsTest, TheSettingsFilesHoldTheirKeysWithTheReadersDefaults)
{
    // Keys are looked up exactly as written here, so ForiegnExchange must keep its spelling in the
    // file and in this table. The last row names systemcfg.ini in lower case, which on a
    // case-sensitive file system is a different file from SystemCfg.ini.
    const struct {
        const char* file;
        const char* section;
        const char* key;
        const char* value;
    } settings[] = {
        {"Config/MyStockInfo.txt", "MyStock", "HYXW", "30"},     {"Config/MyStockInfo.txt", "MyStock", "GGXW", "30"},
        {"Config/MyStockInfo.txt", "MyStock", "GG", "30"},       {"Config/MyStockInfo.txt", "MyStock", "YB", "30"},
        {"Config/PcAccuracy.ini", "SH", "AStock", "2"},          {"Config/PcAccuracy.ini", "SH", "BStock", "3"},
        {"Config/PcAccuracy.ini", "SH", "Fund", "3"},            {"Config/PcAccuracy.ini", "SH", "Warrant", "3"},
        {"Config/PcAccuracy.ini", "SH", "Bond", "2"},            {"Config/PcAccuracy.ini", "SH", "BondBuyback", "3"},
        {"Config/PcAccuracy.ini", "SH", "Other", "2"},           {"Config/PcAccuracy.ini", "SZ", "AStock", "2"},
        {"Config/PcAccuracy.ini", "SZ", "ETF", "2"},             {"Config/PcAccuracy.ini", "SZ", "GEM", "2"},
        {"Config/PcAccuracy.ini", "SZ", "BStock", "2"},          {"Config/PcAccuracy.ini", "SZ", "Fund", "3"},
        {"Config/PcAccuracy.ini", "SZ", "Warrant", "3"},         {"Config/PcAccuracy.ini", "SZ", "Bond", "2"},
        {"Config/PcAccuracy.ini", "SZ", "BondBuyback", "3"},     {"Config/PcAccuracy.ini", "SZ", "Other", "2"},
        {"Config/PcAccuracy.ini", "Other", "ForiegnExchange", "4"},
        {"Config/PcAccuracy.ini", "SH", "EPS", "3"},             {"Config/PcAccuracy.ini", "SZ", "EPS", "3"},
        {"Config/SystemCfg.ini", "SupportCodeNum", "SupportCodeNum", ""},
        {"Config/SystemCfg.ini", "SupportCodeNum", "Active", "0"},
        {"Config/SystemCfg.ini", "JGDCK", "RankNum", "20"},
        {"Config/systemcfg.ini", "JGDCK", "HistoryNum", "5"},
    };
    for (const auto& setting : settings) {
        SCOPED_TRACE(std::string(setting.file) + " " + setting.section + "/" + setting.key);
        const classlib::IniFile ini(work(setting.file));
        const QString section = QString::fromLatin1(setting.section), key = QString::fromLatin1(setting.key);
        // Existence is checked apart from the value because SupportCodeNum is present but empty.
        // The "(missing)" default keeps an absent key from passing for an empty one.
        EXPECT_TRUE(ini.valueExists(section, key));
        EXPECT_EQ(ini.readString(section, key, QStringLiteral("(missing)")), QString::fromLatin1(setting.value));
    }
}

TEST_F(TerminalDefaultsTest, TheSettingsFilesAreUtf8)
{
    for (const char* file : {"Config/DefineModule_New.ini", "Config/MyStockInfo.txt", "Config/PcAccuracy.ini",
                             "Config/SystemCfg.ini", "Config/PreName.ini", "Config/XmlTitleFieldMap.ini",
                             "Config/tvinfo.txt", "Config/ShowMore.ini", "Config/QmxConfig.ini", "Config/Hint.ini"}) {
        // With the Stateless flag a sequence cut off at the end of the file counts as an error,
        // instead of being kept for a next call.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        // Assigning to a QString carries out the decoding. It has to happen before hasError is
        // asked, because the decoder returns an object that converts only when it is used.
        const QString text = utf8(contentsOf(work(file)));
        EXPECT_FALSE(text.isEmpty()) << file;
        EXPECT_FALSE(utf8.hasError()) << file;
    }
}

// The statement pages' item captions, below the work data folder where the
// information pages look for them.
TEST_F(TerminalDefaultsTest, TheItemCaptionsHaveASectionPerStatementForm)
{
    const classlib::IniFile captions(work("Plugin/WeirInfo/CnFields.ini"));
    // The whole list in the file's order: three statements, each in a non-financial and a
    // financial form, then the fund's profit statement. An added, renamed or moved section fails.
    EXPECT_EQ(captions.sections(),
              QStringList({"资产负债表_新_非金融", "资产负债表_新_金融", "利润分配表_新_非金融", "利润分配表_新_金融",
                           "现金流量表_新_非金融", "现金流量表_新_金融", "基金利润表"}));
    EXPECT_EQ(captions.readString(QStringLiteral("利润分配表_新_非金融"), QStringLiteral("BasicEps"), {}),
              QStringLiteral("基本每股收益"));
}

// The name-prefix hints: a section a letter position, keys a letter or a
// letter and a market type.
// The rating pages find a field's caption after "F001:" up to the next ",":
// every pair, the last too, ends with a comma.
TEST_F(TerminalDefaultsTest, TheCaptionMapNamesEveryFieldThePagesCaption)
{
    const classlib::IniFile map(work("Config/XmlTitleFieldMap.ini"));
    const struct {
        const char* key;
        QStringList fields;
    } keys[] = {
        {"PC_CWZB", {"F001", "F002", "F003", "F004", "F005", "F006", "F007", "F008", "F009", "F010", "F011", "F012",
                     "F013", "F014"}},
        {"PC_SYYC", {"F001", "F002", "F003", "F004", "F005"}},
        {"PC_XGYJBG", {"F002", "F003", "F004", "F005", "F006", "F007", "F008", "F009"}},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.key);
        const QString value = map.readString(QStringLiteral("XmlTitle"), QLatin1String(key.key), QString());
        EXPECT_TRUE(value.endsWith(u','));
        for (const QString& field : key.fields) {
            // In the value's first pair, F001:每股收益(元), the field stands at 0, its caption starts
            // at 5 and the comma is at 12.
            const qsizetype at = value.indexOf(field + u':');
            ASSERT_GE(at, 0) << field.toStdString();
            const qsizetype end = value.indexOf(u',', at);
            // An empty caption puts the comma right after the colon, at 5 for a field at 0, which
            // is not greater than 0 + 4 + 1. A missing comma gives -1 and fails too.
            EXPECT_GT(end, at + field.size() + 1) << field.toStdString() << " has a caption";
        }
    }
    // The first pair in full, up to its comma. It ties a field number to its meaning, which the
    // loop above does not do.
    EXPECT_EQ(map.readString(QStringLiteral("XmlTitle"), QStringLiteral("PC_CWZB"), {}).section(u',', 0, 0),
              QStringLiteral("F001:每股收益(元)"));
}

// The status bar shows " name:start-end" of each programme line and skips a
// first line starting with "Address".
TEST_F(TerminalDefaultsTest, TheProgrammeListHasTimedLinesAfterItsAddress)
{
    const classlib::IniFile programmes(work("Config/tvinfo.txt"));
    // The lines are needed whole, with the name before the equals sign, because the pattern below
    // checks names and times together.
    const QStringList lines = programmes.sectionValues(QStringLiteral("直播"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.front().startsWith(u"Address"));
    // A name, an equals sign, two times of two-digit hours and minutes joined by a hyphen, then a
    // comma and at least one more character. A time written 9:30 would fail for its missing zero.
    const QRegularExpression timed(QStringLiteral("^[^=]+=\\d\\d:\\d\\d-\\d\\d:\\d\\d,.+$"));
    for (const QString& line : lines.mid(1))
        EXPECT_TRUE(timed.match(line).hasMatch()) << line.toStdString();
}

// A show-more window takes a title and a width per column from the section
// named like its caption; the lists of the news and the morning meeting hide
// their link column.
TEST_F(TerminalDefaultsTest, TheShowMoreWindowsHaveTheColumnsTheyFill)
{
    const classlib::IniFile columns(work("Config/ShowMore.ini"));
    // One row per window: the caption that is also the section name, the number of columns, and
    // whether the last column is a hidden link.
    const struct {
        const char16_t* caption;
        int columns;
        bool hiddenLink;
    } windows[] = {{u"机构晨会", 4, true},      {u"新闻动态", 4, true},      {u"最新股票评级", 8, false},
                   {u"最新预测数据", 11, false}, {u"公司新闻动态", 3, false}, {u"最新公告信息", 3, false}};
    QStringList captions;
    for (const auto& window : windows) {
        const QString caption = QString::fromUtf16(window.caption);
        SCOPED_TRACE(caption.toStdString());
        captions << caption;
        // A column takes two keys, TitleN and WidthN, so a window of 4 columns has exactly 8. A
        // leftover key for a column that was taken away shows here.
        EXPECT_EQ(columns.keys(caption).size(), 2 * window.columns);
        int visibleWidth = 0;
        for (int c = 0; c < window.columns; ++c) {
            EXPECT_FALSE(columns.readString(caption, QStringLiteral("Title%1").arg(c), {}).isEmpty()) << c;
            bool isNumber = false;
            // toInt gives 0 for text that is no number, and a width of 0 means a hidden column.
            // The flag keeps an unreadable width from passing as hidden.
            const int width = columns.readString(caption, QStringLiteral("Width%1").arg(c), {}).toInt(&isNumber);
            EXPECT_TRUE(isNumber) << c;
            // The width is 0 for the last column of a window with a hidden link and for no other
            // column. For 机构晨会 that is column 3.
            EXPECT_EQ(width == 0, window.hiddenLink && c == window.columns - 1) << c;
            visibleWidth += width;
        }
        // The widths of a window may add up to 727 at most. A hidden column adds nothing.
        EXPECT_LE(visibleWidth, 751 - 24) << "within the window's list";
    }
    // Equal lists mean that the file has no section beyond these windows and keeps them in the
    // table's order. A new window needs a row in the table above.
    EXPECT_EQ(columns.sections(), captions);
}

// The statement frame shows its two texts; the macro-economy pages their explanations.
TEST_F(TerminalDefaultsTest, TheStatementsAndTheMacroExplanationsAreShipped)
{
    const classlib::IniFile statements(work("Config/QmxConfig.ini"));
    EXPECT_EQ(statements.readString(QStringLiteral("Config"), QStringLiteral("FMZ1"), {}),
              QStringLiteral("本产品声明：在本公司所知情的范围内，本公司以及财产上的利害关系人与所评测的证券没有任何利害关系。"));
    EXPECT_EQ(statements.readString(QStringLiteral("Config"), QStringLiteral("FMZ2"), {}),
              QStringLiteral("本栏目内容仅供参考，不构成任何投资和股票买卖的建议和依据，本公司产品不保证证券投资收益亦不参与分享投资收益，"
                             "用户据此入市,风险自担。"));
    const classlib::IniFile hints(work("Config/Hint.ini"));
    for (const char16_t* page : {u"宏观经济指数", u"GDP", u"消费信心指数", u"社会商品零售总额", u"CPI", u"城镇固定资产投资",
                                 u"行业固定资产投资", u"地区固定资产投资", u"PPI", u"进口额", u"出口额", u"货币供应量",
                                 u"外汇与黄金储备", u"财政收入", u"财政支出"}) {
        const QString text = hints.readString(QStringLiteral("指标解释"), QString::fromUtf16(page), {});
        // An absent text splits into a single empty part, so this also fails for a page without an
        // explanation.
        EXPECT_GE(text.split(u';').size(), 2) << QString::fromUtf16(page).toStdString() << ": lines parted by ';'";
    }
}

TEST_F(TerminalDefaultsTest, ThePrefixHintsHaveASectionPerLetterPosition)
{
    const classlib::IniFile hints(work("Config/PreName.ini"));
    EXPECT_EQ(hints.sections(), QStringList({"Pre1", "Pre2", "Pre3", "Pre4"}));
    // One capital letter, alone or followed by digits: A and A10 match, while AB and 10 do not.
    const QRegularExpression key(QStringLiteral("^[A-Z][0-9]*$"));
    for (const QString& section : hints.sections()) {
        EXPECT_FALSE(hints.keys(section).isEmpty()) << section.toStdString();
        for (const QString& letter : hints.keys(section)) {
            EXPECT_TRUE(key.match(letter).hasMatch()) << letter.toStdString();
            EXPECT_FALSE(hints.readString(section, letter, {}).isEmpty()) << letter.toStdString();
        }
    }
}

TEST_F(TerminalDefaultsTest, TheIndicatorNotesAreRichText)
{
    for (const char* note : {"mainhold", "retailLine", "DDX", "DDY", "DDZ"}) {
        const QByteArray rtf = contentsOf(work("Notes/") + QString::fromLatin1(note) + QStringLiteral(".rtf"));
        // The beginning and the end are checked as minimalRtf writes them, so a note that is cut
        // short fails at the closing brace.
        EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi")) << note;
        EXPECT_TRUE(rtf.endsWith("\\par\n}")) << note;
        EXPECT_GE(rtf.count("\\par"), 3) << note;
    }
}

TEST(TerminalDefaultsRtfTest, ParagraphsAreLinesAndCharactersBeyondAsciiAreEscaped)
{
    // Backslashes and braces are control characters in RTF and get a backslash. Lines are trimmed
    // and blank ones dropped, so two paragraphs remain. RTF writes a character beyond ASCII as a
    // signed 16-bit number with a substitute after it: 大 is U+5927, or 22823, while 部 is U+90E8,
    // or 37096, which is above 32767 and becomes 37096 - 65536 = -28440.
    EXPECT_EQ(minimalRtf(QStringLiteral("DDX {a}\\b\r\n\n  大部  \n")),
              QByteArray("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0\\fs20\n"
                         "DDX \\{a\\}\\\\b\\par\n"
                         "\\u22823?\\u-28440?\\par\n"
                         "}"));
}

// The title files' ids as the table kinds' processors sort by them.
struct TitleFile {
    const char* path;
    // Both ends of the range are allowed ids. The range need not match the number of records,
    // because ids may be left out.
    int firstId;
    int lastId;
    int records;
};

// Fina.CDS has 24 records for 25 possible ids, so at least one number is unused. cdtStat.CDS has
// 21 records for 18 ids, so at least three of its columns carry none. Adding a column means
// changing the count here and perhaps the last id.
const TitleFile titleFiles[] = {
    {"SecuCode/Fina.CDS", 10001, 10025, 24},
    {"SecuCode/cdtStat.CDS", 20001, 20018, 21},
    {"SecuCode/MHT.CDS", 50001, 50010, 10},
    {"SecuCode/Predict.CDS", 60001, 60015, 15},
};

TEST_F(TerminalDefaultsTest, TheTitleFilesHaveAColumnARecordWithUniqueIds)
{
    for (const TitleFile& file : titleFiles) {
        SCOPED_TRACE(file.path);
        classlib::ClientDataSet titles = loadPacket(contentsOf(work(file.path)));
        ASSERT_EQ(titles.recordCount(), file.records);
        QSet<QString> ids, names;
        titles.first();
        // The first record has to be the code column. The loop below starts from this same record.
        EXPECT_EQ(titles.fieldByName(QStringLiteral("Btitle")).asString(), QStringLiteral("代码"));
        for (; !titles.eof(); titles.next()) {
            const QString caption = titles.fieldByName(QStringLiteral("Btitle")).asString();
            const QString id = titles.fieldByName(QStringLiteral("Colid")).asString();
            EXPECT_FALSE(caption.isEmpty());
            EXPECT_GE(titles.fieldByName(QStringLiteral("ColWidth")).asInteger(), 70) << caption.toStdString();
            // As insert succeeds for a repeated name too, uniqueness is settled by the size of the
            // set after the loop.
            EXPECT_TRUE(names.insert(titles.fieldByName(QStringLiteral("FiledName")).asString()) != names.end());
            // A column may have no id. It still counts as a record and needs a caption, a width
            // and a name of its own, but the range and uniqueness checks do not apply.
            if (id.isEmpty())
                continue;
            EXPECT_FALSE(ids.contains(id)) << id.toStdString();
            ids.insert(id);
            // An id that is not a number reads as 0 and falls below the range.
            EXPECT_GE(id.toInt(), file.firstId) << caption.toStdString();
            EXPECT_LE(id.toInt(), file.lastId) << caption.toStdString();
        }
        EXPECT_EQ(names.size(), file.records);
    }
}

// The rows are filled by column caption: the captions the fills know.
TEST_F(TerminalDefaultsTest, TheTitleFilesCarryTheCaptionsTheRowsAreFilledBy)
{
    // Links a caption to its id, so renaming a caption or renumbering a column in the sources
    // fails here. The empty id of 最近一年涨跌 is expected: that column is found by its caption alone.
    const struct {
        const char* path;
        const char16_t* caption;
        const char* id;
    } columns[] = {
        {"SecuCode/Fina.CDS", u"每股收益", "10003"},       {"SecuCode/Fina.CDS", u"净资产负债率%", "10019"},
        {"SecuCode/Fina.CDS", u"流通B股", "10025"},        {"SecuCode/cdtStat.CDS", u"一年最高价", "20011"},
        {"SecuCode/cdtStat.CDS", u"连续涨跌天数", "20013"}, {"SecuCode/cdtStat.CDS", u"最近一年涨跌", ""},
        {"SecuCode/cdtStat.CDS", u"最近半年换手率", "20018"}, {"SecuCode/MHT.CDS", u"前十大流通股股东占比", "50009"},
        {"SecuCode/Predict.CDS", u"2013预测家数", "60015"},
    };
    for (const auto& column : columns) {
        const QString caption = QString::fromUtf16(column.caption);
        SCOPED_TRACE(caption.toStdString());
        classlib::ClientDataSet titles = loadPacket(contentsOf(work(column.path)));
        // Asserted because the id is read from the record that locate moves to.
        ASSERT_TRUE(titles.locate(QStringLiteral("Btitle"), {caption}));
        EXPECT_EQ(titles.fieldByName(QStringLiteral("Colid")).asString(), QString::fromLatin1(column.id));
    }
}

TEST_F(TerminalDefaultsTest, TheServerServesTheTitleFilesAsShipped)
{
    ContentFiles files({});
    addMarketFiles(files, filesMarket());
    for (const TitleFile& file : titleFiles) {
        // The path is asked for with backslashes, as SecuCode\Fina.CDS, while the file on disk is
        // read with forward slashes.
        const QString asked = QString::fromLatin1(file.path).replace(u'/', u'\\');
        const ContentFiles::File served = files.read(asked, 1 << 20);
        EXPECT_EQ(served.outcome, ContentFiles::Outcome::Found) << file.path;
        // The bytes served for the test market and the bytes shipped to the terminal must be
        // identical. A change to how the title files are made has to reach both.
        EXPECT_EQ(served.bytes, contentsOf(work(file.path))) << file.path;
    }
}

// The sources copied into folder, every file last written at modified.
void copySources(const QString& folder, const QDateTime& modified)
{
    // The function returns nothing because the ASSERT macros leave it with a plain return.
    const QDir sources(QStringLiteral(TERMINAL_DEFAULT_SOURCES));
    QDirIterator files(sources.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        // The path relative to the sources is kept, so subfolders are made again below the target
        // folder before the copy.
        const QString target = folder + u'/' + sources.relativeFilePath(files.next());
        ASSERT_TRUE(QDir().mkpath(QFileInfo(target).path()));
        ASSERT_TRUE(QFile::copy(files.filePath(), target));
        QFile copy(target);
        // setFileTime works only on an open file, so the copy is opened first, for reading only,
        // which leaves its content as it was.
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && copy.setFileTime(modified, QFileDevice::FileModificationTime));
    }
}

TEST(TerminalDefaultsSourcesTest, TheSameSourcesWrittenAtOtherTimesMakeTheSameSearchArchive)
{
    std::vector<QByteArray> archives;
    // One moment lies in the past and the other is now. A zip entry records a modification time,
    // so the two archives would differ if the files' own times were used.
    for (const QDateTime& modified : {QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)), QDateTime::currentDateTime()}) {
        QTemporaryDir sources;
        QTemporaryDir output;
        copySources(sources.path(), modified);
        QString error;
        ASSERT_TRUE(writeTerminalDefaults(sources.path(), output.path(), &error)) << error.toStdString();
        archives.push_back(contentsOf(output.filePath(QStringLiteral("work/Config/Search.zip"))));
    }
    // Without this check two missing archives, both read as empty, would count as equal.
    EXPECT_FALSE(archives.front().isEmpty());
    EXPECT_EQ(archives.front(), archives.back());
}

TEST(TerminalDefaultsSourcesTest, AMissingSourceIsReported)
{
    QTemporaryDir sources;
    QTemporaryDir output;
    QString error;
    // The source folder exists but is empty. The writer must return false and name a file it did
    // not find, so that the message tells what is lacking.
    EXPECT_FALSE(writeTerminalDefaults(sources.path(), output.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("HL.Ini"))) << error.toStdString();
}

// The web settings' addresses lie below the recorded local base, which is the
// stand-alone server's HTTP port as shipped; the terminal moves them onto its
// own server's port at every start.
TEST_F(TerminalDefaultsTest, TheWebSettingsLeadToTheLocalServersPages)
{
    const classlib::IniFile server(QStringLiteral(SHIPPED_CONFIG));
    // The base is put together from the address and port in the server's shipped configuration,
    // with a slash at the end. Changing either there without changing the web settings fails this
    // test.
    const QString base = QStringLiteral("http://%1:%2/").arg(
        server.readString(QStringLiteral("Server"), QStringLiteral("ListenAddress"), {}),
        server.readString(QStringLiteral("Server"), QStringLiteral("HttpPort"), {}));
    const classlib::IniFile web(work("Config/WebInfo.txt"));
    EXPECT_EQ(web.readString(QStringLiteral("LocalServer"), QStringLiteral("HttpBase"), {}), base);
    int addresses = 0;
    for (const QString& section : web.sections()) {
        for (const QString& key : web.keys(section)) {
            const QString value = web.readString(section, key, {});
            // Only values that contain "http" are treated as addresses; captions, numbers and
            // other settings are passed over.
            if (!value.contains(QStringLiteral("http")))
                continue;
            ++addresses;
            EXPECT_TRUE(value.startsWith(base)) << section.toStdString() << "/" << key.toStdString();
        }
    }
    // The exact count shows that the loop really met the addresses, HttpBase itself among them. A
    // setting with a new address means raising this number.
    EXPECT_EQ(addresses, 11);
    EXPECT_EQ(web.readString(QStringLiteral("QWGG"), QStringLiteral("WebAddr"), {}), base + QStringLiteral("QWGG/"));
    // The four keys lie in one section, which has the same name as the first of them.
    for (const char* page : {"炒股大赛", "大赛牛股", "大赛牛人", "三人行"})
        EXPECT_TRUE(web.readString(QStringLiteral("炒股大赛"), QString::fromUtf8(page), {}).startsWith(base + QStringLiteral("Site/Contest/")))
            << page;
    // A bare host without "http", so it is not one of the addresses counted above.
    EXPECT_EQ(web.readString(QStringLiteral("WebPages"), QStringLiteral("AllowedHosts"), {}), QStringLiteral("127.0.0.1"));
}

TEST_F(TerminalDefaultsTest, TheWebSettingsHoldTheShellsKeysInTheFormsTheyAreRead)
{
    const classlib::IniFile web(work("Config/WebInfo.txt"));
    // Section and key are taken as UTF-8 bytes, so Chinese names can be passed as plain literals.
    // An absent key gives "(missing)", which matches none of the expected values.
    const auto value = [&web](QByteArrayView section, QByteArrayView key) {
        return web.readString(QString::fromUtf8(section), QString::fromUtf8(key), QStringLiteral("(missing)"));
    };
    EXPECT_EQ(value("StateScrollSpeed", "Speed"), QStringLiteral("12"));
    EXPECT_EQ(value("MessCenter", "MessCenter"), QStringLiteral("1"));
    EXPECT_EQ(value("Login", "E2000"), QStringLiteral("手机号码长度不正确。"));
    EXPECT_EQ(value("Login", "E101"), QStringLiteral("用户名非法,只能为手机号码"));
    EXPECT_EQ(value("Login", "E103"), QStringLiteral("手机号码不存在，请重新输入。"));
    // Read as a boolean, with false as the default so that an absent key fails. The section is
    // asked for as login here and as Login above, and both spellings must find their keys.
    EXPECT_TRUE(web.readBool(QStringLiteral("login"), QStringLiteral("canRegister"), false));
    for (const char* kind : {"1", "2", "3"}) {
        SCOPED_TRACE(kind);
        // Gives OtherLogin1 to OtherLogin3. The number returns at the end of the page's address.
        const QByteArray page = QByteArray("OtherLogin") + kind;
        EXPECT_TRUE(value(page, "title").startsWith(QStringLiteral("[模拟]")));
        EXPECT_TRUE(value(page, "loginurl").endsWith(QStringLiteral("/Site/OtherLogin/%1").arg(kind)));
        EXPECT_EQ(value(page, "height"), QStringLiteral("440"));
        EXPECT_EQ(value(page, "width"), QStringLiteral("550"));
        EXPECT_EQ(value(page, "timeout"), QStringLiteral("10000"));
        // Read as Delphi's ini reader reads a section: it exists when it holds a key.
        EXPECT_FALSE(web.keys(QStringLiteral("OtherLogin1Visble") + QLatin1String(kind)).isEmpty());
    }
    // One value holds three parts parted by commas: an address and two numbers. The address must
    // not contain a comma itself, or the split would give more than three parts.
    const QStringList retrieval = value("找回密码", "找回密码").split(u',');
    ASSERT_EQ(retrieval.size(), 3);
    EXPECT_TRUE(retrieval[0].endsWith(QStringLiteral("/Site/FindPassword")));
    EXPECT_EQ(retrieval.mid(1), QStringList({"504", "744"}));
    EXPECT_TRUE(value("StockF9", "JJCG").startsWith(QStringLiteral("注：基金持股数据来源于基金季报和年报")));
    // The #13 is part of the text as three plain characters, not a line break.
    const QString tip = QStringLiteral("注：涨幅根据机构和分析师120日内推荐的所有股票单月最大#13涨幅的平均值计算得出，推荐日满30日后计入考核。");
    EXPECT_EQ(value("JGDCK", "JG"), tip);
    EXPECT_EQ(value("JGDCK", "FXS"), tip);
}

// The status bar reads its index slots as lines, a row number repeated.
TEST_F(TerminalDefaultsTest, TheStatusBarsIndexSlotsAreIndexesOfTheMarket)
{
    const QString text = QString::fromUtf8(contentsOf(work("Config/WebInfo.txt")));
    // The search includes the line break after the heading, so it relies on the file having plain
    // \n line ends. With \r\n the section would not be found.
    const qsizetype start = text.indexOf(QStringLiteral("[StateCFG]\n"));
    ASSERT_GE(start, 0);
    // The section runs to the first blank line, and mid(1) drops its heading. A blank line between
    // two slots would end the section early.
    const QStringList lines = text.mid(start).section(QStringLiteral("\n\n"), 0, 0).split(u'\n').mid(1);
    // A line gives the row, a caption without commas, a six-digit code and market type 9 or 19.
    // Any other line in the section, even a comment, fails the match.
    static const QRegularExpression slot(QStringLiteral("^([12])=([^,]+),(\\d{6}),(9|19)$"));
    QMap<QString, QStringList> rows;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = slot.match(line);
        ASSERT_TRUE(match.hasMatch()) << line.toStdString();
        // Four GBK bytes leave room for two Chinese characters.
        EXPECT_LE(classlib::toGbk(match.captured(2)).size(), 4) << line.toStdString();
        // Type and code are looked up together, because the same digits can name different
        // securities in different markets: 000001 is an index here and a share elsewhere.
        const Security* index = filesMarket().universe().find(match.captured(4).toInt(), match.captured(3));
        EXPECT_TRUE(index) << line.toStdString();
        rows[match.captured(1)] << match.captured(3);
    }
    // Row 1 must hold exactly these two indexes in this order. Row 2 is free in its choice but
    // needs at least two.
    EXPECT_EQ(rows.value(QStringLiteral("1")), QStringList({"000001", "399001"}));
    EXPECT_GE(rows.value(QStringLiteral("2")).size(), 2);
}

TEST_F(TerminalDefaultsTest, TheVersionFileGivesVersionFiveThreeAndTheReportText)
{
    const classlib::IniFile upgrade(work("Config/Upgrade.ini"));
    const QString lastDate = upgrade.readString(QStringLiteral("Upgrade"), QStringLiteral("LastDate"), {});
    // The date and the version stand together without a space. Any date of this form will do, but
    // the version is fixed, so a new version number has to be entered here too.
    static const QRegularExpression version(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}\\(V5\\.3\\.12\\)$"));
    EXPECT_TRUE(version.match(lastDate).hasMatch()) << lastDate.toStdString();
    EXPECT_EQ(upgrade.readString(QStringLiteral("RegInfo"), QStringLiteral("ReportInfo"), {}),
              QStringLiteral("KTLV_0_0_0"));
}

TEST_F(TerminalDefaultsTest, TheCustomButtonsAreGbkLinesOfACaptionAnAddressAndAParameter)
{
    const QByteArray bytes = contentsOf(work("Config/CustomButton.cfg"));
    const QString text = classlib::fromGbk(bytes);
    // Decoding and encoding again must give back the same bytes. Bytes that are not valid GBK
    // would be lost on the way and show here.
    EXPECT_EQ(classlib::toGbk(text), bytes);
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        // Takes what follows the first equals sign, so an address or parameter may contain another
        // one. For 我的自选=分类报价,我的自选 the caption is 我的自选, the address 分类报价 and the parameter 我的自选.
        const QString value = line.section(u'=', 1);
        EXPECT_FALSE(line.section(u'=', 0, 0).isEmpty()) << line.toStdString();
        EXPECT_FALSE(value.section(u',', 0, 0).trimmed().isEmpty()) << line.toStdString();
        // The comma is needed even when the parameter after it is empty.
        EXPECT_TRUE(value.contains(u',')) << line.toStdString();
    }
    EXPECT_TRUE(lines.contains(QStringLiteral("我的自选=分类报价,我的自选")));
}

// The captions from the top down to a menu record, joined by "|".
QString menuPath(const QMap<int, QPair<int, QString>>& records, int id)
{
    // Climbs from the record to its parents, putting each caption in front, and stops at the
    // root's id, -1. With e1 under B under A it gives A|B|e1. The record and its ancestors must
    // already be in the map: an unknown id reads as an empty caption with parent 0, which would
    // lead the climb to record 0.
    QStringList path;
    for (int at = id; at >= 0; at = records.value(at).first)
        path.prepend(records.value(at).second);
    return path.join(u'|');
}

TEST_F(TerminalDefaultsTest, TheMenuTemplateIsAMenuPacketWhoseEntriesFindTheirGroupsByCaption)
{
    const QByteArray bytes = contentsOf(output_->filePath(QStringLiteral("system/Config/MenuTemplate.dat")));
    const classlib::DataPacket packet = classlib::readDataPacket(bytes);
    QStringList fields;
    for (const classlib::FieldDef& field : packet.fields)
        fields << field.name + u'/' + QString::number(field.size);
    // The order and the sizes of the fields are fixed. The sizes of the text fields are also the
    // limits by which the template builder refuses a source; ParentMenuName is narrower than
    // MenuName, so a group's caption has to be shorter than an entry's.
    EXPECT_EQ(fields, QStringList({"ID/0", "ParentID/0", "MenuName/30", "ParentMenuName/20", "AddressNo/0",
                                   "AddressName/30", "ParamValue/50", "IsRadioMenu/0", "AddressIsOk/0"}));

    classlib::ClientDataSet menu = loadPacket(bytes);
    const auto field = [&menu](const char* name) { return menu.fieldByName(QLatin1String(name)); };
    menu.first();
    // The root comes first, and its id of -1 is what top-level records give as their parent. The
    // loop below starts with the record after it.
    EXPECT_EQ(field("ID").asInteger(), -1);
    EXPECT_EQ(field("MenuName").asString(), QStringLiteral("Root"));
    QMap<int, QPair<int, QString>> records;
    QSet<QString> groups;
    QMap<QString, QStringList> entries;  // path: address name, parameter
    for (menu.next(); !menu.eof(); menu.next()) {
        const int id = field("ID").asInteger(), parent = field("ParentID").asInteger();
        const QString caption = field("MenuName").asString();
        SCOPED_TRACE(caption.toStdString());
        ASSERT_FALSE(records.contains(id));
        // A parent has to be a group already read, so a reader can build the tree in one pass.
        ASSERT_TRUE(parent == -1 || groups.contains(records.value(parent).second)) << "its group comes first";
        EXPECT_EQ(field("ParentMenuName").asString(), parent == -1 ? QString() : records.value(parent).second);
        // Stored before menuPath is called for an entry, because the climb starts at the entry's
        // own record.
        records.insert(id, {parent, caption});
        // An AddressNo of -1 marks a group, which has no address. Entries have 0 and must name
        // one.
        if (field("AddressNo").asInteger() == -1) {
            // Entries name their group by caption, so two groups with the same caption could not
            // be told apart.
            EXPECT_FALSE(groups.contains(caption)) << "a group's caption is unique";
            EXPECT_TRUE(field("AddressName").asString().isEmpty());
            groups.insert(caption);
            continue;
        }
        EXPECT_EQ(field("AddressNo").asInteger(), 0);
        EXPECT_EQ(field("AddressIsOk").asInteger(), 0);
        EXPECT_FALSE(field("AddressName").asString().isEmpty());
        entries.insert(menuPath(records, id), {field("AddressName").asString(), field("ParamValue").asString(),
                                                      QString::number(field("IsRadioMenu").asInteger())});
    }
    // The values are address name, parameter and radio mark. Of the two colour schemes only this
    // one is marked 1.
    EXPECT_EQ(entries.value(QStringLiteral("系统|配色方案|股市经典")), QStringList({"皮肤设置", "BlackColorSet.suc", "1"}));
    EXPECT_EQ(entries.value(QStringLiteral("系统|配色方案|夏日激情")), QStringList({"皮肤设置", "RedColorSet.suc", "0"}));
    EXPECT_EQ(entries.value(QStringLiteral("系统|字体调节|默认字体")), QStringList({"字体设置", "0", "1"}));
    for (const char* page : {"个股资讯", "基金资讯", "个股评测", "机构大参考"})
        EXPECT_EQ(entries.value(QStringLiteral("资讯|") + QString::fromUtf8(page)).value(0), QString::fromUtf8(page));
    // The same boards stand under two groups. The second group's caption ends in an ideographic
    // space, U+3000, which makes it differ from the first one and keeps group captions unique.
    for (const QString& boards : {QStringLiteral("股票|我的股票|"), QStringLiteral("我的专区|我的股票\u3000|")})
        EXPECT_EQ(entries.value(boards + QStringLiteral("我的自选")), QStringList({"分类报价", "我的自选", "0"}));
    QStringList top;
    // A QMap runs through its values in ascending key order, so the top-level captions come out in
    // the order of their ids and not of insertion.
    for (const auto& [parent, caption] : records)
        if (parent == -1)
            top << caption;
    EXPECT_EQ(top, QStringList({"系统", "行情", "分析", "资讯", "股票", "我的专区"}));
}

TEST(MenuTemplateTest, GroupsComeFromThePathsAndEntriesNameTheirAddresses)
{
    QString error;
    // A line holds a path, an address name and optionally a parameter and a radio mark, parted by
    // tabs. Comments, blank lines and both kinds of line ends are mixed in to show that they add
    // no record.
    const std::optional<QByteArray> packet = menuTemplatePacket(QStringLiteral("# comment\r\n"
                                                                               "A|B|e1\tPage\t7\t1\r\n"
                                                                               "\n"
                                                                               "A|e2\tOther\n"
                                                                               "C|B　|e1\tPage\t7\n"),
                                                                &error);
    ASSERT_TRUE(packet) << error.toStdString();
    classlib::ClientDataSet menu = loadPacket(*packet);
    QStringList rows;
    for (menu.first(); !menu.eof(); menu.next()) {
        QStringList values;
        for (const char* name : {"ID", "ParentID", "MenuName", "ParentMenuName", "AddressNo", "AddressName",
                                 "ParamValue", "IsRadioMenu", "AddressIsOk"})
            values << menu.fieldByName(QLatin1String(name)).asString();
        rows << values.join(u',');
    }
    // Ids count up from 0 in order of appearance, and a group is written just before the first
    // entry that needs it. A|e2 adds no second A but points back to id 0. The B with a wide space
    // is another caption than B, so it becomes group 5. An absent parameter is empty and an absent
    // radio mark is 0. AddressIsOk is 1 for groups and 0 for entries.
    EXPECT_EQ(rows, QStringList({"-1,-1,Root,,-1,,,0,1", "0,-1,A,,-1,,,0,1", "1,0,B,A,-1,,,0,1",
                                 "2,1,e1,B,0,Page,7,1,0", "3,0,e2,A,0,Other,,0,0", "4,-1,C,,-1,,,0,1",
                                 "5,4,B　,C,-1,,,0,1", "6,5,e1,B　,0,Page,7,0,0"}));
}

TEST(MenuTemplateTest, ASourceTheLoadersWouldMisreadIsRefusedWithItsLine)
{
    // The length limits count GBK bytes, two for a Chinese character. The 16 characters of the
    // long caption and address make 32 bytes, over 30; the parameter's 26 make 52, over 50; the
    // group's 11 make 22, over the 20 of ParentMenuName, though they would fit MenuName.
    const struct {
        const char* source;
        const char* fault;
    } cases[] = {
        {"A|e\n", "line 1: "},
        {"A|e\tPage\t1\t1\tx\n", "line 1: "},
        {"A|e\t\n", "line 1: "},
        {"A||e\tPage\n", "line 1: "},
        {"A|e\tPage\t\t2\n", "line 1: the radio flag"},
        {"A|一二三四五六七八九十一二三四五六\tPage\n", "line 1: a text longer"},
        {"A|e\t一二三四五六七八九十一二三四五六\n", "line 1: a text longer"},
        {"A|e\tPage\t" "一二三四五六七八九十一二三四五六七八九十一二三四五六\n", "line 1: a text longer"},
        {"一二三四五六七八九十一|e\tPage\n", "line 1: the group caption"},
        {"A|e\tPage\n#\nA|e\tOther\n", "line 3: the path A|e is given twice"},
        {"A|B\tPage\nA|B|e\tPage\n", "line 2: the entry A|B stands where a group is"},
        {"A|B|e\tPage\nA|B\tPage\n", "line 2: the entry A|B stands where a group is"},
        {"A|X|e\tPage\nB|X|e\tPage\n", "line 2: two groups are captioned X"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.source);
        QString error;
        EXPECT_FALSE(menuTemplatePacket(QString::fromUtf8(bad.source), &error));
        // Only the beginning is compared. Where the table gives just a line number, the rest of
        // the message may be reworded freely.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(bad.fault))) << error.toStdString();
    }
}

}  // namespace

// The shipped skin list must equal, byte for byte, what skinInfoFile makes, so a skin added on one
// side has to appear on the other.
TEST_F(TerminalDefaultsTest, TheSkinInfoIsTheOneTheServerServes)
{
    EXPECT_EQ(contentsOf(work("Config/skinInfo.txt")), skinInfoFile());
}
