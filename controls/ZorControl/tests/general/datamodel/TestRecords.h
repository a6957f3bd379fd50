#pragma once

#include "ZorControl/general/datamodel/detail/DMData.h"
#include "ZorControl/general/datamodel/detail/DMDataItem.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "ServiceFakes.h"

#include <memory>

// Record classes of the tests: a quote with one field of every kind the
// framework handles (and one it refuses), a list of quotes and a holder.
namespace dmtest {

using namespace ZorControl;

enum class TSide { Buy, Sell };

class TQuote : public TDMDataItem {
    ZOR_DM_CLASS(TQuote)

public:
    qint32 Count = 0;
    QString Name;
    long double Price = 0;
    char Flag = 0;
    qint64 Volume = 0;
};

// A record with a field of a kind the framework does not handle.
class TSided : public TDMDataItem {
    ZOR_DM_CLASS(TSided)

public:
    TSide Side = TSide::Buy;
};

class TQuotes : public TDMData {
    ZOR_DM_CLASS(TQuotes)

public:
    const TDMClass& GetItemClass() const override { return TQuote::StaticClass(); }
};

class THolder : public TDMDataItem {
    ZOR_DM_CLASS(THolder)

public:
    QString Title;
    std::unique_ptr<TQuotes> Items;
    std::unique_ptr<TQuote> Best;
};

// Another class with the same fields as TQuote.
class TOtherQuote : public TQuote {
    ZOR_DM_CLASS(TOtherQuote)
};

inline const TDMClass& TQuote::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TQuote"), &TDMDataItem::StaticClass(), &DMCreate<TQuote>,
                              {DMField<&TQuote::Count>("Count"), DMField<&TQuote::Name>("Name"),
                               DMField<&TQuote::Price>("Price"), DMField<&TQuote::Flag>("Flag"),
                               DMField<&TQuote::Volume>("Volume")});
    return cls;
}

inline const TDMClass& TSided::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TSided"), &TDMDataItem::StaticClass(), &DMCreate<TSided>,
                              {DMField<&TSided::Side>("Side")});
    return cls;
}

inline const TDMClass& TQuotes::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TQuotes"), &TDMData::StaticClass(), &DMCreate<TQuotes>);
    return cls;
}

inline const TDMClass& THolder::StaticClass()
{
    static const TDMClass cls(QStringLiteral("THolder"), &TDMDataItem::StaticClass(), &DMCreate<THolder>,
                              {DMField<&THolder::Title>("Title"), DMField<&THolder::Items>("Items"),
                               DMField<&THolder::Best>("Best")});
    return cls;
}

inline const TDMClass& TOtherQuote::StaticClass()
{
    static const TDMClass cls(QStringLiteral("TOtherQuote"), &TQuote::StaticClass(), &DMCreate<TOtherQuote>);
    return cls;
}

inline std::unique_ptr<TQuote> quote(qint32 count, const QString& name = {}, double price = 0)
{
    auto q = TDMDataItem::New<TQuote>();
    q->Count = count;
    q->Name = name;
    q->Price = price;
    return q;
}

// Keeps the framework's error lines while it lives.
class DebugLines {
public:
    DebugLines() { ZorPlugInterface::DebugServers.set(debug_); }
    ~DebugLines() { ZorPlugInterface::DebugServers.reset(); }
    QStringList lines() const { return debug_->lines(); }

private:
    std::shared_ptr<servicefakes::RecordingDebug> debug_ = std::make_shared<servicefakes::RecordingDebug>();
};

}  // namespace dmtest
