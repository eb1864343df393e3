// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Person": Name, Personal- und Abteilungsnummer, einmal für alle Monate. Arbeitet
// unmittelbar auf dem Personenblock des Speichers.

#include "dialog/transferdialog.h"

struct TPersonDaten;

class TPerson : public TTransferDialog
{
    Q_OBJECT
public:
    TPerson(QWidget *parent, TPersonDaten &person);
};
