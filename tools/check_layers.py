#!/usr/bin/env python3
"""Checks that the folders under src/ depend downwards only.

Reads every #include under src/, in quotes or angle brackets, of every source, header and inline
file, and resolves it as the compiler does (a quoted name beside the including file first, then
from src/, which is the include path), so "../app/application.h" and <app/application.h> count as
what they name. Fails when a folder includes a folder declared on a higher line of LAYERS, or when
the folders' include graph has a cycle (folders on one line, or the subfolders of one folder, may
include each other only one way). A folder takes the layer of the nearest folder above it that
LAYERS names. Fails too when a folder below windows/ includes a ui/ header that declares a window's
control: the engine writes models and calls ports, and only the windows hold controls (UI_MODELS
lists the ui/ headers that declare none). Each offending file and include is printed.

Fails too when a folder other than windows/ writes a pointer register (Mouse_X, Mouse_Y,
Mouse_Button): the stave view turns the pointer into the place an edit acts on, and everything else
takes that place as a parameter or keeps a value of its own, so no import, translation or playback
fakes a click.

Fails too when a folder other than windows/ writes a palette's tool register (Tool_State,
Duration_Code, Current_Part), outside the few files TOOL_WRITERS names with the reason: the palette
holds the user's choice, and work that enters or draws events of its own hands the procedures a
tool of its own (EntryTool) instead of borrowing the palette's.

Fails too when a file outside windows/ that places events of its own (it calls insert_own_event,
add_own_event or link_tie_slur) writes a position register (Current_Page, Current_Line,
Current_Stave, Current_Bar, pending.Beat, pending.Ticks, or the pending event whole), outside the
few files CURSOR_MOVERS names with the reason: such work names the place of each event it enters (an EventPlace, a tie's ends)
and the insertion stands the cursor there, so the cursor is never moved as scratch to place an
event and put back by hand. The rule follows what a file does, not where it lives: a new file that
enters events of its own is held to it from its first line.

Usage: tools/check_layers.py [SRC_DIR]
"""

import os
import re
import sys

# Bottom to top; a folder includes only folders on its own line or below it. "." is src/ itself
# (main.cpp).
LAYERS = [
    ["base"],
    ["ui", "platform"],
    ["score"],
    ["rhythm"],
    ["editing"],
    ["config", "scorefile", "midi", "niff", "braille/music", "braille/layout", "braille/text",
     "notation", "print", "emboss", "playback"],
    ["windows"],
    ["app"],
    ["qt"],
    ["."],
]

# The ui/ headers a folder below windows/ may include, none of them a window's control: the
# rich-text model and its RTF form, the canvas and the drawing interface with the geometry and the
# text measures they use, the dialog service with the file dialog's remembered name and folder, the
# mouse pointers a busy run shows, and the ports through which a context asks the windows for what
# only they can do.
UI_MODELS = {
    "ui/rich_text.h",
    "ui/rtf_codec.h",
    "ui/canvas.h",
    "ui/recording_canvas.h",
    "ui/graphics.h",
    "ui/geometry.h",
    "ui/text_measure.h",
    "ui/dialog_service.h",
    "ui/scripted_dialogs.h",
    "ui/common_dialog.h",
    "ui/port.h",
    "ui/mouse_pointer.h",
}

# The registers only the windows write: the pointer over a stave view and its button.
POINTER_REGISTERS = ("Mouse_X", "Mouse_Y", "Mouse_Button")
# The palette's tool registers: the kind, the length and the part the user chose.
TOOL_REGISTERS = ("Tool_State", "Duration_Code", "Current_Part")

# The files outside windows/ that write the tool registers, and why each may.
TOOL_WRITERS = {
    # Makes the tool a procedure works with: a copy of the palette's, never the palette itself.
    "score/entry_tool.h": "builds a working copy of the tool registers",
    # The palette's values at start-up.
    "app/startup.cpp": "the start-up's defaults",
    # A score read from a file puts the palette in a known state: no part, and the length of the
    # last note placed, as after entering it by hand.
    "midi/midi_score_import.cpp": "an imported score leaves the palette in a known state",
    "niff/niff_import.cpp": "an imported score leaves the palette in a known state",
    # The insertion the windows call with the palette itself leaves it as the entry leaves it (no
    # length for a mark, no part for a clef change); the others take a tool of their own.
    "editing/event_insertion.cpp": "the entry reports its length and part to the tool it was given",
    "editing/edit_dispatch.cpp": "a volta across the staves reports to the tool it was given",
    # Gives the registers back to work that borrowed them.
    "score/kept_tool.h": "puts back the user's values",
}


# The position registers: the cursor's page, stave picture, stave, bar and time, the time being that
# of the pending event, which a write of the whole event moves too.
POSITION_REGISTERS = ("Current_Page", "Current_Line", "Current_Stave", "Current_Bar", r"pending\.Beat",
                      r"pending\.Ticks", r"pending(?!\s*\.)")
# A call of a procedure that enters an event of the caller's own at a place it names.
PLACES_OWN_EVENTS = re.compile(r"\b(?:insert_own_event|add_own_event|link_tie_slur)\s*\(")

# The files that place events of their own and move the cursor too, and why each may.
CURSOR_MOVERS = {
    # The insertion stands the cursor on the event it enters, as after the user's own entry.
    "editing/event_insertion.cpp": "the insertion stands the cursor on the event it enters",
    # The tie and slur tool is the user's click: the cursor goes to the time of the note picked and
    # stays on the page clicked.
    "editing/tie_slur_tool.cpp": "the user's click leaves the cursor on the note picked and the page clicked",
    # The bar-changes command moves the cursor to the measure and beat the user typed.
    "editing/bar_changes.cpp": "the command moves the cursor to the measure and beat typed",
    # The MIDI import gives the user's cursor back after linking the tied pieces.
    "midi/import_ties.cpp": "the import gives the user's cursor back after its links",
    # The loader of older files orders each bar it has linked, on that bar's page, and the ordering
    # takes the page from Current_Page.
    "scorefile/older_versions.cpp": "the loader orders each linked bar on its page",
}


def _member(names):
    return "(?:\\.|->)\\s*(?:" + "|".join(names) + ")\\b"


def _write_patterns(names):
    """A member access to one of `names` followed by an assignment, a compound assignment or ++/--,
    or preceded by ++/--; and one bound to a reference."""
    member = _member(names)
    write = re.compile(
        member + r"\s*(?:[-+*/%&|^]|<<|>>)?=(?!=)"
        + "|" + member + r"\s*(?:\+\+|--)"
        + "|" + r"(?:\+\+|--)\s*[\w.>\-\[\]()]*" + member)
    reference = re.compile(r"(?<!&)&\s*\w+\s*(?:=|\{)\s*[\w.>\-\[\]()]*" + member)
    return write, reference


POINTER_WRITE, POINTER_REFERENCE = _write_patterns(POINTER_REGISTERS)
TOOL_WRITE, TOOL_REFERENCE = _write_patterns(TOOL_REGISTERS)
POSITION_WRITE, POSITION_REFERENCE = _write_patterns(POSITION_REGISTERS)
CONST_DECLARATION = re.compile(r"\bconst\b[^;,(){}=]*$")
LINE_COMMENT = re.compile(r"//.*")


def _writes(line, write, reference):
    code = LINE_COMMENT.sub("", line)
    if write.search(code):
        return True
    for match in reference.finditer(code):
        if not CONST_DECLARATION.search(code[:match.start()]):
            return True
    return False


def writes_pointer(line):
    """Whether a line of code (its comment dropped) writes a pointer register."""
    return _writes(line, POINTER_WRITE, POINTER_REFERENCE)


def writes_tool(line):
    """Whether a line of code (its comment dropped) writes a tool register."""
    return _writes(line, TOOL_WRITE, TOOL_REFERENCE)


def writes_position(line):
    """Whether a line of code (its comment dropped) writes a position register."""
    return _writes(line, POSITION_WRITE, POSITION_REFERENCE)


def places_own_events(lines):
    """Whether code (its comments dropped) calls a procedure that enters an event of its own."""
    return any(PLACES_OWN_EVENTS.search(LINE_COMMENT.sub("", line)) for line in lines)

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_SUFFIXES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tpp", ".c", ".cc", ".cpp", ".cxx")


def folder_of(path):
    folder = os.path.dirname(path)
    return folder if folder else "."


def resolve(src, including, name, quoted):
    """The path under src/ (relative to it) of the file an include names, or None when it names
    no file of ours (a library header)."""
    candidates = []
    if quoted:
        candidates.append(os.path.join(os.path.dirname(including), name))
    candidates.append(name)
    for candidate in candidates:
        rel = os.path.normpath(candidate)
        if rel.startswith(".." + os.sep) or rel == ".." or os.path.isabs(rel):
            continue
        if os.path.isfile(os.path.join(src, rel)):
            return rel
    return None


def layer_of(folder, level):
    """The layer of a folder: its own, or that of the nearest folder above it that has one."""
    probe = folder
    while probe:
        if probe in level:
            return level[probe]
        probe = os.path.dirname(probe)
    return level.get(folder)


def read_includes(src):
    """(file, line number, including folder, included file, include text) for every include."""
    found = []
    for directory, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            rel = os.path.relpath(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    quoted = match.group(1) is not None
                    text = match.group(1) if quoted else match.group(2)
                    included = resolve(src, rel, text, quoted)
                    if included is None:
                        continue  # a library's header, not a file of ours
                    shown = f'"{text}"' if quoted else f"<{text}>"
                    found.append((rel, number, folder_of(rel), included, shown))
    return found


def find_cycle(graph):
    """One cycle of the folder graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                cycle = visit(nxt)
                if cycle:
                    return cycle
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node)
            if cycle:
                return cycle
    return None


def control_problems(includes, level):
    """Every include of a control header from a folder below windows/."""
    problems = []
    windows = level["windows"]
    for rel, number, source, included, text in includes:
        if folder_of(included) != "ui" or included in UI_MODELS or source == "ui":
            continue
        layer = layer_of(source, level)
        if layer is None or layer >= windows:
            continue
        problems.append(f"{rel}:{number}: #include {text}: {source}/ is below windows/ and includes a "
                        "control; give it the value or a port instead")
    return problems


def register_writes(src, level):
    """Every write of a pointer register from a folder other than windows/, of a tool register from a
    file other than those TOOL_WRITERS names, and of a position register from a file that places
    events of its own other than those CURSOR_MOVERS names."""
    problems = []
    windows = level["windows"]
    for directory, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            rel = os.path.relpath(path, src)
            layer = layer_of(folder_of(rel), level)
            if layer is None or layer == windows:
                continue
            tool_writer = rel.replace(os.sep, "/") in TOOL_WRITERS
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            placer = places_own_events(lines) and rel.replace(os.sep, "/") not in CURSOR_MOVERS
            for number, line in enumerate(lines, 1):
                if placer and writes_position(line):
                    problems.append(f"{rel}:{number}: moves the cursor in work that places events of its own; "
                                    "hand the insertion the place (EventPlace) instead")
                if writes_pointer(line):
                    problems.append(f"{rel}:{number}: writes a pointer register outside windows/; take "
                                    "the point as a parameter or keep a value of your own")
                if not tool_writer and writes_tool(line):
                    problems.append(f"{rel}:{number}: writes a tool register outside windows/; hand the "
                                    "procedure an EntryTool of your own")
    return problems


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    level = {folder: i for i, line in enumerate(LAYERS) for folder in line}
    includes = read_includes(src)
    problems = []
    graph = {}
    for rel, number, source, included, text in includes:
        target = folder_of(included)
        if source == target:
            continue
        for folder in (source, target):
            if layer_of(folder, level) is None:
                problems.append(f"{rel}:{number}: folder '{folder}' is in no layer (tools/check_layers.py)")
        low, high = layer_of(target, level), layer_of(source, level)
        if low is not None and high is not None and low > high:
            problems.append(f"{rel}:{number}: #include {text}: {source}/ includes {target}/, a higher layer")
        graph.setdefault(source, set()).add(target)
    problems += control_problems(includes, level)
    problems += register_writes(src, level)
    cycle = find_cycle(graph)
    if cycle:
        problems.append("folder include cycle: " + " -> ".join(cycle))
        for a, b in zip(cycle, cycle[1:]):
            for rel, number, source, included, text in includes:
                if source == a and folder_of(included) == b:
                    problems.append(f"  {rel}:{number}: #include {text}")
    for problem in dict.fromkeys(problems):
        print(problem)
    if problems:
        print("layer check: FAILED")
        return 1
    print(f"layer check: {len(includes)} includes, every folder depends downwards only, "
          "no control below windows/, no pointer or tool write outside it, no cursor moved to place "
          "an event")
    return 0


if __name__ == "__main__":
    sys.exit(main())
