/*
 * Builds small zip archives in memory and checks which subtitle is taken from them. Each case
 * lists its entries in archive order with the outcome, extension and content expected, and one
 * parameterized test runs them all. A separate test feeds in bytes that are not a whole, intact
 * archive and expects the same NotFound outcome as an archive without subtitles.
 */
#include "services/subtitles/subtitle_archive.h"
#include "support/zip_builder.h"

#include <gtest/gtest.h>

using SubtitleArchive::Extracted;
using Entries = QList<QPair<QString, QByteArray>>;

namespace {
// The limit is inclusive: an entry of exactly 1048576 bytes is still extracted, and one byte more
// gives TooLarge.
constexpr qint64 kLimit = 1024 * 1024;

struct ArchiveCase {
    const char* name;
    Entries entries;
    Extracted::Outcome outcome;
    QString extension;
    QByteArray content;
};

// Without this, GoogleTest would print a failing parameter as a dump of the struct's raw bytes.
void PrintTo(const ArchiveCase& c, std::ostream* os) {
    *os << c.name;
}

class ArchiveCaseTest : public ::testing::TestWithParam<ArchiveCase> {};
} // namespace

TEST_P(ArchiveCaseTest, TakesTheFirstSubtitleFileEntry) {
    const ArchiveCase& c = GetParam();
    const Extracted extracted = SubtitleArchive::firstSubtitle(makeZip(c.entries), kLimit);
    EXPECT_EQ(extracted.outcome, c.outcome);
    EXPECT_EQ(extracted.extension, c.extension);
    EXPECT_EQ(extracted.content, c.content);
}

// Entry order decides, so Subs/Movie.EN.SRT wins over the later b.vtt, and its extension comes
// back in lower case. A name ending in a slash is a folder even if it looks like x.srt/. TooLarge
// still reports the extension but leaves the content empty. The case names become test names, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Archives, ArchiveCaseTest,
    ::testing::Values(
        ArchiveCase{"InfoFileAndFolderOnly",
                    {{"readme.nfo", "info"}, {"subs/", {}}},
                    Extracted::Outcome::NotFound,
                    {},
                    {}},
        ArchiveCase{
            "UpperCaseNameInFolder",
            {{"readme.nfo", "info"}, {"Subs/", {}}, {"Subs/Movie.EN.SRT", "1\nhello"}, {"b.vtt", "WEBVTT"}},
            Extracted::Outcome::Found,
            ".srt",
            "1\nhello"},
        ArchiveCase{"FolderNamedLikeSubtitleIsSkipped",
                    {{"x.srt/", {}}, {"x.srt/a.Vtt", "WEBVTT"}},
                    Extracted::Outcome::Found,
                    ".vtt",
                    "WEBVTT"},
        ArchiveCase{"TraversingNameGivesOnlyItsExtension",
                    {{"../../evil.ass", "[Script Info]"}},
                    Extracted::Outcome::Found,
                    ".ass",
                    "[Script Info]"},
        ArchiveCase{"Ssa", {{"a.ssa", "s"}}, Extracted::Outcome::Found, ".ssa", "s"},
        ArchiveCase{"Sub", {{"a.sub", "{1}{2}x"}}, Extracted::Outcome::Found, ".sub", "{1}{2}x"},
        ArchiveCase{"ExactlyAtTheLimit",
                    {{"a.srt", QByteArray(kLimit, 'a')}},
                    Extracted::Outcome::Found,
                    ".srt",
                    QByteArray(kLimit, 'a')},
        ArchiveCase{"OverTheLimit",
                    {{"a.srt", QByteArray(kLimit + 1, 'a')}},
                    Extracted::Outcome::TooLarge,
                    ".srt",
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SubtitleArchiveTest, DamagedArchivesGiveNothing) {
    const QByteArray good = makeZip({{"a.srt", QByteArray(4000, 'x')}});
    // Writing through the index operator detaches this copy, so good keeps its bytes for the
    // truncated case below. A zip entry starts with a 30-byte header and its name, here 5 bytes,
    // so offsets from 40 lie beyond both.
    QByteArray corrupted = good;
    // Flip bytes in the compressed data so the entry fails its checksum.
    for (int i = 40; i < 60; ++i)
        corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
    // Cutting the archive in half also removes the directory that the zip format keeps at the end
    // of the file.
    for (const QByteArray& bytes :
         {QByteArray(), QByteArray("not a zip at all"), good.left(good.size() / 2), corrupted})
        EXPECT_EQ(SubtitleArchive::firstSubtitle(bytes, kLimit).outcome, Extracted::Outcome::NotFound);
}
