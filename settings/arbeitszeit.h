// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Arbeitszeit": Rundung, tägliche Arbeitszeit, Vesper- und Mittagspause. Arbeitet
// unmittelbar auf dem Arbeitszeitblock des Speichers; die nächste Berechnung liest ihn.

#include "dialog/transferdialog.h"

#include <functional>
#include <vector>

struct TArbeitszeitDaten;

class TArbeitszeit : public TTransferDialog
{
    Q_OBJECT
public:
    TArbeitszeit(QWidget *parent, TArbeitszeitDaten &arbeitszeit);
    // Beim Abbau verliert ein Feld den Fokus und meldet sich fertig: dann prüft niemand mehr.
    ~TArbeitszeit() override;

protected:
    // Beim ersten Zeigen: markiert, was "Berechn." anders liest, als es dasteht.
    void showEvent(QShowEvent *event) override;

private:
    std::vector<std::function<void()>> m_pruefungen; // je Zahlenfeld, das "Berechn." liest
    bool m_gezeigt = false;
};
