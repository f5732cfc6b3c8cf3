#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// Puts the program's texts into the user's language. The texts are written in
// English (United States); a catalogue corvanel_<language>.qm for one of the
// locale's interface languages replaces them, and Qt's own catalogue for that
// language comes with it (the names of keys, the file dialog).
class TranslationLoader {
public:
    // Where catalogues are looked for, in order: share/corvanel/translations beside
    // the program's folder (the installed layout, and the build tree alike), then
    // corvanel/translations under each XDG data folder.
    static QStringList standardFolders();

    // Installs into `app` the first catalogue that one of the folders holds for the
    // interface languages of `locale` (LANGUAGE, then LC_ALL, LC_MESSAGES and LANG
    // for the system locale), the preferred language first within a folder. The
    // file installed, or empty when there is none: the English texts stay.
    static QString install(QCoreApplication* app, const QLocale& locale, const QStringList& folders);
};
