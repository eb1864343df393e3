// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "store/feldtext.h"

#include <algorithm>
#include <cstring>

namespace
{

// 0x80 bis 0x9F; die übrigen Bytes sind Latin-1 und damit ihr eigener Codepunkt.
constexpr char16_t Bereich80[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

} // namespace

// The table is indexed by the distance from 0x80: byte 0x80 gives entry 0, U+20AC, while 0xE4 lies
// outside the range and comes back as U+00E4.
char16_t ZeichenAusByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return Bereich80[byte - 0x80];
    return byte;
}

int ByteAusZeichen(char16_t zeichen)
{
    // U+0080 to U+009F must not pass here, as most of these bytes stand for other characters. They
    // go through the table instead: U+0081 is found at index 1 and gives 0x81, U+0080 is not found
    // and gives -1.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return zeichen;
    for (int i = 0; i < 32; ++i) {
        if (Bereich80[i] == zeichen)
            return 0x80 + i;
    }
    return -1;
}

std::string_view FeldBytes(std::span<const char> feld)
{
    if (feld.empty())
        return {};
    // The search is bounded by the width, so a field without a NUL yields all its bytes. The
    // result is a view into the field, not a copy, and must not outlive it.
    const void *nul = std::memchr(feld.data(), '\0', feld.size());
    const std::size_t laenge =
        nul ? static_cast<std::size_t>(static_cast<const char *>(nul) - feld.data()) : feld.size();
    return { feld.data(), laenge };
}

std::u16string FeldLesen(std::span<const char> feld)
{
    std::u16string text;
    for (char byte : FeldBytes(feld))
        text.push_back(ZeichenAusByte(static_cast<unsigned char>(byte)));
    return text;
}

void FeldSchreiben(std::span<char> feld, std::u16string_view text)
{
    // Conversion goes unit by unit, so a character stored as a surrogate pair becomes two question
    // marks. Cutting to the width is left to FeldBytesSchreiben.
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t zeichen : text) {
        const int byte = ByteAusZeichen(zeichen);
        bytes.push_back(static_cast<char>(byte < 0 ? '?' : byte));
    }
    FeldBytesSchreiben(feld, bytes);
}

void FeldBytesSchreiben(std::span<char> feld, std::string_view bytes)
{
    if (feld.empty())
        return;
    // For an empty field size() - 1 would wrap to a huge number, hence the early return above.
    // With a 20-byte field and 25 bytes of text, 19 are copied and the NUL lands at index 19.
    const std::size_t laenge = std::min(bytes.size(), feld.size() - 1);
    std::memcpy(feld.data(), bytes.data(), laenge);
    feld[laenge] = '\0';
}

std::string Utf8AusBytes(std::string_view bytes)
{
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        const char16_t zeichen = ZeichenAusByte(static_cast<unsigned char>(byte));
        // No value exceeds U+FFFF, so three bytes are enough. 0xE4 becomes C3 A4; 0x80 is first
        // turned into U+20AC and then becomes E2 82 AC.
        if (zeichen < 0x80) {
            utf8.push_back(static_cast<char>(zeichen));
        } else if (zeichen < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (zeichen >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (zeichen & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xE0 | (zeichen >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((zeichen >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (zeichen & 0x3F)));
        }
    }
    return utf8;
}

std::string FeldUtf8(std::span<const char> feld)
{
    return Utf8AusBytes(FeldBytes(feld));
}
