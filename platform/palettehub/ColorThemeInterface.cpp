/*
 * Defines the two global theme services and the helpers around them: colour conversion, a lookup
 * of the current sets that yields all three or nothing, and a message log whose target can be
 * replaced from any thread.
 */
#include "palettehub/ColorThemeInterface.h"
#include "palettehub/CurrentThemeSets.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace palettehub {

ThemeServiceVariable<IColorThemeServices> ColorThemeServices;
ThemeServiceVariable<IFontThemeServices> FontThemeServices;

QColor toQColor(TColor color)
{
    // For example, 0x00112233 gives red 0x33, green 0x22 and blue 0x11; the top byte is ignored.
    const auto bgr = static_cast<std::uint32_t>(color);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

std::optional<TCurrentThemeSets> CurrentThemeSets()
{
    const auto theme = ColorThemeServices.get();
    if (!theme)
        return std::nullopt;
    TCurrentThemeSets sets{theme->GetCurColorSet(), theme->GetCurColorSet2(), theme->GetCurImageSet()};
    if (!sets.Colors || !sets.Named || !sets.Images)
        return std::nullopt;
    return sets;
}

namespace {

struct LogTarget {
    std::mutex mutex;
    ThemeLog log;
};

LogTarget& logTarget()
{
    // Built at first use, so a message logged while other globals are still being constructed
    // finds it ready.
    static LogTarget target;
    return target;
}

}  // namespace

void SetThemeLog(ThemeLog log)
{
    LogTarget& target = logTarget();
    const std::lock_guard lock(target.mutex);
    target.log = std::move(log);
}

void WriteThemeLog(const QString& text)
{
    // Copied under the lock but called after its release, so a log function may itself log or
    // replace the log without deadlock.
    ThemeLog log;
    {
        LogTarget& target = logTarget();
        const std::lock_guard lock(target.mutex);
        log = target.log;
    }
    if (log)
        log(text);
    else
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

QString ThemeFolder()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/palettehub")) +
           QLatin1Char('/');
}

}  // namespace palettehub
