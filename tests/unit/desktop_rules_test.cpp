// The rules of the program's place in the desktop that need no bus or window.
#include "app/desktop/single_instance.h"
#include "app/desktop/video_types.h"
#include "app/desktop/window_placement.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(WindowPlacementRules, ASavedFrameIsUsedOnlyWhereItCanBeGrabbed) {
    const QList<QRect> twoScreens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        QRect frame;
        bool reachable;
    };
    const Case cases[] = {
        {{100, 100, 900, 600}, true},   // on the first screen
        {{2000, 50, 900, 600}, true},   // on the second
        {{1800, 100, 900, 600}, true},  // across both
        {{-780, -10, 900, 600}, true},  // mostly off the left edge, its corner still on
        {{-890, 100, 900, 600}, false}, // only a sliver left
        {{100, 1060, 900, 600}, false}, // below the bottom but for a strip
        {{3300, 100, 900, 600}, false}, // right of every screen (a screen unplugged)
        {{100, 100, 0, 600}, false},    // no size
        {{10, 10, 50, 30}, true},       // a tiny window wholly on screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::reachable(c.frame, twoScreens), c.reachable)
            << c.frame.x() << "," << c.frame.y() << " " << c.frame.width() << "x" << c.frame.height();
    EXPECT_FALSE(WindowPlacement::reachable({0, 0, 900, 600}, {}));
}

TEST(SingleInstanceRules, LocalPathsAreMadeAbsoluteForTheRunningProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file whose name reads like a link is still a file.
    QFile odd(dir.path() + "/clip:one.mp4");
    ASSERT_TRUE(odd.open(QIODevice::WriteOnly));
    odd.close();
    const QByteArray base = QFile::encodeName(QDir(dir.path()).absolutePath());
    const QByteArrayList handed = SingleInstance::withAbsolutePaths(
        {"corvanel", "film.mkv", "../up/film.mp4", "/abs/film.webm", "clip:one.mp4", "--jump-list=favorites",
         "https://example.com/v.mp4", "file:///x/y.mp4", "", "sub/../\xff\xfe.mp4"},
        base);
    const QByteArrayList expected{"corvanel", base + "/film.mkv",
                                  QFile::encodeName(QDir::cleanPath(dir.path() + "/../up/film.mp4")),
                                  "/abs/film.webm", base + "/clip:one.mp4", "--jump-list=favorites",
                                  "https://example.com/v.mp4", "file:///x/y.mp4", "",
                                  // Not text: the bytes as they came, which the system resolves.
                                  base + "/sub/../\xff\xfe.mp4"};
    EXPECT_EQ(handed, expected);
}

namespace {
// The MIME types the desktop entry claims.
QStringList offeredTypes() {
    QFile file(QStringLiteral(CORVANEL_SOURCE_DIR) + "/packaging/org.corvanel.Corvanel.desktop");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The main entry's keys come before the first action's group.
    const QString main = QString::fromUtf8(file.readAll()).section("[Desktop Action", 0, 0);
    for (const QString& line : main.split('\n'))
        if (line.startsWith("MimeType="))
            return line.mid(9).split(';', Qt::SkipEmptyParts);
    return {};
}
} // namespace

TEST(VideoTypesRules, TheDesktopEntryOffersEveryTypeTheScanAccepts) {
    const QStringList offered = offeredTypes();
    const QStringList accepted = VideoTypes::mimeTypes();
    ASSERT_GE(accepted.size(), 10);
    for (const QString& type : accepted)
        EXPECT_TRUE(offered.contains(type)) << type.toStdString() << " is missing from MimeType=";
}

TEST(VideoTypesRules, TheDesktopEntryOffersTheCommonVideoFilesAndStreamPlaylists) {
    // What a file manager finds for each name: the entry must claim that type for
    // the program to be offered.
    const QStringList offered = offeredTypes();
    const QMimeDatabase mimes;
    for (const char* extension :
         {"mp4",  "m4v",  "mkv",  "mk3d", "webm", "avi", "mov", "qt",  "flv", "wmv", "asf",
          "mpg",  "mpeg", "m2ts", "mts",  "vob",  "ogv", "ogm", "3gp", "3g2", "mxf", "dv",
          "divx", "rm",   "rmvb", "nsv",  "m3u8", "m3u", "pls", "mj2", "viv", "axv"}) {
        const QMimeType type =
            mimes.mimeTypeForFile(QStringLiteral("clip.") + extension, QMimeDatabase::MatchExtension);
        ASSERT_FALSE(type.isDefault()) << extension << " is unknown to the MIME database";
        EXPECT_TRUE(offered.contains(type.name()))
            << "." << extension << " is " << type.name().toStdString() << ", missing from MimeType=";
    }
    // No type twice.
    EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()).size(), offered.size());
}
