// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Ruft danach einmal auf, sobald fenster zum ersten Mal gezeichnet ist: aus der Ereignisschleife,
// wenn das Bild schon an den Server ging. So wartet ein Fenster nicht auf Arbeit, die nach ihm
// kommen kann (etwa das Speichern). Gehört dem Fenster und endet mit ihm.

#include <QObject>

#include <functional>

class QWidget;

class TNachDemErstenZeichnen : public QObject
{
public:
    TNachDemErstenZeichnen(QWidget *fenster, std::function<void()> danach);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    std::function<void()> m_danach;
};
