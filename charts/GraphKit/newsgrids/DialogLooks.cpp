/*
 * Gives dialog widgets their fonts and theme colours by changing a copy of the palette and setting
 * it back. Theme keys are resolved by DialogThemeColor, and an invalid colour makes the theme
 * setters keep the palette entry the widget has. Colours are read at the moment of the call, so a
 * later theme change shows only after another call.
 */
#include "GraphKit/newsgrids/DialogLooks.h"

#include "palettehub/ColorThemeInterface.h"
#include "ZorPlugInterface/contract/ServiceGlobals.h"

#include <QPalette>
#include <QWidget>

namespace GraphKit {
namespace {

void SetDialogRoleColor(QWidget& widget, QPalette::ColorRole role, const char* key)
{
    const QColor color = DialogThemeColor(key);
    if (!color.isValid())
        return;
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
}

}  // namespace

QFont DialogFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

void SetTextColor(QWidget& widget, const QColor& color)
{
    QPalette palette = widget.palette();
    // Labels, text fields and buttons draw their text with different roles, so all three are set.
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget.setPalette(palette);
}

QColor DialogThemeColor(const char* key)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    return colors ? palettehub::toQColor(colors->GetColor(QString::fromLatin1(key))) : QColor();
}

void SetThemeTextColor(QWidget& widget, const char* key)
{
    if (const QColor color = DialogThemeColor(key); color.isValid())
        SetTextColor(widget, color);
}

void SetThemeBackground(QWidget& widget, const char* key)
{
    SetDialogRoleColor(widget, QPalette::Window, key);
    SetDialogRoleColor(widget, QPalette::Base, key);
    // Also turned on without a theme; the widget then fills with its present Window colour.
    widget.setAutoFillBackground(true);
}

void NotifyPopupClosed()
{
    if (const auto system = ZorPlugInterface::PlugSystemInfo.get())
        system->AfterPopupClosed();
}

}  // namespace GraphKit
