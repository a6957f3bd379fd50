#include "StatusBarL2/info/InfoSettings.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"
#include "classlib/IniFile.h"
#include "classlib/Paths.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <optional>

namespace StatusBarL2 {

namespace {

const QString SpeedSection = QStringLiteral("走马灯和消息中心设置");
const QString SpeedName = QStringLiteral("文字滚动速度");
const QString AutoCloseSection = QStringLiteral("消息项目设置");
const QString AutoCloseName = QStringLiteral("消息窗口自动关闭");
const QString DelaySection = QStringLiteral("消息窗口显示设置");
const QString DelayName = QStringLiteral("消息窗口自动关闭延时");
const QString TypesSection = QStringLiteral("中心消息项目设置");

// The options of TypesSection in the order they are saved.
struct TTypeOption {
    const char* name;
    bool TSBarInfoSettings::*field;
};
constexpr TTypeOption TypeOptions[] = {
    {"实时解盘", &TSBarInfoSettings::RealTimeComment},
    {"每日焦点", &TSBarInfoSettings::DailyFocus},
    {"交易所紧急公告", &TSBarInfoSettings::ExchangeNotice},
    {"系统消息", &TSBarInfoSettings::SystemMessage},
    {"所有栏目都不弹出", &TSBarInfoSettings::NoPopups},
};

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

int MsgCenterTimeoutOf(const QString& closeDelay)
{
    const std::optional<int> seconds = NumberOf(closeDelay);
    return seconds ? std::clamp(*seconds, MsgCenterTimeoutMin, MsgCenterTimeoutMax) : MsgCenterTimeoutDefault;
}

int ReadMsgCenterTimeout()
{
    return MsgCenterTimeoutOf(ParamValue(DelaySection, DelayName));
}

int MarqueeInterval(int speed)
{
    // A stored speed far below 0 must not overflow the interval.
    const qint64 interval = 100 - qint64(speed);
    return int(std::clamp<qint64>(interval, 1, std::numeric_limits<int>::max()));
}

TSBarInfoSettings ReadSBarInfoSettings(int speedDefault)
{
    TSBarInfoSettings settings;
    settings.ScrollSpeed = ReadScrollSpeed(speedDefault);
    settings.AutoClose = ParamValue(AutoCloseSection, AutoCloseName) == On;
    settings.CloseDelay = ParamValue(DelaySection, DelayName);
    for (const TTypeOption& option : TypeOptions)
        settings.*option.field = ParamValue(TypesSection, QString::fromUtf8(option.name)) == On;
    return settings;
}

void WriteSBarInfoSettings(const TSBarInfoSettings& settings)
{
    SaveParam(SpeedSection, SpeedName, QString::number(settings.ScrollSpeed));
    SaveParam(AutoCloseSection, AutoCloseName, settings.AutoClose ? On : Off);
    SaveParam(DelaySection, DelayName, settings.CloseDelay);
    for (const TTypeOption& option : TypeOptions)
        SaveParam(TypesSection, QString::fromUtf8(option.name), settings.*option.field ? On : Off);
}

bool MessCenterShown()
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    if (!paths)
        return true;
    const QString path = classlib::localPath(paths->GetSysWorkConfigPath() + QStringLiteral("WebInfo.txt"));
    if (!QFileInfo(path).isFile())
        return true;
    const classlib::IniFile webInfo(path);
    return webInfo.readString(QStringLiteral("MessCenter"), QStringLiteral("MessCenter"), On) != Off;
}

}  // namespace StatusBarL2
