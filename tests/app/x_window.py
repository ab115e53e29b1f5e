#!/usr/bin/python3
"""What a window manager would do to the viewer's windows, for tests on a bare X server.

Run with Debian's /usr/bin/python3, which has python3-xlib.

    x_window.py close WINDOW_ID    ask the window to close, as a window manager does
    x_window.py watch LOG_FILE     log every top-level window that is mapped, until killed
    x_window.py mark LABEL         have the watcher log "mark LABEL" once it has logged
                                   every map that the server made before this call
"""

import sys

from Xlib import X, Xatom, display, error
from Xlib.protocol import event

MARK = "_X_WINDOW_TEST_MARK"


def window_name(d, win):
    """The window's title as the user sees it, or None once the window is gone."""
    try:
        prop = win.get_full_property(d.intern_atom("_NET_WM_NAME"), d.intern_atom("UTF8_STRING"))
        if prop is not None:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        prop = win.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if prop is not None:
            value = prop.value
            return value.decode("latin-1") if isinstance(value, bytes) else str(value)
        return ""
    except (error.BadWindow, error.BadDrawable):
        return None


def close(window_id):
    d = display.Display()
    win = d.create_resource_object("window", window_id)
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    # A client that does not take part in the protocol would be killed by a
    # window manager instead; the viewer must take part, so that is a failure.
    try:
        supported = win.get_wm_protocols()
    except (error.BadWindow, error.BadDrawable):
        sys.exit(f"x_window: no window 0x{window_id:x}")
    if delete not in supported:
        sys.exit(f"x_window: window 0x{window_id:x} does not accept WM_DELETE_WINDOW")
    message = event.ClientMessage(
        window=win, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    # No event mask: the message goes to the client that created the window.
    win.send_event(message, event_mask=0, propagate=False)
    d.sync()


def watch(log_path):
    d = display.Display()
    root = d.screen().root
    mark = d.intern_atom(MARK)
    root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
    d.sync()
    with open(log_path, "a", encoding="utf-8") as log:
        # From here on no map can be missed: tell whoever waits for us.
        print("ready", file=log, flush=True)
        while True:
            try:
                ev = d.next_event()
            except error.ConnectionClosedError:
                return
            if ev.type == X.MapNotify:
                name = window_name(d, ev.window)
                shown = "(gone before its name was read)" if name is None else name
                print(f"map 0x{ev.window.id:x} {shown}", file=log, flush=True)
            elif ev.type == X.PropertyNotify and ev.atom == mark and ev.state == X.PropertyNewValue:
                label = root.get_full_property(mark, X.AnyPropertyType)
                text = label.value.decode("utf-8", "replace") if label is not None else ""
                print(f"mark {text}", file=log, flush=True)


def set_mark(label):
    # The server sends events in the order it carries out requests, so the
    # watcher sees this change only after every map made before it.
    d = display.Display()
    root = d.screen().root
    root.change_property(d.intern_atom(MARK), Xatom.STRING, 8, label.encode("utf-8"))
    d.sync()


def main(argv):
    if len(argv) == 3 and argv[1] == "close":
        close(int(argv[2], 0))
    elif len(argv) == 3 and argv[1] == "watch":
        watch(argv[2])
    elif len(argv) == 3 and argv[1] == "mark":
        set_mark(argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
