#pragma once

#include "models/library_sort.h"
#include "models/local_video_entry.h"
#include "models/playback_settings.h"

#include <QList>
#include <QQmlEngine>
#include <QSortFilterProxyModel>
#include <QStringList>

class LocalVideoGridModel;

// The library grid in the order the user chose: by name (the scanner's own order,
// the default), date modified, size or duration, ascending or descending. Videos
// without a duration go after those with one either way; equal values keep the
// name order; the spinner cell stays last.
//
// The order comes from the settings record it is given and a change of it asks
// for a new record (settingsChangeRequested), so the choice is remembered.
class LocalVideoSortModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    // The settings record in use.
    Q_PROPERTY(PlaybackSettings settings READ settings WRITE setSettings NOTIFY settingsChanged)
    // A LibrarySort::Field value; its label is sortLabels[sortField].
    Q_PROPERTY(int sortField READ sortField WRITE setSortField NOTIFY sortFieldChanged)
    Q_PROPERTY(bool descending READ descending WRITE setDescending NOTIFY descendingChanged)
    Q_PROPERTY(QStringList sortLabels READ sortLabels CONSTANT)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortFieldChanged)

public:
    explicit LocalVideoSortModel(QObject* parent = nullptr);

    const PlaybackSettings& settings() const { return _settings; }
    void setSettings(const PlaybackSettings& settings);
    int sortField() const { return int(_sort.field); }
    void setSortField(int field);
    bool descending() const { return _sort.descending; }
    void setDescending(bool descending);
    static QStringList sortLabels();
    QString sortLabel() const { return sortLabels().value(sortField()); }
    // The field of a label of sortLabels; other texts are ignored.
    Q_INVOKABLE void sortBy(const QString& label);
    const LibrarySort& order() const { return _sort; }

    // The grid whose cells it orders.
    void setGrid(LocalVideoGridModel* grid);
    // Only the scanner's order can be paged in: any other needs every entry loaded.
    bool pagesInScanOrder() const { return _sort == LibrarySort{}; }
    // The loaded entries in the shown order.
    QList<LocalVideoEntry> entries() const;
    // The grid's row of a shown row (-1 when there is none).
    int gridRow(int row) const;

signals:
    void settingsChanged();
    void sortFieldChanged();
    void descendingChanged();
    // The shown order changed.
    void orderChanged();
    // The user chose another order: the settings record to use from now on.
    void settingsChangeRequested(const PlaybackSettings& settings);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void _apply(const LibrarySort& sort);
    void _request(const LibrarySort& sort);

    LocalVideoGridModel* _grid = nullptr;
    PlaybackSettings _settings;
    LibrarySort _sort;
};
