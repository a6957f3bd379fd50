#pragma once

#include "StatusBarL2/messages/MsgCentOptions.h"

#include <QString>

// The information settings: the marquee speed and the message-centre options,
// as the per-user parameters keep them.
namespace StatusBarL2 {

// The speed the status bar scrolls at while none is stored, and the one the
// settings dialog shows then (the bar keeps 75 until the dialog is confirmed once).
inline constexpr int BarScrollSpeedDefault = 75;
inline constexpr int DialogScrollSpeedDefault = 85;

struct TSBarInfoSettings {
    // "走马灯和消息中心设置"/"文字滚动速度".
    int ScrollSpeed = DialogScrollSpeedDefault;
    // "消息项目设置"/"消息窗口自动关闭".
    bool AutoClose = false;
    // "消息窗口显示设置"/"消息窗口自动关闭延时": the seconds as typed.
    QString CloseDelay;
    // "中心消息项目设置": one option per message type, and no notices at all.
    bool RealTimeComment = false;  // "实时解盘"
    bool DailyFocus = false;       // "每日焦点"
    bool ExchangeNotice = false;   // "交易所紧急公告"
    bool SystemMessage = false;    // "系统消息"
    bool NoPopups = false;         // "所有栏目都不弹出"

    friend bool operator==(const TSBarInfoSettings&, const TSBarInfoSettings&) = default;
};

// The settings of UserParamServices (the defaults while it is unassigned); an
// option is on when its value is exactly "1", a speed that is no number reads
// as speedDefault.
TSBarInfoSettings ReadSBarInfoSettings(int speedDefault = DialogScrollSpeedDefault);
// Writes every setting, each saved at once, in the dialog's order.
void WriteSBarInfoSettings(const TSBarInfoSettings& settings);

// The stored marquee speed; speedDefault when it is no number.
int ReadScrollSpeed(int speedDefault);
// The seconds a notice stays are the message centre's MsgCenterTimeoutOf.
// The marquee timer's interval in milliseconds for a speed: 100 - speed, at
// least 1 (a speed of 100 or more scrolls every millisecond).
int MarqueeInterval(int speed);

// False when "MessCenter"/"MessCenter" of the configuration folder's
// WebInfo.txt is "0": the message centre is then not offered.
bool MessCenterShown();

}  // namespace StatusBarL2
