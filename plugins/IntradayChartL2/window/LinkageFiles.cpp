/*
 * Turns two received data packets into lists of monthly values for the indicator panes. Each
 * receiver loads its packet into a local data set, reads the months from it, and hands the results
 * to the pane; the pane then recalculates and the outcome is copied to a GraphKit global. A bad
 * packet is reported by false and leaves the pane's earlier data in place.
 */
#include "IntradayChartL2/window/LinkageFiles.h"

#include "GraphKit/techengine/Level2Globals.h"

#include "classlib/ClientDataSet.h"
#include "classlib/DataPacket.h"

namespace IntradayChartL2 {

namespace {

QString monthValueText(const classlib::Field& value)
{
    // A null value counts as 0. The text has at most six significant digits, so 123.4567 becomes
    // "123.457".
    return QString::number(value.isNull() ? 0.0F : float(value.asFloat()));
}

}  // namespace

ZorControl::TMonthValueList ICIMonths(classlib::ClientDataSet& ici)
{
    ZorControl::TMonthValueList months;
    for (ici.first(); !ici.eof(); ici.next()) {
        const classlib::Field month = ici.fieldByName(QStringLiteral("month"));
        // Year and two-digit month are joined as text: 2015 and 3 give "201503", then the number
        // 201503. Without the padding, March would give 20153 and break the ordering of keys. A
        // null month ends in 00.
        const QString key = ici.fieldByName(QStringLiteral("year")).asString() +
                            QStringLiteral("%1").arg(month.isNull() ? 0 : month.asInteger(), 2, 10, QLatin1Char('0'));
        months.push_back({monthValueText(ici.fieldByName(QStringLiteral("tzzxxzs"))), key.toInt()});
    }
    return months;
}

void FilterLinkage(classlib::ClientDataSet& linkage, const QString& relateCode)
{
    const classlib::IndexDef byDate{QStringLiteral("idx1"), {QStringLiteral("HqDate")}};
    // The same data set comes through here once per code, so the index is added the first time
    // only.
    if (!linkage.indexDefs().contains(byDate))
        linkage.addIndex(byDate);
    linkage.setIndexName(byDate.name);
    linkage.setFilter(QStringLiteral("RelateCode = '%1'").arg(relateCode));
    // The filter stays on after the return; a later call replaces it with its own code.
    linkage.setFiltered(true);
}

ZorControl::TMonthValueList LinkageMonths(classlib::ClientDataSet& linkage, const QString& relateCode)
{
    FilterLinkage(linkage, relateCode);
    ZorControl::TMonthValueList months;
    for (linkage.first(); !linkage.eof(); linkage.next()) {
        const QDate day = linkage.fieldByName(QStringLiteral("HqDate")).asDateTime().date();
        // The key has the form ICIMonths uses: 9 March 2015 gives 2015 * 100 + 3 = 201503. An
        // invalid date gives 0.
        months.push_back({monthValueText(linkage.fieldByName(QStringLiteral("DCoefficient"))),
                          day.isValid() ? day.year() * 100 + day.month() : 0});
    }
    return months;
}

bool ConfIndexRecv(ZorControl::TTechPaneData& pane, QByteArrayView packet)
{
    ZorControl::TMonthValueList months;
    try {
        classlib::ClientDataSet ici;
        ici.loadFromPacket(packet);
        months = ICIMonths(ici);
        // Moved only after the months were read, since reading can throw too and the pane must
        // then keep its old set.
        pane.ClientDataSetICI = std::move(ici);
    } catch (const classlib::DataSetError&) {
        return false;
    }
    pane.ICIDataList = std::move(months);
    pane.RefreshICIData();
    // Taken after the refresh and held just for the copy into the global.
    std::lock_guard lock(pane.PaneLock);
    GraphKit::GICITechValues = pane.ICITechValue;
    return true;
}

bool OutRemarkRecv(ZorControl::TTechPaneData& pane, QByteArrayView packet)
{
    ZorControl::TMonthValueList dowJones;
    ZorControl::TMonthValueList hangSeng;
    try {
        classlib::ClientDataSet linkage;
        linkage.loadFromPacket(packet);
        // Both lists come from one data set, filtered for one code and then the other, so each
        // must be read out in full before the next call changes the filter.
        dowJones = LinkageMonths(linkage, LinkageDowJones);
        hangSeng = LinkageMonths(linkage, LinkageHangSeng);
        pane.ClientDataSetLDXX = std::move(linkage);
    } catch (const classlib::DataSetError&) {
        return false;
    }
    pane.WWLDDataList = std::move(dowJones);
    pane.WWLDDataList2 = std::move(hangSeng);
    pane.RefreshWWLDData();
    std::lock_guard lock(pane.PaneLock);
    GraphKit::GWWLDTechValues = pane.WWLDTechValue;
    return true;
}

}  // namespace IntradayChartL2
