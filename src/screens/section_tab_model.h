#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>

// The seven section tabs of the header bar in section order, one row each with its
// label, the icon an unselected tab shows and the icon of the selected tab. The
// icons are glyphs of the Material Design Icons font, which has the outlined
// pictures the unselected tabs show; history and playlist-play are line drawings
// in every style, so one glyph serves both states.
class SectionTabModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen widgets make it")

public:
    enum Role { LabelRole = Qt::UserRole + 1, IconRole, ActiveIconRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
