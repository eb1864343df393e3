// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// SIGTERM, SIGHUP und SIGINT (Abmelden, geschlossenes Terminal, Strg+C, Herunterfahren) beenden
// das Programm auf dem gewöhnlichen Weg, mit Sichern: der Signalbehandler schreibt nur ein Byte in
// eine Röhre, und die Ereignisschleife meldet das Signal als Qt-Signal. Ein Signal, das beim Start schon ignoriert
// wurde (nohup), bleibt ignoriert.

#include <QObject>

class QSocketNotifier;

class TSignalEnde : public QObject
{
    Q_OBJECT
public:
    explicit TSignalEnde(QObject *parent = nullptr);
    ~TSignalEnde() override;

signals:
    void Empfangen(int signal);

private:
    void Lesen();

    QSocketNotifier *m_melder = nullptr;
};
