#!/usr/bin/env python3
"""The Windows installer under Wine, each case in a fresh Wine prefix of its own.

Cases:
  install     installs silently (/S), machine-wide, into the usual folder or --folder; then
              checks the files (byte for byte the zip's, and nothing more than the uninstaller),
              the Start menu shortcut as the shell reads it, and the uninstall registry entry.
              Leaves the prefix installed, for the session under Wine and then `uninstall`.
  uninstall   runs the entry's quiet uninstall command in that prefix; nothing of ours may stay
              (files, folders, shortcut, registry entry), and a file of the person's in the
              program's folder stays where it is.
  per-user    installs with /CurrentUser /DesktopShortcut under %LOCALAPPDATA%\\Programs; checks
              as above in the user's registry and Start menu, the desktop shortcut, and that
              nothing went to the machine's; installs again without switches (the earlier
              installation decides); then uninstalls and checks that nothing is left.
  upgrade     installs an older version (made here with cpack from the same build, with one
              file that the current version no longer has), then the current one over it: the
              folder then holds exactly the current files and the entry the current version.

Usage: check_installer.py <case> --prefix <dir> --setup <setup.exe> --zip <zip>
           --shortcut-tool <shortcut_target.exe> --version <v> --site-name <n>
           --site-address <a> [--folder <Windows path>] [--cpack <cpack> --cpack-config <file>]
Needs wine (Debian packages wine, wine64); exits 77 without it.
"""

import argparse
import fcntl
import getpass
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

SKIP = 77
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalimora arabe"
PRODUCT = "Kalimora arabe"
PROGRAM = "kalimora.exe"
UNINSTALLER = "Uninstall.exe"
SHORTCUT = PRODUCT + ".lnk"

failures = 0


def check(ok, passed, failed):
    global failures
    if ok:
        print("ok:   " + passed)
    else:
        print("FAIL: " + failed)
        failures += 1
    return ok


class Wine:
    """One Wine prefix, run without a display: a silent installer opens no window."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", LC_ALL="C.UTF-8",
                        # No Mono or Gecko offers; no Linux menu entries made from our shortcuts.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        for name in ("DISPLAY", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.user = getpass.getuser()

    def run(self, *args):
        return subprocess.run(["wine", *args], env=self.env, capture_output=True)

    def start_setup(self, setup, *switches):
        """Runs an installer with a command line written as Windows writes it: NSIS reads /D=
        only unquoted and last, and wine would quote an argument that holds a blank, so the line
        goes through cmd /c, which hands it on as it is, from the installer's own folder."""
        line = " ".join([os.path.basename(setup), *switches])
        return subprocess.run(["wine", "cmd", "/c", line], env=self.env, capture_output=True,
                              cwd=os.path.dirname(os.path.abspath(setup))).returncode

    def wait(self):
        """Waits until every process of the prefix has ended (an uninstaller hands over to a
        copy of itself and returns at once)."""
        subprocess.run(["wineserver", "--wait"], env=self.env, check=False)

    def unix(self, windows_path):
        drive, rest = windows_path.split(":", 1)
        return os.path.join(self.prefix, "drive_" + drive.lower(), *rest.strip("\\").split("\\"))

    @staticmethod
    def windows(unix_path):
        return "Z:" + unix_path.replace("/", "\\")

    def registry(self, root):
        """The entry's values as (type, value), read back with Wine's reg; None when absent.
        reg export writes UTF-16, which keeps folder names that the console's code page (and so
        `reg query`'s output) cannot spell."""
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "entry.reg")
            result = self.run("reg", "export", root + "\\" + UNINSTALL_KEY, self.windows(out), "/y")
            if result.returncode != 0 or not os.path.exists(out):
                return None
            text = open(out, "rb").read().decode("utf-16")
        values = {}
        for line in text.splitlines():
            match = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line)
            if not match:
                continue
            name, data = unescape(match.group(1)), match.group(2)
            if data.startswith("dword:"):
                values[name] = ("dword", int(data[6:], 16))
            elif data.startswith('"') and data.endswith('"'):
                values[name] = ("sz", unescape(data[1:-1]))
            else:
                values[name] = ("other", data)
        return values


    def programs(self):
        """The names that Wine's own "Add/Remove Programs" lists, from the uninstall entries."""
        out = self.run("uninstaller", "--list").stdout.decode("utf-8", "replace")
        return [line.split("|||", 1)[1] for line in out.splitlines() if "|||" in line]


def unescape(text):
    return re.sub(r"\\(.)", r"\1", text)


def fresh_prefix(prefix):
    """A copy of a Wine prefix that nothing has run in, made once per Wine version (a minute)
    and copied in seconds. The user folders that Wine links to the Linux home (Desktop,
    Documents...) are plain folders in it, so that a desktop shortcut stays in the prefix."""
    cache = os.path.join(os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "kalimora")
    template = os.path.join(cache, "wine-installer")
    os.makedirs(cache, exist_ok=True)
    version = subprocess.run(["wine", "--version"], capture_output=True, text=True).stdout.strip()
    stamp = os.path.join(template, ".kalimora-wine-version")
    with open(template + ".lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not os.path.exists(stamp) or open(stamp).read() != version:
            shutil.rmtree(template, ignore_errors=True)
            wine = Wine(template)
            subprocess.run(["wineboot", "--init"], env=wine.env, capture_output=True)
            wine.wait()
            users = os.path.join(template, "drive_c", "users", wine.user)
            for name in os.listdir(users):
                path = os.path.join(users, name)
                if os.path.islink(path):
                    os.unlink(path)
                    os.mkdir(path)
            with open(stamp, "w") as out:
                out.write(version)
    shutil.rmtree(prefix, ignore_errors=True)
    subprocess.run(["cp", "-a", template, prefix], check=True)
    return Wine(prefix)


def zip_files(path):
    """The zip's files by their path inside its one top folder."""
    files = {}
    with zipfile.ZipFile(path) as archive:
        for info in archive.infolist():
            if info.is_dir():
                continue
            inner = info.filename.split("/", 1)[1]
            files[inner] = archive.read(info)
    return files


def folder_files(root):
    files = {}
    for parent, _dirs, names in os.walk(root):
        for name in names:
            path = os.path.join(parent, name)
            files[os.path.relpath(path, root).replace(os.sep, "/")] = path
    return files


def start_menu(wine, mode):
    base = (r"C:\ProgramData" if mode == "all" else r"C:\users\%s\AppData\Roaming" % wine.user)
    return base + r"\Microsoft\Windows\Start Menu\Programs" + "\\" + SHORTCUT


def desktop(wine, mode):
    return (r"C:\users\Public\Desktop" if mode == "all" else r"C:\users\%s\Desktop" % wine.user) + "\\" + SHORTCUT


def check_shortcut(wine, tool, lnk, folder, where):
    if not check(os.path.isfile(wine.unix(lnk)), "%s shortcut: %s" % (where, lnk),
                 "no %s shortcut %s" % (where, lnk)):
        return
    result = wine.run(tool, lnk)
    read = dict(line.split("=", 1) for line in result.stdout.decode("utf-8").splitlines() if "=" in line)
    expected = {"target": folder + "\\" + PROGRAM, "folder": folder, "icon": folder + "\\" + PROGRAM + ",0"}
    check(result.returncode == 0 and read == expected,
          "the %s shortcut starts %s in its folder, with its icon" % (where, expected["target"]),
          "the %s shortcut reads %s (status %d), expected %s"
          % (where, read, result.returncode, expected))


def check_installed(wine, args, folder, mode):
    """The files, the shortcut and the entry of an installation in `folder`."""
    expected = zip_files(args.zip)
    installed = folder_files(wine.unix(folder))
    names = set(installed)
    check(names == set(expected) | {UNINSTALLER},
          "%s holds the zip's %d files and the uninstaller" % (folder, len(expected)),
          "%s holds %s more and lacks %s" % (folder, sorted(names - set(expected) - {UNINSTALLER}),
                                             sorted(set(expected) | {UNINSTALLER} - names)))
    differing = {}
    for name in sorted(set(expected) & names):
        data = open(installed[name], "rb").read()
        if data != expected[name]:
            # Where they part says why: a PE header's time stamp lies at 8 bytes into the header.
            differing[name] = next((i for i, (a, b) in enumerate(zip(data, expected[name])) if a != b),
                                   min(len(data), len(expected[name])))
    check(not differing, "every installed file is byte for byte the zip's",
          "installed files that differ from the zip's, with the first differing byte: %s" % differing)

    check_shortcut(wine, args.shortcut_tool, start_menu(wine, mode), folder, "Start menu")

    root = "HKLM" if mode == "all" else "HKCU"
    other = "HKCU" if mode == "all" else "HKLM"
    entry = wine.registry(root)
    if not check(entry is not None, "the uninstall entry is in %s\\%s" % (root, UNINSTALL_KEY),
                 "no uninstall entry in %s\\%s" % (root, UNINSTALL_KEY)):
        return
    size_kib = sum(os.path.getsize(p) for p in installed.values()) // 1024
    wanted = {
        "DisplayName": ("sz", PRODUCT),
        "DisplayVersion": ("sz", args.version),
        "Publisher": ("sz", args.site_name),
        "DisplayIcon": ("sz", folder + "\\" + PROGRAM + ",0"),
        "InstallLocation": ("sz", folder),
        "UninstallString": ("sz", '"%s\\%s"' % (folder, UNINSTALLER)),
        "QuietUninstallString": ("sz", '"%s\\%s" /S' % (folder, UNINSTALLER)),
        "URLInfoAbout": ("sz", args.site_address + "/"),
        "NoModify": ("dword", 1),
        "NoRepair": ("dword", 1),
        "EstimatedSize": ("dword", size_kib),
    }
    for name, value in wanted.items():
        check(entry.get(name) == value, "entry %s = %r" % (name, value[1]),
              "entry %s is %r, expected %r" % (name, entry.get(name), value))
    check(wine.registry(other) is None, "no entry in %s" % other, "an entry in %s as well" % other)
    listed = wine.programs()
    check(PRODUCT in listed, "Wine's list of programs to remove shows %s" % PRODUCT,
          "Wine's list of programs to remove is %s" % listed)


def install(wine, setup, *switches, folder=None):
    switches = ["/S", *switches] + (["/D=" + folder] if folder else [])
    status = wine.start_setup(setup, *switches)
    check(status == 0, "installed with %s" % " ".join(switches),
          "the installer ended with status %d (%s)" % (status, " ".join(switches)))


def uninstall(wine, folder, mode):
    """Runs the entry's own quiet uninstall command and waits for its copy to finish."""
    entry = wine.registry("HKLM" if mode == "all" else "HKCU") or {}
    command = entry.get("QuietUninstallString", ("", ""))[1]
    parts = re.match(r'^"([^"]+)"\s*(.*)$', command)
    if not check(parts, "uninstalling with %s" % command,
                 "the entry's QuietUninstallString is %r, not a quoted program and its switches" % command):
        return
    status = wine.run(parts.group(1), *parts.group(2).split()).returncode
    wine.wait()
    check(status == 0, "the uninstaller ended with status 0", "the uninstaller ended with status %d" % status)


def check_removed(wine, folder, mode, kept=()):
    """Nothing of ours: the folder holds only `kept` (or is gone), no shortcut, no entry."""
    left = sorted(folder_files(wine.unix(folder))) if os.path.isdir(wine.unix(folder)) else None
    if kept:
        check(left == sorted(kept), "only the person's %s is left in %s" % (list(kept), folder),
              "%s holds %s after the uninstall, expected only %s" % (folder, left, list(kept)))
    else:
        check(left is None, "%s is gone" % folder, "%s is still there, holding %s" % (folder, left))
    for lnk in (start_menu(wine, mode), desktop(wine, mode)):
        check(not os.path.exists(wine.unix(lnk)), "no shortcut %s" % lnk, "%s is still there" % lnk)
    for root in ("HKLM", "HKCU"):
        check(wine.registry(root) is None, "no entry in %s" % root, "the entry in %s is still there" % root)
    listed = wine.programs()
    check(PRODUCT not in listed, "Wine's list of programs to remove no longer shows %s" % PRODUCT,
          "Wine's list of programs to remove still shows %s" % PRODUCT)
    # Read once more with reg query, as a person would look it up.
    for root in ("HKLM", "HKCU"):
        result = wine.run("reg", "query", root + "\\" + UNINSTALL_KEY)
        check(result.returncode != 0, "reg query finds nothing in %s" % root,
              "reg query still finds %s\\%s" % (root, UNINSTALL_KEY))


def older_installer(args, tmp):
    """An installer of an earlier version from this very build: the version one below, and a
    folder `retired` with a file that the current version no longer ships."""
    numbers = [int(n) for n in args.version.split(".")]
    numbers[2] -= 1
    older = ".".join(str(n) for n in numbers)
    extra = os.path.join(tmp, "extra")
    os.makedirs(os.path.join(extra, "retired"))
    with open(os.path.join(extra, "retired", "notes.txt"), "w") as out:
        out.write("shipped by the earlier version only\n")
    name = "kalimora-%s-windows-x86_64" % older
    result = subprocess.run([args.cpack, "-G", "NSIS", "--config", args.cpack_config, "-R", older,
                             "-B", os.path.join(tmp, "packages"),
                             "-D", "CPACK_PACKAGE_FILE_NAME=" + name,
                             "-D", "CPACK_INSTALLED_DIRECTORIES=%s;." % extra],
                            capture_output=True, text=True)
    setup = os.path.join(tmp, "packages", name + "-setup.exe")
    if result.returncode != 0 or not os.path.isfile(setup):
        print(result.stdout[-2000:], result.stderr[-2000:])
        return None, older
    return setup, older


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=["install", "uninstall", "per-user", "upgrade"])
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--setup", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("--shortcut-tool", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--site-name", required=True)
    parser.add_argument("--site-address", required=True)
    parser.add_argument("--folder", default=r"C:\Program Files" + "\\" + PRODUCT)
    parser.add_argument("--cpack")
    parser.add_argument("--cpack-config")
    args = parser.parse_args()
    for tool in ("wine", "wineserver", "wineboot"):
        if not shutil.which(tool):
            print("SKIP: needs '%s' (Debian packages wine, wine64); scripts/windows.sh installs it" % tool)
            return SKIP
    args.prefix = os.path.abspath(args.prefix)

    if args.case == "install":
        wine = fresh_prefix(args.prefix)
        default = args.folder == parser.get_default("folder")
        install(wine, args.setup, folder=None if default else args.folder)
        check_installed(wine, args, args.folder, "all")
    elif args.case == "uninstall":
        wine = Wine(args.prefix)
        mine = os.path.join(wine.unix(args.folder), "my notes.txt")
        if os.path.isdir(os.path.dirname(mine)):
            with open(mine, "w") as out:
                out.write("a file of the person's, which the uninstaller must leave\n")
        uninstall(wine, args.folder, "all")
        check_removed(wine, args.folder, "all", kept=["my notes.txt"])
    elif args.case == "per-user":
        wine = fresh_prefix(args.prefix)
        folder = r"C:\users\%s\AppData\Local\Programs" % wine.user + "\\" + PRODUCT
        install(wine, args.setup, "/CurrentUser", "/DesktopShortcut")
        check_installed(wine, args, folder, "user")
        check_shortcut(wine, args.shortcut_tool, desktop(wine, "user"), folder, "desktop")
        check(not os.path.exists(wine.unix(args.folder)), "nothing in %s" % args.folder,
              "%s exists after a per-user install" % args.folder)
        # Once more without switches: the earlier installation decides for whom and where, and
        # its desktop shortcut stays.
        install(wine, args.setup)
        check_installed(wine, args, folder, "user")
        check_shortcut(wine, args.shortcut_tool, desktop(wine, "user"), folder, "desktop")
        uninstall(wine, folder, "user")
        check_removed(wine, folder, "user")
    elif args.case == "upgrade":
        wine = fresh_prefix(args.prefix)
        with tempfile.TemporaryDirectory() as tmp:
            setup, older = older_installer(args, tmp)
            if not check(setup, "an installer of version %s" % older, "cpack made no installer of %s" % older):
                return 1
            status = wine.start_setup(setup, "/S")
            entry = wine.registry("HKLM") or {}
            check(status == 0 and entry.get("DisplayVersion") == ("sz", older)
                  and os.path.isfile(os.path.join(wine.unix(args.folder), "retired", "notes.txt")),
                  "version %s installed, with its file retired\\notes.txt" % older,
                  "version %s: status %d, entry %s" % (older, status, entry))
        install(wine, args.setup)
        check_installed(wine, args, args.folder, "all")

    if args.case != "install" and not failures:
        shutil.rmtree(args.prefix, ignore_errors=True)
    if failures:
        print("%d check(s) failed." % failures)
        return 1
    print("All checks of the installer (%s) passed." % args.case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
