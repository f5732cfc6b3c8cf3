/*
 * Parses the process's argument list once, in the constructor, and rewrites it into one plain form
 * for later readers. A parse error ends the constructor early with the rewritten list still empty,
 * so answersAtOnce() must be asked before arguments() is used. answer() then prints a single text:
 * an error comes before help, and help before the version.
 */
#include "app/command_line.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {
const QString kJumpList = QStringLiteral("jump-list");

void print(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    // Output to a pipe or a file is buffered in blocks, so the flush is what sends the text out at
    // once.
    std::fflush(stream);
}
} // namespace

CommandLine::CommandLine(const QStringList& arguments, const QString& workingDirectory,
                         const QString& version)
    : _version(version) {
    _parser.setApplicationDescription(
        QStringLiteral("Plays video files and online links, and keeps your video library."));
    // Qt's own options are not offered: its variables (QT_QPA_PLATFORM…) do their work.
    _parser.addOptions({
        {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and ends.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version and ends.")},
        {kJumpList,
         QStringLiteral("Opens a section: --jump-list=favorites, playlists or watchlater. A program "
                        "already running takes it, and the files and links, and comes to the front."),
         QStringLiteral("section")},
    });
    _parser.addPositionalArgument(
        QStringLiteral("files"),
        QStringLiteral("Video files, file:// URIs or http(s) links, played in this order as one queue. "
                       "Give a name that begins with a dash after \"--\"."),
        QStringLiteral("[FILE|LINK…]"));
    // parse() only reports a failure, where process() would print it and end the program itself.
    if (!_parser.parse(arguments)) {
        _error = _parser.errorText();
        return;
    }
    _helpAsked = _parser.isSet(QStringLiteral("help"));
    _versionAsked = _parser.isSet(QStringLiteral("version"));

    // value(0) gives an empty string for an empty list, so the first place is taken in either
    // case.
    _arguments.append(arguments.value(0));
    // The parser accepts "--jump-list favorites" as well as "--jump-list=favorites"; both leave
    // here in the second form.
    if (const QStringList sections = _parser.values(kJumpList); !sections.isEmpty())
        _arguments.append(QStringLiteral("--jump-list=") + sections.constFirst());
    const QDir base(workingDirectory);
    // With the working directory /home/u, "-- -a.mkv" becomes "/home/u/-a.mkv", while "b.mkv" is
    // passed on unchanged.
    for (const QString& argument : _parser.positionalArguments()) {
        // No link begins with a dash (a scheme begins with a letter): this is a file.
        _arguments.append(argument.startsWith(u'-') ? QDir::cleanPath(base.absoluteFilePath(argument))
                                                    : argument);
    }
}

int CommandLine::answer() const {
    if (!_error.isEmpty()) {
        print(stderr, QStringLiteral("corvanel: %1\nTry \"corvanel --help\" for the options.\n").arg(_error));
        return 1;
    }
    if (_helpAsked)
        print(stdout, _parser.helpText());
    else if (_versionAsked)
        print(stdout, QStringLiteral("corvanel %1\n").arg(_version));
    return 0;
}
