/*
 * Reads the marquee's data packet into rows, joins their titles into one text for scrolling, and
 * works out what a click on an item should do. Load replaces the rows that the other functions
 * read. A click only yields a description of the action, and carrying it out is left to the
 * caller.
 */
#include "StatusBarL2/statebar/MarqueeList.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataFields.h"
#include "classlib/Paths.h"

#include <exception>

namespace StatusBarL2 {
namespace {

// A marquee scrolls a few dozen titles; a list longer than this is read up to here.
constexpr int MostRows = 200;
// Far beyond any list of that many rows.
constexpr qsizetype MostListBytes = 4 * 1024 * 1024;

const QString TitleSeparator = QStringLiteral("@#$");
const QString DetailCaption = QStringLiteral("走马灯信息");
const QString DetailFolder = QStringLiteral("KTLV\\资讯中心走马灯\\");

QString TextOf(const classlib::ClientDataSet& list, const QString& name)
{
    // A column the packet lacks reads as empty text, so one absent column does not spoil the whole
    // list.
    return list.fieldIndex(name) < 0 ? QString() : list.fieldByName(name).asString();
}

int IntegerOf(const classlib::ClientDataSet& list, const QString& name)
{
    // An absent Type column reads as 0, which MarqueeClickOf treats as no action.
    return list.fieldIndex(name) < 0 ? 0 : list.fieldByName(name).asInteger();
}

TLampInfoRequest DetailOf(const TMarqueeRow& row)
{
    const QString id = row.ID.trimmed();
    // The ID becomes part of a server path: only a plain name may.
    const QString file = classlib::isPlainPathComponent(id) ? DetailFolder + id + QStringLiteral(".dat") : QString();
    return {DetailCaption, row.InfoTitle.trimmed(), row.Media.trimmed(), row.InfoPublDate, file};
}

}  // namespace

bool TMarqueeList::Load(const QByteArray& packet)
{
    // Checked before parsing, so an oversized packet costs no work and leaves the rows alone.
    if (packet.size() > MostListBytes)
        return false;
    std::vector<TMarqueeRow> rows;
    try {
        classlib::ClientDataSet list;
        list.loadFromPacket(packet);
        for (list.first(); !list.eof() && int(rows.size()) < MostRows; list.next())
            rows.push_back({TextOf(list, QStringLiteral("ID")), TextOf(list, QStringLiteral("InfoTitle")),
                            IntegerOf(list, QStringLiteral("Type")), TextOf(list, QStringLiteral("TypeName")),
                            TextOf(list, QStringLiteral("Media")), TextOf(list, QStringLiteral("InfoPublDate"))});
    } catch (const std::exception&) {
        return false;
    }
    // Replaced only after the whole packet was read, so an exception halfway keeps the old rows. A
    // readable packet without records counts as success and empties the list.
    rows_ = std::move(rows);
    return true;
}

QString TMarqueeList::JoinedTitles() const
{
    QString joined;
    for (const TMarqueeRow& row : rows_)
        if (const QString title = row.InfoTitle.trimmed(); !title.isEmpty())
            joined += title + TitleSeparator;
    return joined.trimmed();
}

TMarqueeClick MarqueeClickOf(const TMarqueeList& list, int item)
{
    // Items count from 1 and rows from 0: with three rows, items 1 to 3 give indices 0 to 2, while
    // 0 and 4 do nothing. The test comes before the cast, which would turn a negative index into a
    // huge one.
    if (item < 1 || item > list.RowCount())
        return {};
    const TMarqueeRow& row = list.Rows()[std::size_t(item - 1)];
    switch (row.Type) {
    case 1: return {TMarqueeClick::caDetail, DetailOf(row), {}};
    case 2:
    case 3: return {TMarqueeClick::caAdvertising, {}, row.TypeName};
    default: return {};
    }
}

}  // namespace StatusBarL2
