#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTimer>
#include <Qt>
#include <optional>
#include <span>

class AppNavigation;
class PlaybackOrchestrator;
class QQuickWindow;

// The one table of the player's actions: what each key, button, media key and
// MPRIS call asks for, and what it does, in one place, so that an action does the
// same wherever it is asked for. The keyboard guide reads its rows.
//
// While the player screen shows, its keys come to the table before any focused
// control (Space pauses rather than pressing the button clicked last); elsewhere
// a key reaches it only when the focused control left it unused.
class PlayerActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the application root")
    // The player screen shows the video alone, full screen.
    Q_PROPERTY(bool fullscreen READ fullscreen WRITE setFullscreen NOTIFY fullscreenChanged)
    // A short note of the last step of volume, speed or position ("Volume 80%"),
    // empty once it has been shown long enough.
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)

public:
    enum class Action {
        TogglePlay,
        Play,
        Pause,
        Stop,
        SeekBackward,
        SeekForward,
        VolumeUp,
        VolumeDown,
        ToggleMute,
        SpeedDown,
        SpeedUp,
        Previous,
        Next,
        // The media keys: the queue's neighbour, else a seek step (or the start).
        NextOrForward,
        PreviousOrBack,
        PreviousOrStart,
        ToggleFullscreen,
        ExitFullscreen,
        // Loop off, one video, the whole queue, off again.
        CycleLoop,
        ToggleShuffle,
        PreviousChapter,
        NextChapter,
        // Saves the current frame under the user's pictures.
        Screenshot,
    };
    Q_ENUM(Action)

    // Where a key is pressed; each binding names the places it holds in.
    enum Place : unsigned {
        Player = 1u << 0,
        FloatingView = 1u << 1, // over the other sections
        Sections = 1u << 2,     // any other section, nothing playing on screen
        WindowView = 1u << 3,   // the whole window is the small view
    };

    struct Binding {
        Action action;
        Qt::Key key;
        // The modifiers held with `key` (others may be held too, except Ctrl), or a
        // typed character that matches whatever the modifiers.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        QChar character = {};
    };
    struct Row {
        // The keyboard guide's keys and text; empty for rows it does not show.
        const char* keys;
        const char* text;
        std::span<const Binding> bindings;
        unsigned places;
        // Held keys repeat the action.
        bool repeats;
    };

    static constexpr int kNoteMs = 1200;

    static std::span<const Row> rows();
    // The action of a key pressed in `place`; none for keys passed on.
    static std::optional<Action> actionFor(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                           Place place, bool autoRepeat = false);
    // The action of a media key; none for other keys.
    static std::optional<Action> mediaKeyAction(int key);
    // A row of the keyboard guide as the user reads it.
    struct GuideRow {
        QString keys;
        QString action;
    };
    // The guide's rows, in order, for the shortcut dialogs.
    static QList<GuideRow> guide();
    // The key of an action as a tooltip names it ("L"); empty for actions without one.
    static QString keyName(Action action);

    PlayerActions(PlaybackOrchestrator& playback, AppNavigation& navigation, QObject* parent = nullptr);
    ~PlayerActions() override;

    bool fullscreen() const { return _fullscreen; }
    void setFullscreen(bool on);
    const QString& note() const { return _note; }
    // Where a key pressed now would be pressed.
    Place place() const;

    // Does what the action does; false when it cannot now (no next item, nothing
    // loaded), leaving it to others.
    Q_INVOKABLE bool trigger(Action action);
    // A key press; true when it was used. Keys typed into a text field or pressed
    // in a dialog are passed on.
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString& text, bool autoRepeat);
    // The window whose focus decides typing and dialogs; its key presses come to
    // the table first while the player screen shows.
    void watch(QQuickWindow* window);

signals:
    void fullscreenChanged();
    void noteChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool available(Action action) const;
    void run(Action action);
    void showNote(const QString& text);
    bool keysGoElsewhere() const;

    PlaybackOrchestrator& _playback;
    AppNavigation& _navigation;
    QPointer<QQuickWindow> _window;
    bool _fullscreen = false;
    QString _note;
    QTimer _noteTimer;
    // The seek steps the note shows, while it shows nothing but them.
    double _seekSteps = 0;
    bool _seekNoted = false;
};
