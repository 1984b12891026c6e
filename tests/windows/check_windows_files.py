#!/usr/bin/env python3
"""Checks the Windows program as a user gets it, from its files alone (no Windows, no Wine):

- every DLL that the program, its DLLs and its plugins import lies in the folder or is one of
  Windows' own;
- the resources read back from kalimora.exe: the manifest (byte for byte the one in the
  sources), the version record (fixed part and strings) and the 48 x 48, 256-colour main icon;
- the data files that the program reads beside it (--data: the place in the folder and the file
  it must be a copy of), such as the dictionary, the word counts and Qt's catalogs of its texts;
- with --installer, the setup program's own: it starts without asking for administrator rights
  (it asks only for a machine-wide install), carries its version record and the program's icon.

Usage: check_windows_files.py --objdump <mingw objdump> --manifest <kalimora.manifest>
                              --version <1.0.5.0> --site-name <host> [--installer <setup.exe>]
                              [--data <place in the folder> <source file>]... <deployed folder>
Needs wrestool and icotool (Debian package icoutils); exits 77 without them.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

SKIP = 77

# DLLs that every Windows since 7 carries in its system folder; an import outside this list and
# outside the folder is a DLL that a user's Windows would not find.
WINDOWS_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll", "crypt32.dll",
    "d3d9.dll", "d3d11.dll", "d3d12.dll", "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll",
    "ole32.dll", "oleaut32.dll", "rpcrt4.dll", "secur32.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll",
    "ws2_32.dll", "wtsapi32.dll", "d3dcompiler_47.dll", "dxguid.dll", "opengl32.dll",
    "ucrtbase.dll", "shcore.dll",
}

failures = 0


def check(ok, passed, failed):
    global failures
    if ok:
        print("ok:   " + passed)
    else:
        print("FAIL: " + failed)
        failures += 1


def imports(objdump, path):
    out = subprocess.run([objdump, "-p", path], check=True, capture_output=True, text=True).stdout
    return re.findall(r"DLL Name: (\S+)", out)


def check_dlls(objdump, folder):
    binaries = []
    for root, _dirs, files in os.walk(folder):
        binaries += [os.path.join(root, f) for f in files if f.lower().endswith((".exe", ".dll"))]
    beside = {f.lower() for f in os.listdir(folder) if f.lower().endswith(".dll")}
    for expected in ["kalimora.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                     "platforms/qwindows.dll", "imageformats/qjpeg.dll"]:
        check(os.path.isfile(os.path.join(folder, expected)), expected + " is in the folder",
              expected + " is missing from the folder")
    for binary in sorted(binaries):
        name = os.path.relpath(binary, folder)
        missing = [d for d in imports(objdump, binary)
                   if d.lower() not in beside and d.lower() not in WINDOWS_DLLS
                   and not d.lower().startswith("api-ms-win-")]
        check(not missing, name + ": every imported DLL is found",
              name + " imports DLLs that are neither in the folder nor Windows' own: "
              + ", ".join(missing))


def resource(exe, type_id, tmp):
    out = os.path.join(tmp, "res-%d" % type_id)
    subprocess.run(["wrestool", "-x", "--raw", "--type=%d" % type_id, "-o", out, exe],
                   check=True, capture_output=True)
    return open(out, "rb").read() if os.path.isfile(out) else b""


def version_blocks(data, offset=0, end=None):
    """The VS_VERSIONINFO tree: (key, value bytes, value is text, children) per block."""
    end = len(data) if end is None else end
    blocks = []
    while offset + 6 <= end:
        length, value_length, value_type = struct.unpack_from("<HHH", data, offset)
        if length == 0:
            break
        block_end = offset + length
        key_end = offset + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[offset + 6:key_end].decode("utf-16-le")
        value_start = (key_end + 2 + 3) & ~3
        # Text values count UTF-16 units, binary ones bytes.
        value_bytes = value_length * 2 if value_type == 1 else value_length
        value = data[value_start:value_start + value_bytes]
        children_start = (value_start + value_bytes + 3) & ~3
        blocks.append((key, value, value_type == 1,
                       version_blocks(data, children_start, block_end)))
        offset = (block_end + 3) & ~3
    return blocks


def check_version(data, version, site_name):
    check(len(data) > 0, "the version record is in kalimora.exe", "kalimora.exe has no version record")
    if not data:
        return
    (key, fixed, _text, children), = version_blocks(data)[:1]
    check(key == "VS_VERSION_INFO", "the version record is a VS_VERSION_INFO",
          "the version record is named '%s'" % key)
    signature, _struct_version, file_ms, file_ls, product_ms, product_ls, _mask, flags, os_, \
        type_, _subtype = struct.unpack_from("<11I", fixed)
    numbers = [int(n) for n in version.split(".")]
    expected_ms, expected_ls = numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]
    check(signature == 0xFEEF04BD, "the fixed part is signed", "the fixed part has no signature")
    check((file_ms, file_ls, product_ms, product_ls) == (expected_ms, expected_ls) * 2,
          "file and product version %s in the fixed part" % version,
          "fixed part versions %08x %08x %08x %08x" % (file_ms, file_ls, product_ms, product_ls))
    # VOS__WINDOWS32 and VFT_APP.
    check((flags, os_, type_) == (0, 4, 1), "no flags, 32-bit Windows, an application",
          "flags %#x, system %#x, type %#x" % (flags, os_, type_))

    tables = {k: c for k, _v, _t, c in children}
    strings = {k: c for k, _v, _t, c in tables.get("StringFileInfo", [])}
    check(list(strings) == ["040904E4"], "one string table, US English, code page 1252",
          "string tables: %s" % list(strings))
    entries = {k: v.decode("utf-16-le").rstrip("\0")
               for k, v, _t, _c in strings.get("040904E4", [])}
    expected = {"CompanyName": "", "FileDescription": "", "FileVersion": version,
                "InternalName": "", "LegalCopyright": site_name, "LegalTrademarks": "",
                "OriginalFilename": "", "ProductName": "kalimora arabe",
                "ProductVersion": "1.0.0.0", "Comments": ""}
    check(entries == expected, "the strings of the version record: %s" % entries,
          "the strings of the version record are %s, expected %s" % (entries, expected))
    translation = {k: v for k, v, _t, _c in tables.get("VarFileInfo", [])}.get("Translation")
    check(translation == struct.pack("<HH", 0x0409, 1252), "translation: US English, 1252",
          "translation: %r" % translation)


def check_installer(setup, program_icon, version, site_name, tmp):
    name = os.path.basename(setup)
    manifest = re.sub(rb"\s+", b" ", resource(setup, 24, tmp))
    # Started as the person who runs it; a machine-wide install starts it again elevated.
    for needed in (b'level="asInvoker" uiAccess="false"',
                   b'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'):
        check(needed in manifest, name + ": the manifest holds " + needed.decode(),
              name + ": the manifest lacks " + needed.decode())

    (key, fixed, _text, children), = version_blocks(resource(setup, 16, tmp))[:1]
    numbers = [int(n) for n in version.split(".")]
    expected_ms, expected_ls = numbers[0] << 16 | numbers[1], numbers[2] << 16 | numbers[3]
    versions = struct.unpack_from("<4I", fixed, 8)
    check(key == "VS_VERSION_INFO" and versions == (expected_ms, expected_ls) * 2,
          name + ": file and product version %s in the fixed part" % version,
          name + ": version record %s with versions %s" % (key, ["%08x" % v for v in versions]))
    tables = {k: c for k, _v, _t, c in children}
    entries = {}
    for _lang, _v, _t, strings in tables.get("StringFileInfo", []):
        entries.update({k: v.decode("utf-16-le").rstrip("\0") for k, v, _t, _c in strings})
    expected = {"CompanyName": site_name, "FileDescription": "Kalimora arabe setup",
                "FileVersion": version, "LegalCopyright": site_name, "OriginalFilename": name,
                "ProductName": "Kalimora arabe", "ProductVersion": version}
    check(entries == expected, name + ": the strings of the version record: %s" % entries,
          name + ": the strings of the version record are %s, expected %s" % (entries, expected))

    icon = os.path.join(tmp, "setup-icon.ico")
    subprocess.run(["wrestool", "-x", "--type=14", "-o", icon, setup], check=True, capture_output=True)
    check(os.path.isfile(icon) and open(icon, "rb").read() == program_icon,
          name + ": its icon is the program's", name + ": its icon differs from kalimora.exe's")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--site-name", required=True)
    parser.add_argument("--installer")
    parser.add_argument("--data", nargs=2, action="append", default=[])
    parser.add_argument("folder")
    args = parser.parse_args()
    for tool in ("wrestool", "icotool"):
        if not shutil.which(tool):
            print("SKIP: needs '%s' (Debian package icoutils); scripts/windows.sh installs it" % tool)
            return SKIP

    check_dlls(args.objdump, args.folder)
    for place, source in args.data:
        path = os.path.join(args.folder, place)
        same = os.path.isfile(path) and open(path, "rb").read() == open(source, "rb").read()
        check(same, place + " is in the folder, a copy of " + source,
              place + (" differs from " if os.path.isfile(path) else " is missing, expected a copy of ")
              + source)

    exe = os.path.join(args.folder, "kalimora.exe")
    with tempfile.TemporaryDirectory() as tmp:
        manifest = resource(exe, 24, tmp)
        expected_manifest = open(args.manifest, "rb").read()
        check(manifest == expected_manifest, "the manifest of kalimora.exe is kalimora.manifest",
              "the manifest of kalimora.exe differs from kalimora.manifest: %r" % manifest[:200])
        # What the manifest must say, whatever its layout.
        for needed in (b'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"',
                       b'level="asInvoker" uiAccess="false"'):
            check(needed in re.sub(rb"\s+", b" ", manifest), "the manifest holds " + needed.decode(),
                  "the manifest lacks " + needed.decode())

        check_version(resource(exe, 16, tmp), args.version, args.site_name)

        icon = os.path.join(tmp, "icon.ico")
        subprocess.run(["wrestool", "-x", "--type=14", "-o", icon, exe], check=True,
                       capture_output=True)
        listing = subprocess.run(["icotool", "-l", icon], capture_output=True, text=True).stdout
        check(listing.split() == ["--icon", "--index=1", "--width=48", "--height=48",
                                  "--bit-depth=8", "--palette-size=256"],
              "one main icon, 48 x 48, 256 colours", "the main icon: %s" % listing.strip())

        if args.installer:
            check_installer(args.installer, open(icon, "rb").read(), args.version, args.site_name, tmp)

    if failures:
        print("%d check(s) failed." % failures)
        return 1
    print("All checks of the Windows files passed.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
