/*
 * Turns theme colour keys into style-sheet text. A missing theme, set or colour becomes an empty
 * string, which the property builders pass on as no property, so callers can join the results
 * without testing them.
 */
#include "SectorQuotes/boardlist/EditorLook.h"

#include "palettehub/ColorThemeInterface.h"

#include <QColor>

#include <cstdlib>
#include <memory>

namespace SectorQuotes {

namespace {

// A template so that both colour sets, whatever their types, share one null check.
template <typename ColorSet>
palettehub::TColor EditorLookColor(const std::shared_ptr<ColorSet>& colors, const char* key)
{
    return colors ? colors->GetColor(QString::fromLatin1(key)) : palettehub::MissingColor;
}

constexpr int EditorLookLeastGrayStep = 96;

}  // namespace

QString ThemeColorName(const char* key, bool second)
{
    const auto theme = palettehub::ColorThemeServices.get();
    const palettehub::TColor color = !theme  ? palettehub::MissingColor
                                     : second ? EditorLookColor(theme->GetCurColorSet2(), key)
                                              : EditorLookColor(theme->GetCurColorSet(), key);
    // name() gives the "#rrggbb" form that style sheets accept.
    return color == palettehub::MissingColor ? QString() : palettehub::toQColor(color).name();
}

QString StyleProperty(const QString& property, const QString& value)
{
    return value.isEmpty() ? QString() : property + QStringLiteral(": ") + value + u';';
}

QString BorderProperty(const QString& color)
{
    return color.isEmpty() ? QString() : QStringLiteral("border: 1px solid ") + color + u';';
}

QString ReadableTextColorName(const char* textKey, const char* backgroundKey)
{
    const QString text = ThemeColorName(textKey);
    const QString background = ThemeColorName(backgroundKey);
    // With either colour missing there is no contrast to measure, so the text colour is returned
    // as it is, possibly empty.
    if (text.isEmpty() || background.isEmpty())
        return text;
    const int backgroundGray = qGray(QColor(background).rgb());
    // Text #505050 on #000000 differs by 80 grey steps, under 96, so #c0c0c0 replaces it.
    if (std::abs(qGray(QColor(text).rgb()) - backgroundGray) >= EditorLookLeastGrayStep)
        return text;
    return backgroundGray < 128 ? QStringLiteral("#c0c0c0") : QStringLiteral("#000000");
}

}  // namespace SectorQuotes
