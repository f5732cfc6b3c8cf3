#pragma once

#include "support/clock.h"

#include <QString>

// The stored key of a new local playlist: the trimmed name and the current time in
// milliseconds, which keeps two playlists of the same name apart.
inline QString newLocalPlaylistKey(const QString& name) {
    return QStringLiteral("local:%1:%2").arg(name.trimmed()).arg(Clock::now().toMSecsSinceEpoch());
}
