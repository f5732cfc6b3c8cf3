/*
 * Turns key presses into player actions through one table, whose rows tie bindings to the places
 * where they work and say whether they repeat while held. A press comes to handleKey(), from a
 * caller or from the window's event filter; actionFor() finds the action for the current place,
 * trigger() checks it with available(), and run() carries it out. run() relies on that check and
 * uses the session without testing it. The keyboard guide and the key names are read from the same
 * table, so a row's key text has to be changed together with its bindings.
 */
#include "app/playback/player_actions.h"

#include "app/app_navigation.h"
#include "app/playback/playback_session.h"
#include "app/playback/player_texts.h"
#include "app/playback_orchestrator.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <array>

namespace {

using A = PlayerActions::Action;
using B = PlayerActions::Binding;
using P = PlayerActions::Place;

constexpr std::array kPlayPause{B{A::TogglePlay, Qt::Key_Space}};
constexpr std::array kSeek{B{A::SeekBackward, Qt::Key_Left}, B{A::SeekForward, Qt::Key_Right}};
constexpr std::array kVolume{B{A::VolumeUp, Qt::Key_Up}, B{A::VolumeDown, Qt::Key_Down}};
// Left and Right are the seek keys as well. matches() compares Ctrl both ways, so a press fits
// only one of the two rows whatever their order.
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
constexpr std::array kLoop{B{A::CycleLoop, Qt::Key_L}};
constexpr std::array kShuffle{B{A::ToggleShuffle, Qt::Key_R}};
constexpr std::array kChapters{B{A::PreviousChapter, Qt::Key_PageUp}, B{A::NextChapter, Qt::Key_PageDown}};
constexpr std::array kScreenshot{B{A::Screenshot, Qt::Key_S}};
// The keyboard's media keys; MediaKeys counts the play/pause presses first.
constexpr std::array kMediaKeys{
    B{A::TogglePlay, Qt::Key_MediaTogglePlayPause},
    B{A::TogglePlay, Qt::Key_MediaPlay},
    B{A::TogglePlay, Qt::Key_MediaPause},
    B{A::NextOrForward, Qt::Key_MediaNext},
    B{A::PreviousOrBack, Qt::Key_MediaPrevious},
    B{A::Stop, Qt::Key_MediaStop},
    B{A::VolumeUp, Qt::Key_VolumeUp},
    B{A::VolumeDown, Qt::Key_VolumeDown},
};

// Sets of Place bits, tested against the one current place. The separate window view takes part
// only in the last set, which the media keys use.
constexpr unsigned kPlayerOnly = P::Player;
constexpr unsigned kWithFloatingView = P::Player | P::FloatingView;
constexpr unsigned kWindow = P::Player | P::FloatingView | P::Sections;
constexpr unsigned kEverywhere = kWindow | P::WindowView;

// The first eight rows are the keyboard guide's, in its order.
const std::array<PlayerActions::Row, 13> kRows{{
    {QT_TRANSLATE_NOOP("PlayerActions", "Space"), QT_TRANSLATE_NOOP("PlayerActions", "Play / Pause"),
     kPlayPause, kPlayerOnly, false},
    {QT_TRANSLATE_NOOP("PlayerActions", "← / →"),
     QT_TRANSLATE_NOOP("PlayerActions", "Seek backward / forward 10s"), kSeek, kWithFloatingView, true},
    {QT_TRANSLATE_NOOP("PlayerActions", "↑ / ↓"), QT_TRANSLATE_NOOP("PlayerActions", "Volume +5% / -5%"),
     kVolume, kWithFloatingView, true},
    {QT_TRANSLATE_NOOP("PlayerActions", "Ctrl+← / →"),
     QT_TRANSLATE_NOOP("PlayerActions", "Previous / Next video"), kQueue, kWindow, true},
    {QT_TRANSLATE_NOOP("PlayerActions", "F"), QT_TRANSLATE_NOOP("PlayerActions", "Fullscreen"), kFullscreen,
     kPlayerOnly, false},
    {QT_TRANSLATE_NOOP("PlayerActions", "M"), QT_TRANSLATE_NOOP("PlayerActions", "Mute / Unmute"), kMute,
     kPlayerOnly, false},
    {QT_TRANSLATE_NOOP("PlayerActions", "< / >"), QT_TRANSLATE_NOOP("PlayerActions", "Speed down / up"),
     kSpeed, kPlayerOnly, true},
    {QT_TRANSLATE_NOOP("PlayerActions", "Esc"), QT_TRANSLATE_NOOP("PlayerActions", "Exit fullscreen"),
     kEscape, kPlayerOnly, false},
    {nullptr, nullptr, kMediaKeys, kEverywhere, true},
    {nullptr, nullptr, kLoop, kPlayerOnly, false},
    {nullptr, nullptr, kShuffle, kPlayerOnly, false},
    {nullptr, nullptr, kChapters, kPlayerOnly, true},
    {nullptr, nullptr, kScreenshot, kPlayerOnly, false},
}};

bool matches(const B& binding, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers & Qt::ControlModifier;
    // Ctrl has to agree both ways, while other extra modifiers are ignored below: Shift+F still
    // matches F, but Ctrl+F does not.
    if (ctrl != bool(binding.modifiers & Qt::ControlModifier))
        return false;
    // A character binding looks at the typed text alone, since the key and the Shift state that
    // produce "<" depend on the keyboard layout.
    if (!binding.character.isNull())
        return text.size() == 1 && text.front() == binding.character;
    return key == binding.key && (modifiers & binding.modifiers) == binding.modifiers;
}

// The types are tested by name because Qt keeps these classes private. inherits() accepts derived
// classes too, so the text fields and text areas of Qt Quick Controls are covered.
bool isTextField(const QQuickItem* item) {
    return item && (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"));
}

// Climbs the visual parents, starting with the item itself, so a control deep inside a popup is
// found. No item gives false.
bool inPopup(const QQuickItem* item) {
    for (; item; item = item->parentItem()) {
        if (item->inherits("QQuickPopupItem"))
            return true;
    }
    return false;
}

} // namespace

std::span<const PlayerActions::Row> PlayerActions::rows() {
    return kRows;
}

std::optional<PlayerActions::Action> PlayerActions::actionFor(int key, Qt::KeyboardModifiers modifiers,
                                                              const QString& text, Place place,
                                                              bool autoRepeat) {
    // The first match in table order wins. A row that is ruled out by place or by repeat is passed
    // over and the search goes on: holding Right keeps seeking, while holding Space toggles just
    // once.
    for (const Row& row : kRows) {
        if (!(row.places & place) || (autoRepeat && !row.repeats))
            continue;
        for (const B& binding : row.bindings) {
            if (matches(binding, key, modifiers, text))
                return binding.action;
        }
    }
    return std::nullopt;
}

// Looks at the media keys alone and ignores place, modifiers and repeat, which are left to the
// caller.
std::optional<PlayerActions::Action> PlayerActions::mediaKeyAction(int key) {
    for (const B& binding : kMediaKeys) {
        if (binding.key == key)
            return binding.action;
    }
    return std::nullopt;
}

QList<PlayerActions::GuideRow> PlayerActions::guide() {
    QList<GuideRow> list;
    for (const Row& row : kRows) {
        // Rows without a key text, such as the media keys, work but are not listed. The table
        // holds the marked source texts, and they are translated here on each call.
        if (row.keys)
            list.append({tr(row.keys), tr(row.text)});
    }
    return list;
}

QString PlayerActions::keyName(Action action) {
    for (const Row& row : kRows) {
        for (const B& binding : row.bindings) {
            // Character bindings have no real key to name, so SpeedDown is named after its Shift
            // and comma binding. Table order decides between several keys: TogglePlay gives Space,
            // not a media key. An action without a binding, such as Play, gives an empty string.
            if (binding.action == action && binding.character.isNull())
                return QKeySequence(binding.key | binding.modifiers).toString(QKeySequence::NativeText);
        }
    }
    return {};
}

PlayerActions::PlayerActions(PlaybackOrchestrator& playback, AppNavigation& navigation, QObject* parent)
    : QObject(parent)
    , _playback(playback)
    , _navigation(navigation) {
    _noteTimer.setSingleShot(true);
    _noteTimer.setInterval(kNoteMs);
    connect(&_noteTimer, &QTimer::timeout, this, [this] { showNote({}); });
}

PlayerActions::~PlayerActions() {
    if (_window)
        _window->removeEventFilter(this);
}

void PlayerActions::setFullscreen(bool on) {
    if (std::exchange(_fullscreen, on) != on)
        emit fullscreenChanged();
}

// The order is the priority: the separate window comes before the floating view, and both come
// before the full player. The player section without a current video or a session counts as
// Sections, so the keys limited to the player do nothing there.
PlayerActions::Place PlayerActions::place() const {
    if (_navigation.windowPipActive())
        return WindowView;
    if (_navigation.pipActive())
        return FloatingView;
    if (_navigation.section() == AppNavigation::Player && _playback.hasCurrentVideo() && _playback.session())
        return Player;
    return Sections;
}

// Moves the filter from the old window to the new one, so that presses in the old one are no
// longer handled. Null just ends the watching.
void PlayerActions::watch(QQuickWindow* window) {
    if (_window)
        _window->removeEventFilter(this);
    _window = window;
    if (window)
        window->installEventFilter(this);
}

bool PlayerActions::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the window's own events arrive while it is being destroyed too,
    // when it may no longer be looked at as a window.
    if (event->type() != QEvent::KeyPress || watched != _window || place() != Player)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // True consumes the press before a focused item sees it. False lets it travel on, as when no
    // action fits or the action is not available.
    return handleKey(key->key(), int(key->modifiers()), key->text(), key->isAutoRepeat());
}

// In a text field Space has to type a blank, and an open popup needs the arrows and Escape for
// itself. Without a window or a focused item the keys stay with the player.
bool PlayerActions::keysGoElsewhere() const {
    const QQuickItem* focused = _window ? _window->activeFocusItem() : nullptr;
    return isTextField(focused) || inPopup(focused);
}

bool PlayerActions::handleKey(int key, int modifiers, const QString& text, bool autoRepeat) {
    if (keysGoElsewhere())
        return false;
    // Keys on the number pad carry an extra modifier that makes no difference to the action, so it
    // is taken off before the lookup.
    const std::optional<Action> action =
        actionFor(key, Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier, text, place(), autoRepeat);
    return action && trigger(*action);
}

// States what run() needs for each action. The actions that return true here do not touch the
// session in run(); those under default do, and so need one. A new action that works without a
// session needs its own case.
bool PlayerActions::available(Action action) const {
    switch (action) {
    case Action::ToggleFullscreen:
    case Action::ExitFullscreen:
        return true;
    case Action::Previous:
        return _playback.hasPrevious();
    case Action::Next:
        return _playback.hasNext();
    case Action::CycleLoop:
    case Action::ToggleShuffle:
        return true;
    case Action::PreviousChapter:
        // A step that leads nowhere gives -1, which run() could not use as an index into the
        // chapter list.
        return _playback.session() && _playback.session()->chapterStep(-1) >= 0;
    case Action::NextChapter:
        return _playback.session() && _playback.session()->chapterStep(+1) >= 0;
    case Action::Screenshot:
        // With a width of 0 there is no picture to save.
        return _playback.session() && _playback.hasCurrentVideo() &&
               _playback.session()->engine().width() > 0;
    default:
        return _playback.session() != nullptr;
    }
}

bool PlayerActions::trigger(Action action) {
    if (!available(action))
        return false;
    run(action);
    return true;
}

void PlayerActions::run(Action action) {
    // May be null. The branches that use it are reached only after available() has found a
    // session, so call this through trigger().
    PlaybackSession* session = _playback.session();
    const bool keepView = _navigation.keepsView();
    switch (action) {
    case Action::TogglePlay:
        return session->togglePlay();
    case Action::Play:
        // The session offers only a toggle, so the playing flag is checked first; otherwise Play
        // would pause a video that is already running. Pause does the same the other way round.
        if (!session->loader().playing())
            session->togglePlay();
        return;
    case Action::Pause:
        if (session->loader().playing())
            session->togglePlay();
        return;
    case Action::Stop:
        // Stops the engine alone. The session keeps its video, unlike with
        // PlaybackSession::stop().
        return session->engine().stop();
    case Action::SeekBackward:
    case Action::SeekForward: {
        const double step = action == Action::SeekForward ? PlaybackSession::kSeekStepSeconds
                                                          : -PlaybackSession::kSeekStepSeconds;
        session->seekBy(step);
        // Steps in quick succession show as one.
        const double steps = (_seekNoted ? _seekSteps : 0) + step;
        // showNote() clears _seekNoted, so the sum is taken before this call and the flag set
        // after it. Three quick steps forward are noted as 10, 20 and 30, and a step back then as
        // 20. Any other note, or the timer clearing this one, starts the sum afresh.
        showNote(PlayerTexts::seekNote(steps));
        _seekSteps = steps;
        _seekNoted = true;
        return;
    }
    case Action::VolumeUp:
    case Action::VolumeDown:
        session->stepVolume(action == Action::VolumeUp ? PlaybackSession::kVolumeStep
                                                       : -PlaybackSession::kVolumeStep);
        // The volume is read back after the step, so the note shows the limited value: 200 after a
        // step up from 198.
        return showNote(PlayerTexts::volumeNote(session->tuning().volume()));
    case Action::ToggleMute:
        return session->tuning().toggleMute();
    case Action::SpeedDown:
    case Action::SpeedUp:
        session->stepSpeed(action == Action::SpeedUp ? +1 : -1);
        return showNote(PlayerTexts::speedNote(session->tuning().speed()));
    case Action::Previous:
        return _playback.playPrevious(keepView);
    case Action::Next:
        return _playback.playNext(keepView);
    case Action::NextOrForward:
        // The fallback needs no second check: hasNext() is tested right here, and available() has
        // already made sure of a session for the seek.
        return run(_playback.hasNext() ? Action::Next : Action::SeekForward);
    case Action::PreviousOrBack:
        return run(_playback.hasPrevious() ? Action::Previous : Action::SeekBackward);
    case Action::PreviousOrStart:
        // Without a previous video this goes to the very start, where PreviousOrBack would seek
        // back by one step.
        if (_playback.hasPrevious())
            return run(Action::Previous);
        return session->seekTo(0);
    case Action::ToggleFullscreen:
        return setFullscreen(!_fullscreen);
    case Action::ExitFullscreen:
        return setFullscreen(false);
    case Action::CycleLoop:
        _playback.cycleLoopMode();
        return showNote(PlayerTexts::loopLabel(int(_playback.loopMode())));
    case Action::ToggleShuffle:
        _playback.setShuffle(!_playback.shuffle());
        return showNote(PlayerTexts::shuffleLabel(_playback.shuffle()));
    case Action::PreviousChapter:
    case Action::NextChapter: {
        const int chapter = session->stepChapter(action == Action::NextChapter ? +1 : -1);
        // The index is valid here because available() has found a chapter in this direction before
        // the step.
        return showNote(PlayerTexts::chapterNote(chapter, session->engine().chapters().at(chapter).title));
    }
    case Action::Screenshot:
        return session->saveScreenshot();
    }
}

// Each text restarts the timer, so the newest note gets its full time. An empty text clears the
// note and leaves the timer alone. Repeating the same text, such as the volume note at the upper
// limit, extends the time without a change signal.
void PlayerActions::showNote(const QString& text) {
    _seekNoted = false;
    if (!text.isEmpty())
        _noteTimer.start();
    if (std::exchange(_note, text) != text)
        emit noteChanged();
}
