// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "app/xkbzustand.h"

#include <xcb/xcb.h>
// Der Kopf ist C und nennt ein Feld "explicit"; so übersetzt ihn auch C++ (wie Qt selbst).
#define explicit dont_use_cxx_explicit
#include <xcb/xkb.h>
#undef explicit

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{

struct TFreigeben {
    void operator()(void *antwort) const
    {
        std::free(antwort);
    }
};
template <typename T> using TAntwort = std::unique_ptr<T, TFreigeben>;

constexpr std::array<const char *, 3> AnzeigeNamen { "Caps Lock", "Num Lock", "Scroll Lock" };

// Holt eine Antwort ab; ein Fehler des Servers wird hier verworfen, statt als Ereignis bei Qt zu landen.
template <typename T, typename Cookie, typename Funktion>
TAntwort<T> Abholen(xcb_connection_t *verbindung, Cookie frage, Funktion abholen)
{
    xcb_generic_error_t *fehler = nullptr;
    TAntwort<T> antwort(abholen(verbindung, frage, &fehler));
    std::free(fehler);
    return antwort;
}

} // namespace

bool XkbSperrtastenLesen(xcb_connection_t *verbindung, TSperrtasten &tasten)
{
    if (!verbindung || xcb_connection_has_error(verbindung))
        return false;
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(verbindung, &xcb_xkb_id);
    if (!xkb || !xkb->present)
        return false;

    // Die Atome der Namen ändern sich nie; welche Anzeige einen Namen trägt, kann jede neue
    // Tastaturbelegung ändern, deshalb kommen die Namen jedes Mal mit.
    static xcb_connection_t *atomeVon = nullptr;
    static std::array<xcb_atom_t, AnzeigeNamen.size()> atome {};
    const bool atomeHolen = atomeVon != verbindung;
    std::array<xcb_intern_atom_cookie_t, AnzeigeNamen.size()> atomFragen {};
    xcb_xkb_use_extension_cookie_t xkbFrage {};
    if (atomeHolen) {
        // Vor der ersten XKB-Frage einer Verbindung will der Server das hören; Qt hat es für
        // seine schon gesagt, ein zweites Mal schadet nicht.
        xkbFrage = xcb_xkb_use_extension(verbindung, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION);
        for (std::size_t i = 0; i < AnzeigeNamen.size(); ++i)
            atomFragen[i] =
                xcb_intern_atom(verbindung, 0, static_cast<uint16_t>(std::strlen(AnzeigeNamen[i])), AnzeigeNamen[i]);
    }
    // Alle Fragen gehen zusammen hinaus, bevor auf die erste Antwort gewartet wird: ein Weg zum
    // Server und zurück.
    const auto namenFrage = xcb_xkb_get_names(verbindung, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_NAME_DETAIL_INDICATOR_NAMES);
    const auto zustandFrage = xcb_xkb_get_indicator_state(verbindung, XCB_XKB_ID_USE_CORE_KBD);
    if (atomeHolen) {
        const auto xkbAntwort =
            Abholen<xcb_xkb_use_extension_reply_t>(verbindung, xkbFrage, xcb_xkb_use_extension_reply);
        bool alle = xkbAntwort && xkbAntwort->supported;
        for (std::size_t i = 0; i < AnzeigeNamen.size(); ++i) {
            const auto atom = Abholen<xcb_intern_atom_reply_t>(verbindung, atomFragen[i], xcb_intern_atom_reply);
            atome[i] = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            alle = alle && atom;
        }
        if (alle)
            atomeVon = verbindung;
    }
    const auto namen = Abholen<xcb_xkb_get_names_reply_t>(verbindung, namenFrage, xcb_xkb_get_names_reply);
    const auto zustand =
        Abholen<xcb_xkb_get_indicator_state_reply_t>(verbindung, zustandFrage, xcb_xkb_get_indicator_state_reply);
    if (!namen || !zustand)
        return false;

    xcb_xkb_get_names_value_list_t liste {};
    xcb_xkb_get_names_value_list_unpack(xcb_xkb_get_names_value_list(namen.get()),
        namen->nTypes,
        namen->indicators,
        namen->virtualMods,
        namen->groupNames,
        namen->nKeys,
        namen->nKeyAliases,
        namen->nRadioGroups,
        namen->which,
        &liste);
    if (!liste.indicatorNames)
        return false;
    const std::array<bool *, AnzeigeNamen.size()> ziele { &tasten.Gross, &tasten.Num, &tasten.Rollen };
    bool gelesen = false;
    // Die Namen stehen nur für die Anzeigen da, deren Bit in indicators gesetzt ist, in Bitfolge.
    int benannt = 0;
    for (unsigned bit = 0; bit < 32; ++bit) {
        const uint32_t maske = uint32_t { 1 } << bit;
        if (!(namen->indicators & maske))
            continue;
        const xcb_atom_t name = liste.indicatorNames[benannt++];
        for (std::size_t i = 0; i < AnzeigeNamen.size(); ++i) {
            if (name != XCB_ATOM_NONE && name == atome[i]) {
                *ziele[i] = (zustand->state & maske) != 0;
                gelesen = true;
            }
        }
    }
    return gelesen;
}
