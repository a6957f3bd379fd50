#pragma once

#include <QString>

#include <array>

// The message centre's user settings: which kinds of message are wanted,
// whether anything pops up at all, and how long a notice stays. The settings
// dialog writes them under the same names; an option is on when its value is
// exactly "1".
namespace StatusBarL2 {

// Section of the four kinds and of "所有栏目都不弹出".
inline const QString MsgCentTypeSection = QStringLiteral("中心消息项目设置");
inline const QString MsgCentNoPopupName = QStringLiteral("所有栏目都不弹出");
// Section and name of the auto-close switch.
inline const QString MsgCentAutoCloseSection = QStringLiteral("消息项目设置");
inline const QString MsgCentAutoCloseName = QStringLiteral("消息窗口自动关闭");
// Section and name of the seconds a notice stays.
inline const QString MsgCentTimeoutSection = QStringLiteral("消息窗口显示设置");
inline const QString MsgCentTimeoutName = QStringLiteral("消息窗口自动关闭延时");

inline constexpr int MsgCentTypeCount = 4;
// The option name of message Type 1 to 4, in Type order.
const std::array<QString, MsgCentTypeCount>& MsgCentTypeNames();

// The kinds of message wanted and the no-notice switch, as stored.
struct TMsgCentOptions {
    std::array<bool, MsgCentTypeCount> types{};  // Type 1 to 4
    bool noPopups = false;                       // "所有栏目都不弹出"

    // A message of a Type outside 1 to 4 has no option and is always wanted.
    bool Wants(int type) const { return type < 1 || type > MsgCentTypeCount || types[type - 1]; }
};

// The options as the per-user parameter store holds them now; everything off
// while the store is unassigned.
TMsgCentOptions ReadMsgCentOptions();

// The seconds of "消息窗口自动关闭延时" as typed: 5 when not a whole number,
// else kept within 1 to 20.
int MsgCenterTimeoutOf(const QString& typed);
// The stored seconds read as MsgCenterTimeoutOf reads them.
int ReadMsgCenterTimeout();
// Reads the stored seconds into the message centre's GMsgCenterTimeout, as
// package start and the settings dialog's opening do; the seconds read.
int ReloadMsgCenterTimeout();

// At package start: the four kinds and "消息窗口自动关闭" are added with the
// value "1" unless they exist; a failure goes to the user-feedback routine.
void RegisterMsgCentParams();

}  // namespace StatusBarL2
