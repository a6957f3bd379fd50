/*
 * Decodes downloaded data packets into list records and item text, and builds the server paths
 * such files are asked for by. RelaInfoKindOf gives the kind of a code, and RelaInfoServerPath
 * turns a request of that kind into a path: without a key it leads to the list, with the ID of a
 * listed record to that item. Packets that cannot be read come back as nullopt instead of an
 * exception, and nothing is kept between calls.
 */
#include "GraphKit/newsgrids/RelaInfoFiles.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"
#include "classlib/Paths.h"

#include <algorithm>

namespace GraphKit {

namespace {

const QString RelaInfoRoot = QStringLiteral("KTLV\\GLZX\\");
const QString IndexNewsList = QStringLiteral("指数\\NewsList.Dat");

// A field the list may lack reads as empty.
QString relaInfoText(const classlib::ClientDataSet& list, const QString& field)
{
    return list.fieldIndex(field) < 0 ? QString() : list.fieldByName(field).asString().trimmed();
}

// Index and None give an empty folder name. RelaInfoServerPath deals with both before it calls
// this, so its paths do not pass through the last return.
QString RelaInfoFolder(const TRelaInfoRequest& request)
{
    switch (request.kind) {
    case TRelaInfoRequest::TKind::Stock: return request.stockFolder;
    case TRelaInfoRequest::TKind::Bond: return QStringLiteral("债券");
    case TRelaInfoRequest::TKind::Fund: return QStringLiteral("基金");
    case TRelaInfoRequest::TKind::Warrant: return QStringLiteral("权证");
    case TRelaInfoRequest::TKind::Index:
    case TRelaInfoRequest::TKind::None: break;
    }
    return {};
}

}  // namespace

std::optional<std::vector<TRelaInfoRecord>> ReadRelaInfoItems(QByteArrayView packet)
{
    try {
        classlib::ClientDataSet list;
        list.loadFromPacket(packet);
        // Title and date are required. Media and ID may be missing, since relaInfoText turns an
        // absent field into an empty string. A list that has both fields but no records gives an
        // empty vector, not nullopt.
        if (list.fieldIndex(QStringLiteral("InfoTitle")) < 0 || list.fieldIndex(QStringLiteral("InfoPublDate")) < 0)
            return std::nullopt;
        std::vector<TRelaInfoRecord> items;
        items.reserve(list.recordCount());
        for (list.first(); !list.eof(); list.next())
            items.push_back({relaInfoText(list, QStringLiteral("InfoTitle")),
                             relaInfoText(list, QStringLiteral("InfoPublDate")),
                             relaInfoText(list, QStringLiteral("Media")), relaInfoText(list, QStringLiteral("ID"))});
        return items;
    } catch (const classlib::DataSetError&) {
        // A DataSetError halfway through also drops the records gathered so far, so a caller does
        // not get part of a list.
        return std::nullopt;
    }
}

QString RelaInfoRow(const TRelaInfoRecord& item)
{
    // For "[A] Report" the bracket is at 2, so mid(3) gives " Report", trimmed to "Report".
    const qsizetype bracket = item.Title.indexOf(u']');
    const QString title = bracket < 0 ? item.Title : item.Title.mid(bracket + 1).trimmed();
    return title + u'\t' + item.PublDate;
}

bool IsRelaInfoId(const QString& id)
{
    return classlib::isPlainPathComponent(id);
}

std::optional<QString> ReadRelaInfoContent(QByteArrayView packet)
{
    try {
        const classlib::DataPacket data = classlib::readDataPacket(packet);
        const auto field = std::ranges::find_if(data.fields, [](const classlib::FieldDef& def) {
            return def.name.compare(QStringLiteral("content"), Qt::CaseInsensitive) == 0;
        });
        // Tested before front(), which must not be called on an empty row list. The empty string
        // means a readable packet without text, unlike the nullopt below.
        if (field == data.fields.end() || data.rows.empty())
            return QString();
        // The distance from the first field is the column number: a match on the third field reads
        // value 2 of the first row.
        return data.rows.front().value(field - data.fields.begin()).toString();
    } catch (const classlib::PacketError&) {
        return std::nullopt;
    }
}

QString RelaInfoServerPath(const TRelaInfoRequest& request)
{
    using TKind = TRelaInfoRequest::TKind;
    // The key becomes part of the path, so it is checked before any branch joins it. An empty key
    // passes because it asks for the list.
    if (request.kind == TKind::None || (!request.key.isEmpty() && !IsRelaInfoId(request.key)))
        return {};
    // Index paths do not use codeText, so this branch stands before the check of it: all indexes
    // share one list. Key "77" gives "KTLV\GLZX\指数\77.dat".
    if (request.kind == TKind::Index)
        return request.key.isEmpty() ? RelaInfoRoot + IndexNewsList
                                     : RelaInfoRoot + QStringLiteral("指数\\") + request.key + QStringLiteral(".dat");
    if (!classlib::isPlainPathComponent(request.codeText))
        return {};
    // The list carries the name of its own folder: bond 123456 without a key ends in
    // "债券\123456\123456.Dat", with key "77" in "债券\123456\77.Dat".
    const QString name = request.key.isEmpty() ? request.codeText : request.key;
    return RelaInfoRoot + RelaInfoFolder(request) + u'\\' + request.codeText + u'\\' + name + QStringLiteral(".Dat");
}

TRelaInfoRequest::TKind RelaInfoKindOf(const QString& code)
{
    using TKind = TRelaInfoRequest::TKind;
    const auto codes = ZorPlugInterface::CodeNumServices.get();
    // Without the code service the kind stays None, for which RelaInfoServerPath returns an empty
    // path.
    if (!codes)
        return TKind::None;
    if (codes->IsAStock(code) || codes->IsBStock(code))
        return TKind::Stock;
    if (codes->IsBond(code))
        return TKind::Bond;
    if (codes->IsIndex(code))
        return TKind::Index;
    if (codes->IsFund(code))
        return TKind::Fund;
    if (codes->IsWarrant(code))
        return TKind::Warrant;
    return TKind::None;
}

}  // namespace GraphKit
