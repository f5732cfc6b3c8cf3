#pragma once

#include <QString>
#include <QVariantList>
#include <Qt>
#include <optional>
#include <span>

// What a key of the player does.
enum class PlayerKeyAction {
    SpeedUp,
    SpeedDown,
    TogglePlay,
    SeekBackward,
    SeekForward,
    VolumeUp,
    VolumeDown,
    ToggleFullscreen,
    ToggleMute,
    ExitFullscreen,
    // Handled by the application root, listed here so the guide shows them.
    Previous,
    Next,
};

// The player's keys: one table that both the key handler and the shortcut guide
// read, so the two cannot disagree. Each guide row lists the keys it explains.
class PlayerKeyMap {
public:
    struct Binding {
        PlayerKeyAction action;
        Qt::Key key;
        // The modifiers that must be held with `key` (others may be held too), or
        // a typed character that matches whatever the modifiers.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        QChar character = {};
    };
    struct GuideRow {
        const char16_t* keys;
        const char16_t* action;
        std::span<const Binding> bindings;
    };

    static std::span<const GuideRow> rows();
    // The action of a key press the player screen handles itself: none for keys
    // it passes on, including the root's Ctrl shortcuts.
    static std::optional<PlayerKeyAction> actionFor(int key, Qt::KeyboardModifiers modifiers,
                                                    const QString& text);
    // [{keys, action}] in guide order, for the shortcut dialogs.
    static QVariantList guide();
};
