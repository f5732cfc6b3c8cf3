/*
 * Decides which graphics API to request: nothing when either Qt variable holds text, one set to an
 * empty string counting as unset; otherwise the result of the device folder check decides.
 */
#include "app/graphics_backend.h"

#include "platform/graphics_devices.h"

namespace GraphicsBackend {

bool chosenByEnvironment() {
    return !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
           !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
}

std::optional<QSGRendererInterface::GraphicsApi> choose(const QString& deviceRoot) {
    if (chosenByEnvironment())
        return std::nullopt;
    return GraphicsDevices::present(deviceRoot) ? QSGRendererInterface::OpenGL
                                                : QSGRendererInterface::Software;
}

} // namespace GraphicsBackend
