#pragma once

#include "services/online/ytdlp_service.h"

#include <QQmlEngine>

// Lets QML hold the link resolver the root hands to the screens.
struct YtDlpServiceForeign {
    Q_GADGET
    QML_FOREIGN(YtDlpService)
    QML_NAMED_ELEMENT(YtDlpService)
    QML_UNCREATABLE("The link resolver is created by the application.")
};
