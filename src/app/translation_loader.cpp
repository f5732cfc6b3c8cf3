/*
 * Loads the program's catalogue for a locale and installs it, then Qt's own for the same locale.
 * install() takes the folders in the order given, as standardFolders() lists them, and ends at the
 * first one whose catalogue loads.
 */
#include "app/translation_loader.h"

#include "app/log_categories.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

namespace {
const QString kCatalogueName = QStringLiteral("corvanel");
const QString kFolder = QStringLiteral("corvanel/translations");
} // namespace

QStringList TranslationLoader::standardFolders() {
    QStringList folders{
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/") + kFolder)};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir::cleanPath(data + u'/' + kFolder));
    // A program in /usr/bin gives /usr/share/corvanel/translations, which an XDG data folder may
    // name too. Cleaned paths compare equal, and the first place in the order is kept.
    folders.removeDuplicates();
    return folders;
}

QString TranslationLoader::install(QCoreApplication* app, const QLocale& locale, const QStringList& folders) {
    for (const QString& folder : folders) {
        auto* catalogue = new QTranslator(app);
        if (!catalogue->load(locale, kCatalogueName, QStringLiteral("_"), folder)) {
            delete catalogue;
            continue;
        }
        app->installTranslator(catalogue);
        auto* qtCatalogue = new QTranslator(app);
        // Qt's catalogue is optional: without it the program's own stays installed and its path is
        // still returned.
        if (qtCatalogue->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app->installTranslator(qtCatalogue);
        else
            delete qtCatalogue;
        qCDebug(lcApp).noquote() << "[VideoPlayerApp] Texts from" << catalogue->filePath();
        return catalogue->filePath();
    }
    return {};
}
