#include "app/playback/player_actions.h"

#include <QVariantMap>
#include <array>

namespace {

using A = PlayerKeyAction;
using B = PlayerKeyMap::Binding;

constexpr std::array kPlayPause{B{A::TogglePlay, Qt::Key_Space}};
constexpr std::array kSeek{B{A::SeekBackward, Qt::Key_Left}, B{A::SeekForward, Qt::Key_Right}};
constexpr std::array kVolume{B{A::VolumeUp, Qt::Key_Up}, B{A::VolumeDown, Qt::Key_Down}};
constexpr std::array kQueue{B{A::Previous, Qt::Key_Left, Qt::ControlModifier},
                            B{A::Next, Qt::Key_Right, Qt::ControlModifier}};
constexpr std::array kFullscreen{B{A::ToggleFullscreen, Qt::Key_F}};
constexpr std::array kMute{B{A::ToggleMute, Qt::Key_M}};
// X11 reports Shift with the comma and period keys as the typed character; other
// layouts report the key itself.
constexpr std::array kSpeed{B{A::SpeedDown, Qt::Key_unknown, Qt::NoModifier, QChar(u'<')},
                            B{A::SpeedDown, Qt::Key_Comma, Qt::ShiftModifier},
                            B{A::SpeedUp, Qt::Key_unknown, Qt::NoModifier, QChar(u'>')},
                            B{A::SpeedUp, Qt::Key_Period, Qt::ShiftModifier}};
constexpr std::array kEscape{B{A::ExitFullscreen, Qt::Key_Escape}};

const std::array<PlayerKeyMap::GuideRow, 8> kRows{{
    {u"Space", u"Play / Pause", kPlayPause},
    {u"\u2190 / \u2192", u"Seek backward / forward 10s", kSeek},
    {u"\u2191 / \u2193", u"Volume +5% / -5%", kVolume},
    {u"Ctrl+\u2190 / \u2192", u"Previous / Next video", kQueue},
    {u"F", u"Fullscreen", kFullscreen},
    {u"M", u"Mute / Unmute", kMute},
    {u"< / >", u"Speed down / up", kSpeed},
    {u"Esc", u"Exit fullscreen", kEscape},
}};

bool matches(const B& binding, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (!binding.character.isNull())
        return text.size() == 1 && text.front() == binding.character;
    return key == binding.key && (modifiers & binding.modifiers) == binding.modifiers;
}

} // namespace

std::span<const PlayerKeyMap::GuideRow> PlayerKeyMap::rows() {
    return kRows;
}

std::optional<PlayerKeyAction> PlayerKeyMap::actionFor(int key, Qt::KeyboardModifiers modifiers,
                                                       const QString& text) {
    // Every Ctrl combination belongs to the root.
    if (modifiers & Qt::ControlModifier)
        return std::nullopt;
    for (const GuideRow& row : kRows) {
        for (const B& binding : row.bindings) {
            if (matches(binding, key, modifiers, text))
                return binding.action;
        }
    }
    return std::nullopt;
}

QVariantList PlayerKeyMap::guide() {
    QVariantList list;
    for (const GuideRow& row : kRows)
        list.append(QVariantMap{{QStringLiteral("keys"), QString::fromUtf16(row.keys)},
                                {QStringLiteral("action"), QString::fromUtf16(row.action)}});
    return list;
}
