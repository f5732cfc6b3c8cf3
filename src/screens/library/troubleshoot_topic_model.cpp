/*
 * Serves a list of topics, fixed at construction, as flat rows; with no setter, it needs no change
 * signals.
 */
#include "screens/library/troubleshoot_topic_model.h"

TroubleshootTopicModel::TroubleshootTopicModel(QList<Topic> topics, QObject* parent)
    : QAbstractListModel(parent)
    , _topics(std::move(topics)) {}

int TroubleshootTopicModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_topics.size());
}

QVariant TroubleshootTopicModel::data(const QModelIndex& index, int role) const {
    // Guards the at() below, which requires a row inside the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Topic& topic = _topics.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return topic.title;
    case TipsRole:
        return topic.tips;
    default:
        return {};
    }
}

// Replaces Qt's default names, so QML sees just `title` and `tips`.
QHash<int, QByteArray> TroubleshootTopicModel::roleNames() const {
    return {{TitleRole, "title"}, {TipsRole, "tips"}};
}
