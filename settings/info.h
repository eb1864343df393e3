// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Das Info-Fenster mit Name und Version: bei jedem Start vor dem Hauptfenster und auf "&Info".

#include "dialog/naht.h"

class QWidget;

void InfoZeigen(QWidget *parent);

// Für Tests: statt des modalen Fensters wird diese Funktion gerufen.
using TInfoNaht = TNaht<struct TInfoMarke, void(QWidget *parent)>;
inline void InfoNahtSetzen(TInfoNaht::Funktion naht)
{
    TInfoNaht::Setzen(std::move(naht));
}
