/*
 * Passes edits out and shows only what comes back: a flipped switch or a new key leaves as a
 * request signal, and the record reaches the page through setSettings, which also feeds the switch
 * rows. Work that waits on the scan service or the resolver runs in coroutines which the invokable
 * methods start detached, and these check a QPointer to the screen after each wait before touching
 * members. The cache counts have one path, updateCacheStats, run by the timer, by setResolver and
 * after each clearing.
 */
#include "screens/library/settings_screen_state.h"

#include "screens/dialogs.h"
#include "screens/log_categories.h"
#include "support/async.h"

#include <QDesktopServices>
#include <QPointer>

namespace {

// Takes the component first although Entry declares its value first: designated initializers must
// follow declaration order, so `name` lands in the label and `text` in the value.
LabelledValueModel::Entry license(const char* name, const char* text) {
    return {.value = QString::fromUtf8(text), .label = QString::fromUtf8(name)};
}

QList<LabelledValueModel::Entry> licenseEntries() {
    return {license("Qt 6", "GNU LGPL 3.0"),
            license("libmpv", "GNU LGPL 2.1 or later"),
            license("FFmpeg", "GNU LGPL 2.1 or later"),
            license("SQLite", "Public domain"),
            license("QCoro", "MIT"),
            license("JSON for Modern C++", "MIT"),
            license("libzip", "BSD 3-Clause"),
            license("libsodium", "ISC"),
            license("yt-dlp", "The Unlicense")};
}

} // namespace

const QUrl SettingsScreenState::kKeyGuideUrl(QStringLiteral("https://www.opensubtitles.com/en/consumers"));

// _troubleshootTopics() can be called in the initializer list because it is static and reads no
// member. The timer is only set up here; setResolver starts it.
SettingsScreenState::SettingsScreenState(QObject* parent)
    : QObject(parent)
    , _troubleshootItems(_troubleshootTopics(), this)
    , _licenses(licenseEntries(), this)
    , _openUrl(&QDesktopServices::openUrl) {
    _cacheTimer.setInterval(kCacheRefresh);
    connect(&_cacheTimer, &QTimer::timeout, this, &SettingsScreenState::updateCacheStats);
}

void SettingsScreenState::setSettings(const PlaybackSettings& settings) {
    if (settings == _settings)
        return;
    // The record and the switch rows are both replaced before the signal, so a handler of
    // settingsChanged finds them in agreement.
    _settings = settings;
    _switches.setSettings(settings);
    emit settingsChanged();
}

void SettingsScreenState::setScanService(RealLocalVideoScanService* scanService) {
    if (_scanService == scanService)
        return;
    _scanService = scanService;
    emit scanServiceChanged();
    corvanel::detach(loadVideoCount(), lcSettingsScreen, "[SettingsScreen]");
}

void SettingsScreenState::setResolver(YtDlpService* resolver) {
    if (_resolver == resolver)
        return;
    _resolver = resolver;
    emit resolverChanged();
    // Read once now, so that the counts don't wait for the first timer tick. Without a resolver
    // this sets both counts to 0, and the timer stops because there is nothing left to poll.
    updateCacheStats();
    if (resolver)
        _cacheTimer.start();
    else
        _cacheTimer.stop();
}

void SettingsScreenState::setDialogs(QObject* dialogs) {
    if (_dialogs == dialogs)
        return;
    _dialogs = dialogs;
    emit dialogsChanged();
}

void SettingsScreenState::viewKeyboardShortcuts() {
    // The property holds a plain QObject, so the interface is looked up at run time. With no
    // object set, or one that doesn't implement Dialogs, the cast gives null and nothing opens.
    if (auto* dialogs = dynamic_cast<Dialogs*>(_dialogs.data()))
        corvanel::detach(dialogs->showKeyboardShortcutsDialog(), lcSettingsScreen, "[SettingsScreen]");
}

// Works on a copy of the record, so _settings and the shown rows stay as they are until
// setSettings brings the changed record. An unknown key gives no record and therefore sends no
// request.
void SettingsScreenState::setSwitch(const QString& key, bool value) {
    if (const std::optional<PlaybackSettings> changed =
            SettingsSwitchModel::withSwitch(_settings, key, value))
        emit settingsChangeRequested(*changed);
}

void SettingsScreenState::saveKey(const QString& text) {
    // Only the key differs in the requested record. Surrounding blanks from pasting are dropped,
    // so "  abc " is requested as "abc".
    emit settingsChangeRequested(_settings.copyWith({.openSubtitlesApiKey = text.trimmed()}));
    emit showAppSnackBar(tr("OpenSubtitles key saved"));
}

void SettingsScreenState::openKeyGuidePage() {
    // The opener's result decides: true ends here, while false shows the address as host and path,
    // without the scheme, for typing by hand.
    if (_openUrl(kKeyGuideUrl))
        return;
    emit showAppSnackBar(
        tr("Couldn't open the browser — visit %1%2 manually.").arg(kKeyGuideUrl.host(), kKeyGuideUrl.path()));
}

void SettingsScreenState::clearHistory() {
    emit clearHistoryRequested();
    emit showAppSnackBar(tr("Playback history cleared"));
}

void SettingsScreenState::scanLibrary() {
    corvanel::detach(scanLibraryTask(), lcSettingsScreen, "[SettingsScreen]");
}

QCoro::Task<> SettingsScreenState::scanLibraryTask() {
    // One scan at a time: QCoro tasks run at once up to their first wait, so the flag below is
    // already set when a second click arrives, and that click ends here.
    if (_scanning || !_scanService)
        co_return;
    // The screen can be destroyed while the scan is awaited. The QPointer lives in the coroutine
    // frame and turns null then, which makes it the only thing to consult after a wait.
    QPointer<SettingsScreenState> self(this);
    _scanning = true;
    emit scanningChanged();
    co_await _scanService->scanDefaultLocations();
    if (!self)
        co_return;
    // The count is renewed before `scanning` falls, so whoever reacts to the end of the scan
    // already reads the new number.
    co_await loadVideoCount();
    if (!self)
        co_return;
    _scanning = false;
    emit scanningChanged();
    emit showAppSnackBar(tr("Library scan completed"));
}

// Has no wait of its own, so the query runs on the caller's thread before the call returns. Only
// totalCount is used from the result, and an unchanged total emits nothing.
QCoro::Task<> SettingsScreenState::loadVideoCount() {
    if (!_scanService)
        co_return;
    const int count = _scanService->getAllVideos(1, 0).totalCount;
    if (count != _videoCount) {
        _videoCount = count;
        emit videoCountChanged();
    }
}

void SettingsScreenState::clearResolveCache() {
    if (!_resolver)
        return;
    _resolver->clearResolveCache();
    // Re-read at once, or the old count would stay visible until the next timer tick.
    updateCacheStats();
    emit showAppSnackBar(tr("Memory cache cleared (URLs still cached in DB)"));
}

void SettingsScreenState::clearDatabaseCache() {
    corvanel::detach(clearDatabaseCacheTask(), lcSettingsScreen, "[SettingsScreen]");
}

void SettingsScreenState::clearAllCaches() {
    corvanel::detach(clearAllCachesTask(), lcSettingsScreen, "[SettingsScreen]");
}

QCoro::Task<> SettingsScreenState::clearDatabaseCacheTask() {
    if (!_resolver)
        co_return;
    QPointer<SettingsScreenState> self(this);
    co_await _resolver->clearDatabaseCaches();
    if (!self)
        co_return;
    updateCacheStats();
    emit showAppSnackBar(tr("Database cache cleared (persistent storage)"));
}

QCoro::Task<> SettingsScreenState::clearAllCachesTask() {
    if (!_resolver)
        co_return;
    QPointer<SettingsScreenState> self(this);
    // The memory cache is emptied before the wait, so a timer tick during the database clearing
    // can already show the lower counts. The message comes only after both are done.
    _resolver->clearCache();
    co_await _resolver->clearDatabaseCaches();
    if (!self)
        co_return;
    updateCacheStats();
    emit showAppSnackBar(tr("All caches cleared (DB + memory)"));
}

// A name absent from the stats reads as 0, as does every name when there is no resolver. The two
// counts are compared separately: going from 12 and 3 to 12 and 0 emits only
// metadataCacheCountChanged.
void SettingsScreenState::updateCacheStats() {
    const QMap<QString, int> stats = _resolver ? _resolver->getCacheStats() : QMap<QString, int>{};
    const int resolved = stats.value(QStringLiteral("resolveCache"));
    const int metadata = stats.value(QStringLiteral("metadataCache"));
    // Only a count that differs is redrawn.
    if (resolved != _resolveCacheCount) {
        _resolveCacheCount = resolved;
        emit resolveCacheCountChanged();
    }
    if (metadata != _metadataCacheCount) {
        _metadataCacheCount = metadata;
        emit metadataCacheCountChanged();
    }
}

// Each entry is a title followed by its tips. The texts are translated once, when the constructor
// builds the model, and keep that language.
QList<TroubleshootTopicModel::Topic> SettingsScreenState::_troubleshootTopics() {
    return {
        {tr("Video takes too long to load"),
         {tr("Check your internet connection — playback adapts to your speed and "
             "buffers ~15s automatically"),
          tr("Try a different URL or platform (YouTube, Instagram, etc.)"),
          tr("Wait 30 seconds for resolution to complete"), tr("Tap the video again to retry")}},
        {tr("Video won't play or shows black screen"),
         {tr("Your device may not support this video codec (try H.264 video)"),
          tr("Try a different URL or resolution"), tr("Clear the cache (see below) and try again")}},
        {tr("Metadata (title/thumbnail) not showing"),
         {tr("Click \"Watch Later\" to force fetch metadata"),
          tr("Metadata fetches automatically in background"), tr("Clear cache if metadata seems stale")}},
        {tr("Playlists load slowly"),
         {tr("Videos stream one-by-one while you watch"), tr("Longer playlists take more time to populate"),
          tr("You can start playing while the sidebar loads")}},
    };
}

QStringList SettingsScreenState::guideSteps() {
    return {tr("Tap \"Open OpenSubtitles\" below."),
            tr("Sign in or create a free account."),
            tr("Go to Consumers → \"New API Consumer\"."),
            tr("Give it any name (e.g. \"Corvanel\") and submit."),
            tr("Copy the API Key shown on the consumer page."),
            tr("Come back here and paste it in the API key box.")};
}
