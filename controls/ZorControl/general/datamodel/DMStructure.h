#pragma once

#include "ZorControl_export.h"

#include "ZorControl/general/datamodel/detail/DMData.h"

// The record family the framework ships: trade-trend signals of one security.
namespace ZorControl {

class TCampRecordDatas;

class ZORCONTROL_EXPORT TCampRecordData : public TDMDataItem {
    ZOR_DM_CLASS(TCampRecordData)

public:
    QString CodeNum;
    qint32 MarketType = 0;
    long double TriggerPrice = 0;
    QString Period;
    long double Earn = 0;
    long double Success = 0;
    QString TriggerDateTime;
    QString TriggerCondition;
    qint32 TradeFlag = 0;
    std::unique_ptr<TCampRecordDatas> CampRecordDatas;
    qint32 CodeNum7Len = 0;
    QString CodeName;
    qint32 SelectStock = 0;
    QString ForeSignal;
};

class ZORCONTROL_EXPORT TCampRecordDatas : public TDMData {
    ZOR_DM_CLASS(TCampRecordDatas)

public:
    const TDMClass& GetItemClass() const override { return TCampRecordData::StaticClass(); }
};

class ZORCONTROL_EXPORT TCampRecord : public TDMDataItem {
    ZOR_DM_CLASS(TCampRecord)

public:
    std::unique_ptr<TCampRecordDatas> CampRecordDatas;
};

// The key TCampRecord is registered under.
inline constexpr const char* CCampRecordKey = "L1_Dist_TradeTrend.xml.67049";

// Registers the family's record class; the library's start-up calls it once.
ZORCONTROL_EXPORT void InitDMStructure();

}  // namespace ZorControl
