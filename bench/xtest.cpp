// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Die Autoren von Gleitzeit

#include "bench/xtest.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

// Feeds focus, key and mouse input to the X server over the caller's connection; focus, pointer
// motion and the explicit sync wait for the server, while keys and clicks are only flushed.
void XFokusSetzen(Display *anzeige, unsigned long fenster)
{
    XSetInputFocus(anzeige, fenster, RevertToParent, CurrentTime);
    XSync(anzeige, False);
}

void XTasteDruecken(Display *anzeige, const char *name)
{
    // Only the key itself is pressed, without modifiers: "A" would arrive as "a".
    const KeyCode code = XKeysymToKeycode(anzeige, XStringToKeysym(name));
    XTestFakeKeyEvent(anzeige, code, True, CurrentTime);
    XTestFakeKeyEvent(anzeige, code, False, CurrentTime);
    XFlush(anzeige);
}

void XZeigerBewegen(Display *anzeige, int x, int y)
{
    // -1 takes the screen the pointer is on; x and y are its device pixels.
    XTestFakeMotionEvent(anzeige, -1, x, y, CurrentTime);
    // The callers start their clock after this returns, so the motion is not timed with the click.
    XSync(anzeige, False);
}

void XKlicken(Display *anzeige)
{
    XTestFakeButtonEvent(anzeige, 1, True, CurrentTime);
    XTestFakeButtonEvent(anzeige, 1, False, CurrentTime);
    XFlush(anzeige);
}

void XAbgleichen(Display *anzeige)
{
    // False keeps events already queued, so Qt still receives them.
    XSync(anzeige, False);
}
