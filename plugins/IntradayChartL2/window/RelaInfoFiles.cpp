#include "IntradayChartL2/window/RelaInfoFiles.h"

#include "IntradayChartL2/window/InfoStripWindow.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/Paths.h"

namespace IntradayChartL2 {

namespace {

// A field the list may lack reads as empty.
QString relaInfoText(const classlib::ClientDataSet& list, const QString& field)
{
    return list.fieldIndex(field) < 0 ? QString() : list.fieldByName(field).asString().trimmed();
}

}  // namespace

std::optional<std::vector<TRelaInfoItem>> ReadRelaInfoItems(QByteArrayView packet)
{
    try {
        classlib::ClientDataSet list;
        list.loadFromPacket(packet);
        if (list.fieldIndex(QStringLiteral("InfoTitle")) < 0 || list.fieldIndex(QStringLiteral("InfoPublDate")) < 0)
            return std::nullopt;
        std::vector<TRelaInfoItem> items;
        items.reserve(list.recordCount());
        for (list.first(); !list.eof(); list.next())
            items.push_back({relaInfoText(list, QStringLiteral("InfoTitle")),
                             relaInfoText(list, QStringLiteral("InfoPublDate")),
                             relaInfoText(list, QStringLiteral("Media")), relaInfoText(list, QStringLiteral("ID"))});
        return items;
    } catch (const classlib::DataSetError&) {
        return std::nullopt;
    }
}

QString RelaInfoRow(const TRelaInfoItem& item)
{
    const qsizetype bracket = item.Title.indexOf(u']');
    const QString title = bracket < 0 ? item.Title : item.Title.mid(bracket + 1).trimmed();
    return title + u'\t' + item.PublDate;
}

bool RelaInfoFileMatches(const QString& file, const TInfoCodeFacts& code)
{
    QString name = classlib::fileNameOf(file);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    if (code.Index)
        return name.compare(QLatin1String("NewsList"), Qt::CaseInsensitive) == 0;
    if (code.Shanghai)
        return name == code.Code;
    if (code.Shenzhen)
        return u'1' + name == code.Code;
    return true;
}

bool IsRelaInfoId(const QString& id)
{
    return classlib::isPlainPathComponent(id);
}

}  // namespace IntradayChartL2
