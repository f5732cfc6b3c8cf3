#pragma once

#include <QtQuick/QSGRendererInterface>
#include <optional>

// Which scene graph the program's windows use, chosen once before the application
// object exists.
//
// OpenGL where the machine has a graphics device. Without one, OpenGL would run on
// Mesa's software rasteriser, which costs tens of megabytes and much of a core for
// every frame of the interface; Qt's software scene graph draws the same screens
// far more cheaply, and the video item then uses mpv's software renderer.
// CORVANEL_RENDERER=opengl or =software overrides the choice.
namespace GraphicsBackend {

// The scene graph named by CORVANEL_RENDERER; nothing when unset or unknown.
std::optional<QSGRendererInterface::GraphicsApi> requested();

// requested(), else OpenGL when a device node of a graphics driver exists under
// `deviceRoot` (dri/renderD*, dri/card*, nvidia*), else the software scene graph.
QSGRendererInterface::GraphicsApi choose(const QString& deviceRoot = QStringLiteral("/dev"));

} // namespace GraphicsBackend
