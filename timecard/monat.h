// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Dialog "Auswahl Stempelkarte": die zwölf Monate, der aktuelle ausgewählt. Bestätigen meldet
// den gewählten Monat mit Gewaehlt, solange der Dialog noch steht, und schließt ihn dann; aktuell
// macht ihn das Hauptfenster, das auch den Titel setzt.

#include "dialog/transferdialog.h"

#include <cstdint>

class QListWidget;
struct TGleitzeitDaten;

class TMonat : public TTransferDialog
{
    Q_OBJECT
public:
    TMonat(QWidget *parent, const TGleitzeitDaten &daten);

    [[nodiscard]] std::int16_t GewaehlterMonat() const
    {
        return m_gewaehlt;
    }

    // Bestätigt den ausgewählten Monat; ohne Auswahl bleibt der Dialog offen.
    void accept() override;

signals:
    void Gewaehlt(std::int16_t monat);

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QListWidget *m_liste = nullptr;
    std::int16_t m_gewaehlt = -1;
};
