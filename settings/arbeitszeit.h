// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Arbeitszeit": Rundung, tägliche Arbeitszeit, Vesper- und Mittagspause. Arbeitet
// unmittelbar auf dem Arbeitszeitblock des Speichers; die nächste Berechnung liest ihn.

#include "dialog/transferdialog.h"

struct TArbeitszeitDaten;

class TArbeitszeit : public TTransferDialog
{
    Q_OBJECT
public:
    TArbeitszeit(QWidget *parent, TArbeitszeitDaten &arbeitszeit);
};
