// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// SIGTERM, SIGHUP und SIGINT (Abmelden, geschlossenes Terminal, Strg+C, Herunterfahren) beenden
// das Programm auf dem gewöhnlichen Weg, mit Sichern: der Signalbehandler schreibt nur ein Byte in
// eine Röhre, und die Ereignisschleife meldet das Signal als Qt-Signal. Ein Signal, das beim Start schon ignoriert
// wurde (nohup), bleibt ignoriert.

#include <QObject>
#include <QString>

class QSocketNotifier;

class TSignalEnde : public QObject
{
    Q_OBJECT
public:
    explicit TSignalEnde(QObject *parent = nullptr);
    ~TSignalEnde() override;

    // Ließen sich Röhre und Behandler einrichten? Sonst beendete eines der Signale das Programm,
    // ohne zu sichern; Fehler sagt dann, welcher Schritt woran scheiterte (auch im Protokoll).
    [[nodiscard]] bool Bereit() const
    {
        return m_fehler.isEmpty();
    }
    [[nodiscard]] const QString &Fehler() const
    {
        return m_fehler;
    }

signals:
    void Empfangen(int signal);

private:
    void Lesen();

    void Scheitern(const QString &schritt);

    QSocketNotifier *m_melder = nullptr;
    QString m_fehler;
};
