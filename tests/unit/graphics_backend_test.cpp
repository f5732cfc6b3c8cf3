#include "app/graphics_backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Api = QSGRendererInterface::GraphicsApi;

class GraphicsBackendTest : public ::testing::Test {
protected:
    ~GraphicsBackendTest() override { qunsetenv("CORVANEL_RENDERER"); }

    // A device folder holding the given nodes (empty files stand in for them).
    QString devices(const QStringList& nodes) {
        for (const QString& node : nodes) {
            const QString path = root.filePath(node);
            QDir().mkpath(QFileInfo(path).path());
            QFile(path).open(QIODevice::WriteOnly);
        }
        return root.path();
    }

    QTemporaryDir root;
};

TEST_F(GraphicsBackendTest, OpenGLOnlyWhereAGraphicsDeviceExists) {
    const struct {
        QStringList nodes;
        Api expected;
    } cases[] = {
        {{}, Api::Software},
        {{"null", "tty0", "dri/by-path/pci-0000"}, Api::Software},
        {{"dri/renderD128"}, Api::OpenGL},
        {{"dri/card0"}, Api::OpenGL},
        {{"nvidia0", "nvidiactl"}, Api::OpenGL},
    };
    for (const auto& c : cases) {
        QTemporaryDir fresh;
        root.swap(fresh);
        EXPECT_EQ(GraphicsBackend::choose(devices(c.nodes)), c.expected) << c.nodes.join(' ').toStdString();
    }
}

TEST_F(GraphicsBackendTest, TheEnvironmentOverridesTheChoice) {
    const QString withDevice = devices({"dri/renderD128"});
    QTemporaryDir empty;

    qputenv("CORVANEL_RENDERER", "software");
    EXPECT_EQ(GraphicsBackend::choose(withDevice), Api::Software);
    qputenv("CORVANEL_RENDERER", " OpenGL\n");
    EXPECT_EQ(GraphicsBackend::choose(empty.path()), Api::OpenGL);
    // An unknown name is ignored rather than trusted.
    qputenv("CORVANEL_RENDERER", "vulkan");
    EXPECT_EQ(GraphicsBackend::requested(), std::nullopt);
    EXPECT_EQ(GraphicsBackend::choose(withDevice), Api::OpenGL);
}

} // namespace
