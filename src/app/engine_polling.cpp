#include "app/engine_polling.h"

#include "mpv/mpv_properties.h"

#include <QCoroTimer>
#include <QDebug>

QCoro::Task<bool> pollEngine(QPointer<MediaEngine> player, std::function<bool(const MediaEngine&)> ready,
                             EnginePoll poll) {
    for (int attempt = 0; attempt < poll.attempts; ++attempt) {
        if (!player)
            co_return false;
        if (ready(*player))
            co_return true;
        co_await QCoro::sleepFor(poll.interval);
    }
    co_return player&& ready(*player);
}

bool engineHasStarted(const MediaEngine& player) {
    return player.duration() > 0 || player.playing();
}

QCoro::Task<> attachPipAudio(QPointer<MediaEngine> player, QString audioUrl, EnginePoll poll) {
    co_await pollEngine(player, &engineHasStarted, poll);
    if (!player)
        co_return;
    const QStringList command{QString(MpvCommand::AudioAdd), audioUrl, QString(MpvCommand::Select)};
    if (!co_await player->command(command))
        qDebug().noquote() << "[PiP] The separate audio stream could not be added";
}
