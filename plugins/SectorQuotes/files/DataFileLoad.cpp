#include "SectorQuotes/files/DataFileLoad.h"

#include "ZorControl/general/dataset/detail/ThreadClientDatasetUnit.h"
#include "ZorPlugInterface/contract/Guard.h"

#include <QFileInfo>

#include <mutex>
#include <stdexcept>

namespace SectorQuotes {

namespace {

const QString Package = QStringLiteral("SectorQuotes");
const QString Unit = QStringLiteral("SectorQuotesDMForm");

// Throws for the first field of kind that the packet lacks.
void RequireFields(const classlib::ClientDataSet& data, TDataFileKind kind)
{
    for (const QString& field : DataFileFields(kind)) {
        if (data.fieldIndex(field) < 0)
            throw std::runtime_error("the file lacks the field " + field.toStdString());
    }
}

// Reads with read, checks the fields and only then replaces DataSet.
template <class Read>
bool Replace(const QString& routine, ZorControl::TThreadClientDataSet& DataSet, TDataFileKind kind, Read&& read)
{
    return ZorPlugInterface::RunGuarded(Package, Unit, routine, [&] {
        classlib::ClientDataSet loaded;
        read(loaded);
        RequireFields(loaded, kind);
        std::lock_guard guard(DataSet);
        static_cast<classlib::ClientDataSet&>(DataSet) = loaded;
    });
}

}  // namespace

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
    if (stream.isNull())
        return false;
    return Replace(QStringLiteral("LoadDataFromStream"), DataSet, kind,
                   [&](classlib::ClientDataSet& loaded) { loaded.loadFromPacket(stream); });
}

}  // namespace SectorQuotes
