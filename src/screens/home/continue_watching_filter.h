#pragma once

#include <QQmlEngine>
#include <QSortFilterProxyModel>

class VideoListModel;

// The continue-watching list of one home section, in its order: local videos for
// Local Storage, every other video for Online URL.
class ContinueWatchingFilter : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the home screen")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ContinueWatchingFilter(QObject* parent = nullptr);

    void setList(VideoListModel* list);
    // A HomeScreenState::Section value.
    void setSection(int section);
    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int _section = 0;
};
