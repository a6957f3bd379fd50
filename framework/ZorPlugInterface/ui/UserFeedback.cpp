/*
 * Logs the message of a failed start, asks the user whether to open the feedback program, and ends
 * this application once that program is launched.
 */
#include "ZorPlugInterface/ui/UserFeedback.h"

#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include "ZorShare100/Folders.h"
#include "ZorShare100/MessageDialogs.h"
#include "ZorShare100/Processes.h"

#include <QCoreApplication>

namespace ZorPlugInterface {

void RunZorUserFeedback(const QString& msg)
{
    WriteDebug(msg);
    if (ZorShare100::QueryDlg(QStringLiteral("系统初始化出错，是否启动意见反馈？"), false, QStringLiteral("提示"))) {
        const QString program = ZorShare100::AppPath() + QStringLiteral("zorUserFeedback");
        // The program reads "1 <message>": a mode number, then the message.
        if (ZorShare100::WinExecute(program, {QStringLiteral("1"), msg})) {
            // quit() only asks the event loop to end, so the return is needed to skip the failure
            // line below.
            QCoreApplication::quit();
            return;
        }
    }
    WriteDebug(QStringLiteral("启动意见反馈出错！"));
}

}  // namespace ZorPlugInterface
