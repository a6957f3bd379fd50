/*
 * Small helpers for theme looks, window placing and article text. The theme helpers ask the
 * service on each call and keep nothing, so a window has to call them again after a theme change.
 * For an article, ArticleText decodes the bytes and ShowArticle lays the text out.
 */
#include "QMXSYShare/windows/detail/FormLooks.h"

#include "NewsCommon/share/Share.h"

#include "ZorControl/general/richedit/ZorRichEditUnit.h"
#include "classlib/Gbk.h"
#include "classlib/gui/ApplicationGui.h"
#include "palettehub/ColorThemeInterface.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>

namespace QMXSYShare {

ZorControl::TColor ThemeColorValue(const char* key, ZorControl::TColor fallback)
{
    const auto theme = palettehub::ColorThemeServices.get();
    // The service may be absent or have no colour set; both cases end in the fallback.
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    return colors ? static_cast<ZorControl::TColor>(colors->GetColor(QString::fromLatin1(key))) : fallback;
}

void LoadThemePicture(const char* key, QLabel& label)
{
    const auto theme = palettehub::ColorThemeServices.get();
    if (const auto images = theme ? theme->GetCurImageSet() : nullptr)
        images->LoadImage(QString::fromLatin1(key), label);
}

QImage ThemePicture(const char* key)
{
    // The image set loads into a label, so a label that is never shown carries the picture. Being
    // a widget, it ties this function to the GUI thread.
    QLabel label;
    LoadThemePicture(key, label);
    return label.pixmap().toImage();
}

void CentreOnMainForm(QWidget& window)
{
    const QWidget* mainForm = classlib::Application::mainForm();
    // For a main window centred at (960, 540) and a window of 400 by 300, whose own centre is
    // (199, 149), the new position is (761, 391).
    if (mainForm && mainForm->isVisible())
        window.move(mainForm->frameGeometry().center() - window.rect().center());
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
}

void TPaintPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
}

void TClickLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !OnClick) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    // Runs last, so nothing here touches the label after the handler.
    OnClick();
}

QString ArticleText(const QByteArray& bytes)
{
    // Stateless decoding counts a character cut off at the end as an error instead of waiting for
    // more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // GBK bytes such as B0 A1 fail as UTF-8, because B0 cannot start a character there, and are
    // decoded again as GBK.
    return utf8.hasError() ? classlib::fromGbk(bytes) : text;
}

void ShowArticle(ZorControl::TZorRichEdit& edit, const QString& text)
{
    edit.setUpdatesEnabled(false);
    NewsCommon::WriteReText(edit, text, QString(), QString());
    edit.moveCursor(QTextCursor::Start);
    edit.setUpdatesEnabled(true);
    edit.verticalScrollBar()->setValue(0);
}

}  // namespace QMXSYShare
