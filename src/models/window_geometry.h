#pragma once

// Where the main window was last shown: its normal (not maximised) frame in
// desktop pixels and whether it was maximised over it.
struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool maximized = false;

    bool operator==(const WindowGeometry&) const = default;
};
