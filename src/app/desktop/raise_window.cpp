#include "app/desktop/raise_window.h"

#include <QWindow>

void raiseWindow(QWindow& window) {
    // Only the minimised state is taken off: show() and showNormal() would also
    // bring a maximised or full-screen window back to its normal frame.
    const Qt::WindowStates states = window.windowStates();
    if (states.testFlag(Qt::WindowMinimized))
        window.setWindowStates(states & ~Qt::WindowMinimized);
    if (!window.isVisible())
        window.setVisible(true);
    window.raise();
    window.requestActivate();
}
