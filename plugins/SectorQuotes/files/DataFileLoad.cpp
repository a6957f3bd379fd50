/*
 * Loads a data packet from a file or from received bytes into a shared data set, all or nothing.
 * Both entry points turn away missing input and then go through Replace, which reads into a
 * private data set, checks it against the field list of its kind and swaps it in under the lock.
 * NeedReLoadData is a separate test that callers make beforehand, while they hold the data set's
 * lock.
 */
#include "SectorQuotes/files/DataFileLoad.h"

#include "ZorControl/general/dataset/ThreadClientDatasetUnit.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QFileInfo>

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace SectorQuotes {

namespace {

const QString Package = QStringLiteral("SectorQuotes");
const QString Unit = QStringLiteral("SectorQuotesDMForm");

enum class TValueRead { Text, Integer, Number };

// How the tables read a field of the files: keys, dates and the market as
// text, the report counts and the rating as integers, the rest as numbers.
TValueRead ValueReadOf(const QString& field)
{
    // Texts ignores letter case, so the rating file's CODENUM matches CodeNum here. The tests
    // below heed case: PredictEPS1ReportNo ends with ReportNo and is an integer, while PredictEPS1
    // falls through to a number.
    static const QStringList Texts{u"NBDM"_qs, u"CodeNum"_qs, u"ZXJYR"_qs, u"DateRange"_qs, u"MarketType"_qs};
    if (Texts.contains(field, Qt::CaseInsensitive))
        return TValueRead::Text;
    if (field.startsWith(u"Report"_qs) || field.endsWith(u"ReportNo"_qs) || field == u"ZorInvestRate"_qs)
        return TValueRead::Integer;
    return TValueRead::Number;
}

// Throws for the first field of kind that the packet lacks, and for the
// first value that does not read as the tables read it, so that a file the
// refreshes would fail on never replaces a data set.
void RequireFields(classlib::ClientDataSet& data, TDataFileKind kind)
{
    // Fields are resolved before the rows are walked, so a packet without rows still fails when a
    // field is missing. Text fields are checked for presence only.
    std::vector<std::pair<int, TValueRead>> read;
    for (const QString& field : DataFileFields(kind)) {
        const int index = data.fieldIndex(field);
        if (index < 0)
            throw std::runtime_error("the file lacks the field " + field.toStdString());
        if (const TValueRead how = ValueReadOf(field); how != TValueRead::Text)
            read.emplace_back(index, how);
    }
    for (data.first(); !data.eof(); data.next()) {
        // The values are thrown away; the conversions run for the exception they raise on a bad
        // value. The void casts give both arms of the conditional one type.
        for (const auto& [index, how] : read)
            how == TValueRead::Integer ? void(data.field(index).asInteger()) : void(data.field(index).asFloat());
    }
    // The walk leaves the cursor past the last row, so it is put back before the data set is
    // copied.
    data.first();
}

// Reads with read, checks the fields and only then replaces DataSet.
template <class Read>
bool Replace(const QString& routine, ZorControl::TThreadClientDataSet& DataSet, TDataFileKind kind, Read&& read)
{
    // A throw in read or RequireFields leaves the body before the lock and the assignment, so
    // DataSet keeps its old rows and the result is false.
    return ZorPlugInterface::RunGuarded(Package, Unit, routine, [&] {
        classlib::ClientDataSet loaded;
        read(loaded);
        RequireFields(loaded, kind);
        // Several callers already hold this lock on the same thread, so it has to stay re-entrant.
        std::lock_guard guard(DataSet);
        // The cast limits the assignment to the ClientDataSet part; the lock held by guard is not
        // assigned over.
        static_cast<classlib::ClientDataSet&>(DataSet) = loaded;
    });
}

}  // namespace

// The lists are built once and returned by reference, so callers may keep the reference. Adding a
// name makes files without that field fail to load.
const QStringList& DataFileFields(TDataFileKind kind)
{
    static const QStringList QQIndex{u"NBDM"_qs, u"ZS"_qs, u"ZK"_qs, u"XJ"_qs, u"ZD"_qs, u"ZDF"_qs,
                                     u"HighPrice"_qs, u"LowerPrice"_qs, u"CJL"_qs, u"CJE"_qs, u"XS"_qs, u"ZXJYR"_qs};
    static const QStringList HkStock{u"NBDM"_qs, u"ZS"_qs, u"JK"_qs, u"XJ"_qs, u"ZD"_qs, u"ZDF"_qs,
                                     u"HighPrice"_qs, u"LowerPrice"_qs, u"CJL"_qs, u"CJE"_qs, u"XS"_qs, u"ZXJYR"_qs};
    static const QStringList Futu{u"NBDM"_qs, u"ZS"_qs, u"ZK"_qs, u"XJ"_qs, u"ZD"_qs, u"ZDF"_qs,
                                  u"HighPrice"_qs, u"LowerPrice"_qs, u"CJL"_qs, u"CJE"_qs, u"MYJ"_qs, u"ZXJYR"_qs};
    static const QStringList Fore{u"NBDM"_qs, u"ZS"_qs, u"XJ"_qs, u"ZD"_qs, u"ZDF"_qs, u"HighPrice"_qs,
                                  u"LowerPrice"_qs, u"CJL"_qs, u"CJE"_qs, u"HSL"_qs, u"MYJ"_qs, u"XS"_qs,
                                  u"ZXJYR"_qs};
    static const QStringList Predict{
        u"CodeNum"_qs,      u"MarketType"_qs,          u"DateRange"_qs,   u"LatestEPS"_qs,
        u"PredictEPS1"_qs,  u"PredictEPS1ReportNo"_qs, u"PredictEPS2"_qs, u"PredictEPS2ReportNo"_qs,
        u"PredictEPS3"_qs,  u"PredictEPS3ReportNo"_qs, u"ReportNo"_qs,    u"ReportBuy"_qs,
        u"ReportIncrease"_qs, u"ReportNeutral"_qs,     u"ReportDecrease"_qs, u"ReportSell"_qs};
    static const QStringList InvestRate{u"CODENUM"_qs, u"ZorInvestRate"_qs};
    switch (kind) {
    case TDataFileKind::QQIndex:
        return QQIndex;
    case TDataFileKind::HkStock:
        return HkStock;
    case TDataFileKind::Futu:
        return Futu;
    case TDataFileKind::Fore:
        return Fore;
    case TDataFileKind::Predict:
        return Predict;
    case TDataFileKind::InvestRate:
        break;
    }
    return InvestRate;
}

bool NeedReLoadData(ZorCommandKey::GETFILEERROR Error, const classlib::ClientDataSet& DataSet)
{
    // With an error and 5 rows loaded the answer is false; with the same error and no rows it is
    // true, which lets a local copy fill the gap.
    return Error == ZorCommandKey::GFE_NoError || DataSet.fieldCount() == 0 || DataSet.isEmpty();
}

bool LoadDataFromFile(const QString& fileName, ZorControl::TThreadClientDataSet& DataSet, TDataFileKind kind)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    return Replace(QStringLiteral("LoadDataFromFile"), DataSet, kind,
                   [&](classlib::ClientDataSet& loaded) { loaded.loadFromFile(fileName); });
}

bool LoadDataFromStream(QByteArrayView stream, ZorControl::TThreadClientDataSet& DataSet, TDataFileKind kind)
{
    // Only null bytes are turned away here; a non-null view of length 0 goes on to loadFromPacket.
    if (stream.isNull())
        return false;
    return Replace(QStringLiteral("LoadDataFromStream"), DataSet, kind,
                   [&](classlib::ClientDataSet& loaded) { loaded.loadFromPacket(stream); });
}

}  // namespace SectorQuotes
