#pragma once

#include "app/playback_orchestrator.h"
#include "app/video_list_model.h"
#include "models/local_video_entry.h"
#include "models/video_item.h"
#include "screens/home/continue_watching_filter.h"
#include "screens/home/local_library_panel_state.h"
#include "screens/section_switch.h"
#include "services/online/ytdlp_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <functional>

class Dialogs;

// The home screen: which of its two sections shows, the link box of the online
// section with what submitting it does, and the continue-watching row of the
// section shown. Plays through the root's playback, which also keeps the
// watch-later list. Switching sections fades the shown one out first (`sections`).
class HomeScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlaybackOrchestrator* playback READ playback WRITE setPlayback NOTIFY playbackChanged)
    Q_PROPERTY(YtDlpService* resolver READ resolver WRITE setResolver NOTIFY resolverChanged)
    // A Dialogs implementation (QmlDialogs in the window).
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    Q_PROPERTY(VideoListModel* continueWatching READ continueWatching WRITE setContinueWatching NOTIFY
                   continueWatchingChanged)
    // The local library panel whose cards this screen plays.
    Q_PROPERTY(LocalLibraryPanelState* libraryPanel READ libraryPanel WRITE setLibraryPanel NOTIFY
                   libraryPanelChanged)
    // Which Section shows.
    Q_PROPERTY(SectionSwitch* sections READ sections CONSTANT)
    Q_PROPERTY(QString urlText READ urlText WRITE setUrlText NOTIFY urlTextChanged)
    Q_PROPERTY(UrlValidationState validationState READ validationState NOTIFY validationStateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY validationStateChanged)
    Q_PROPERTY(ContinueWatchingFilter* filteredContinueWatching READ filteredContinueWatching CONSTANT)

public:
    enum Section { LocalStorage = 0, OnlineUrl = 1 };
    Q_ENUM(Section)
    enum class UrlValidationState { Empty, Invalid, Loading, Ready };
    Q_ENUM(UrlValidationState)

    explicit HomeScreenState(QObject* parent = nullptr);
    ~HomeScreenState() override;

    PlaybackOrchestrator* playback() const { return _playback; }
    void setPlayback(PlaybackOrchestrator* playback);
    YtDlpService* resolver() const { return _resolver; }
    void setResolver(YtDlpService* resolver);
    QObject* dialogs() const { return _dialogsObject; }
    void setDialogs(QObject* dialogs);
    VideoListModel* continueWatching() const { return _continueWatching; }
    void setContinueWatching(VideoListModel* list);
    LocalLibraryPanelState* libraryPanel() const { return _libraryPanel; }
    void setLibraryPanel(LocalLibraryPanelState* panel);
    SectionSwitch* sections() { return &_sections; }
    QString urlText() const { return _urlText; }
    void setUrlText(const QString& text);
    UrlValidationState validationState() const { return _validation; }
    QString statusText() const;
    ContinueWatchingFilter* filteredContinueWatching() { return &_filtered; }

    // Play (and Enter in the link box), and Watch Later.
    Q_INVOKABLE void submitPlay();
    Q_INVOKABLE void submitWatchLater();
    // The "Continue Watching" button of a card of the row: asks whether to resume.
    Q_INVOKABLE void continueWatchingAt(int row);
    // Files, folders and links dropped on the screen, played as one queue.
    Q_INVOKABLE void playDropped(const QList<QUrl>& urls);

    // The awaitable steps behind the buttons.
    QCoro::Task<> submitUrl(std::function<void(const VideoItem&)> onVideo, bool awaitMetadata = false);
    QCoro::Task<> continueVideo(VideoItem item);
    // A local entry of the panel, with the panel's loaded entries as the queue.
    void playLocal(const QList<LocalVideoEntry>& entries, const LocalVideoEntry& entry);

    // The placeholder of a pasted link until its metadata is known.
    static VideoItem quickUrlVideo(const QString& url);

signals:
    void playbackChanged();
    void resolverChanged();
    void dialogsChanged();
    void continueWatchingChanged();
    void libraryPanelChanged();
    void urlTextChanged();
    void validationStateChanged();
    // A submitted link names a playlist: the root imports and plays it.
    void importPlaylistRequested(const QString& url);
    void showAppSnackBar(const QString& text);

private:
    void _setValidation(UrlValidationState state);
    void _validateUrl(const QString& text);
    static QCoro::Task<> _resolveMetadata(YtDlpService* resolver, QPointer<PlaybackOrchestrator> playback,
                                          QString url, VideoItem placeholder);
    Dialogs* _dialogs() const;

    QPointer<PlaybackOrchestrator> _playback;
    YtDlpService* _resolver = nullptr;
    QPointer<QObject> _dialogsObject;
    QPointer<VideoListModel> _continueWatching;
    QPointer<LocalLibraryPanelState> _libraryPanel;
    QMetaObject::Connection _panelConnection;
    SectionSwitch _sections{2, this};
    QString _urlText;
    UrlValidationState _validation = UrlValidationState::Empty;
    ContinueWatchingFilter _filtered;
};
