/*
 * Checks which renderer GraphicsBackend::choose picks from the nodes in a device folder and from
 * Qt's environment variables. Temporary folders take the place of the real one, and the fixture
 * clears the variables before each test, so neither the machine's devices nor its settings affect
 * the result. devices() fills the folder and returns the path to hand to choose.
 */
#include "app/graphics_backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Api = QSGRendererInterface::GraphicsApi;

const char* const QtVariables[] = {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"};

class GraphicsBackendTest : public ::testing::Test {
protected:
    // Each test starts without Qt's variables and leaves them as it found them.
    GraphicsBackendTest() {
        for (const char* name : QtVariables) {
            saved.append(qgetenv(name));
            qunsetenv(name);
        }
    }
    ~GraphicsBackendTest() override {
        for (qsizetype i = 0; i < saved.size(); ++i) {
            // qgetenv gives an empty array for an unset variable as for an empty one, so both are
            // restored as unset.
            if (saved[i].isEmpty())
                qunsetenv(QtVariables[i]);
            else
                qputenv(QtVariables[i], saved[i]);
        }
    }

    // A device folder holding the given nodes (empty files stand in for them).
    QString devices(const QStringList& nodes) {
        for (const QString& node : nodes) {
            const QString path = root.filePath(node);
            // Nodes such as dri/renderD128 sit in a subfolder, which must exist before the file
            // can be created.
            QDir().mkpath(QFileInfo(path).path());
            QFile(path).open(QIODevice::WriteOnly);
        }
        return root.path();
    }

    QTemporaryDir root;
    QList<QByteArray> saved;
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
        // Swapping in a new folder keeps one case's nodes from counting in the next; the old
        // folder is deleted when fresh goes out of scope.
        root.swap(fresh);
        EXPECT_EQ(GraphicsBackend::choose(devices(c.nodes)), c.expected) << c.nodes.join(' ').toStdString();
    }
}

TEST_F(GraphicsBackendTest, QtsOwnVariablesLeaveTheChoiceToQt) {
    const QString withDevice = devices({"dri/renderD128"});
    QTemporaryDir empty;
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"QT_QUICK_BACKEND", "software"},
        {"QSG_RHI_BACKEND", "opengl"},
        {"QSG_RHI_BACKEND", "vulkan"},
    };
    for (const auto& c : cases) {
        qputenv(c.name, c.value);
        EXPECT_TRUE(GraphicsBackend::chosenByEnvironment()) << c.name;
        EXPECT_EQ(GraphicsBackend::choose(withDevice), std::nullopt) << c.name << "=" << c.value;
        EXPECT_EQ(GraphicsBackend::choose(empty.path()), std::nullopt) << c.name << "=" << c.value;
        // Cleared so that each row tests one variable alone.
        qunsetenv(c.name);
    }
    // Set but empty counts as unset, as it does for Qt.
    qputenv("QT_QUICK_BACKEND", "");
    EXPECT_FALSE(GraphicsBackend::chosenByEnvironment());
    EXPECT_EQ(GraphicsBackend::choose(empty.path()), Api::Software);
}

} // namespace
