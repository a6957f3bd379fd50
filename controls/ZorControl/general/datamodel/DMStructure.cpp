/*
 * Builds the class descriptions of a record that owns a list of records, whose items may own such
 * lists in turn, and registers the outer record's class under its key. Each description is a
 * function-local static, made at the first call and handed out by reference afterwards.
 */
#include "ZorControl/general/datamodel/DMStructure.h"

#include "ZorControl/general/datamodel/detail/DMConnection.h"

namespace ZorControl {

const TDMClass& TCampRecordData::StaticClass()
{
    using R = TCampRecordData;
    // The text names stand beside the member pointers, so renaming a member does not rename its
    // field.
    static const TDMClass cls(
        QStringLiteral("TCampRecordData"), &TDMDataItem::StaticClass(), &DMCreate<R>,
        {DMField<&R::CodeNum>("CodeNum"), DMField<&R::MarketType>("MarketType"),
         DMField<&R::TriggerPrice>("TriggerPrice"), DMField<&R::Period>("Period"), DMField<&R::Earn>("Earn"),
         DMField<&R::Success>("Success"), DMField<&R::TriggerDateTime>("TriggerDateTime"),
         DMField<&R::TriggerCondition>("TriggerCondition"), DMField<&R::TradeFlag>("TradeFlag"),
         DMField<&R::CampRecordDatas>("CampRecordDatas"), DMField<&R::CodeNum7Len>("CodeNum7Len"),
         DMField<&R::CodeName>("CodeName"), DMField<&R::SelectStock>("SelectStock"),
         DMField<&R::ForeSignal>("ForeSignal")});
    return cls;
}

const TDMClass& TCampRecordDatas::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TCampRecordDatas"), &TDMData::StaticClass(),
                              &DMCreate<TCampRecordDatas>);
    return cls;
}

const TDMClass& TCampRecord::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TCampRecord"), &TDMDataItem::StaticClass(), &DMCreate<TCampRecord>,
                              {DMField<&TCampRecord::CampRecordDatas>("CampRecordDatas")});
    return cls;
}

void InitDMStructure()
{
    // The item class needs no key here: TCampRecordDatas names it through GetItemClass.
    TDMConnection::RegisterClass(QString::fromLatin1(CCampRecordKey), TCampRecord::StaticClass());
}

}  // namespace ZorControl
