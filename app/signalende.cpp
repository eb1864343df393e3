// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/signalende.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

// [0] liest die Ereignisschleife, [1] beschreibt der Signalbehandler.
int Roehre[2] = { -1, -1 };

constexpr int Signale[] = { SIGTERM, SIGHUP, SIGINT };

// A signal handler gets no context pointer, so it reaches the socket through the file-wide Roehre.
extern "C" void SignalBehandeln(int signal)
{
    // Nur was in einem Signalbehandler erlaubt ist: ein write(2), errno bleibt, wie es war.
    const int fehler = errno;
    // The signal number is the whole message: SIGTERM travels as the byte 15.
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t geschrieben = ::write(Roehre[1], &byte, 1);
    errno = fehler;
}

} // namespace

TSignalEnde::TSignalEnde(QObject *parent)
    : QObject(parent)
{
    // Non-blocking at both ends: a full buffer cannot hang the handler, and Lesen can read until
    // nothing is left. On failure m_melder stays null, which tells the destructor there is nothing
    // to undo.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Roehre) != 0) {
        Scheitern(QStringLiteral("socketpair"));
        return;
    }
    m_melder = new QSocketNotifier(Roehre[0], QSocketNotifier::Read, this);
    connect(m_melder, &QSocketNotifier::activated, this, &TSignalEnde::Lesen);
    for (int signal : Signale) {
        struct sigaction bisher {
        };
        // With a null new action, sigaction only reports the current one. A failure here skips
        // this signal; the others are still set up.
        if (::sigaction(signal, nullptr, &bisher) != 0) {
            Scheitern(QStringLiteral("sigaction(SIG%1) abfragen").arg(QString::fromLocal8Bit(::sigabbrev_np(signal))));
            continue;
        }
        if (bisher.sa_handler == SIG_IGN)
            continue;
        struct sigaction neu {
        };
        neu.sa_handler = SignalBehandeln;
        sigemptyset(&neu.sa_mask);
        // Lets many interrupted system calls resume instead of failing with EINTR.
        neu.sa_flags = SA_RESTART;
        if (::sigaction(signal, &neu, nullptr) != 0)
            Scheitern(QStringLiteral("sigaction(SIG%1)").arg(QString::fromLocal8Bit(::sigabbrev_np(signal))));
    }
}

TSignalEnde::~TSignalEnde()
{
    if (!m_melder)
        return;
    for (int signal : Signale) {
        struct sigaction bisher {
        };
        // Resets only signals that still point to this handler, so ignored or since replaced ones
        // stay untouched. This comes before the closing, or a late signal could write to a closed
        // or reused descriptor.
        if (::sigaction(signal, nullptr, &bisher) == 0 && bisher.sa_handler == SignalBehandeln
            && ::signal(signal, SIG_DFL) == SIG_ERR)
            qWarning("Signal %d nicht zurückgesetzt: %s", signal, std::strerror(errno));
    }
    ::close(Roehre[0]);
    ::close(Roehre[1]);
    Roehre[0] = Roehre[1] = -1;
}

void TSignalEnde::Scheitern(const QString &schritt)
{
    const QString grund = schritt + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    qWarning("Ende auf Signale nicht eingerichtet: %s", qPrintable(grund));
    // Failures add up, separated by "; ", and a single one already makes Bereit false.
    m_fehler += (m_fehler.isEmpty() ? QString() : QStringLiteral("; ")) + grund;
}

void TSignalEnde::Lesen()
{
    unsigned char byte = 0;
    // Empties the socket in one go: SIGINT and SIGTERM arriving before the event loop runs give
    // two emits, 2 and 15. An empty socket makes read return -1 and ends the loop.
    while (::read(Roehre[0], &byte, 1) == 1)
        emit Empfangen(byte);
}
