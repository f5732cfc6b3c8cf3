// gtest entry for every test executable: isolates the user's folders in a
// temporary HOME, then creates the Qt application object the code under test
// needs. A QML or Qt Quick warning during a test fails the run.
#include "app/graphics_backend.h"
#include "support/test_environment.h"
#include "support/view_warnings.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestEnvironment::isolate();
    // OpenGL unless the run sets Qt's own variables (the second run of some display
    // tests asks for QT_QUICK_BACKEND=software).
    if (!GraphicsBackend::chosenByEnvironment())
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("corvanel"));
    QGuiApplication::setOrganizationName(QString());
    ::testing::InitGoogleTest(&argc, argv);
    ViewWarningGuard::install();
    int result = RUN_ALL_TESTS();
    if (ViewWarningGuard::failedTests() > 0)
        result = 1;
    TestEnvironment::cleanUp();
    return result;
}
