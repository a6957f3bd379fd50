/*
 * Connects the downlink role to the short-line queue. SendCommand turns the user's settings into a
 * subscription, DoAppParamEvent builds the request message from the command text, and
 * DoEndDataUpdate parses each reply and appends its signals to the queue. The queue is held by
 * reference and has to outlive the role.
 */
#include "IntradayChartL2/shortline/ShortLineRole.h"

#include "IntradayChartL2/shortline/ShortLineQueue.h"
#include "IntradayChartL2/shortline/ShortLineWire.h"

#include "ZorPlugInterface/contract/Guard.h"

#include "qpl/DataRole.h"

namespace IntradayChartL2 {

std::unique_ptr<THQ_SHORTRVL2DownDataRole> HQ_SHORTRVL2DownDataRole;

THQ_SHORTRVL2DownDataRole::THQ_SHORTRVL2DownDataRole(TShortLineQueue& queue)
    : queue_(queue), role_(std::make_unique<qpl::TQPLAsynDataDownRole>())
{
    role_->SetAPPMessageID(61043);
    role_->SetAPPMessageType(QStringLiteral("MessageType"));
    role_->SetAppMessageTypeName(QStringLiteral("SUB_HQ_SHORTTRVL2EX"));
    role_->SetComponentName(QStringLiteral("QPL_FDownRole_ShortLineTarvon"));
    role_->SetSVCNameValue(QStringLiteral("SHORTTRVL2_SH_DIST"));
    role_->SetXMLModelFileName(QStringLiteral("ShortTrv_Dist.xml|Dist_Share.xml"));
    // Both callbacks capture this, so the object must stay at its address while role_ lives; the
    // deleted copy operations keep it there.
    role_->SetOnAPPParamEvent(
        [this](qpl::TDMessage& msg, const QString& params, bool& handled) { DoAppParamEvent(msg, params, handled); });
    role_->SetOnEndDataUpdate(
        [this](qpl::TQPLCComponent* sender, const qpl::TDMessage& msg) { DoEndDataUpdate(sender, msg); });
}

// Defined here because the unique_ptr needs the complete TQPLAsynDataDownRole to delete it, and
// the header only declares that class.
THQ_SHORTRVL2DownDataRole::~THQ_SHORTRVL2DownDataRole() = default;

void THQ_SHORTRVL2DownDataRole::SendCommand(bool subscribe)
{
    // The earlier subscription is dropped first in both cases, so a change of kinds replaces it.
    // With no kind on, the command is empty and nothing is sent.
    role_->Unsubscribe(0);
    if (!subscribe)
        return;
    const QString command = MakeCommandStr();
    if (!command.isEmpty())
        role_->SendCommand(command, false);
}

QString THQ_SHORTRVL2DownDataRole::MakeCommandStr()
{
    const TShortLineKinds kinds = EnabledShortLineKinds();
    // Set before the command goes out, so the replies to it meet the new filter. It is also set
    // when no kind is on, and the queue then refuses every signal.
    queue_.SetWanted(kinds);
    return ShortLineOrderTypes(kinds);
}

void THQ_SHORTRVL2DownDataRole::DoAppParamEvent(qpl::TDMessage& msg, const QString& params, bool&)
{
    // The params are the comma-separated order types from MakeCommandStr; handled is left as it
    // came.
    FillShortLineRequest(msg, params);
}

void THQ_SHORTRVL2DownDataRole::DoEndDataUpdate(qpl::TQPLCComponent*, const qpl::TDMessage& msg)
{
    ZorPlugInterface::RunGuarded(QStringLiteral("IntradayChartL2"), QStringLiteral("ShortLineTarvonDataRoleUnit"),
                                 QStringLiteral("DoEndDataUpdate"), [&] { queue_.Append(ShortLineSignalsOf(msg)); });
}

}  // namespace IntradayChartL2
