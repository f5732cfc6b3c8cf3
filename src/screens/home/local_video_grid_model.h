#pragma once

#include "models/local_video_entry.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QSet>

// The cells of the library grid: one per loaded entry, in the scanner's order,
// and one last spinner cell while the scanner has more to page in. A new page is
// appended as inserted rows, so the grid keeps its cells and scroll position; only
// a new first page resets the model. Also holds which entries are selected, by
// path.
class LocalVideoGridModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the local library panel")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PathRole,
        DisplayNameRole,
        ExtensionRole, // upper case
        DriveRole,     // drive label, empty when the path names none
        DurationRole,  // empty when unknown
        ResolutionRole,
        SizeRole,     // display text
        ModifiedRole, // display text
        SelectedRole,
        SpinnerRole, // the last cell while more entries can be loaded
    };

    explicit LocalVideoGridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<LocalVideoEntry>& entries() const { return _entries; }
    bool hasMore() const { return _hasMore; }
    // Replaces every cell.
    void replace(QList<LocalVideoEntry> entries, bool hasMore);
    // Adds a page after the loaded entries.
    void append(const QList<LocalVideoEntry>& entries, bool hasMore);
    // Replaces the loaded entries in place: rows that keep their path only change
    // their data, rows that went are removed (with their selection) and new ones
    // inserted, so cells are not rebuilt and the grid keeps its place. Only when
    // kept rows changed their order is every cell replaced.
    void refresh(QList<LocalVideoEntry> entries, bool hasMore);

    const QSet<QString>& selectedPaths() const { return _selected; }
    bool isSelected(const QString& path) const { return _selected.contains(path); }
    void setSelected(const QString& path, bool selected);
    void selectPaths(const QSet<QString>& paths);
    void clearSelection();

signals:
    void selectionChanged();

private:
    void _setHasMore(bool hasMore);
    void _selectionRowsChanged();

    QList<LocalVideoEntry> _entries;
    bool _hasMore = false;
    QSet<QString> _selected;
};
