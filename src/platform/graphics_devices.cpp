#include "platform/graphics_devices.h"

#include <QDir>
#include <QFileInfo>

namespace GraphicsDevices {

bool present() {
    return !QDir(QStringLiteral("/dev/dri"))
                .isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot) ||
           QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
}

} // namespace GraphicsDevices
