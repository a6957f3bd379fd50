/*
 * Shows the notes as read-only text in a small modal window. ShowNotes builds the path and loads
 * the text before it opens the window, so a failed read shows nothing. Colours, position and focus
 * are applied in showEvent, each time the window appears.
 */
#include "IntradayChartL2/dialogs/TechInfoDlg.h"

#include "IntradayChartL2/dialogs/detail/DialogLooks.h"
#include "ZorControl/general/richedit/RtfText.h"
#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace IntradayChartL2 {

TFrmInfo::TFrmInfo(QWidget* parent)
    : QDialog(parent)
    , RzRichEdit(new ZorControl::TZorRichEdit(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont(QStringLiteral("Tahoma"), 11));
    resize(476, 351);
    RzRichEdit->setFont(DialogFont(QStringLiteral("宋体"), 12));
    // Computed once from the size set above, so resize() must come first: at 476 x 351 the text
    // box is 466 x 345 and reaches the right and bottom edges.
    RzRichEdit->setGeometry(10, 6, width() - 10, height() - 6);
    RzRichEdit->setFrameShape(QFrame::NoFrame);
    RzRichEdit->setReadOnly(true);
    RzRichEdit->SetScrollBars(ZorControl::TScrollStyle::ssBoth);
}

bool TFrmInfo::ShowNotes(const QString& fileName, const QString& caption, QString* error)
{
    const auto paths = ZorPlugInterface::SysWorkDataPath.get();
    TFrmInfo window;
    if (!window.LoadNotes((paths ? paths->GetSysWorkDataPath() : QString()) + QStringLiteral("Notes/") + fileName,
                          error))
        return false;
    window.setWindowTitle(caption);
    window.exec();
    return true;
}

bool TFrmInfo::LoadNotes(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Only plain text goes into the box, so the file's formatting is dropped.
    RzRichEdit->setPlainText(ZorControl::RtfPlainText(file.readAll()) + u'\n');
    return true;
}

// At the bottom-right corner of the screen, in the theme's colours.
void TFrmInfo::showEvent(QShowEvent* event)
{
    // The height comes from the available area, which excludes a taskbar. With 1920 x 1080, a
    // 40-pixel taskbar and a 476 x 351 frame, the window goes to (1439, 689).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().width() - frameGeometry().width() - 5,
             screen->availableGeometry().height() - frameGeometry().height());
    SetThemeBackground(*RzRichEdit, "Jr_BGCorlor");
    SetThemeTextColor(*RzRichEdit, "JR_TitleFontColor");
    RzRichEdit->setFocus();
    QDialog::showEvent(event);
}

}  // namespace IntradayChartL2
