/*
 * Exercises TranslationLoader with catalogue files copied into a temporary folder: which file
 * install() picks for a locale, what a text looks like afterwards, and which folders
 * standardFolders() names. Installed translators belong to the application and outlive a test, so
 * the fixture removes them before the next test starts.
 */
#include "app/translation_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The pseudo-translation the build makes, under a language's name.
void placeCatalogue(const QString& folder, const QString& language) {
    ASSERT_TRUE(QDir().mkpath(folder));
    // QFile::copy neither creates folders nor overwrites a file, so the folder is made first and a
    // language can be placed only once per folder.
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANEL_TEST_CATALOGUES "/corvanel_en_XA.qm"),
                            folder + "/corvanel_" + language + ".qm"));
}

// translate() gives back the source text when no installed translator knows it, so an unchanged
// word shows that no catalogue answered.
QString shownAs(const char* text) {
    return QCoreApplication::translate("ActionsPanel", text);
}

class TranslationLoaderTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Each install leaves its translators with the application; take them back.
        for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            // findChildren() returned a list of its own, so deleting children inside the loop does
            // not disturb the iteration.
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(TranslationLoaderTest, TakesTheFirstOfTheUsersLanguagesThatAFolderHas) {
    placeCatalogue(dir.filePath("second"), "de");
    placeCatalogue(dir.filePath("second"), "fr");
    // The folder "first" is never created, so the loader also has to pass over a missing folder.
    const QStringList folders{dir.filePath("first"), dir.filePath("second")};
    // "fr-CA" has no catalogue of its own: French comes before German all the same.
    const QString installed =
        TranslationLoader::install(QCoreApplication::instance(), QLocale("fr_CA"), folders);
    EXPECT_EQ(installed, dir.filePath("second/corvanel_fr.qm"));
    EXPECT_EQ(shownAs("Actions"), "\u27e6Actions\u27e7");
}

TEST_F(TranslationLoaderTest, WithoutACatalogueTheTextsStayEnglish) {
    placeCatalogue(dir.filePath("translations"), "de");
    EXPECT_TRUE(TranslationLoader::install(QCoreApplication::instance(), QLocale("ja_JP"),
                                           {dir.filePath("translations"), dir.filePath("missing")})
                    .isEmpty());
    EXPECT_EQ(shownAs("Actions"), "Actions");
}

TEST_F(TranslationLoaderTest, LooksBesideTheProgramThenInTheDataFolders) {
    const QStringList folders = TranslationLoader::standardFolders();
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.first(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/corvanel/translations"));
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        EXPECT_TRUE(folders.contains(QDir::cleanPath(data + "/corvanel/translations"))) << data.toStdString();
}
