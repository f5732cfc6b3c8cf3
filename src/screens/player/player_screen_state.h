#pragma once

#include "app/playback/playback_session.h"
#include "screens/core_types.h"
#include "screens/player/chapter_list_model.h"
#include "screens/player/player_controls.h"
#include "screens/player/subtitle_controls.h"
#include "screens/player/track_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

class Dialogs;

// The full-window player's own state over the one playback session (which loads
// every video, whether this screen shows or not): its controls, the track menus,
// the subtitle menu, the error text split for the error view, and where the
// subtitles stand. The views bind the session's parts (`session.loader`,
// `session.tuning`, `session.prefs`) directly.
class PlayerScreenState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Inputs.
    Q_PROPERTY(PlaybackSession* session READ session WRITE setSession NOTIFY sessionChanged)
    // An object implementing Dialogs (QmlDialogs in the window).
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    // The share of the picture's height that the controls cover from its bottom (0
    // while they are hidden): the subtitles stand above them.
    Q_PROPERTY(double subtitleLift READ subtitleLift WRITE setSubtitleLift NOTIFY subtitleLiftChanged)
    // Parts.
    Q_PROPERTY(PlayerControls* controls READ _controlsPart CONSTANT)
    Q_PROPERTY(SubtitleControls* subtitles READ _subtitlesPart CONSTANT)
    Q_PROPERTY(TrackListModel* audioTracks READ _audioTracksPart CONSTANT)
    Q_PROPERTY(TrackListModel* subtitleTracks READ _subtitleTracksPart CONSTANT)
    Q_PROPERTY(ChapterListModel* chapters READ _chaptersPart CONSTANT)
    // The loader's error text as the error view shows it.
    Q_PROPERTY(QString errorHeadline READ errorHeadline NOTIFY errorHeadlineChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString errorTechnical READ errorTechnical NOTIFY errorTechnicalChanged)
    // The clock of the duration, else the video's stored duration text, else "--:--".
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY durationLabelChanged)
    // The file the seek bar's preview takes frames from: the local video's path,
    // empty for online videos.
    Q_PROPERTY(QString previewSource READ previewSource NOTIFY previewSourceChanged)
    Q_PROPERTY(bool showShortcutHints READ showShortcutHints NOTIFY showShortcutHintsChanged)

public:
    explicit PlayerScreenState(QObject* parent = nullptr);

    PlaybackSession* session() const { return _session; }
    void setSession(PlaybackSession* session);
    QObject* dialogs() const { return _dialogsObject; }
    void setDialogs(QObject* dialogs);
    double subtitleLift() const { return _subtitleLift; }
    void setSubtitleLift(double lift);

    PlayerControls& controls() { return _controls; }
    SubtitleControls& subtitles() { return _subtitles; }
    TrackListModel& audioTracks() { return _audioTracks; }
    TrackListModel& subtitleTracks() { return _subtitleTracks; }
    ChapterListModel& chapters() { return _chapters; }

    QString errorHeadline() const;
    QString errorMessage() const;
    QString errorTechnical() const;
    QString durationLabel() const;
    QString previewSource() const;
    bool showShortcutHints() const;

    void classBegin() override {}
    void componentComplete() override;

signals:
    void sessionChanged();
    void dialogsChanged();
    void subtitleLiftChanged();
    void errorHeadlineChanged();
    void errorMessageChanged();
    void errorTechnicalChanged();
    void durationLabelChanged();
    void previewSourceChanged();
    void showShortcutHintsChanged();

    // The subtitle menu's messages, for the snack bar.
    void showAppSnackBar(const QString& text);

private:
    PlayerControls* _controlsPart() { return &_controls; }
    SubtitleControls* _subtitlesPart() { return &_subtitles; }
    TrackListModel* _audioTracksPart() { return &_audioTracks; }
    TrackListModel* _subtitleTracksPart() { return &_subtitleTracks; }
    ChapterListModel* _chaptersPart() { return &_chapters; }
    void _applySubtitleLift();
    void _onErrorTextChanged();
    void _showShortcutsIntro();
    const std::optional<VideoItem>& _video() const;

    QPointer<PlaybackSession> _session;
    QList<QMetaObject::Connection> _sessionConnections;
    PlayerControls _controls;
    SubtitleControls _subtitles;
    TrackListModel _audioTracks{TrackListModel::Kind::Audio};
    TrackListModel _subtitleTracks{TrackListModel::Kind::Subtitle};
    ChapterListModel _chapters;
    QPointer<QObject> _dialogsObject;
    double _subtitleLift = 0;
};
