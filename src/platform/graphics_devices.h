#pragma once

#include <QString>

// Whether the system shows a graphics device: a device node of a graphics driver
// under `deviceRoot` (dri/renderD*, dri/card*, nvidia*). Without one, OpenGL runs on
// a software rasteriser, and a hardware video decoder has nothing to open (its
// probe can only fail, and the libraries it loads say so on the terminal).
namespace GraphicsDevices {
bool present(const QString& deviceRoot = QStringLiteral("/dev"));
}
