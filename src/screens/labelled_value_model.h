#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

// Rows of a label and the value it stands for, in order: the entries of a menu
// (the value a choice sets, a number or a text) or the lines of an information
// card (the value shown).
class LabelledValueModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screens' states")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Entry {
        QVariant value;
        QString label;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    enum Role { ValueRole = Qt::UserRole + 1, LabelRole };

    explicit LabelledValueModel(QList<Entry> entries = {}, QObject* parent = nullptr);

    const QList<Entry>& entries() const { return _entries; }
    // Makes the rows again when the entries differ.
    void setEntries(QList<Entry> entries);
    int count() const { return int(_entries.size()); }
    QStringList labels() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<Entry> _entries;
};
