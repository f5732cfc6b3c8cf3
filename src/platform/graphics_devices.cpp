#include "platform/graphics_devices.h"

#include <QDir>

namespace GraphicsDevices {

bool present(const QString& deviceRoot) {
    const QDir dri(deviceRoot + QStringLiteral("/dri"));
    return !dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::Files | QDir::System)
                .isEmpty() ||
           !QDir(deviceRoot).entryList({QStringLiteral("nvidia*")}, QDir::Files | QDir::System).isEmpty();
}

} // namespace GraphicsDevices
