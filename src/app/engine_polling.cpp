/*
 * Waits for the player to start, then adds a separate audio track through an mpv command.
 */
#include "app/engine_polling.h"

#include "mpv/mpv_properties.h"

#include <QDebug>

bool engineHasStarted(const MediaEngine& player) {
    return player.duration() > 0 || player.playing();
}

QCoro::Task<> attachPipAudio(QPointer<MediaEngine> player, QString audioUrl, std::chrono::milliseconds wait) {
    co_await waitForEngine(player, &engineHasStarted, wait);
    // The player can be destroyed during the wait, which leaves the QPointer null.
    if (!player)
        co_return;
    const QStringList command{QString(MpvCommand::AudioAdd), audioUrl, QString(MpvCommand::Select)};
    if (!co_await player->command(command))
        qDebug().noquote() << "[PiP] The separate audio stream could not be added";
}
