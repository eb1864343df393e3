// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der Messhaken von bench/antwortzeit.sh, nur in den Messprogrammen gleitzeit_messung und
// leeres_fenster. Er spielt unter X11 einen Benutzer mit echten Ereignissen (XTest): Enter auf dem
// Info-Fenster, ein Klick auf einen Monatsknopf der Werkzeugleiste (MessMonat), Tasten in der Karte, dann ein
// Klick auf "Berechn." (berechnenButton), bis "GAZ Folgemonat" (gazFolgemonatLabel) gezeichnet
// ist. Nach jedem Schritt wartet er, bis das Programm geantwortet (gezeichnet) hat, schreibt die
// Zeiten auf stderr und beendet den Prozess.

class QApplication;

void AntwortMessungEinrichten(QApplication &anwendung);
// Der Monat 0..11, dessen Knopf der Messhaken klickt: GLEITZEIT_MESSUNG_MONAT, sonst Oktober.
[[nodiscard]] int MessMonat();
