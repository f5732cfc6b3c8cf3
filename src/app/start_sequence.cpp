#include "app/start_sequence.h"

#include "app/video_player_app_state.h"
#include "database/database_service.h"
#include "database/library_store.h"
#include "database/playback_prefs_repository.h"
#include "database/settings_service.h"
#include "services/subtitles/opensubtitles_service.h"
#include "support/async.h"

#include <QCoreApplication>
#include <QDebug>
#include <QQuickWindow>

StartSequence::StartSequence(QStringList arguments, SingleInstance* instance)
    : m_app(std::move(arguments))
    , m_instance(instance) {}

namespace {
// Deletes downloaded subtitle files that no stored preference refers to.
QCoro::Task<> removeOrphanedSubtitles() {
    const PlaybackPrefsRepository prefs;
    const QSet<QString> referenced = co_await prefs.allReferencedSubtitlePaths();
    co_await OpenSubtitlesService::cleanupOrphaned(referenced);
}
} // namespace

QCoro::Task<bool> StartSequence::run() {
    try {
        co_await DatabaseService::instance().init();
    } catch (const std::exception& e) {
        qDebug().noquote() << "[Corvanel] Cannot open the library database:" << e.what();
        co_return false;
    }
    // The library store over the open database, for the life of the program.
    LibraryStore::setInstance(new LibraryStore(DatabaseService::instance(), QCoreApplication::instance()));
    co_await SettingsService::instance().loadSettings();

    corvanel::detach(removeOrphanedSubtitles(), "[Corvanel] Subtitle cleanup failed:");

    QQuickWindow* window = m_app.run(m_engine, AppServices::processWide());
    if (!window)
        co_return false;
    m_desktop = std::make_unique<DesktopIntegration>(QDBusConnection::sessionBus(), *m_app.state(), *window,
                                                     m_instance);
    m_desktop->showWindow();
    window->requestActivate();
    co_return true;
}
