// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Bundesland": welches Landes Feiertage die Karten zeigen und "S und E eintragen"
// einträgt. Er ändert nichts am Speicher; die Wahl übernimmt, wer ihn öffnet.

#include "dialog/transferdialog.h"
#include "timecard/kalender.h"

class QComboBox;

class TBundeslandDialog : public TTransferDialog
{
    Q_OBJECT
public:
    TBundeslandDialog(QWidget *parent, TBundesland land);

    [[nodiscard]] TBundesland Gewaehlt() const;

private:
    QComboBox *m_auswahl = nullptr;
};
