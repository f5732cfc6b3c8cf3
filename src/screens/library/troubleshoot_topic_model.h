#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

// The problems the settings screen's troubleshooting tile explains, in order, each
// with its title and the tips that help.
class TroubleshootTopicModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings screen state makes it")

public:
    struct Topic {
        QString title;
        QStringList tips;
    };
    enum Role { TitleRole = Qt::UserRole + 1, TipsRole };

    explicit TroubleshootTopicModel(QList<Topic> topics, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Topic> _topics;
};
