/*
 * Moves the information settings between a plain struct and the per-user parameters, where each
 * value is a text under a section and a name. While the parameter service is unassigned, reads see
 * empty texts, so options come out off and the speed takes its default, and writes do nothing. The
 * marquee speed can also be read alone and turned into a timer interval. Whether the message
 * centre is offered comes from a configuration file instead.
 */
#include "StatusBarL2/info/InfoSettings.h"

#include "ZorPlugInterface/contract/ConfigFiles.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace StatusBarL2 {

namespace {

const QString SpeedSection = QStringLiteral("走马灯和消息中心设置");
const QString SpeedName = QStringLiteral("文字滚动速度");
// The message-type options in Type order, as MsgCentTypeNames names them.
constexpr bool TSBarInfoSettings::*TypeFields[MsgCentTypeCount] = {
    &TSBarInfoSettings::RealTimeComment, &TSBarInfoSettings::DailyFocus, &TSBarInfoSettings::ExchangeNotice,
    &TSBarInfoSettings::SystemMessage};

const QString On = QStringLiteral("1");
const QString Off = QStringLiteral("0");

QString ParamValue(const QString& section, const QString& name)
{
    const auto params = ZorPlugInterface::UserParamServices.get();
    return params ? params->GetParamValue(section, name) : QString();
}

void SaveParam(const QString& section, const QString& name, const QString& value)
{
    if (const auto params = ZorPlugInterface::UserParamServices.get())
        params->SetParamValue(section, name, value, true);
}

// The whole trimmed text must be an int: " 80 " gives 80, while an empty text, "80%" or a number
// beyond the int range gives nullopt. A stored 0 is thus kept apart from no number at all.
std::optional<int> NumberOf(const QString& text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

}  // namespace

int ReadScrollSpeed(int speedDefault)
{
    return NumberOf(ParamValue(SpeedSection, SpeedName)).value_or(speedDefault);
}

int MarqueeInterval(int speed)
{
    // A stored speed far below 0 must not overflow the interval.
    const qint64 interval = 100 - qint64(speed);
    // Speed 75 gives 25 ms and 85 gives 15; 100 gives 0, raised to 1. The lowest int would give
    // 2147483748, which is cut to the largest int.
    return int(std::clamp<qint64>(interval, 1, std::numeric_limits<int>::max()));
}

TSBarInfoSettings ReadSBarInfoSettings(int speedDefault)
{
    TSBarInfoSettings settings;
    settings.ScrollSpeed = ReadScrollSpeed(speedDefault);
    settings.AutoClose = ParamValue(MsgCentAutoCloseSection, MsgCentAutoCloseName) == On;
    settings.CloseDelay = ParamValue(MsgCentTimeoutSection, MsgCentTimeoutName);
    // TypeFields and MsgCentTypeNames are read with the same index here and in
    // WriteSBarInfoSettings, so a type added or moved in one needs the same change in the other;
    // otherwise an option is kept under another's name.
    for (int type = 0; type < MsgCentTypeCount; ++type)
        settings.*TypeFields[type] = ParamValue(MsgCentTypeSection, MsgCentTypeNames()[type]) == On;
    settings.NoPopups = ParamValue(MsgCentTypeSection, MsgCentNoPopupName) == On;
    return settings;
}

void WriteSBarInfoSettings(const TSBarInfoSettings& settings)
{
    SaveParam(SpeedSection, SpeedName, QString::number(settings.ScrollSpeed));
    SaveParam(MsgCentAutoCloseSection, MsgCentAutoCloseName, settings.AutoClose ? On : Off);
    SaveParam(MsgCentTimeoutSection, MsgCentTimeoutName, settings.CloseDelay);
    for (int type = 0; type < MsgCentTypeCount; ++type)
        SaveParam(MsgCentTypeSection, MsgCentTypeNames()[type], settings.*TypeFields[type] ? On : Off);
    SaveParam(MsgCentTypeSection, MsgCentNoPopupName, settings.NoPopups ? On : Off);
}

bool MessCenterShown()
{
    const auto webInfo = ZorPlugInterface::OpenConfigIni(QStringLiteral("WebInfo.txt"));
    // An ini that could not be opened counts as shown, and so does a missing key, which reads as
    // "1".
    return !webInfo || webInfo->readString(QStringLiteral("MessCenter"), QStringLiteral("MessCenter"), On) != Off;
}

}  // namespace StatusBarL2
