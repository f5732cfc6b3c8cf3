#pragma once

#include "models/playback_settings.h"
#include "screens/core_types.h"
#include "screens/labelled_value_model.h"
#include "screens/library/settings_switch_model.h"
#include "screens/library/troubleshoot_topic_model.h"
#include "services/online/ytdlp_service.h"
#include "services/scan/real_scan_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTimer>
#include <QUrl>
#include <functional>

// The settings screen. It owns no settings: it shows the record and theme mode it
// is given and asks for every change through its request signals, which the root
// stores. It also counts the scanned videos and runs a rescan, stores the subtitles
// key, opens the key guide's web page, and shows and empties the resolver's caches,
// re-reading their counts every few seconds.
class SettingsScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Inputs: the settings record in use and the services.
    Q_PROPERTY(PlaybackSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    Q_PROPERTY(RealLocalVideoScanService* scanService READ scanService WRITE setScanService NOTIFY
                   scanServiceChanged)
    Q_PROPERTY(YtDlpService* resolver READ resolver WRITE setResolver NOTIFY resolverChanged)
    // An object implementing Dialogs (QmlDialogs in the window).
    Q_PROPERTY(QObject* dialogs READ dialogs WRITE setDialogs NOTIFY dialogsChanged)
    Q_PROPERTY(SettingsSwitchModel* switches READ switches CONSTANT)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(int videoCount READ videoCount NOTIFY videoCountChanged)
    Q_PROPERTY(int resolveCacheCount READ resolveCacheCount NOTIFY resolveCacheCountChanged)
    Q_PROPERTY(int metadataCacheCount READ metadataCacheCount NOTIFY metadataCacheCountChanged)
    // Fixed content: the troubleshooting topics, the guide's steps, and the
    // licenses with each component's name as its label and its license as its value.
    Q_PROPERTY(TroubleshootTopicModel* troubleshootItems READ troubleshootItems CONSTANT)
    Q_PROPERTY(QStringList guideSteps READ guideSteps CONSTANT)
    Q_PROPERTY(LabelledValueModel* licenses READ licenses CONSTANT)

public:
    // Sections stand in two columns when wider than this.
    static constexpr double kTwoColumnMinWidthExclusive = 900;
    static constexpr std::chrono::milliseconds kCacheRefresh{5000};
    static const QUrl kKeyGuideUrl;

    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit SettingsScreenState(QObject* parent = nullptr);

    const PlaybackSettings& settings() const { return _settings; }
    void setSettings(const PlaybackSettings& settings);
    RealLocalVideoScanService* scanService() const { return _scanService; }
    void setScanService(RealLocalVideoScanService* scanService);
    YtDlpService* resolver() const { return _resolver; }
    void setResolver(YtDlpService* resolver);
    QObject* dialogs() const { return _dialogs; }
    void setDialogs(QObject* dialogs);
    // Tests open links through their own opener and re-read the caches sooner.
    void setUrlOpener(UrlOpener opener) { _openUrl = std::move(opener); }
    void setCacheRefreshInterval(std::chrono::milliseconds interval) { _cacheTimer.setInterval(interval); }

    SettingsSwitchModel* switches() { return &_switches; }
    bool scanning() const { return _scanning; }
    int videoCount() const { return _videoCount; }
    int resolveCacheCount() const { return _resolveCacheCount; }
    int metadataCacheCount() const { return _metadataCacheCount; }
    TroubleshootTopicModel* troubleshootItems() { return &_troubleshootItems; }
    static QStringList guideSteps();
    LabelledValueModel* licenses() { return &_licenses; }

    Q_INVOKABLE static bool twoColumns(double width) { return width > kTwoColumnMinWidthExclusive; }

    // A playback switch flipped: the record with only that field changed.
    Q_INVOKABLE void setSwitch(const QString& key, bool value);
    Q_INVOKABLE void viewKeyboardShortcuts();
    Q_INVOKABLE void chooseTheme(int mode) { emit themeChangeRequested(mode); }
    // The key as stored now, to fill the key box once.
    Q_INVOKABLE QString storedKey() const { return _settings.openSubtitlesApiKey.value_or(QString()); }
    // Stores `text` trimmed as the key; an empty text clears it.
    Q_INVOKABLE void saveKey(const QString& text);
    Q_INVOKABLE void openKeyGuidePage();
    Q_INVOKABLE void clearHistory();
    Q_INVOKABLE void scanLibrary();
    QCoro::Task<> scanLibraryTask();
    QCoro::Task<> loadVideoCount();
    Q_INVOKABLE void clearResolveCache();
    Q_INVOKABLE void clearDatabaseCache();
    Q_INVOKABLE void clearAllCaches();
    QCoro::Task<> clearDatabaseCacheTask();
    QCoro::Task<> clearAllCachesTask();
    Q_INVOKABLE void updateCacheStats();

signals:
    void settingsChanged();
    void scanServiceChanged();
    void resolverChanged();
    void dialogsChanged();
    void scanningChanged();
    void videoCountChanged();
    void resolveCacheCountChanged();
    void metadataCacheCountChanged();
    // Requests to the root.
    void settingsChangeRequested(const PlaybackSettings& settings);
    void themeChangeRequested(int mode);
    void clearHistoryRequested();
    void showAppSnackBar(const QString& text);

private:
    static QList<TroubleshootTopicModel::Topic> _troubleshootTopics();

    PlaybackSettings _settings;
    SettingsSwitchModel _switches{this};
    TroubleshootTopicModel _troubleshootItems;
    LabelledValueModel _licenses;
    QPointer<RealLocalVideoScanService> _scanService;
    YtDlpService* _resolver = nullptr; // outlives the screen
    QPointer<QObject> _dialogs;
    UrlOpener _openUrl;
    bool _scanning = false;
    int _videoCount = 0;
    int _resolveCacheCount = 0;
    int _metadataCacheCount = 0;
    QTimer _cacheTimer;
};
