/*
 * Checks how mount points become labelled drives and how a file path leads back to its drive. The
 * mount table is parsed into plain paths, those paths are filtered into drives, and the label of a
 * drive must equal the one worked out from a video stored on it. The first test sets the USER
 * variable for the whole process, because the choice of mount points depends on it. The last test
 * asks the running machine instead of fixed data.
 */
#include "models/formatting.h"
#include "platform/storage_drives.h"

#include <gtest/gtest.h>

// GoogleTest finds PrintTo through the namespace of the argument's type, so this must stay in the
// global namespace beside QString. Inside the unnamed namespace below, that lookup would miss it.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

TEST(StorageDrives, mountedVolumesBecomeDrivesLabelledAsTheirVideosAre) {
    qputenv("USER", "alice");
    // For alice, volumes under /media/alice and /run/media/alice count, while /media/bob/Other and
    // the bare folder /media/alice do not. /mnt/data/ and /mnt/data are one drive, listed once
    // without the trailing slash. /mnt/deep/inside is dropped for being nested too deep.
    const QStringList mountPoints = {"/",
                                     "/proc",
                                     "/media/alice/USB STICK",
                                     "/run/media/alice/Backup",
                                     "/mnt/data/",
                                     "/media/cdrom",
                                     "/media/bob/Other",
                                     "/mnt/deep/inside",
                                     "/mnt/data",
                                     "/home",
                                     "/media/alice"};
    const QList<StorageDrive> expected = {{"/", "/"},
                                          {"USB STICK", "/media/alice/USB STICK"},
                                          {"Backup", "/run/media/alice/Backup"},
                                          {"data", "/mnt/data"},
                                          {"cdrom", "/media/cdrom"}};
    const QList<StorageDrive> drives = StorageDrives::fromMountPoints(mountPoints);
    // This has to stop the test on a mismatch, since the loop indexes expected with positions
    // taken from drives.
    ASSERT_EQ(drives.size(), expected.size());
    for (qsizetype i = 0; i < drives.size(); ++i) {
        EXPECT_EQ(drives[i], expected[i]) << drives[i].rootPath.toStdString();
        // A video on the drive carries the drive's label on its card.
        const QString video = drives[i].rootPath + (drives[i].rootPath == "/" ? "" : "/") + "clip.mp4";
        EXPECT_EQ(StorageDrives::driveOf(video), drives[i].label);
        if (drives[i].label != "/") {
            EXPECT_EQ(Formatting::extractDriveLetter(video), drives[i].label);
        }
    }
}

// A Windows drive letter is raised to upper case, so c:/ gives C:. A path under /home belongs to
// the root drive, and a relative or empty path has no drive.
TEST(StorageDrives, driveOfAPath) {
    const QList<QPair<QString, std::optional<QString>>> cases = {
        {"D:\\Movies\\a.mkv", "D:"}, {"c:/x.mp4", "C:"},   {"/home/alice/a.mp4", "/"},
        {"/mnt/usb/a.mp4", "usb"},   {"relative.mp4", {}}, {"", {}}};
    for (const auto& [path, drive] : cases)
        EXPECT_EQ(StorageDrives::driveOf(path), drive) << path.toStdString();
}

TEST(StorageDrives, mountTableFieldsAreUnescaped) {
    // The table writes special bytes as a backslash and three octal digits: 040 is a space, 011 a
    // tab, 134 a backslash. The pair 303 251 is the two UTF-8 bytes of é, so unescaping must
    // happen on bytes before the text is decoded. Lines without a second field are skipped.
    const QByteArray table = "/dev/sda1 / ext4 rw 0 0\n"
                             "/dev/sdb1 /media/alice/My\\040Disk vfat rw 0 0\n"
                             "/dev/sdc1 /mnt/tab\\011and\\134slash ext4 rw 0 0\n"
                             "/dev/sdd1 /mnt/caf\\303\\251 ext4 rw 0 0\n"
                             "broken\n\n";
    EXPECT_EQ(
        StorageDrives::parseMountTable(table),
        QStringList({"/", "/media/alice/My Disk", "/mnt/tab\tand\\slash", QString::fromUtf8("/mnt/café")}));
}

TEST(StorageDrives, theRootFileSystemIsAlwaysADrive) {
    const QList<StorageDrive> drives = StorageDrives::probe();
    // Calling first() on an empty list is not allowed, so the test must end here if nothing was
    // found.
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first(), (StorageDrive{"/", "/"}));
}

} // namespace
