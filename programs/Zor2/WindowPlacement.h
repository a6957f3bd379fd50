#pragma once

#include "host_export.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace host {

// Where the main window stands: its contents' geometry when not maximised,
// whether it is maximised, and how far its frame reaches above the contents
// (the window manager's title bar; 0 where there is none or it is not
// known). Kept in the user's parameters between runs.
struct WindowPlacement {
    QRect normal;
    bool maximised = false;
    int titleBarHeight = 0;

    bool operator==(const WindowPlacement&) const = default;
};

// The parameter's text: "left,top,width,height,maximised,title bar height"
// (maximised 0 or 1). A text without the title bar's height (written before
// it was kept) reads as one of height 0.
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
// while enough of its title bar lies on some screen to grab it; otherwise,
// as when the screen it stood on is gone, it is centred, title bar and all,
// on the primary screen. Its size never exceeds the primary screen's area then.
HOST_EXPORT WindowPlacement PlacementToShow(const std::optional<WindowPlacement>& saved, const ScreenAreas& screens);

// Gives the window that placement and shows it.
HOST_EXPORT void ShowPlaced(QWidget& window, const WindowPlacement& placement);

// What a shown window tells of its place.
struct WindowGeometry {
    QRect frame;           // with the title bar and borders
    QRect contents;        // within them
    QRect normalContents;  // the contents' place when not maximised
    bool maximised = false;
};
HOST_EXPORT WindowPlacement PlacementOf(const WindowGeometry& window);
// The window's placement now.
HOST_EXPORT WindowPlacement PlacementOf(const QWidget& window);

}  // namespace host
