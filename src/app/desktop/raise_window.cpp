/*
 * Shows the window, un-minimising it if needed, then raises it and requests focus.
 */
#include "app/desktop/raise_window.h"

#include <QWindow>

void raiseWindow(QWindow& window) {
    if (window.windowStates() & Qt::WindowMinimized)
        window.showNormal();
    else
        window.show();
    window.raise();
    window.requestActivate();
}
