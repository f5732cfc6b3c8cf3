/*
 * Chooses between OpenGL and software drawing from the environment and the device nodes present.
 */
#include "app/graphics_backend.h"

#include <QDir>

namespace GraphicsBackend {

bool chosenByEnvironment() {
    return !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
           !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
}

std::optional<QSGRendererInterface::GraphicsApi> choose(const QString& deviceRoot) {
    if (chosenByEnvironment())
        return std::nullopt;
    const QDir dri(deviceRoot + QStringLiteral("/dri"));
    // QDir::System is needed because device nodes are not regular files and QDir::Files alone
    // would leave them out. A missing directory gives an empty list and so counts as no device.
    const bool hasDevice =
        !dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::Files | QDir::System)
             .isEmpty() ||
        !QDir(deviceRoot).entryList({QStringLiteral("nvidia*")}, QDir::Files | QDir::System).isEmpty();
    return hasDevice ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software;
}

} // namespace GraphicsBackend
