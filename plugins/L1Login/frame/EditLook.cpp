/*
 * Makes the login frame's edits and swaps their picture, colours and hint as the focus comes and
 * goes. The look is an event filter on its edit: a focus change reaches eventFilter, which calls
 * Show and clears or restores the hint. The hint is ordinary text inside the edit, so a reader has
 * to go through Text() to tell it from input.
 */
#include "L1Login/frame/EditLook.h"

#include "L1Login/frame/LoginSkin.h"

#include "palettehub/ColorThemeInterface.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace L1Login {

QLineEdit* MakeFrameEdit(QWidget* parent, const char* name, const QRect& geometry)
{
    constexpr palettehub::TColor EditColour = 8532224;
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(geometry);
    edit->setFrame(false);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    edit->setFont(font);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palettehub::toQColor(EditColour));
    edit->setPalette(palette);
    return edit;
}

TEditLook::TEditLook(QLineEdit& edit, QLabel& background, const QString& hint)
    : QObject(&edit), edit_(edit), background_(background), hint_(hint)
{
    edit_.installEventFilter(this);
}

void TEditLook::Show(bool focused)
{
    LoadSkinPicture(background_, focused ? QStringLiteral("Login_EditYes.jpg") : QStringLiteral("Login_EditNo.jpg"));
    if (focused)
        SetEditColours(edit_, QStringLiteral("LogColor_EYes"), QStringLiteral("LogFontColor_EYes"));
    else
        SetEditColours(edit_, QStringLiteral("LogColor_ENo"), QStringLiteral("LogFontColor_ENo"));
}

QString TEditLook::Text() const
{
    const QString text = edit_.text().trimmed();
    // A user who types exactly the words of the hint is read as having entered nothing.
    return !hint_.isEmpty() && text == hint_ ? QString() : text;
}

void TEditLook::ShowHint()
{
    if (!hint_.isEmpty())
        edit_.setText(hint_);
}

bool TEditLook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &edit_)
        return false;
    if (event->type() == QEvent::FocusIn) {
        Show(true);
        if (!hint_.isEmpty() && edit_.text() == hint_)
            edit_.clear();
    } else if (event->type() == QEvent::FocusOut) {
        Show(false);
        // Spaces alone count as empty and give way to the hint; without a hint they stay as typed.
        if (edit_.text().trimmed().isEmpty())
            ShowHint();
    }
    // The edit still has to handle the focus change itself, caret included.
    return false;
}

}  // namespace L1Login
