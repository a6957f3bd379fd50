/*
 * Centres the external-account window on the primary screen: a 550 by 440 page on a 1920 by 1080
 * screen opens at (685, 320).
 */
#include "L1Login/datamodule/OtherLoginWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace L1Login {

QRect OtherLoginGeometry(const TOtherLoginPage& page)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect();
    return {(desktop.width() - page.width) / 2, (desktop.height() - page.height) / 2, page.width, page.height};
}

}  // namespace L1Login
