// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Ein Fenster des Programms, das ein anderer X-Client beim Server zerstört (XDestroyWindow): Qt
// merkt es sich nicht, das Programm liefe ohne Fenster weiter und hielte die Sperre der
// Datendatei. Gemeldet wird nur ein Fenster, das Qt noch für lebend hält; was Qt selbst abbaut,
// ist dann schon vergessen.

#include <QAbstractNativeEventFilter>
#include <QObject>

class TFensterVerlust : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    explicit TFensterVerlust(QObject *parent = nullptr);
    ~TFensterVerlust() override;

    bool nativeEventFilter(const QByteArray &art, void *nachricht, qintptr *ergebnis) override;

signals:
    // Aus der Ereignisschleife, nicht mitten aus Qts Verarbeitung der X-Ereignisse.
    void Zerstoert(quint32 fenster);
};
