#pragma once

#include "models/playback_settings.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <optional>

// The playback switches of the settings screen in display order, one row each with
// its settings key, title and the value the record it was last given holds.
class SettingsSwitchModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings screen state makes it")

public:
    enum Role { KeyRole = Qt::UserRole + 1, TitleRole, ValueRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Announces the rows whose value differs from the record shown before.
    void setSettings(const PlaybackSettings& settings);
    // `settings` with the switch named `key` set to `value`; none for an unknown key.
    static std::optional<PlaybackSettings> withSwitch(PlaybackSettings settings, const QString& key,
                                                      bool value);

private:
    PlaybackSettings _settings;
};
