#pragma once

#include <QString>
#include <stdexcept>

// Base of every error whose message is meant for the user. Its text form is
// "TypeName: message"; screens catch it at the edge and show message().
class UserFacingError : public std::runtime_error {
public:
    UserFacingError(const char* typeName, const QString& message)
        : std::runtime_error((QString::fromLatin1(typeName) + QStringLiteral(": ") + message).toStdString())
        , _typeName(QString::fromLatin1(typeName))
        , _message(message) {}

    const QString& message() const { return _message; }
    const QString& typeName() const { return _typeName; }
    QString toString() const { return QString::fromStdString(what()); }

private:
    QString _typeName;
    QString _message;
};

// A use of something before it was set up (the database before init(), the store
// before registration).
class StateError : public std::logic_error {
public:
    explicit StateError(const QString& message)
        : std::logic_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};
