#include "host/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace host {

namespace {

// How much of the window's top edge must lie on a screen for the user to grab it.
constexpr int GrabWidth = 100;
constexpr int GrabHeight = 20;

bool CanBeGrabbed(const QRect& window, const QList<QRect>& screens)
{
    const QRect titleArea(window.topLeft(), QSize(window.width(), GrabHeight));
    return std::ranges::any_of(screens, [&](const QRect& screen) {
        const QRect shared = screen.intersected(titleArea);
        return shared.width() >= std::min(GrabWidth, window.width()) && shared.height() >= GrabHeight;
    });
}

QRect CentredIn(const QRect& area, QSize size)
{
    size = size.boundedTo(area.size());
    QRect placed(QPoint(), size);
    placed.moveCenter(area.center());
    return placed;
}

}  // namespace

QString PlacementText(const WindowPlacement& placement)
{
    const QRect& r = placement.normal;
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(r.left())
        .arg(r.top())
        .arg(r.width())
        .arg(r.height())
        .arg(placement.maximised ? 1 : 0);
}

std::optional<WindowPlacement> PlacementOfText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5)
        return std::nullopt;
    int values[5] = {};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0 || (values[4] != 0 && values[4] != 1))
        return std::nullopt;
    return WindowPlacement{QRect(values[0], values[1], values[2], values[3]), values[4] == 1};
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
    if (CanBeGrabbed(saved->normal, screens.all))
        return *saved;
    return {CentredIn(screens.primary, saved->normal.size()), saved->maximised};
}

void ShowPlaced(QWidget& window, const WindowPlacement& placement)
{
    window.setGeometry(placement.normal);
    if (placement.maximised)
        window.showMaximized();
    else
        window.showNormal();
}

WindowPlacement PlacementOf(const QWidget& window)
{
    const bool maximised = window.isMaximized();
    return {maximised ? window.normalGeometry() : window.geometry(), maximised};
}

}  // namespace host
