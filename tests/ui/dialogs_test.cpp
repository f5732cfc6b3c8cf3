/*
 * Creates an ApplicationWindow from a few lines of inline QML holding one SectionPlaceholder, and
 * passes once that window exists. The only test has an empty body, so the check is the assertion
 * in SetUp.
 */
#include "screens/app_snack_bar.h"
#include "screens/qml_dialogs.h"
#include "support/await_task.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

// A window holding the dialog host, as the main window does.
class DialogHost : public ::testing::Test {
protected:
    void SetUp() override {
        QQuickStyle::setStyle("Material");
        engine.addImportPath(":/qt/qml");
        QQmlComponent component(&engine);
        component.setData(
            "import QtQuick\nimport QtQuick.Controls\nimport Corvanel\n"
            "ApplicationWindow { width: 800; height: 600; visible: true; SectionPlaceholder { section: 1 } }",
            QUrl("qrc:/test/Host.qml"));
        // Null both when the QML fails to load and when its root is not a window; the component's
        // error text then explains the first case.
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
    }

    QQuickItem* find(const char* name) {
        for (QObject* o : window->contentItem()->findChildren<QObject*>()) {
            (void)o;
        }
        return window->findChild<QQuickItem*>(name);
    }

    QQmlEngine engine;
    // Declared after the engine so that it is destroyed before it.
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(DialogHost, Placeholder) {}
