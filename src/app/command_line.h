#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// The program's own command line: the files and links to play, --jump-list=, and
// the options that answer at once (help, version) or refuse to start (an unknown
// option). Read before anything else starts, with no application object.
class CommandLine {
public:
    // `arguments` is the process's argument list, the program first. A file named
    // after "--" may begin with a dash; it is made absolute against
    // `workingDirectory` so that no later reader takes it for an option.
    CommandLine(const QStringList& arguments, const QString& workingDirectory, const QString& version);

    // Help, the version or an error: the start goes no further.
    bool answersAtOnce() const { return _helpAsked || _versionAsked || !_error.isEmpty(); }
    // Prints the help or the version on standard output, or the error on standard
    // error, and gives the exit status. The usage line names the program as
    // started, so an application object should exist by then.
    int answer() const;

    // The arguments in the form the rest of the program reads them: the program,
    // "--jump-list=NAME" when one was given (the first), then the files and links
    // in the order given.
    QStringList arguments() const { return _arguments; }

private:
    QCommandLineParser _parser;
    QString _version;
    QString _error;
    bool _helpAsked = false;
    bool _versionAsked = false;
    QStringList _arguments;
};
