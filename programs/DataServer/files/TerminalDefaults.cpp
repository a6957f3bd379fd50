/*
 * Writes a tree of default files for the terminal below an output folder, some copied from sources
 * and some made in code. DefaultsWriter runs the steps in one chain, and its helpers share the two
 * folders and the error pointer: a step that fails records its reason through fail and returns
 * false, which ends the chain. Most files pass through save, which makes the target's folder
 * first; the search archive is written by the zip library instead. The functions at the end build
 * the made files' bytes and need no writer.
 */
#include "DataServer/files/TerminalDefaults.h"

#include "DataServer/accounts/SkinArchives.h"
#include "DataServer/files/ColumnTitles.h"
#include "DataServer/files/MenuTemplate.h"
#include "DataServer/market/TradingCalendar.h"
#include "DataServer/market/Universe.h"

#include "ZorCompresse100/ZipArchive.h"

#include "classlib/DataPacket.h"
#include "classlib/Gbk.h"
#include "classlib/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace dataserver {
namespace {

using classlib::FieldDef;
using classlib::FieldType;

// The key is ASCII and is read as Latin-1, the name is UTF-16; conditionTable converts each
// accordingly.
struct Condition {
    const char* condition;
    const char16_t* name;
};

const Condition conditions[] = {
    {"MA_GOLDEN_CROSS", u"均线金叉"},   {"MA_DEAD_CROSS", u"均线死叉"},     {"MACD_GOLDEN_CROSS", u"MACD金叉"},
    {"MACD_DEAD_CROSS", u"MACD死叉"},   {"VOLUME_BREAKOUT", u"放量突破"},   {"BIG_BUY", u"大单买入"},
    {"BIG_SELL", u"大单卖出"},          {"NEW_HIGH", u"创新高"},            {"NEW_LOW", u"创新低"},
    {"LIMIT_UP", u"封涨停"},            {"LIMIT_DOWN", u"封跌停"},
};

// A character of rich text: the control characters escaped, and every one
// beyond ASCII as its UTF-16 unit (a signed number) with "?" for readers
// without Unicode.
QByteArray rtfCharacter(QChar c)
{
    // These three characters are syntax in rich text; written bare they would start a control word
    // or open or close a group.
    if (c == u'\\' || c == u'{' || c == u'}')
        return QByteArray(1, '\\') + char(c.unicode());
    if (c.unicode() < 0x80)
        return QByteArray(1, char(c.unicode()));
    // The number is signed 16-bit, so units from 0x8000 up turn negative: U+4E2D is written as
    // 20013, U+FF08 as -248. A character outside the basic plane arrives as two surrogate units
    // and becomes two escapes.
    return "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
}

QByteArray defaultsPacket(QList<FieldDef> fields, std::vector<QVariantList> rows)
{
    classlib::DataPacket packet;
    packet.fields = std::move(fields);
    packet.rows = std::move(rows);
    return classlib::writeDataPacket(packet);
}

// Writes the tree of defaults, stopping at the first failure.
class DefaultsWriter {
public:
    // The error pointer may be null; the writer keeps it without owning it, so the string must
    // live as long as the writer.
    DefaultsWriter(const QString& sources, const QString& output, QString* error)
        : sources_(sources), output_(output), error_(error)
    {
    }

    // The && chain runs from left to right and stops at the first step that returns false. Files
    // written by earlier steps stay in place, so a failed run can leave a partial tree.
    bool write()
    {
        return copy(u"HL.Ini", u"system/Config/HL.Ini") && copy(u"WebInfo.txt", u"work/Config/WebInfo.txt")
               && copy(u"Upgrade.ini", u"work/Config/Upgrade.ini")
               && copy(u"template/L1_Dist_TradeTrend.xml", u"system/template/L1_Dist_TradeTrend.xml")
               && copy(u"Config/FieldRelationShip.xml", u"work/Config/FieldRelationShip.xml")
               && copy(u"Plugin/WeirInfo/CnFields.ini", u"work/Plugin/WeirInfo/CnFields.ini")
               && gbkText(u"klineshape.txt", u"work/Config/klineshape.txt")
               && gbkText(u"CustomButton.cfg", u"work/Config/CustomButton.cfg") && mainMenu() && searchArchive()
               && localSettings() && indicatorNotes() && columnTitles()
               && save(u"work/F9/CJ_JYRQ/DateList.dat", tradingDayList(TradingCalendar::shipped()))
               && save(u"work/KTLV/SSJY/CFYZ.dat", conditionTable())
               && save(u"work/SecuCode/Def/CodeNum2AndMarketList.dat", codePrefixTable())
               && save(u"work/SecuCode/Def/CodeInfoTable.dat", codeInfoTable())
               && save(u"work/Config/skinInfo.txt", skinInfoFile());
    }

private:
    // Always returns false, so a step can record its reason and give up in one return statement.
    // On success the caller's string is never touched.
    bool fail(const QString& why)
    {
        if (error_)
            *error_ = why;
        return false;
    }

    // A file that cannot be opened has its reason recorded here already, so callers only pass the
    // failure on. An empty file is not a failure: it gives empty bytes, not nothing.
    std::optional<QByteArray> source(QStringView name)
    {
        QFile file(sources_ + u'/' + name.toString());
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
            return std::nullopt;
        }
        return file.readAll();
    }

    // The target is relative to the output folder, and missing parent folders are made on the way,
    // so the steps need no particular order for the sake of folders.
    bool save(QStringView target, const QByteArray& bytes)
    {
        const QString path = output_ + u'/' + target.toString();
        if (!QDir().mkpath(QFileInfo(path).path()))
            return fail(QStringLiteral("cannot make the folder of %1").arg(path));
        QString why;
        return classlib::saveFileSafely(path, bytes, &why) || fail(QStringLiteral("cannot write %1: %2").arg(path, why));
    }

    // Carries the bytes over unchanged, so the source must already be in the encoding its reader
    // expects; gbkText is the variant that converts.
    bool copy(QStringView name, QStringView target)
    {
        const std::optional<QByteArray> bytes = source(name);
        return bytes && save(target, *bytes);
    }

    // Texts the terminal reads as GBK (the shape table, the menu's custom
    // buttons); their sources are UTF-8.
    bool gbkText(QStringView name, QStringView target)
    {
        const std::optional<QByteArray> text = source(name);
        return text && save(target, classlib::toGbk(QString::fromUtf8(*text)));
    }

    // The product's menu template, a data packet made from its text.
    bool mainMenu()
    {
        const std::optional<QByteArray> text = source(u"MenuTemplate.txt");
        if (!text)
            return false;
        QString why;
        const std::optional<QByteArray> packet = menuTemplatePacket(QString::fromUtf8(*text), &why);
        // Only a template that cannot be turned into a packet is reported with this prefix; a
        // failed save has already set its own message.
        return packet ? save(u"system/Config/MenuTemplate.dat", *packet)
                      : fail(QStringLiteral("MenuTemplate.txt, ") + why);
    }

    // The settings the terminal's pages (the quote tables, the chart window,
    // the status bar, the rating and ranking pages, the show-more windows, the
    // statement frame, the macro-economy pages) read from the work
    // configuration folder, UTF-8 as the ini reader takes them.
    bool localSettings()
    {
        for (const char16_t* name :
             {u"DefineModule_New.ini", u"MyStockInfo.txt", u"PcAccuracy.ini", u"SystemCfg.ini", u"PreName.ini",
              u"XmlTitleFieldMap.ini", u"tvinfo.txt", u"ShowMore.ini", u"QmxConfig.ini", u"Hint.ini"}) {
            // The same relative path serves both sides: Config/Hint.ini among the sources becomes
            // work/Config/Hint.ini in the output.
            const QString file = QStringLiteral("Config/") + QString::fromUtf16(name);
            if (!copy(file, QStringLiteral("work/") + file))
                return false;
        }
        return true;
    }

    // The notes the chart window shows as rich text; their sources are plain
    // UTF-8 text, a paragraph a line.
    bool indicatorNotes()
    {
        for (const char16_t* name : {u"mainhold", u"retailLine", u"DDX", u"DDY", u"DDZ"}) {
            const QString note = QStringLiteral("Notes/") + QString::fromUtf16(name);
            const std::optional<QByteArray> text = source(note + QStringLiteral(".txt"));
            // A missing source stops here before save is reached, so no empty note is written in
            // its place.
            if (!text || !save(QStringLiteral("work/") + note + QStringLiteral(".rtf"), minimalRtf(QString::fromUtf8(*text))))
                return false;
        }
        return true;
    }

    // The titles come from code rather than from the sources folder; each file brings its own path
    // below work and its finished packet.
    bool columnTitles()
    {
        for (const ColumnTitleFile& file : columnTitleFiles())
            if (!save(QStringLiteral("work/") + file.path, file.packet))
                return false;
        return true;
    }

    // An archive's entries carry their files' modification times: the lists
    // are zipped from copies stamped with one fixed time, so that the same
    // sources make the same archive whenever they were checked out.
    bool searchArchive()
    {
        // The zip library writes this target itself, without going through save, so the folder has
        // to be made here.
        const QString target = output_ + QStringLiteral("/work/Config/Search.zip");
        if (!QDir().mkpath(QFileInfo(target).path()))
            return fail(QStringLiteral("cannot make the folder of %1").arg(target));
        // The temporary folder is deleted with its content when the function returns, on the
        // failing paths too; the archive has to be complete by then.
        const QTemporaryDir stamped;
        if (!stamped.isValid())
            return fail(QStringLiteral("cannot make a temporary folder: %1").arg(stamped.errorString()));
        const QString folder = sources_ + QStringLiteral("/Search");
        // Takes only the .dat files directly in the Search folder, not those in folders below it.
        // The first copy that fails ends the step before anything is zipped.
        for (const QFileInfo& list : QDir(folder).entryInfoList({QStringLiteral("*.dat")}, QDir::Files))
            if (!copyStamped(list.filePath(), stamped.filePath(list.fileName())))
                return false;
        if (!ZorCompresse100::NewIZipInstance()->ZipFilesByExt(stamped.path(), QStringLiteral("dat"), target))
            return fail(QStringLiteral("cannot zip %1 into %2").arg(folder, target));
        return true;
    }

    // Zip entries hold local times: a fixed local time gives them the same
    // time in every zone.
    bool copyStamped(const QString& source, const QString& copy)
    {
        static const QDateTime stamp(QDate(2024, 1, 1), QTime(12, 0), Qt::LocalTime);
        QFile original(source);
        // QFile::copy does not overwrite an existing file, which the fresh temporary folder rules
        // out.
        if (!original.copy(copy))
            return fail(QStringLiteral("cannot copy %1 for the archive: %2").arg(source, original.errorString()));
        QFile copied(copy);
        // Setting a file's time needs an open file, so the copy is opened although nothing is read
        // from it. The source file keeps its own time.
        if (!copied.open(QIODevice::ReadOnly) || !copied.setFileTime(stamp, QFileDevice::FileModificationTime))
            return fail(QStringLiteral("cannot stamp %1 for the archive: %2").arg(copy, copied.errorString()));
        return true;
    }

    QString sources_;
    QString output_;
    QString* error_;
};

}  // namespace

// The header names code page 936 and one Chinese font, used at \fs20, which is half points and so
// 10 point text. The body is pure ASCII whatever the text holds, because rtfCharacter escapes the
// rest.
QByteArray minimalRtf(const QString& text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\\f0\\fs20\n";
    for (const QString& line : text.split(u'\n')) {
        // Trimming also takes the carriage return off lines that end in CR LF. Lines left empty
        // are dropped, so blank lines in the source make no empty paragraphs.
        const QString paragraph = line.trimmed();
        if (paragraph.isEmpty())
            continue;
        for (const QChar c : paragraph)
            rtf += rtfCharacter(c);
        // The line break ends the control word, so the next paragraph's first letter is not read
        // as part of it; rich text shows only the \par.
        rtf += "\\par\n";
    }
    // Closes the group opened by the first brace of the header; without it the document would be
    // incomplete.
    return rtf + '}';
}

// Covers the calendar's whole range, days still to come included, as it does not look at the
// current date.
QByteArray tradingDayList(const TradingCalendar& calendar)
{
    std::vector<QVariantList> rows;
    const std::optional<std::span<const QDate>> days = calendar.tradingDays(calendar.firstCovered(), calendar.lastCovered());
    // Newest first: readers take the list's first day as the latest.
    const std::span<const QDate> inOrder = days.value_or(std::span<const QDate>());
    for (auto day = inOrder.rbegin(); day != inOrder.rend(); ++day)
        rows.push_back({day->toString(QStringLiteral("yyyy-MM-dd"))});
    // The width of 10 is exactly the length of yyyy-MM-dd, as in 2024-01-02.
    return defaultsPacket({{QStringLiteral("TradingDay"), FieldType::String, 10}}, std::move(rows));
}

// Rows keep the order of the conditions array. Neither field states a width, unlike those of the
// date and prefix tables.
QByteArray conditionTable()
{
    std::vector<QVariantList> rows;
    for (const Condition& c : conditions)
        rows.push_back({QString::fromLatin1(c.condition), QString::fromUtf16(c.name)});
    return defaultsPacket({{QStringLiteral("CONDITION"), FieldType::String}, {QStringLiteral("CONDITIONNAME"), FieldType::String}},
                          std::move(rows));
}

// The prefixes come from the universe, so the table follows its code rules without a second list
// here; every prefix gets the same label.
QByteArray codePrefixTable()
{
    std::vector<QVariantList> rows;
    for (const QString& prefix : Universe::shenzhenCodePrefixes())
        rows.push_back({prefix, QStringLiteral("1")});
    return defaultsPacket({{QStringLiteral("CodeNum2Char"), FieldType::String, 2}, {QStringLiteral("MarketLabel"), FieldType::String, 2}},
                          std::move(rows));
}

// One record of zeros rather than an empty table, so a reader finds a row with all three fields
// set.
QByteArray codeInfoTable()
{
    return defaultsPacket({{QStringLiteral("RecDate"), FieldType::Integer},
                           {QStringLiteral("RecTime"), FieldType::Integer},
                           {QStringLiteral("LastRecDate"), FieldType::Integer}},
                          {{0, 0, 0}});
}

// True only if every step succeeded; otherwise the error, when one is given, holds the reason of
// the step that failed.
bool writeTerminalDefaults(const QString& sources, const QString& output, QString* error)
{
    return DefaultsWriter(sources, output, error).write();
}

}  // namespace dataserver
