// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Das Info-Fenster mit Name und Version: bei jedem Start vor dem Hauptfenster und auf "&Info".

#include <functional>

class QWidget;

void InfoZeigen(QWidget *parent);

// Für Tests: statt des modalen Fensters wird diese Funktion gerufen.
using TInfoNaht = std::function<void(QWidget *parent)>;
void InfoNahtSetzen(TInfoNaht naht);
