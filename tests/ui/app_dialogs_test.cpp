// The resume and keyboard-shortcut dialogs as the window shows them, answered by
// pointer clicks and keys on the offscreen platform.
#include "screens/qml_dialogs.h"
#include "screens/screen_widgets.h"
#include "support/wait_until.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Drives the dialogs from request to answer: a test starts a QmlDialogs task, waits for the dialog
// to open in a real window, reads its texts, clicks or presses a key and compares the result. The
// fixture makes a new engine and window for each test. collect() awaits the task and writes to an
// Outcome held by the test, which polls it with waitUntil() so that the event loop keeps running
// meanwhile. The macro below pulls in the statically linked QML plugin that the window's import
// needs.
Q_IMPORT_QML_PLUGIN(CorvanelPlugin)

namespace {

// Runs a dialog task in the background and keeps its outcome.
template <typename T> struct Outcome {
    bool done = false;
    T value{};
};

// The tests drop the returned task and the coroutine carries on from the event loop, so `outcome`
// has to live until the task has finished. `done` is set last: whoever sees it true can read
// `value`.
QCoro::Task<> collect(QCoro::Task<std::optional<bool>> task, Outcome<std::optional<bool>>* outcome) {
    outcome->value = co_await std::move(task);
    outcome->done = true;
}

// For a task without a result; `value` keeps its default false and only `done` tells anything.
QCoro::Task<> collect(QCoro::Task<> task, Outcome<bool>* outcome) {
    co_await std::move(task);
    outcome->done = true;
}

// A hidden item ends the descent, so the label of a hidden button is not collected.
void collectTexts(QQuickItem* item, QStringList& found) {
    if (!item->isVisible())
        return;
    // Matched by class name because QQuickText is a private Qt class; inherits() also accepts
    // types derived from it, such as Label.
    if (item->inherits("QQuickText"))
        found.append(item->property("text").toString());
    for (QQuickItem* child : item->childItems())
        collectTexts(child, found);
}

// The texts a popup shows: everything on its own item, which holds its header,
// content and footer.
QStringList texts(QObject* popup) {
    QStringList found;
    if (auto* content = popup->property("contentItem").value<QQuickItem*>())
        collectTexts(content->parentItem(), found);
    return found;
}

class AppDialogsTest : public ::testing::Test {
protected:
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded, hence
    // once ahead of the first test.
    static void SetUpTestSuite() { QQuickStyle::setStyle("Material"); }

    void SetUp() override {
        engine.addImportPath("qrc:/qt/qml");
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\nimport Corvanel.App\n"
                          "ApplicationWindow { width: 800; height: 600; visible: true; AppDialogs {} }",
                          QUrl());
        // Null when the QML fails to load or its root is no window; the object that create()
        // returns belongs to the caller.
        window.reset(qobject_cast<QQuickWindow*>(component.create()));
        ASSERT_TRUE(window) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The dialog once it is fully open (its opening transition has ended).
    QObject* openDialog(const char* name) {
        QObject* dialog = nullptr;
        // The dialog is looked up again at each poll, so one that appears late is still found. The
        // wait ends after waitUntil()'s default of 10 seconds.
        waitUntil([&] {
            dialog = window->findChild<QObject*>(name);
            return dialog && dialog->property("opened").toBool();
        });
        // Checked again because the wait may have timed out with a dialog found but not open; the
        // caller then gets null.
        return dialog && dialog->property("opened").toBool() ? dialog : nullptr;
    }

    // A failed assertion in here leaves only this function, and the calling test runs on.
    void click(QObject* dialog, const char* button) {
        auto* item = dialog->findChild<QQuickItem*>(button);
        ASSERT_TRUE(item) << button;
        ASSERT_TRUE(item->isVisible()) << button;
        // The click is sent to the window at the button's centre, not to the button itself, so an
        // item covering it would take the press.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    QQmlEngine engine;
    // Declared after the engine so that it is destroyed first; the window's objects depend on the
    // engine.
    std::unique_ptr<QQuickWindow> window;
};

} // namespace

TEST_F(AppDialogsTest, ResumeDialogAnswersByItsButtonsOrNothingWhenDismissed) {
    enum class Close { resume, startOver, cancel, escape, outside };
    const struct {
        bool showCancel;
        Close close;
        // True means resume, false start over, and nullopt that the dialog was dismissed without a
        // choice.
        std::optional<bool> expected;
    } cases[] = {
        {false, Close::resume, true},         {false, Close::startOver, false},
        {true, Close::resume, true},          {true, Close::cancel, std::nullopt},
        {false, Close::escape, std::nullopt}, {true, Close::outside, std::nullopt},
    };
    for (const auto& c : cases) {
        // The row's position in the table, used to name the failing case: the third row,
        // `cases[2]`, gives 2.
        const int index = int(&c - cases);
        Outcome<std::optional<bool>> outcome;
        collect(QmlDialogs::instance()->showResumeDialog("Resume from 1:23?", c.showCancel), &outcome);
        QObject* dialog = openDialog("resumeDialog");
        ASSERT_TRUE(dialog) << index;
        EXPECT_EQ(dialog->property("title").toString(), "Resume Playback");
        EXPECT_TRUE(texts(dialog).contains("Resume from 1:23?"));
        // The buttons are found whether shown or not, so it is their visibility that tells the
        // cases apart.
        auto shown = [&](const char* name) { return dialog->findChild<QQuickItem*>(name)->isVisible(); };
        EXPECT_TRUE(shown("resumeButton") && shown("startOverButton")) << index;
        EXPECT_EQ(shown("cancelButton"), c.showCancel) << index;

        switch (c.close) {
        case Close::resume:
            click(dialog, "resumeButton");
            break;
        case Close::startOver:
            click(dialog, "startOverButton");
            break;
        case Close::cancel:
            click(dialog, "cancelButton");
            break;
        case Close::escape:
            QTest::keyClick(window.get(), Qt::Key_Escape);
            break;
        case Close::outside:
            // A point by the top left corner of the 800 by 600 window stands for a press outside
            // the dialog.
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(5, 5));
            break;
        }
        ASSERT_TRUE(waitUntil([&] { return outcome.done; }, 5000)) << "no answer, case " << index;
        EXPECT_EQ(outcome.value, c.expected) << index;
    }
}

TEST_F(AppDialogsTest, RequestsFollowingEachOtherEachGetTheirOwnAnswer) {
    Outcome<std::optional<bool>> first, second;
    collect(QmlDialogs::instance()->showResumeDialog("First", false), &first);
    QObject* dialog = openDialog("resumeDialog");
    ASSERT_TRUE(dialog);
    click(dialog, "resumeButton");
    // Asked again while the first dialog is still closing.
    collect(QmlDialogs::instance()->showResumeDialog("Second", false), &second);
    // `opened` is false while the closing transition runs, so this waits for the second opening
    // instead of taking the dialog that is on its way out.
    dialog = openDialog("resumeDialog");
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(texts(dialog).contains("Second"));
    // Not the button used for the first request: with true expected there and false here, an
    // answer delivered to the wrong request shows.
    click(dialog, "startOverButton");
    ASSERT_TRUE(waitUntil([&] { return first.done && second.done; }, 5000))
        << "first answered: " << first.done << ", second answered: " << second.done;
    EXPECT_EQ(first.value, true);
    EXPECT_EQ(second.value, false);

    // A request that replaces one still unanswered on screen dismisses it.
    Outcome<std::optional<bool>> replaced, replacing;
    collect(QmlDialogs::instance()->showResumeDialog("Replaced", true), &replaced);
    ASSERT_TRUE(openDialog("resumeDialog"));
    collect(QmlDialogs::instance()->showResumeDialog("Replacing", false), &replacing);
    ASSERT_TRUE(waitUntil([&] { return replaced.done; }, 5000));
    EXPECT_EQ(replaced.value, std::nullopt);
    dialog = openDialog("resumeDialog");
    // The replaced request had asked for a Cancel button and this one does not, so a button still
    // visible would be left over from the old request.
    EXPECT_FALSE(dialog->findChild<QQuickItem*>("cancelButton")->isVisible());
    click(dialog, "resumeButton");
    ASSERT_TRUE(waitUntil([&] { return replacing.done; }, 5000));
    EXPECT_EQ(replacing.value, true);
}

TEST_F(AppDialogsTest, KeyboardShortcutsDialogListsTheKeysUntilGotIt) {
    Outcome<bool> outcome;
    collect(QmlDialogs::instance()->showKeyboardShortcutsDialog(), &outcome);
    QObject* dialog = openDialog("keyboardShortcutsDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("width").toReal(), 380);
    const QStringList shown = texts(dialog);
    EXPECT_TRUE(shown.contains("Keyboard Shortcuts"));
    // Eight pairs of key and action. contains() compares whole strings, so "F" is not satisfied by
    // the "F" in "Fullscreen".
    const QStringList rows = {"Space", "Play / Pause",     "← / →",      "Seek backward / forward 10s",
                              "↑ / ↓", "Volume +5% / -5%", "Ctrl+← / →", "Previous / Next video",
                              "F",     "Fullscreen",       "M",          "Mute / Unmute",
                              "< / >", "Speed down / up",  "Esc",        "Exit fullscreen"};
    for (const QString& text : rows)
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    EXPECT_TRUE(
        shown.contains("Tip: toggle \"Show shortcut hints on hover\" in Settings to see these keys on "
                       "the player buttons."));
    // Ties the model to the eight pairs above: a shortcut added to it fails here until the list is
    // extended.
    EXPECT_EQ(ScreenWidgets().keyboardShortcuts()->count(), 8);
    // The event loop has run while the dialog opened, so a task that ended without waiting for the
    // button would be done by now.
    EXPECT_FALSE(outcome.done);
    click(dialog, "gotItButton");
    EXPECT_TRUE(waitUntil([&] { return outcome.done; }, 5000));
}
