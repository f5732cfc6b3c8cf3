#pragma once

#include "services/scan/real_scan_service.h"

#include <QQmlEngine>

// Lets QML hold the drive scanner the root hands to the screens.
struct RealLocalVideoScanServiceForeign {
    Q_GADGET
    QML_FOREIGN(RealLocalVideoScanService)
    QML_NAMED_ELEMENT(RealLocalVideoScanService)
    QML_UNCREATABLE("The scanner is created by the application root.")
};
