/*
 * Reads a header title file into plain TTitleRecord values, copied out of a ClientDataSet that
 * lives only while Load runs.
 */
#include "SectorQuotes/header/TitleTable.h"

#include "ZorPlugInterface/contract/Guard.h"
#include "classlib/ClientDataSet.h"

#include <QFileInfo>

namespace SectorQuotes {

namespace {

// A field's text, empty when the file lacks the field.
QString TitleTableText(const classlib::ClientDataSet& data, const QString& field)
{
    const int index = data.fieldIndex(field);
    return index < 0 ? QString() : data.field(index).asString();
}

std::vector<TTitleRecord> TitleTableRecords(classlib::ClientDataSet& data)
{
    // Looked up once before the walk; in a file without the field each record gets width 0.
    const int width = data.fieldIndex(u"ColWidth"_qs);
    std::vector<TTitleRecord> records;
    for (data.first(); !data.eof(); data.next())
        records.push_back({TitleTableText(data, u"FiledName"_qs), TitleTableText(data, u"BTitle"_qs),
                           width < 0 ? 0 : data.field(width).asInteger(), TitleTableText(data, u"Colid"_qs)});
    return records;
}

}  // namespace

void TTitleTable::Load(const QString& localFile)
{
    records_.clear();
    if (!QFileInfo(localFile).isFile())
        return;
    open_ = false;
    ZorPlugInterface::RunGuarded(u"SectorQuotes"_qs, u"SectorQuotesDMForm"_qs, u"LoadDataFromFile"_qs, [&] {
        classlib::ClientDataSet data;
        data.loadFromFile(localFile);
        // The order is set before the records are copied, because the walk takes them in the data
        // set's current order.
        if (data.fieldIndex(u"IndexNo"_qs) >= 0)
            data.setIndexFieldNames(u"IndexNo"_qs);
        records_ = TitleTableRecords(data);
        // Set last, so that a read which throws on the way leaves the table closed.
        open_ = true;
    });
}

}  // namespace SectorQuotes
