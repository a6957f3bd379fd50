#pragma once

#include "host_export.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace host {

// Where the main window stands: its geometry when not maximised, and
// whether it is maximised. Kept in the user's parameters between runs.
struct WindowPlacement {
    QRect normal;
    bool maximised = false;

    bool operator==(const WindowPlacement&) const = default;
};

// The parameter's text: "left,top,width,height,maximised" (maximised 0 or 1).
HOST_EXPORT QString PlacementText(const WindowPlacement& placement);
// Nothing for a text that is not such a placement or has no area.
HOST_EXPORT std::optional<WindowPlacement> PlacementOfText(const QString& text);

// The screens' available areas, the primary one first.
struct ScreenAreas {
    QRect primary;
    QList<QRect> all;
};
HOST_EXPORT ScreenAreas CurrentScreenAreas();

// The placement to show the window with. Without a saved placement the
// window fills the primary screen (maximised). A saved placement is kept
// while enough of its title area lies on some screen to grab it; otherwise,
// as when the screen it stood on is gone, it is centred on the primary
// screen. Its size never exceeds the primary screen's area then.
HOST_EXPORT WindowPlacement PlacementToShow(const std::optional<WindowPlacement>& saved, const ScreenAreas& screens);

// Gives the window that placement and shows it.
HOST_EXPORT void ShowPlaced(QWidget& window, const WindowPlacement& placement);
// The window's placement now.
HOST_EXPORT WindowPlacement PlacementOf(const QWidget& window);

}  // namespace host
