/*
 * Turns the bar-separated parameter text of a role into the fields of its request. ParamHandlerOf
 * picks a writer by the role's form and binds the market type converter where codes or a market
 * type are sent. The writers split the text, read parts by position and add fields in the order
 * the message wants, which is not always the order of the text. A text that lacks a required part
 * or number fails with an exception instead of giving a partial request.
 */
#include "L2QuoteStore/wire/L2ParamForms.h"

#include <QStringList>

namespace L2QuoteStore {

namespace {

using QuoteStore::ParamElement;
using QuoteStore::ParamUnsigned;

// Used by the tick, big-deal, deal-list and minute forms whatever the role's own sequence name
// says; only Codes reads that name.
const QString CodeSequence = QStringLiteral("L2_SECUCODESEQ");
const QString CommandType = QStringLiteral("CommandType");

// Strict reading: a missing part or one that is no number throws. Fields added before that stay in
// the message, so a message whose handler threw must not be sent.
void AddUnsigned(qpl::TDMessage& msg, const QString& name, const QStringList& parts, int index)
{
    msg.AddUInt32(name, ParamUnsigned(ParamElement(parts, index)));
}

// Lenient counterpart to ParamUnsigned, for the short-line pair: empty text, letters and negative
// numbers all become 0 instead of throwing.
std::uint32_t NumberOrZero(const QString& text)
{
    bool isNumber = false;
    const std::uint32_t value = text.trimmed().toUInt(&isNumber);
    return isNumber ? value : 0;
}

}  // namespace

// Takes its entries from SubscribedSecurityEntries, which leaves out codes without a market type:
// "0|50|10600000,000001" sends 600000 alone. The big-deal and minute forms use SecurityEntries,
// which refuses such a code.
void TickParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    AddUnsigned(msg, CommandType, parts, 0);
    AddUnsigned(msg, QStringLiteral("DataNum"), parts, 1);
    msg.AddSequence(CodeSequence, QuoteStore::SubscribedSecurityEntries(ParamElement(parts, 2), toServer));
}

void BigDealParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    AddUnsigned(msg, QStringLiteral("DataNum"), parts, 0);
    msg.AddSequence(CodeSequence, QuoteStore::SecurityEntries(ParamElement(parts, 1), toServer));
}

void CommandParams(qpl::TDMessage& msg, const QString& params)
{
    msg.AddUInt32(CommandType, ParamUnsigned(params));
}

// The text names the command first but the message wants the market type first, so "0|10" writes
// the converted type 10 and then CommandType 0.
void RankingParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    const std::uint32_t marketType = ParamUnsigned(ParamElement(parts, 1));
    msg.AddUInt32(QStringLiteral("MarketType"), static_cast<std::uint32_t>(toServer(static_cast<int>(marketType))));
    AddUnsigned(msg, CommandType, parts, 0);
}

// Parts 1 to 6 are written in turn and part 0, the command, comes last. CID is passed on as text
// with no check that it is a number.
void SortPageParams(qpl::TDMessage& msg, const QString& params)
{
    const QStringList parts = params.split(u'|');
    AddUnsigned(msg, QStringLiteral("ColID"), parts, 1);
    AddUnsigned(msg, QStringLiteral("PID"), parts, 2);
    msg.AddAscii(QStringLiteral("CID"), ParamElement(parts, 3));
    AddUnsigned(msg, QStringLiteral("FromPos"), parts, 4);
    AddUnsigned(msg, QStringLiteral("CurStockCount"), parts, 5);
    AddUnsigned(msg, QStringLiteral("UpDown"), parts, 6);
    AddUnsigned(msg, CommandType, parts, 0);
}

void MinuteSpanParams(qpl::TDMessage& msg, const QString& params, const TToServerMarketType& toServer)
{
    const QStringList parts = params.split(u'|');
    AddUnsigned(msg, QStringLiteral("BeginTime"), parts, 0);
    AddUnsigned(msg, QStringLiteral("EndTime"), parts, 1);
    msg.AddSequence(CodeSequence, QuoteStore::SecurityEntries(ParamElement(parts, 2), toServer));
}

void ShortLineParams(qpl::TDMessage& msg, const QString& params)
{
    const QStringList parts = params.split(u'|');
    AddUnsigned(msg, CommandType, parts, 0);
    // QStringList::value gives an empty string for a position that does not exist, so "3" alone
    // and "3,x" both yield OrderType 3 and ProductType 0.
    const QStringList pair = ParamElement(parts, 1).split(u',');
    qpl::TDFieldSet entry;
    entry.AddUInt32(QStringLiteral("OrderType"), NumberOrZero(pair.value(0)));
    entry.AddUInt32(QStringLiteral("ProductType"), NumberOrZero(pair.value(1)));
    qpl::TDSequence orders;
    orders.AddEntry(entry);
    msg.AddSequence(QStringLiteral("OrderTypeSeq"), orders);
}

// The lambdas hold their own copies of the converter and the sequence name, so a handler may
// outlive both arguments.
QuoteStore::TParamHandler ParamHandlerOf(const TL2RoleDef& def, const TToServerMarketType& toServer)
{
    using Handler = QuoteStore::TParamHandler;
    const QString sequence = QString::fromLatin1(def.sequence);
    const QString history = QStringLiteral("HISDATA_SECUCODESEQ");
    switch (def.form) {
    case TParamForm::Codes:
        return [sequence, toServer](qpl::TDMessage& msg, const QString& params) {
            QuoteStore::QPLAPPParamEvent(msg, params, sequence, toServer);
        };
    case TParamForm::Ticks:
        return [toServer](qpl::TDMessage& msg, const QString& params) { TickParams(msg, params, toServer); };
    case TParamForm::BigDeals:
        return [toServer](qpl::TDMessage& msg, const QString& params) { BigDealParams(msg, params, toServer); };
    case TParamForm::DealList:
        return [toServer](qpl::TDMessage& msg, const QString& params) {
            QuoteStore::QPL_REQ_APPParamEvent(msg, params, CodeSequence, toServer);
        };
    case TParamForm::Command:
        // Command, sort page and short line send no market type, so their writers need no
        // converter and are wrapped directly.
        return Handler(CommandParams);
    case TParamForm::Ranking:
        return [toServer](qpl::TDMessage& msg, const QString& params) { RankingParams(msg, params, toServer); };
    case TParamForm::SortPage:
        return Handler(SortPageParams);
    case TParamForm::MinuteSpan:
        return [toServer](qpl::TDMessage& msg, const QString& params) { MinuteSpanParams(msg, params, toServer); };
    case TParamForm::ShortLine:
        return Handler(ShortLineParams);
    case TParamForm::HistorySpan:
        return [history, toServer](qpl::TDMessage& msg, const QString& params) {
            QuoteStore::HISDATA_APPParamEventEX(msg, params, history, toServer);
        };
    case TParamForm::HistoryDays:
        return [history, toServer](qpl::TDMessage& msg, const QString& params) {
            QuoteStore::HISDATA_DATALIST_APPParamEvent(msg, params, history, toServer);
        };
    case TParamForm::Init:
        break;
    }
    // Reached for Init: an empty handler, which the caller must test for and replace with its own.
    return {};
}

}  // namespace L2QuoteStore
