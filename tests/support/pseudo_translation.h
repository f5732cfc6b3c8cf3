#pragma once

#include <QString>
#include <QStringList>

// The pseudo-translation en_XA (tests/fixtures/make_pseudo_catalogue.py): every
// text of the catalogue shown between ⟦ and ⟧, so that a text without the marks
// is one that went through no catalogue.
class PseudoTranslation {
public:
    // Installs the pseudo catalogue as the program installs a user's one, when the
    // user's language is en_XA (LANGUAGE=en_XA); whether it is shown from now on.
    static bool installForUserLanguage();
    static bool active();

    // `english` as the program shows it: marked while the pseudo-translation is
    // active, else unchanged.
    static QString shown(const QString& english);

    // What of `text` came through no catalogue: what is left with a letter in it
    // once the marked parts, the `data` (the names of videos, files, folders and
    // playlists a test made), links, paths and numbers (with a one-letter unit:
    // 720p, 1.5x, 1920x1080) are taken out. Empty when all of it is translated or data.
    static QString untranslated(const QString& text, const QStringList& data);
};
