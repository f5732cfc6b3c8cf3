#pragma once

class QWindow;

// Brings `window` to the front with the focus, out of a minimised state, keeping
// it maximised or full screen.
void raiseWindow(QWindow& window);
