#pragma once

#include <QString>

// A playback failure told to the user: what went wrong, what to do, and the raw
// text it came from.
struct FriendlyError {
    QString title;  // one sentence naming the problem
    QString hint;   // one sentence of advice
    QString detail; // the raw text, trimmed and cut to 200 characters plus "…"

    // The form the player's error view shows: title, hint and detail as
    // title + "\n" + hint + "\n\n" + detail.
    QString overlayText() const;

    friend bool operator==(const FriendlyError&, const FriendlyError&) = default;
};

// Classifies a raw failure text (a resolver message, an engine error) by the first
// matching rule; anything unrecognised gets a generic title. Never fails.
FriendlyError friendlyPlaybackError(const QString& raw);

// An error text split the way the error view shows it: everything before the
// first "\n\n" is split at "\n" into the headline and the second line (the
// remaining lines); everything after it is the small technical line.
struct ErrorOverlayLines {
    QString headline;
    QString message;
    QString technical; // empty for texts without "\n\n"

    friend bool operator==(const ErrorOverlayLines&, const ErrorOverlayLines&) = default;
};

ErrorOverlayLines splitErrorText(const QString& text);
