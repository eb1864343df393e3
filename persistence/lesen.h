// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Die Leseseite der Datendatei: die Bytes einer offenen Datei einlesen und, für Programme, die
// quarn.dat nur lesen, ein ganzer Stand unter der Lesesperre. Die Schreibseite derselben Sperre
// hält DatenSpeichern, solange es an Ort und Stelle schreibt (persistence/datendatei.h).

#include "persistence/datendatei.h"

#include <cstddef>
#include <span>
#include <string>

// Liest ab Byte 0 höchstens puffer.size() Bytes aus fd, bis die Datei oder der Puffer zu Ende ist;
// gelesen sagt, wie viele. Liefert 0 oder errno des gescheiterten Lesens.
[[nodiscard]] int DateiBytesLesen(int fd, std::span<unsigned char> puffer, std::size_t &gelesen);

// Liest pfad auf einmal unter einer Lesesperre (F_OFD_SETLKW, F_RDLCK, die ganze Datei): wer die
// Datei an ihrem Platz schreibt, hält dabei die Schreibsperre, und ein Ersetzen über eine neue
// Datei trifft den einmal geöffneten Deskriptor nicht. Wartet höchstens warteSekunden auf die
// Sperre. Nur eine vollständige Datei gilt: 8463 Bytes, ohne Kopf 8458; gelesen wird sie wie von
// DatenLaden. Schreibt nie. Bei einem Fehler steht in fehler ein ganzer deutscher Satz.
[[nodiscard]] bool DatenSchnappschuss(
    const std::string &pfad, TGleitzeitDaten &daten, std::string &fehler, unsigned warteSekunden = 10);
