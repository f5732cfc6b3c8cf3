#pragma once

#include <QtQuick/QSGRendererInterface>
#include <optional>

// Which scene graph the program's windows ask for, chosen once before the application
// object exists.
//
// Qt's own variables decide when they are set: QT_QUICK_BACKEND (for example
// "software") or QSG_RHI_BACKEND (for example "opengl"). Otherwise OpenGL where the
// machine has a graphics device. Without one, OpenGL would run on Mesa's software
// rasteriser, which costs tens of megabytes and much of a core for every frame of the
// interface; Qt's software scene graph draws the same screens far more cheaply. The
// video item follows whichever scene graph its window got.
namespace GraphicsBackend {

// True when QT_QUICK_BACKEND or QSG_RHI_BACKEND is set: Qt's choice stands.
bool chosenByEnvironment();

// Nothing when chosenByEnvironment(); else OpenGL when GraphicsDevices::present(deviceRoot),
// else the software scene graph.
std::optional<QSGRendererInterface::GraphicsApi> choose(const QString& deviceRoot = QStringLiteral("/dev"));

} // namespace GraphicsBackend
