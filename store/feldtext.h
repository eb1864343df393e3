// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#pragma once

// Der einzige Weg zwischen den Bytes eines Textfeldes (Windows-1252, NUL-terminiert) und Text
// in UTF-16. Felder werden nie über ihre Breite hinaus gelesen oder beschrieben.

#include <span>
#include <string>
#include <string_view>

// Das Zeichen zu einem Byte. Die fünf in Windows-1252 unbelegten Bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) werden zu den gleichnamigen Steuerzeichen, damit jedes Byte unverändert zurückkommt.
[[nodiscard]] char16_t ZeichenAusByte(unsigned char byte);
// Das Byte zu einem Zeichen, oder -1, wenn Windows-1252 das Zeichen nicht kennt.
[[nodiscard]] int ByteAusZeichen(char16_t zeichen);

// Die Bytes des Feldes bis zum ersten NUL (oder bis zum Feldende).
[[nodiscard]] std::string_view FeldBytes(std::span<const char> feld);
[[nodiscard]] std::u16string FeldLesen(std::span<const char> feld);
// Schreibt höchstens Breite − 1 Zeichen und ein NUL; die Bytes hinter dem NUL bleiben, wie sie
// waren. Ein Zeichen außerhalb von Windows-1252 wird zu "?".
void FeldSchreiben(std::span<char> feld, std::u16string_view text);
// Dasselbe für Bytes, die schon Windows-1252 sind.
void FeldBytesSchreiben(std::span<char> feld, std::string_view bytes);

// Windows-1252-Bytes als UTF-8, für Texte, die das Programm verlassen (Hinweise, Ausfuhr): ein
// Zeichen bis U+007F als ein Byte, bis U+07FF als zwei (ä, Š, ž, ƒ, ˜), darüber als drei (€, „).
[[nodiscard]] std::string Utf8AusBytes(std::string_view bytes);
// Die Bytes des Feldes bis zum NUL als UTF-8.
[[nodiscard]] std::string FeldUtf8(std::span<const char> feld);
