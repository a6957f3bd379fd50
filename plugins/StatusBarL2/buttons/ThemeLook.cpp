/*
 * Reads colours and pictures from the current theme and applies its colours to widgets. The theme
 * service is asked anew on each call and nothing is cached, so widgets coloured earlier keep their
 * colours until the setters are called again.
 */
#include "StatusBarL2/buttons/ThemeLook.h"

#include "palettehub/ColorThemeInterface.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

#include <exception>

namespace StatusBarL2 {

std::optional<ZorControl::TColor> ThemeColor(const QString& key)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto colors = theme ? theme->GetCurColorSet() : nullptr;
    if (!colors)
        return std::nullopt;
    // Keeps the low 24 bits: 0xFF123456 becomes 0x123456.
    return ZorControl::TColor(colors->GetColor(key)) & 0xFFFFFF;
}

ZorControl::TColor ThemeColorOr(const QString& key, ZorControl::TColor fallback)
{
    return ThemeColor(key).value_or(fallback);
}

QImage ThemePicture(const QString& key)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const auto images = theme ? theme->GetCurImageSet() : nullptr;
    if (!images)
        return {};
    // The image set loads into a label, so a temporary one receives the picture. Being a widget,
    // it ties this function to the GUI thread.
    QLabel holder;
    try {
        images->LoadImage(key, holder);
    } catch (const std::exception&) {
        return {};
    }
    return holder.pixmap().toImage();
}

void SetThemeTextColor(QWidget& widget, const QString& key)
{
    const std::optional<ZorControl::TColor> color = ThemeColor(key);
    if (!color)
        return;
    QPalette palette = widget.palette();
    // Labels, edit fields and buttons draw their text with different roles, so all three are set.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, ZorControl::colorOf(*color));
    widget.setPalette(palette);
}

void SetThemeBackground(QWidget& widget, const QString& key)
{
    const std::optional<ZorControl::TColor> color = ThemeColor(key);
    if (!color)
        return;
    QPalette palette = widget.palette();
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, ZorControl::colorOf(*color));
    widget.setPalette(palette);
    // Without this a plain child widget would not paint the new background colour.
    widget.setAutoFillBackground(true);
}

}  // namespace StatusBarL2
