/*
 * onSignal writes the signal number as one byte, and _read later emits it from the event loop. The
 * ends sit in a file-wide array because a plain handler receives no object.
 */
#include "platform/termination_signals.h"

#include "platform/log_categories.h"

#include <QDebug>
#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The socket pair's ends: the handler writes to [0], the notifier reads [1].
std::array<int, 2> sockets{-1, -1};
constexpr std::array<int, 2> Handled{SIGTERM, SIGINT};

extern "C" void onSignal(int signalNumber) {
    const char byte = char(signalNumber);
    // Nothing else is safe in a signal handler; a full pipe loses only a repeat.
    [[maybe_unused]] const ssize_t written = ::write(sockets[0], &byte, 1);
}
} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    // Non-blocking ends keep onSignal from stalling on a full buffer and let the loop in _read
    // stop once it is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets.data()) != 0) {
        qCWarning(lcMain).noquote() << "[Corvanel] No handler for termination signals: socketpair failed";
        return;
    }
    _notifier = new QSocketNotifier(sockets[1], QSocketNotifier::Read, this);
    connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignals::_read);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : Handled)
        ::sigaction(signalNumber, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (!_notifier)
        return;
    // Default handling returns before the sockets close, so a later signal does not make onSignal
    // write to a closed descriptor.
    for (const int signalNumber : Handled)
        std::signal(signalNumber, SIG_DFL);
    // Left to QObject, the notifier would outlive the descriptor it watches.
    delete _notifier;
    ::close(sockets[0]);
    ::close(sockets[1]);
    sockets = {-1, -1};
}

void TerminationSignals::_read() {
    char byte = 0;
    while (::read(sockets[1], &byte, 1) == 1)
        emit received(int(byte));
}
