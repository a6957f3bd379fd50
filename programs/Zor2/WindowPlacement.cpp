#include "host/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace host {

namespace {

// How much of the window's title bar must lie on a screen for the user to grab it.
constexpr int GrabWidth = 100;
constexpr int GrabHeight = 20;
// A taller title bar is no window manager's: the text was not written by this program.
constexpr int TallestTitleBar = 200;

// Whether enough of the frame's top edge lies on a screen: the title bar, or
// the contents' top where there is none.
bool CanBeGrabbed(const WindowPlacement& placement, const QList<QRect>& screens)
{
    const QRect& window = placement.normal;
    const QRect titleArea(window.left(), window.top() - placement.titleBarHeight, window.width(), GrabHeight);
    return std::ranges::any_of(screens, [&](const QRect& screen) {
        const QRect shared = screen.intersected(titleArea);
        return shared.width() >= std::min(GrabWidth, titleArea.width()) && shared.height() >= GrabHeight;
    });
}

// The contents centred in the area with the title bar above them.
QRect CentredIn(QRect area, QSize size, int titleBarHeight)
{
    area.setTop(area.top() + titleBarHeight);
    size = size.boundedTo(area.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    return placed;
}

}  // namespace

QString PlacementText(const WindowPlacement& placement)
{
    const QRect& r = placement.normal;
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .arg(placement.maximised ? 1 : 0)
        .arg(placement.titleBarHeight);
}

std::optional<WindowPlacement> PlacementOfText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5 && parts.size() != 6)
        return std::nullopt;
    int values[6] = {};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const int titleBarHeight = values[5];
    if (values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1) || titleBarHeight < 0 ||
        titleBarHeight > TallestTitleBar)
        return std::nullopt;
    return WindowPlacement{QRect(values[0], values[1], values[2], values[3]), values[4] == 1, titleBarHeight};
}

ScreenAreas CurrentScreenAreas()
{
    ScreenAreas areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas.primary = primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        areas.all << screen->availableGeometry();
    return areas;
}

WindowPlacement PlacementToShow(const std::optional<WindowPlacement>& saved, const ScreenAreas& screens)
{
    // Also where no window manager maximises, the first window fills the screen.
    if (!saved)
        return {screens.primary, true};
    if (CanBeGrabbed(*saved, screens.all))
        return *saved;
    return {CentredIn(screens.primary, saved->normal.size(), saved->titleBarHeight), saved->maximised,
            saved->titleBarHeight};
}

void ShowPlaced(QWidget& window, const WindowPlacement& placement)
{
    window.setGeometry(placement.normal);
    if (placement.maximised)
        window.showMaximized();
    else
        window.showNormal();
}

WindowPlacement PlacementOf(const WindowGeometry& window)
{
    const int titleBarHeight = std::clamp(window.contents.top() - window.frame.top(), 0, TallestTitleBar);
    return {window.maximised ? window.normalContents : window.contents, window.maximised, titleBarHeight};
}

WindowPlacement PlacementOf(const QWidget& window)
{
    return PlacementOf({window.frameGeometry(), window.geometry(), window.normalGeometry(), window.isMaximized()});
}

}  // namespace host
