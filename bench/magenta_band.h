#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// Whether the screen shows a clip whose top band is pure magenta: the probes make
// their clips that way so that the picture can be recognised without decoding it.
// Samples every second pixel both ways.
inline bool screenShowsMagentaBand(Display* display, Window root, int width, int height) {
    XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    long magenta = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            magenta += r > 200 && g < 70 && b > 200;
        }
    XDestroyImage(image);
    return magenta > 2000;
}
