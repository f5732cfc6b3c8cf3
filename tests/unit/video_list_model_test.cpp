/*
 * Tests the list model that hands videos to the views: first its signals while the whole list is
 * replaced several times, then the values its roles return. Qt's model tester watches the
 * replacements and reports through the message handler, which collects warnings for the test to
 * inspect.
 */
#include "app/video_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Kept at namespace scope because a Qt message handler is a plain function pointer, so the lambda
// below cannot capture anything.
QStringList modelWarnings;

VideoItem item(int n) {
    return VideoItem{.id = QString("v%1").arg(n), .title = QString("Video %1").arg(n)};
}

} // namespace

TEST(VideoListModel, KeepsTheModelContractThroughReplacements) {
    modelWarnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type != QtDebugMsg && type != QtInfoMsg)
                modelWarnings.append(text);
        });
    VideoListModel model;
    // Warning mode sends findings to the handler installed above instead of aborting.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy count(&model, &VideoListModel::countChanged);

    VideoItem withPath = item(1);
    withPath.path = "/videos/one.mp4";
    model.setItems({item(0), withPath, item(2)});
    model.setItems({item(3), item(4), item(5)}); // same length: the count stays
    model.setItems({withPath});
    model.setItems({});
    // Put back before the expectations, so their outcome cannot leave the handler in place for
    // later tests.
    qInstallMessageHandler(previous);

    EXPECT_TRUE(modelWarnings.isEmpty()) << modelWarnings.join('\n').toStdString();
    // The lengths go 0, 3, 3, 1, 0, which makes three changes.
    EXPECT_EQ(count.size(), 3);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(VideoListModel, RowsCarryTheItemsFieldsByRoleName) {
    VideoListModel model;
    VideoItem withPath = item(1);
    withPath.path = "/videos/one.mp4";
    model.setItems({item(0), withPath});
    const QHash<int, QByteArray> roles = model.roleNames();
    // Roles are looked up by name, so their numbers are free to change.
    const int id = roles.key("id"), title = roles.key("title"), path = roles.key("path");
    EXPECT_EQ(model.data(model.index(1), id), "v1");
    EXPECT_EQ(model.data(model.index(1), title), "Video 1");
    EXPECT_EQ(model.data(model.index(1), path), "/videos/one.mp4");
    EXPECT_FALSE(model.data(model.index(0), path).isValid()) << "an absent field is undefined";
    const QVariant video = model.data(model.index(1), roles.key("video"));
    // Stops the test here, since value() on another type would just yield an empty item.
    ASSERT_EQ(video.metaType(), QMetaType::fromType<VideoItem>()) << "the whole row as a typed value";
    EXPECT_EQ(video.value<VideoItem>().title, "Video 1");
    EXPECT_EQ(video.value<VideoItem>().path, "/videos/one.mp4");
    EXPECT_FALSE(model.data(model.index(2), id).isValid()) << "past the end";
    EXPECT_EQ(model.rowCount(model.index(0)), 0) << "a list: rows have no children";
}
