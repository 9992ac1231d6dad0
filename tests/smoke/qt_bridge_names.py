"""Names for the frames of Qt's accessibility bridge in a sanitizer's reports.

While a screen reader listens, Qt's accessibility bridge (QSpiApplicationAdaptor::eventFilter in
libQt6Gui) holds a copy of every key event until the accessibility registry has answered, and
drops the copy unfreed when the window the key was meant for has gone by then: a leak of Qt's own,
which LeakSanitizer reports when the program ends, and which the smoke test's leak suppressions
name by that function. The distribution's libQt6Gui carries no names for its inner functions
(only the exported ones), so the report shows the frame as an offset in the library, which no
suppression can name alone.

library_with_bridge_names() makes a copy of the program's libQt6Gui with a symbol table: every
exported function, and the bridge's key filter, found as the function that asks the registry with
the key callback's slot (its code loads the slot's name for QDBusConnection::callWithCallback),
bounded by its unwind table entry. The program started with the copy's folder first in
LD_LIBRARY_PATH runs the same code; only its reports name that frame.
"""

import os
import re
import shutil
import struct
import subprocess

BRIDGE_KEY_FILTER = "_ZN22QSpiApplicationAdaptor11eventFilterEP7QObjectP6QEvent"
# The callback slot the key filter names when it passes a key to the registry.
KEY_CALLBACK_SLOT = b"1notifyKeyboardListenerCallback(QDBusMessage)\0"
LIBRARY = "libQt6Gui.so.6"


class NotFound(Exception):
    pass


def _sections(data):
    """The ELF64 file's sections by name: (type, address, offset, size, link)."""
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    headers = [struct.unpack_from("<IIQQQQII", data, shoff + i * shentsize) for i in range(shnum)]
    names = headers[shstrndx][4]
    sections = {}
    for name, kind, _flags, address, offset, size, link, _info in headers:
        end = data.index(b"\0", names + name)
        sections[data[names + name:end].decode()] = (kind, address, offset, size, link)
    return sections


def _key_filter(data, sections):
    """The address and size of the bridge's key filter."""
    _, rodata_address, rodata_offset, rodata_size, _ = sections[".rodata"]
    at = data.find(KEY_CALLBACK_SLOT, rodata_offset, rodata_offset + rodata_size)
    if at < 0:
        raise NotFound("the key callback's slot")
    slot = rodata_address + at - rodata_offset
    _, text_address, text_offset, text_size, _ = sections[".text"]
    text = data[text_offset:text_offset + text_size]
    loads = []
    # lea disp32(%rip), reg: REX.W, 8D, a register with the rip-relative form, the displacement.
    for load in re.finditer(rb"[\x48\x4c]\x8d[\x05\x0d\x15\x1d\x25\x2d\x35\x3d]", text):
        displacement, = struct.unpack_from("<i", text, load.start() + 3)
        address = text_address + load.start() + 7
        if address + displacement == slot:
            loads.append(address - 7)
    if len(loads) != 1:
        raise NotFound(f"one load of the key callback's slot ({len(loads)} found)")
    return _function_around(data, sections, loads[0])


def _function_around(data, sections, address):
    """The start and size of the function holding `address`, from the unwind tables' search
    table (.eh_frame_hdr) and the entry it points to."""
    _, hdr_address, hdr_offset, _, _ = sections[".eh_frame_hdr"]
    version, frame_encoding, count_encoding, table_encoding = data[hdr_offset:hdr_offset + 4]
    if (version, frame_encoding, count_encoding, table_encoding) != (1, 0x1B, 0x03, 0x3B):
        raise NotFound("an unwind search table of the usual form")
    count, = struct.unpack_from("<I", data, hdr_offset + 8)
    entries = [struct.unpack_from("<ii", data, hdr_offset + 12 + 8 * i) for i in range(count)]
    starts = [hdr_address + start for start, _ in entries]
    index = max((i for i, start in enumerate(starts) if start <= address), default=None, key=lambda i: starts[i])
    if index is None:
        raise NotFound("the unwind entry of the key filter")
    _, eh_address, eh_offset, _, _ = sections[".eh_frame"]
    entry = eh_offset + hdr_address + entries[index][1] - eh_address
    # length, CIE pointer, then the start (pc-relative, 4 bytes) and the size (4 bytes).
    start_offset, = struct.unpack_from("<i", data, entry + 8)
    size, = struct.unpack_from("<I", data, entry + 12)
    start = eh_address + entry - eh_offset + 8 + start_offset
    if start != starts[index] or not start <= address < start + size:
        raise NotFound("the unwind entry of the key filter")
    return start, size


def _exported_functions(data, sections):
    """The library's exported functions: (name, address, size)."""
    _, _, symbols, size, link = sections[".dynsym"]
    strings = list(sections.values())[link][2]
    found = []
    for at in range(symbols, symbols + size, 24):
        name, info, _other, section, value, length = struct.unpack_from("<IBBHQQ", data, at)
        if info & 0xF == 2 and section != 0 and length > 0:
            end = data.index(b"\0", strings + name)
            found.append((data[strings + name:end].decode(), value, length))
    return found


def _give_sizes(path, sizes):
    """Sets the size of every symbol of the file's symbol table named in `sizes`."""
    with open(path, "r+b") as f:
        data = bytearray(f.read())
        sections = _sections(data)
        _, _, symbols, size, link = sections[".symtab"]
        strings = list(sections.values())[link][2]
        for at in range(symbols, symbols + size, 24):
            name, = struct.unpack_from("<I", data, at)
            end = data.index(b"\0", strings + name)
            length = sizes.get(data[strings + name:end].decode())
            if length is not None:
                struct.pack_into("<Q", data, at + 16, length)
        f.seek(0)
        f.write(data)


def program_library(program):
    """The libQt6Gui the program is linked with."""
    listing = subprocess.run(["ldd", program], capture_output=True, text=True, check=True, timeout=60).stdout
    for line in listing.splitlines():
        words = line.split()
        if words and words[0] == LIBRARY and len(words) >= 3:
            return os.path.realpath(words[2])
    raise NotFound(f"{LIBRARY} among the program's libraries")


def library_with_bridge_names(program, folder):
    """A folder holding a copy of the program's libQt6Gui whose symbol table names the bridge's key
    filter and every exported function. NotFound when the library is not as this expects."""
    source = program_library(program)
    with open(source, "rb") as f:
        data = f.read()
    sections = _sections(data)
    if ".symtab" in sections:
        raise NotFound("a library without names of its own")
    text_address = sections[".text"][1]
    functions = _exported_functions(data, sections)
    start, size = _key_filter(data, sections)
    functions.append((BRIDGE_KEY_FILTER, start, size))
    os.makedirs(folder, exist_ok=True)
    arguments = os.path.join(folder, "symbols.txt")
    with open(arguments, "w") as f:
        for name, address, _ in functions:
            f.write(f"--add-symbol {name}=.text:{address - text_address:#x},function,global\n")
    copy = os.path.join(folder, LIBRARY)
    shutil.copyfile(source, copy)
    subprocess.run(["objcopy", "@" + arguments, copy], check=True, timeout=300)
    _give_sizes(copy, {name: length for name, _, length in functions})
    return folder
