#include "app/graphics_backend.h"

#include <QDir>

namespace GraphicsBackend {

std::optional<QSGRendererInterface::GraphicsApi> requested() {
    const QByteArray name = qgetenv("CORVANEL_RENDERER").trimmed().toLower();
    if (name == "opengl")
        return QSGRendererInterface::OpenGL;
    if (name == "software")
        return QSGRendererInterface::Software;
    return std::nullopt;
}

QSGRendererInterface::GraphicsApi choose(const QString& deviceRoot) {
    if (const auto api = requested())
        return *api;
    const QDir dri(deviceRoot + QStringLiteral("/dri"));
    const bool hasDevice =
        !dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")}, QDir::Files | QDir::System).isEmpty() ||
        !QDir(deviceRoot).entryList({QStringLiteral("nvidia*")}, QDir::Files | QDir::System).isEmpty();
    return hasDevice ? QSGRendererInterface::OpenGL : QSGRendererInterface::Software;
}

} // namespace GraphicsBackend
