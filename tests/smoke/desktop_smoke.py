#!/usr/bin/python3
"""The real program on a real X server (Xvfb), driven as a transcriber drives it.

It starts vellora with a fresh VELLORA_HOME, loads a MIDI file through File > Load > Midi and its
file dialog and plays it at once (the built-in synthesizer writes its samples to a file), translates
with the Translate shortcut and looks at the braille window through the accessibility tree (AT-SPI,
what Orca reads) and through its pixels, corrects the braille and translates again (which asks
first). It plays the score with Play and stops it with the playback window's Stop, saves the score
and loads again (which asks nothing). It then opens a NIFF file and a score file one after the
other, each of which must give the braille it gives opened alone; a double-click on the score's first
note with the Articulation tool, then with Event Info's, opens its dialog with the keyboard in it. Then
File > New, No, Cancel: the
main frame must take a
shortcut again. Last, File > Exit, No: the program must end by itself, its end sound played or
skipped (no sound device here) within a bounded time. On the way, File > Save with a name longer
than the folder takes must say so. A second run is started with a score named in bytes that are
not UTF-8 on its command line, which must open and save again under its own name. Every wait is
bounded; the script ends what it started.

The program may run slowly (under the sanitizers, on a machine busy with builds): every step waits for
what it looks for, never for a fixed time, with limits far above what a slow run takes; a wait ends as
soon as the thing is there.

Usage: desktop_smoke.py --program VELLORA --batch VELLORA_BATCH --midi FILE.mid --niff FILE.nif
                        --score FILE.vel [--leak-suppressions FILE]
"""

import argparse
import array
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

import qt_bridge_names

# The limit of a wait for one step: a step takes a second or two on a quiet machine and some ten
# times that under the sanitizers on a busy one.
STEP_SECONDS = 90
# How long a key is given to act before it is pressed again, where a press may come too early (the
# program still busy with the import) and go unheard.
RETRY_SECONDS = 20
# The whole session's limit, within the test's own (tests/CMakeLists.txt); a slow run takes a few
# minutes.
SESSION_SECONDS = 840
# The header of the synthesizer's WAVE file, before its samples.
WAVE_HEADER_BYTES = 44
# The loudest sample (of 32767) the synthesizer's idle output reaches: anything louder is sound.
QUIET = 64


class SmokeFailure(Exception):
    pass


def wait_for(what, probe, seconds=STEP_SECONDS):
    """Polls probe() until it returns something true; fails naming `what` after `seconds`."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.25)
    raise SmokeFailure("timed out waiting for " + what)


def wait_for_or_none(probe, seconds=STEP_SECONDS):
    """wait_for that gives None in place of failing."""
    try:
        return wait_for("", probe, seconds)
    except SmokeFailure:
        return None


def press_until(what, press, probe, seconds=STEP_SECONDS):
    """Presses (press()) and waits for probe(), pressing again every RETRY_SECONDS while the program
    has not answered: a key pressed while it is still busy may go unheard. Fails naming `what`."""
    end = time.monotonic() + seconds
    while True:
        press()
        try:
            return wait_for(what, probe, min(RETRY_SECONDS, max(end - time.monotonic(), 1)))
        except SmokeFailure:
            if time.monotonic() >= end:
                raise


def expected_document(batch, score, folder):
    """The braille document of this file opened alone, as the program's own engine writes it, with
    its lines ended by line feeds."""
    document = os.path.join(folder, "expected.brm")
    if os.path.exists(document):
        os.remove(document)
    subprocess.run([batch, "open", score, "translate", "save-braille", document], check=True, timeout=120)
    with open(document, "rb") as f:
        return f.read().decode("cp1252").replace("\r\n", "\n")


def expected_first_line(batch, midi, folder):
    """The braille document's first line as the program's own engine writes it for this file."""
    return expected_document(batch, midi, folder).split("\n")[0]


# ---- steps of their own, each given the session's helpers ------------------------------------------

def focused_place(s):
    """The roles and names of the accessibles that have the keyboard (a document window and the
    control in it), or None."""
    found = set()
    for node in s.find_all_focused():
        try:
            found.add((node.getRoleName(), node.name))
        except Exception:
            continue
    return frozenset(found) or None


def check_dialogs_give_the_keyboard_back(s):
    """Each dialog opens with its key, a dialog to a screen reader and named by what it is, closes
    with Escape, and the keyboard is back where it was. The title page editor leaves the status
    fields it fills in sight."""
    dialogs = [("F8", "Event Info"), ("F2", "Options"), ("F3", "Options"), ("F4", "Options"),
               ("F5", "Options"), ("F6", "Options"), ("F7", "Options"), ("F9", "Title Page Editor"),
               ("ctrl+r", "Assign Parts"), ("ctrl+g", "Goto Page"), ("ctrl+n", "Goto Bar")]
    before = wait_for("the keyboard in the program", lambda: focused_place(s))
    for key, caption in dialogs:
        s.xdotool("key", key)
        dialog = wait_for(f"{key} to open the dialog {caption!r}", lambda caption=caption: s.find("dialog", caption))
        wait_for(f"{caption!r} to take the keyboard",
                 lambda caption=caption: (lambda p: p is not None and p != before)(focused_place(s)))
        if caption == "Title Page Editor":
            check_status_fields_in_sight(s, dialog)
        s.xdotool("key", "Escape")
        wait_for(f"Escape to close {caption!r}", lambda caption=caption: not s.find("dialog", caption))
        back = keyboard_comes_back(s, before, repr(caption))
        print(f"{key} opened the dialog {caption!r}; Escape closed it and the keyboard is back on {back}")


def check_status_fields_in_sight(s, editor):
    """No status field the title page editor fills (Page, Line, Position) lies under it."""
    import pyatspi
    frame = editor.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    fields = [node for node in s.find_all("label") if node.name.split(":")[0] in ("Page", "Line", "Position")]
    if len(fields) < 3:
        raise SmokeFailure(f"the status area shows {len(fields)} of its Page, Line and Position fields")
    for field in fields:
        box = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        apart = (box.x >= frame.x + frame.width or frame.x >= box.x + box.width or
                 box.y >= frame.y + frame.height or frame.y >= box.y + box.height)
        if not apart:
            raise SmokeFailure(f"the title page editor covers the status field {field.name!r}")
    print("the title page editor leaves Page, Line and Position in sight")


def check_reader_hears_where_the_keyboard_goes(s):
    """Tab goes on through every control of a tab, and a screen reader hears where it lands: on the
    Braille tab, Tab from the octave sign's check box lands on Start Bar Number, the first of the
    settings after it (once sent back to OK, which left them out of the Tab cycle), and the last
    focus a screen reader hears is that box's."""
    import pyatspi
    from gi.repository import GLib

    heard = []

    def listener(event):
        if event.detail1:
            heard.append(event.source)

    def pump(seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while GLib.MainContext.default().iteration(False):
                pass
            time.sleep(0.05)

    def focused_box():
        return s.find("check box", starts="Octave Sign", focused=True)

    before_options = wait_for("the keyboard in the program", lambda: focused_place(s))
    pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
    try:
        s.xdotool("key", "F4")
        wait_for("F4 to open 'Options'", lambda: s.find("dialog", "Options"))
        # From OK, back through the tab to the octave sign's box, one control at a time: each
        # shift+Tab is pressed once the one before has moved the keyboard.
        for _ in range(30):
            if focused_box():
                break
            before = focused_place(s)
            s.xdotool("key", "shift+Tab")
            wait_for_or_none(lambda: focused_box() or (lambda p: p is not None and p != before)(focused_place(s)),
                             RETRY_SECONDS)
        box = wait_for("the octave sign's box to take the keyboard", focused_box)

        def heard_last(node):
            pump(0.1)
            try:
                return heard and (heard[-1].getRoleName(), heard[-1].name) == (node.getRoleName(), node.name)
            except Exception:
                return False

        # The focus events of the way there are all heard before Tab is pressed.
        wait_for_or_none(lambda: heard_last(box), RETRY_SECONDS)
        heard.clear()
        s.xdotool("key", "Tab")
        landed = wait_for("Tab to land on Start Bar Number",
                          lambda: s.find("text", "Start Bar Number", focused=True))

        wait_for_or_none(lambda: heard_last(landed), RETRY_SECONDS)
        # Any focus event still on its way comes in before the last one heard is looked at.
        pump(1.0)
        if not heard:
            raise SmokeFailure("Tab from the octave sign's box told a screen reader of no focus")
        last = heard[-1]
        if (last.getRoleName(), last.name) != (landed.getRoleName(), landed.name):
            raise SmokeFailure(f"the keyboard is on Start Bar Number, but a screen reader heard last of "
                               f"{last.getRoleName()} {last.name!r}")
        # Closed by its Cancel button, not by a key: while a reader listens, Qt's accessibility bridge
        # holds each key until the registry answers, and drops unfreed a key whose window has gone
        # by then; a slow answer to Escape's release would leave that leak in the program.
        s.press_later("push button", "Cancel")
        wait_for("Cancel to close 'Options'", lambda: not s.find("dialog", "Options"))
        print("Tab from the octave sign's box landed on Start Bar Number, and that is what a screen reader "
              "heard last")
    finally:
        pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")
    # The next key (F1) must find the keyboard in the program.
    keyboard_comes_back(s, before_options, "'Options'")


# Where spans.vel's first note (D5, beat 1 of bar 1 of the upper stave) stands in its stave view, in
# the view's own units (1324 across, 1400 down): the pointer finds the note within 10 across and
# from 40 above to 60 below that place, and names the staff position D5 within 25 of it.
FIRST_NOTE_UNITS = (194, 600)


def status_units(s):
    """The pointer's place over a stave view as the status row shows it (its X and Y, in the view's
    units), or None."""
    found = {}
    for node in s.find_all("label"):
        try:
            caption, _, value = node.name.partition(": ")
            if caption in ("X", "Y") and value.lstrip("-").isdigit():
                found[caption] = int(value)
        except Exception:
            continue
    return (found["X"], found["Y"]) if len(found) == 2 else None


def inside_dialog(node, caption):
    """Whether an accessible lies inside the dialog named `caption`."""
    for _ in range(40):
        try:
            if node is None:
                return False
            if node.getRoleName() == "dialog" and node.name == caption:
                return True
            node = node.parent
        except Exception:
            return False
    return False


def keyboard_in_dialog(s, caption):
    """Whether the keyboard is inside the dialog named `caption`, and nowhere else."""
    focused = s.find_all_focused()
    return bool(focused) and all(inside_dialog(node, caption) for node in focused)


def check_click_opened_dialogs_take_the_keyboard(s):
    """A dialog that a double-click on a note opens comes up with the keyboard on its first control,
    not left on the stave view the second click landed in: the Articulation tool's dialog, and Event
    Info's once F8 has chosen its tool. Escape closes each, and the keyboard is back on the stave
    view. The note is spans.vel's first; the pointer is over it by the status row's reckoning before
    it is clicked."""
    import pyatspi

    s.press_later("menu item", "Score")
    wait_for("View > Score to hide the braille window", lambda: not s.find("frame", starts="Braille"))
    view = wait_for("View > Score to show the first stave view", lambda: s.find("filler", "Stave view 1"))
    box = view.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)

    def move_over(px, py):
        """Moves the pointer to a screen point over the view; gives the status row's units there, once
        the row shows this move (its X as the view's width maps it, which has no band beside it)."""
        s.xdotool("mousemove", str(px), str(py))
        across = (px - box.x) * 1324 / box.width
        return wait_for(f"the status row to show the pointer at {px},{py}",
                        lambda: (lambda u: u if u is not None and abs(u[0] - across) < 1.5 else None)(
                            status_units(s)))

    # Down the view, its units are read from two points: a band above the stave may stand in it.
    want_x, want_y = FIRST_NOTE_UNITS
    px = box.x + round(want_x * box.width / 1324)
    top, bottom = box.y + box.height * 2 // 5, box.y + box.height * 4 // 5
    _, top_units = move_over(px + 6, top)
    _, bottom_units = move_over(px - 6, bottom)
    if bottom_units == top_units:
        raise SmokeFailure(f"the status row shows Y {top_units} all down the first stave view")
    py = top + round((want_y - top_units) * (bottom - top) / (bottom_units - top_units))

    def point_at_note():
        x, y = move_over(px, py)
        if not (want_x - 10 < x < want_x + 10 and want_y - 40 < y < want_y + 60):
            raise SmokeFailure(f"the pointer at {px},{py} stands at {x},{y} of the stave view, off the first "
                               f"note at {want_x},{want_y}")
        if not s.find("label", "Bar: 1") or not s.find("label", "Stave: 1"):
            raise SmokeFailure("the pointer over the first note is not in bar 1 of stave 1 by the status row")

    def double_click_opens(caption):
        point_at_note()
        s.xdotool("click", "--repeat", "2", "--delay", "80", "1")
        # A move after the double-click is shown only once the program has taken both clicks.
        s.xdotool("mousemove", str(px + 1), str(py))
        moved = (px + 1 - box.x) * 1324 / box.width
        wait_for("the program to take the double-click",
                 lambda: (lambda u: u is not None and abs(u[0] - moved) < 1.5)(status_units(s)))
        dialog = wait_for(f"the double-click to open {caption!r}", lambda: s.find("dialog", caption))
        if not wait_for_or_none(lambda: keyboard_in_dialog(s, caption)):
            raise SmokeFailure(f"{caption!r}, opened by a double-click, left the keyboard on "
                               f"{sorted(focused_place(s) or [])}")
        return dialog

    def escape_gives_the_view_the_keyboard(caption):
        s.xdotool("key", "Escape")
        wait_for(f"Escape to close {caption!r}", lambda: not s.find("dialog", caption))
        wait_for(f"the keyboard back on the stave view after {caption!r}",
                 lambda: s.find("filler", "Stave view 1", focused=True))

    tool = wait_for("the Articulation tool", lambda: s.find("check box", "Articulation Menu"))
    if not tool.getState().contains(pyatspi.STATE_CHECKED):
        s.click(tool)
        wait_for("the Articulation tool to be chosen",
                 lambda: s.find("check box", "Articulation Menu").getState().contains(pyatspi.STATE_CHECKED))
    double_click_opens("Articulation")
    # The double-click put a staccato on the note it opened the dialog on.
    wait_for("the Articulation dialog to show the note's staccato",
             lambda: (lambda b: b is not None and b.getState().contains(pyatspi.STATE_CHECKED))(
                 s.find("check box", "staccato")))
    escape_gives_the_view_the_keyboard("Articulation")
    print("a double-click on a note with the Articulation tool opened its dialog with the keyboard in it; "
          "Escape gave it back to the stave view")

    # F8 chooses Event Info's tool; its own dialog is closed before the note is double-clicked.
    s.xdotool("key", "F8")
    wait_for("F8 to open 'Event Info'", lambda: s.find("dialog", "Event Info"))
    escape_gives_the_view_the_keyboard("Event Info")
    double_click_opens("Event Info")
    wait_for("Event Info to show the first note, D5",
             lambda: (lambda t: t is not None and t.queryText().getText(0, -1) == "D5")(s.find("text", "Note")))
    escape_gives_the_view_the_keyboard("Event Info")
    print("a double-click on a note with Event Info's tool opened it on the note with the keyboard in it; "
          "Escape gave it back to the stave view")


def keyboard_comes_back(s, before, after_what):
    """Waits until the keyboard is on `before` (a focused_place) again; fails naming `after_what`."""
    return wait_for(f"the keyboard back after {after_what}",
                    lambda: (lambda p: p if p == before else None)(focused_place(s)))


def check_tie_cell_is_drawn(s, braille, folder):
    """The tie's cell (the grave accent) is drawn in the braille window as the at sign's cell."""
    text = braille.queryText()
    # At the start of the first line of music: the heading lines above it hold the page number.
    lines = text.getText(0, -1).replace("\u2029", "\n").split("\n")
    start = sum(len(line) + 1 for line in lines[:3])
    braille.queryEditableText().insertText(start, "@`", 2)
    wait_for("the two cells put in", lambda: text.getText(start, start + 2) == "@`")
    # The caret's line stays out of the cells looked at.
    text.setCaretOffset(0)

    def darkness():
        """How dark the two cells are on the screen now."""
        found = []
        for offset in (start, start + 1):
            box = text.getCharacterExtents(offset, pyatspi_desktop_coords())
            shot = os.path.join(folder, f"cell{offset - start}.png")
            subprocess.run(["import", "-window", "root", "-crop", f"{box[2]}x{box[3]}+{box[0]}+{box[1]}", "+repage",
                            shot], env=s.env, check=True, timeout=60)
            found.append(dark_part(shot, s.env))
        return found

    # The window draws the cells once it has taken them; a busy machine may take a while.
    at_sign, tie = wait_for_or_none(lambda: (lambda d: d if d[0] > 0.0 and d[1] > 0.0 else None)(darkness())) or \
        darkness()
    if tie <= 0.0:
        raise SmokeFailure("the tie's cell is blank in the braille window")
    # The same one dot, give or take how its edge falls on the pixels; an empty box or another cell
    # darkens far more or less of the cell.
    if abs(tie - at_sign) > 0.5 * max(tie, at_sign):
        raise SmokeFailure(f"the tie's cell is not drawn as the at sign's ({tie:.3f} dark, not {at_sign:.3f})")
    braille.queryEditableText().deleteText(start, start + 2)
    print("the tie's cell is drawn as dot 4")


def dark_part(shot, env):
    """The part of a screenshot that is dark (0 for a blank one)."""
    return float(subprocess.run(["convert", shot, "-colorspace", "Gray", "-threshold", "60%", "-negate", "-format",
                                 "%[fx:mean]", "info:"], env=env, check=True, timeout=60, capture_output=True,
                                text=True).stdout)


def pyatspi_desktop_coords():
    import pyatspi
    return pyatspi.DESKTOP_COORDS


def leave_library_leaks_out(env, args):
    """Under LeakSanitizer, the leaks of libraries that the suppressions file names are left out of
    the report at the program's end, by frames of the library's own code only. Qt's accessibility
    bridge is named through a copy of libQt6Gui that carries names for its functions."""
    env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), "suppressions=" + args.leak_suppressions,
                                                 "print_suppressions=1"]))
    try:
        folder = qt_bridge_names.library_with_bridge_names(args.program, os.path.join(args.folder, "qt"))
    except qt_bridge_names.NotFound as missing:
        print(f"Qt's accessibility bridge cannot be named in its leaks: no {missing}", file=sys.stderr)
        return
    env["LD_LIBRARY_PATH"] = ":".join(filter(None, [folder, env.get("LD_LIBRARY_PATH")]))


# ---- the part that runs inside the private session bus -------------------------------------------

def run_session(args):
    # The built-in synthesizer plays into no sound device: its samples are written to a WAVE file.
    audio = os.path.join(args.folder, "audio.wav")
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               VELLORA_HOME=os.path.join(args.folder, "home"), VELLORA_AUDIO_DRIVER="file",
               VELLORA_AUDIO_FILE=audio)
    if args.leak_suppressions:
        leave_library_leaks_out(env, args)
    started = []

    def start(command, **kwargs):
        process = subprocess.Popen(command, env=env, **kwargs)
        started.append(process)
        return process

    def xdotool(*words):
        subprocess.run(["xdotool", *words], env=env, check=True, timeout=60)

    def app():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and child.name == "Vellora":
                return child
        return None

    def nodes(root):
        """Every accessible under root (bounded depth), skipping ones that vanish while walked."""
        found, stack = [], [(root, 0)]
        while stack:
            node, depth = stack.pop()
            if node is None or depth > 30:
                continue
            found.append(node)
            try:
                stack.extend((node.getChildAtIndex(i), depth + 1) for i in range(node.childCount))
            except Exception:
                pass
        return found

    def showing(node):
        try:
            return node.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def find_all(role, name=None, starts=None, focused=False):
        root = app()
        if root is None:
            return []
        found = []
        for node in nodes(root):
            try:
                if node.getRoleName() != role or not showing(node):
                    continue
                if name is not None and node.name != name:
                    continue
                if starts is not None and not node.name.startswith(starts):
                    continue
                if focused and not node.getState().contains(pyatspi.STATE_FOCUSED):
                    continue
                found.append(node)
            except Exception:
                continue
        return found

    def find_all_focused():
        """The focused accessibles that are showing."""
        root = app()
        found = []
        for node in (nodes(root) if root is not None else []):
            try:
                if node.getState().contains(pyatspi.STATE_FOCUSED) and showing(node):
                    found.append(node)
            except Exception:
                continue
        return found

    def find(role, name=None, starts=None, focused=False):
        found = find_all(role, name, starts, focused)
        return found[0] if found else None

    def enabled(role, name):
        node = find(role, name)
        try:
            return node is not None and node.getState().contains(pyatspi.STATE_ENABLED)
        except Exception:
            return False

    def sounded_since(offset):
        """Whether the synthesizer wrote a sample louder than its idle hiss past `offset` of its file
        (16-bit samples, never the file's header)."""
        try:
            with open(audio, "rb") as f:
                offset = max(offset, WAVE_HEADER_BYTES)
                f.seek(offset - offset % 2)
                samples = array.array("h")
                samples.frombytes(f.read())
                return any(abs(sample) > QUIET for sample in samples)
        except (OSError, ValueError):
            return False

    def audio_size():
        return os.path.getsize(audio) if os.path.exists(audio) else 0

    def playback_window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Playback$"], env=env,
                               capture_output=True, text=True, timeout=60).stdout.split()
        return found[0] if found else None

    def braille_text():
        node = find("text", starts="Braille")
        return node.queryText().getText(0, -1) if node is not None else None

    def press_later(role, name):
        """Presses a menu item or button through AT-SPI from a helper process: an action that opens
        a modal dialog answers only when the dialog closes."""
        start([sys.executable, __file__, "--press", role, name])

    def file_dialog():
        return find("dialog") or find("frame", starts="Load") or find("frame", starts="Save")

    def click(node):
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")

    # ---- a transcriber's day: play the import, correct the braille, save and load again ----------

    def play_right_after_load():
        """Play straight after File > Load > Midi sounds the new score from the page shown; its Stop
        ends it. The key goes again while the import may still be busy."""
        played_from = audio_size()
        window = press_until("Play right after the import to show the playback window",
                             lambda: xdotool("key", "ctrl+o"), playback_window)
        wait_for("Play right after the import to sound", lambda: sounded_since(played_from))
        xdotool("mousemove", "--window", window, "32", "24", "click", "1")  # its Stop button
        wait_for("Play to come back on", lambda: enabled("push button", "Play"))
        print("Play right after the import sounded the score")

    def corrected_braille_is_kept_until_translate_may_replace_it():
        """A correction typed into the braille window stays: six-key entry (on from the start) types
        the cell of the dot keys and nothing for another lone key, never a tab; Translate asks before
        it replaces the corrected braille, No keeps it and Yes translates again."""
        node = wait_for("the braille window's text", lambda: find("text", starts="Braille"))
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        made = braille_text()
        xdotool("mousemove", str(box.x + 12), str(box.y + 12), "click", "1")
        wait_for("the braille window to take the keyboard", lambda: find("text", starts="Braille", focused=True))
        xdotool("key", "a", "1", "f")  # a lone letter and digit, then dot 1
        corrected = wait_for("the correction in the braille window",
                             lambda: (lambda text: text if text not in (None, made) else None)(braille_text()))
        if "\t" in corrected:
            raise SmokeFailure("a tab entered the braille")
        if corrected.count("A") != made.count("A") + 1:
            raise SmokeFailure("six-key entry typed more than the cell of dot 1")
        xdotool("key", "ctrl+t")
        wait_for("Translate to ask before replacing the corrected braille", lambda: find("push button", "No"))
        press_later("push button", "No")
        wait_for("the question to close", lambda: not find("push button", "No"))
        if braille_text() != corrected:
            raise SmokeFailure("No did not keep the corrected braille")
        xdotool("key", "ctrl+t")
        wait_for("Translate to ask again", lambda: find("push button", "Yes"))
        press_later("push button", "Yes")
        wait_for("Yes to translate the score again", lambda: braille_text() == made)
        print("Translate asked before replacing the corrected braille; No kept it, Yes replaced it")

    def save_then_load_asks_nothing():
        """File > Save > Vellora... writes the score; File > Load > Midi... then comes to its file
        dialog with no question: nothing is left to save. The dialog is cancelled."""
        saved = os.path.join(args.folder, "day.vel")
        # Through the menus as the mouse opens them: File > Save > Vellora... (Load has one too).
        click(wait_for("the File menu", lambda: find("menu item", "File")))
        click(wait_for("File > Save", lambda: find("menu item", "Save")))
        click(wait_for("File > Save > Vellora...", lambda: find("menu item", "Vellora...")))
        wait_for("the save dialog", file_dialog)
        wait_for("the file name field to take the keyboard", lambda: find("text", focused=True))
        xdotool("type", "--delay", "10", saved)
        xdotool("key", "Return")
        wait_for("the save dialog to close", lambda: not file_dialog())
        wait_for("the score file", lambda: os.path.exists(saved) and os.path.getsize(saved) > 0)
        press_later("menu item", "Midi...")
        came = wait_for("the load dialog", lambda: find("push button", "No") or file_dialog())
        if came.getRoleName() == "push button":
            raise SmokeFailure("Load asked to save the score just saved")
        xdotool("key", "Escape")
        wait_for("the load dialog to close", lambda: not file_dialog())
        print("Save wrote the score; Load then asked nothing")

    def a_name_too_long_is_told():
        """File > Save > Vellora... with a name longer than the folder takes: the dialog takes it and
        the save says why it cannot be written, in place of a dialog that stays open without a word."""
        too_long = os.path.join(args.folder, "n" * 300 + ".vel")
        click(wait_for("the File menu", lambda: find("menu item", "File")))
        click(wait_for("File > Save", lambda: find("menu item", "Save")))
        click(wait_for("File > Save > Vellora...", lambda: find("menu item", "Vellora...")))
        wait_for("the save dialog", file_dialog)
        wait_for("the file name field to take the keyboard", lambda: find("text", focused=True))
        xdotool("type", "--delay", "2", too_long)
        xdotool("key", "Return")
        said = "The name is longer than the file system allows; no file was changed."
        wait_for("the save to say the name is too long",
                 lambda: any(said in node.name for node in find_all("label")))
        if args.artifacts:
            subprocess.run(["import", "-window", "root", os.path.join(args.artifacts, "name_too_long.png")],
                           env=env, timeout=60)
        press_later("push button", "OK")
        wait_for("the message to close", lambda: not any(said in node.name for node in find_all("label")))
        if file_dialog():
            raise SmokeFailure("the save dialog stays open after the message")
        print("a name longer than the folder takes was told as such")

    def open_after_another(menu, score):
        """File > Load > `menu` (each menu opened by a click) with `score` typed into its file dialog,
        the unsaved score let go, then Translate: the braille window shows the braille the file gives
        opened alone, nothing of the score before it."""
        click(wait_for("the File menu", lambda: find("menu item", "File")))
        click(wait_for("File > Load", lambda: find("menu item", "Load")))
        click(wait_for(f"File > Load > {menu}", lambda: find("menu item", menu)))
        came = wait_for("the load dialog", lambda: find("push button", "No") or file_dialog())
        if came.getRoleName() == "push button":
            press_later("push button", "No")
            wait_for("the load dialog after the question", file_dialog)
        field = wait_for("the file name field to take the keyboard", lambda: find("text", focused=True))
        xdotool("type", "--delay", "10", score)
        wait_for("the file name field to hold the whole name", lambda: field.queryText().getText(0, -1) == score)
        # Return may come while the dialog is still busy with the folder the name leads to, and go
        # unheard: the dialog stayed open under the sanitizers.
        press_until("the load dialog to close", lambda: xdotool("key", "Return"), lambda: not file_dialog())
        want = expected_document(args.batch, score, args.folder)
        # Translate through its shortcut, again while the load may still be busy.
        try:
            press_until(f"the braille of {os.path.basename(score)}", lambda: xdotool("key", "ctrl+t"),
                        lambda: (lambda t: t is not None and t.replace("\u2029", "\n") == want)(braille_text()))
        except SmokeFailure:
            raise SmokeFailure(f"after {os.path.basename(score)} the braille window shows {braille_text()!r}, "
                               f"the file alone gives {want!r}") from None
        print(f"{os.path.basename(score)}, opened after another score, gave the braille it gives alone")

    def exit_without_saving(program):
        press_later("menu item", "Exit")
        wait_for("the exit question", lambda: find("push button", "No") or program.poll() is not None)
        if program.poll() is None:
            press_later("push button", "No")
        wait_for("the program to end", lambda: program.poll() is not None)
        if program.returncode != 0:
            raise SmokeFailure(f"the program ended with {program.returncode} at exit")

    def open_a_name_of_bytes_from_the_command_line():
        """A score named on the command line in another encoding than UTF-8 (Latin-1 here, and a
        byte no encoding gives) opens as the file system names it: its braille is the file's."""
        score = os.path.join(os.fsencode(args.folder), b"sc\xe9ne-\xff.vel")
        shutil.copyfile(args.score, score)
        program = start([os.fsencode(args.program), score], stdout=log, stderr=log)
        want = expected_document(args.batch, score, args.folder)
        wait_for("the main frame with the score named in bytes",
                 lambda: find("frame", "Vellora") or program.poll() is not None, 2 * STEP_SECONDS)
        try:
            press_until("the braille of the score named in bytes", lambda: xdotool("key", "ctrl+t"),
                        lambda: (lambda t: t is not None and t.replace("\u2029", "\n") == want)(braille_text()))
        except SmokeFailure:
            said = [node.name for node in find_all("label") if "Unable" in node.name]
            raise SmokeFailure(f"the score named in bytes gave {braille_text()!r}; the program said {said}") from None
        # File > Save, the name taken as the dialog proposes it: the same file is saved again, by
        # its own bytes, not one named in the characters the dialog showed in their place.
        saved_before = os.stat(score).st_ino
        click(wait_for("the File menu", lambda: find("menu item", "File")))
        click(wait_for("File > Save", lambda: find("menu item", "Save")))
        click(wait_for("File > Save > Vellora...", lambda: find("menu item", "Vellora...")))
        wait_for("the save dialog", file_dialog)
        wait_for("the file name field to take the keyboard", lambda: find("text", focused=True))
        xdotool("key", "Return")
        wait_for("the question whether to replace the file", lambda: find("push button", "Yes"))
        press_later("push button", "Yes")
        wait_for("the score saved again under its own name", lambda: os.stat(score).st_ino != saved_before)
        stray = [name for name in os.listdir(os.fsencode(args.folder)) if b"\xef\xbf\xbd" in name]
        if stray:
            raise SmokeFailure(f"Save wrote files named in stand-in characters: {stray}")
        exit_without_saving(program)
        print("a score named in bytes on the command line opened, gave its braille and saved under its own name")

    log = open(os.path.join(args.folder, "vellora.log"), "wb")
    try:
        # The accessibility bus, in a process group of its own so that its bus daemon ends with it;
        # the program and this script meet it only once it answers, so that no second one starts.
        start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        wait_for("the accessibility bus", lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=env, capture_output=True, timeout=60).returncode == 0)
        import pyatspi  # Debian's python3-pyatspi, once the bus is there
        program = start([args.program], stdout=log, stderr=log)
        # A cold start (fonts, the accessibility bridge) can be slow on a busy machine.
        wait_for("the main frame in the accessibility tree",
                 lambda: find("frame", "Vellora") or program.poll() is not None, 2 * STEP_SECONDS)
        if program.poll() is not None:
            raise SmokeFailure(f"the program ended at start with {program.returncode}")
        # The splash, named for what it is, not as the main window, closes at a click; then the
        # pointer goes where it covers no window.
        try:
            wait_for("the splash", lambda: find("frame", "Starting Vellora"), RETRY_SECONDS)
            xdotool("mousemove", "200", "150", "click", "1")
            wait_for("the splash to close", lambda: not find("frame", "Starting Vellora"))
        except SmokeFailure:
            pass  # it came and went on its own
        if len(find_all("frame", "Vellora")) != 1:
            raise SmokeFailure("a window besides the main window is named 'Vellora'")
        xdotool("mousemove", "1270", "1010")

        # File > Load > Midi..., the file typed into the file dialog.
        press_later("menu item", "Midi...")
        wait_for("the file dialog", lambda: find("dialog") or find("frame", starts="Load"))
        wait_for("the file name field to take the keyboard", lambda: find("text", focused=True))
        xdotool("type", "--delay", "10", args.midi)
        xdotool("key", "Return")
        wait_for("the file dialog to close", lambda: not (find("dialog") or find("frame", starts="Load")))
        play_right_after_load()

        # Translate through its shortcut: the frame must have the keyboard back after the dialog. The
        # key goes again while the import may still be busy; it never clicks the frame.
        braille = press_until("Ctrl+T to show the braille (the frame takes its shortcut)",
                              lambda: xdotool("key", "ctrl+t"),
                              lambda: (lambda t: t if t is not None and t.queryText().characterCount > 0 else None)(
                                  find("text", starts="Braille")))
        text = braille.queryText().getText(0, -1)
        print("the braille window shows:", repr(text[:60]))
        first = text.replace("\u2029", "\n").split("\n")[0]
        want = expected_first_line(args.batch, args.midi, args.folder)
        if first.rstrip() != want.rstrip():
            raise SmokeFailure(f"the braille window's first line is {first!r}, the document's is {want!r}")
        session = types.SimpleNamespace(env=env, xdotool=xdotool, find=find, find_all=find_all,
                                        press_later=press_later, find_all_focused=lambda: find_all_focused(),
                                        click=lambda node: click(node))
        check_tie_cell_is_drawn(session, braille, args.folder)
        box = braille.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width < 100 or box.height < 50:
            raise SmokeFailure(f"the braille text box is {box.width} x {box.height}")
        shot = os.path.join(args.folder, "braille.png")

        def braille_drawn():
            subprocess.run(["import", "-window", "root", "-crop", f"{box.width}x{box.height}+{box.x}+{box.y}",
                            "+repage", shot], env=env, check=True, timeout=60)
            # A blank box is one colour; braille drawn in it darkens some of its pixels.
            return dark_part(shot, env) > 0.0

        if not wait_for_or_none(braille_drawn):
            raise SmokeFailure("the braille window is blank on screen")
        corrected_braille_is_kept_until_translate_may_replace_it()

        # Play through its shortcut; this short score may end before a walk of the accessibility
        # tree does, so the playback window is found and its Stop clicked through X. Stop gives the
        # Play button back and is off again itself.
        played_from = audio_size()
        keyboard_before_play = wait_for("the keyboard in the program", lambda: focused_place(session))
        xdotool("key", "ctrl+o")
        window = wait_for("the playback window", playback_window)
        wait_for("the synthesizer to write sound", lambda: sounded_since(played_from))
        xdotool("mousemove", "--window", window, "32", "24", "click", "1")  # its Stop button
        wait_for("Play to come back on", lambda: enabled("push button", "Play"))
        if enabled("push button", "Stop"):
            raise SmokeFailure("Stop stays on after the playback stopped")
        print("Play sounded the score into", os.path.getsize(audio) - played_from, "bytes; Stop ended it and the",
              "keyboard is back on", keyboard_comes_back(session, keyboard_before_play, "Play and Stop"))
        check_dialogs_give_the_keyboard_back(session)
        check_reader_hears_where_the_keyboard_goes(session)
        # F1 while the keyboard is in the program: after the file dialogs below it may be nowhere.
        check_help_window(find, xdotool, env, args)
        save_then_load_asks_nothing()
        a_name_too_long_is_told()
        # One file after another: after the MIDI file, a NIFF file of two staves, then a score file.
        open_after_another("Niff...", args.niff)
        open_after_another("Vellora...", args.score)
        check_click_opened_dialogs_take_the_keyboard(session)


        # File > New, answered No, then the settings dialog's Cancel: nothing stays locked.
        press_later("menu item", "New")
        asked = wait_for("the save question or the settings dialog",
                         lambda: find("push button", "No") or find("dialog", "Options"))
        if asked.getRoleName() == "push button":
            print("File > New asked to save the work: answered No")
            press_later("push button", "No")
        dialog = wait_for("the settings dialog", lambda: find("dialog", "Options"))
        cancel = wait_for("its Cancel button", lambda: find("push button", "Cancel"))
        if not cancel.getState().contains(pyatspi.STATE_ENABLED):
            raise SmokeFailure("the settings dialog's Cancel is disabled")
        # Its lists are named by their labels, not by what they show.
        for label in ("Clef:", "Key:"):
            wait_for(f"a list named {label!r}", lambda label=label: find("combo box", label))
        press_later("push button", "Cancel")
        wait_for("the settings dialog to close", lambda: not find("dialog", "Options"))
        del dialog
        # The frame takes its shortcut again: F2 opens the settings dialog on its Stave tab.
        press_until("the settings dialog from F2", lambda: xdotool("key", "F2"), lambda: find("dialog", "Options"))
        xdotool("key", "Escape")
        wait_for("Escape to close the settings dialog", lambda: not find("dialog", "Options"))
        if program.poll() is not None:
            raise SmokeFailure(f"the program ended with {program.returncode}")

        # File > Exit, the work not saved: the program ends by itself, its end sound never keeping it.
        exit_without_saving(program)
        print("File > Exit ended the program")
        log.flush()
        check_log_has_no_accessibility_warnings(os.path.join(args.folder, "vellora.log"))
        check_audio_file(audio)
        # A second run, whose synthesizer writes its file afresh.
        open_a_name_of_bytes_from_the_command_line()
    except SmokeFailure:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            print("applications:", [desktop.getChildAtIndex(i).name for i in range(desktop.childCount)],
                  file=sys.stderr)
        except Exception as error:
            print("no accessibility tree:", error, file=sys.stderr)
        # What the screen showed, for the one who reads the failure.
        if args.artifacts:
            subprocess.run(["import", "-window", "root", os.path.join(args.artifacts, "failure.png")], env=env,
                           timeout=60)
        raise
    finally:
        for process in reversed(started):
            group = process.pid if process is started[0] else None
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
            if group is not None:
                try:
                    os.killpg(group, 15)
                except ProcessLookupError:
                    pass
        log.close()


def check_help_window(find, xdotool, env, args):
    """F1 opens the help in the program's own window, a window to a screen reader too; Escape closes it."""
    def help_window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vellora Help$"], env=env,
                               capture_output=True, text=True, timeout=60).stdout.split()
        return found[0] if found else None

    xdotool("key", "F1")
    window = wait_for("the help window", help_window)
    # A screen reader meets it as a window of its own, which it announces by its title.
    wait_for("the help window in the accessibility tree as a frame", lambda: find("frame", "Vellora Help"))
    if args.artifacts:
        subprocess.run(["import", "-window", "root", os.path.join(args.artifacts, "help.png")], env=env,
                       timeout=60)
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "Escape")
    wait_for("Escape to close the help window", lambda: not help_window())
    print("F1 opened the help window; Escape closed it")


def check_log_has_no_accessibility_warnings(log_path):
    """While the accessibility tree was read (every list of every window and file dialog), the
    program warned of no accessible cell that a list does not have."""
    with open(log_path, errors="replace") as f:
        warned = [line.strip() for line in f if "Invalid index" in line]
    if warned:
        raise SmokeFailure(f"the program warned {len(warned)} times while its lists were read, first: {warned[0]!r}")
    print("no list offered a reader a cell it does not have")


def check_audio_file(audio):
    """The synthesizer's file is a whole WAVE file that a standard reader takes, with the sound of
    the playback in it."""
    import wave
    try:
        with wave.open(audio, "rb") as sound:
            channels, width, rate, frames = (sound.getnchannels(), sound.getsampwidth(), sound.getframerate(),
                                             sound.getnframes())
            samples = sound.readframes(frames)
    except (OSError, EOFError, wave.Error) as error:
        raise SmokeFailure(f"the synthesizer's file is no WAVE file: {error}")
    if (channels, width, rate) != (2, 2, 44100) or frames == 0 or not any(samples):
        raise SmokeFailure(f"the synthesizer's file holds {frames} frames of {channels} channels, "
                           f"{8 * width} bits at {rate} Hz, {'some' if any(samples) else 'no'} sound")
    print(f"the synthesizer's WAVE file holds {frames / rate:.1f} s of sound")


def press(role, name):
    """Presses the program's first `role` named `name` (showing, unless a menu item) through AT-SPI.
    A query the busy program answers too late hides its branch of the tree from one walk, so the
    walk goes again until it finds the thing (within a step's time); it presses only once."""
    import pyatspi

    def action():
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        except Exception:
            return None
        for app in apps:
            try:
                if app is None or app.name != "Vellora":
                    continue
            except Exception:
                continue
            stack = [app]
            while stack:
                node = stack.pop()
                if node is None:
                    continue
                try:
                    if node.getRoleName() == role and node.name == name and (
                            role == "menu item" or node.getState().contains(pyatspi.STATE_SHOWING)):
                        return node.queryAction()
                    stack.extend(node.getChildAtIndex(j) for j in range(node.childCount))
                except Exception:
                    continue
        return None

    found = wait_for_or_none(action)
    if found is not None:
        found.doAction(0)


# ---- the outer part: a private X server and session bus -------------------------------------------

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program")
    parser.add_argument("--batch")
    parser.add_argument("--midi")
    parser.add_argument("--niff")
    parser.add_argument("--score")
    parser.add_argument("--folder")
    parser.add_argument("--artifacts", help="a folder for a screenshot of a failure")
    parser.add_argument("--leak-suppressions", help="LeakSanitizer's suppressions for the program (sanitizer builds)")
    parser.add_argument("--in-session", action="store_true")
    parser.add_argument("--press", nargs=2)
    args = parser.parse_args()
    if args.press:
        try:
            press(*args.press)
        except Exception:
            pass  # an action that opened a modal dialog may answer late or not at all
        return 0
    if args.in_session:
        try:
            run_session(args)
        except SmokeFailure as failure:
            print("FAILED:", failure, file=sys.stderr)
            return 1
        print("the desktop program passed its smoke test")
        return 0

    for tool in ("Xvfb", "xdotool", "import", "convert", "dbus-run-session"):
        if shutil.which(tool) is None:
            print(f"{tool} is missing: run tools/setup.sh", file=sys.stderr)
            return 1
    args.midi, args.niff, args.score = (os.path.abspath(path) for path in (args.midi, args.niff, args.score))
    with tempfile.TemporaryDirectory(prefix="vellora-smoke-") as folder:
        read_end, write_end = os.pipe()
        # Without -noreset the server starts afresh whenever its last client leaves (the accessibility
        # bus's launcher looks in and goes at the session's start), and a program that connects while
        # it does is refused: on a busy machine the program then ended at start.
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=[write_end],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            display = b""
            with os.fdopen(read_end, "rb") as pipe:
                display = pipe.readline().strip()
            if not display:
                print("Xvfb did not start", file=sys.stderr)
                return 1
            env = dict(os.environ, DISPLAY=":" + display.decode())
            env.pop("DBUS_SESSION_BUS_ADDRESS", None)
            session = subprocess.run(
                ["dbus-run-session", "--", sys.executable, __file__, "--in-session", "--program", args.program,
                 "--batch", args.batch, "--midi", args.midi, "--niff", args.niff, "--score", args.score,
                 "--folder", folder]
                + (["--artifacts", os.path.abspath(args.artifacts)] if args.artifacts else [])
                + (["--leak-suppressions", os.path.abspath(args.leak_suppressions)] if args.leak_suppressions else []),
                env=env, timeout=SESSION_SECONDS)
            if session.returncode != 0:
                log = os.path.join(folder, "vellora.log")
                if os.path.exists(log):
                    sys.stderr.write(open(log, errors="replace").read()[-4000:])
            return session.returncode
        finally:
            xvfb.terminate()
            try:
                xvfb.wait(timeout=10)
            except subprocess.TimeoutExpired:
                xvfb.kill()


if __name__ == "__main__":
    sys.exit(main())
