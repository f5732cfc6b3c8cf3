#pragma once

class QWindow;

// Brings `window` to the front with the focus, out of a minimised state.
void raiseWindow(QWindow& window);
