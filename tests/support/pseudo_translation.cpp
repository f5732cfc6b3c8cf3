/*
 * Installs the marked test catalogue and finds text that did not come through it.
 * installForUserLanguage sets the flag that active and shown read, so it has to run before them.
 * untranslated does not depend on that flag: it blanks out whatever is accounted for and returns
 * the words left.
 */
#include "support/pseudo_translation.h"

#include "app/translation_loader.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

namespace {
const QChar kOpen(0x27E6);
const QChar kClose(0x27E7);
bool installed = false;
} // namespace

bool PseudoTranslation::installForUserLanguage() {
    const QString file = TranslationLoader::install(QCoreApplication::instance(), QLocale::system(),
                                                    {QStringLiteral(CORVANEL_TEST_CATALOGUES)});
    installed = file.endsWith(QLatin1String("corvanel_en_XA.qm"));
    return installed;
}

bool PseudoTranslation::active() {
    return installed;
}

QString PseudoTranslation::shown(const QString& english) {
    return installed ? kOpen + english + kClose : english;
}

QString PseudoTranslation::untranslated(const QString& text, const QStringList& data) {
    QString rest = text;
    // Innermost first: a translated text may hold another one in its place.
    static const QRegularExpression marked(QStringLiteral("\u27e6[^\u27e6\u27e7]*\u27e7"));
    // Each pass removes marks that hold no others: ⟦a ⟦b⟧ c⟧ loses ⟦b⟧ first, and the outer pair
    // matches on the next pass.
    while (rest.contains(marked))
        rest.replace(marked, QStringLiteral(" "));
    QStringList names = data;
    // Longest first: taking out "clip" before "clip two" would leave "two" behind as untranslated.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& name : names)
        if (!name.isEmpty())
            rest.replace(name, QStringLiteral(" "));
    static const QRegularExpression links(QStringLiteral("\\S+://\\S*|(?<!\\S)[~.]?/\\S*"));
    rest.replace(links, QStringLiteral(" "));
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}_]+"));
    // 1.5x reaches this as the words 1 and 5x, since the point separates them.
    static const QRegularExpression number(QStringLiteral("^\\d*\\p{Ll}?\\d+\\p{Ll}?$|^\\d+\\p{Ll}?\\d*$"));
    QStringList left;
    for (const QRegularExpressionMatch& match : word.globalMatch(rest)) {
        const QString found = match.captured();
        if (found.contains(QRegularExpression(QStringLiteral("\\p{L}"))) && !number.match(found).hasMatch())
            left << found;
    }
    return left.join(QLatin1Char(' '));
}
