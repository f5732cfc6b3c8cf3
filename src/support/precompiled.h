// Headers nearly every translation unit uses, compiled once per target.
#pragma once

#include <QByteArray>
#include <QCoroFuture>
#include <QCoroTask>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <memory>
#include <optional>
#include <vector>
