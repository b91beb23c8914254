"""The Debian package, built twice from the same source as Debian's rebuilders
would: in two folders, at two times, with another umask, locale, time zone
and host name, each time as a user who is not root and without a network.
The two builds must give the same bytes; where they do not, the files inside
the packages that differ are named, and diffoscope's report is kept. Then
lintian, pedantic, must find nothing at all to say about the first build's
source and binary packages.

usage: reproducible.py SOURCE_DIR ARTIFACTS_DIR

The two builds run at the same time, two jobs each, and skip the unit tests
(DEB_BUILD_OPTIONS=nocheck: they run in the suite anyway). Run as root, each
build gets a network namespace of its own with no network in it and runs as
the user nobody; run as another user, it runs as that user, with the network
it has.
"""

import glob
import hashlib
import io
import os
import pwd
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time

# What the two builds differ in. The second runs 398 days later (the clock
# moved by libfaketime), in a longer folder, in French at UTC+14.
FIRST = {
    "folder": "first",
    "umask": 0o022,
    "locale": "C.UTF-8",
    "tz": "UTC",
    "hostname": "orbitpub-first",
    "faketime": None,
}
SECOND = {
    "folder": "second/build/somewhere/else",
    "umask": 0o002,
    "locale": "fr_FR.UTF-8",
    "tz": "ORB-14",
    "hostname": "second-builder",
    "faketime": "+398d",
}
BUILD_OPTIONS = "nocheck parallel=2"
# How much of a failing build's log is shown.
LOG_TAIL = 40


def run(cmd, **kwargs):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kwargs).stdout


def source_files(src):
    """The files of the working tree that git tracks or would track."""
    out = subprocess.run(["git", "-C", src, "ls-files", "-z", "--cached", "--others",
                          "--exclude-standard"], check=True, capture_output=True).stdout
    names = sorted(set(n for n in out.decode().split("\0") if n))
    return [n for n in names if os.path.lexists(os.path.join(src, n))]


def copy_tree(src, names, dest):
    for name in names:
        target = os.path.join(dest, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(os.path.join(src, name), target, follow_symlinks=False)


def orig_tarball(src, names, path, top, mtime):
    """The upstream tarball of the first build's source package: the tree
    without debian/, in name order, owned by root, stamped with one time."""
    with tarfile.open(path, "w:xz", format=tarfile.GNU_FORMAT) as tar:
        for name in names:
            if name.split("/")[0] == "debian":
                continue
            info = tar.gettarinfo(os.path.join(src, name), arcname=top + "/" + name)
            info.uid = info.gid = 0
            info.uname = info.gname = "root"
            info.mtime = mtime
            info.mode = 0o755 if info.mode & 0o111 else 0o644
            if info.isreg():
                with open(os.path.join(src, name), "rb") as f:
                    tar.addfile(info, f)
            else:
                tar.addfile(info)


class Builder:
    """Who builds: nobody in a namespace without a network when run as root,
    else the user running this."""

    def __init__(self, work):
        self.root = os.geteuid() == 0
        if self.root:
            user = pwd.getpwnam("nobody")
            self.uid, self.gid = user.pw_uid, user.pw_gid
        else:
            self.uid, self.gid = os.geteuid(), os.getegid()
            print("not root: the builds run as uid %d, with the network they have" % self.uid)
        self.locales = os.path.join(work, "locales")
        os.makedirs(self.locales)
        subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8",
                        os.path.join(self.locales, "fr_FR.UTF-8")], check=True)
        self.faketime = (glob.glob("/usr/lib/*/faketime/libfaketime.so.1") or [None])[0]
        if self.faketime is None:
            sys.exit("libfaketime not found: install the faketime package")

    def own(self, path):
        if not self.root:
            return
        for folder, dirs, files in os.walk(path):
            os.chown(folder, self.uid, self.gid)
            for name in files:
                os.chown(os.path.join(folder, name), self.uid, self.gid, follow_symlinks=False)

    def command(self, setup, argv):
        # libfaketime comes in last: the shared memory that its first process
        # makes must be the builder's.
        if setup["faketime"]:
            argv = ["env", "LD_PRELOAD=" + self.faketime, "FAKETIME=" + setup["faketime"],
                    "FAKETIME_DONT_FAKE_MONOTONIC=1"] + argv
        if not self.root:
            return argv
        return ["unshare", "--net", "--uts", "--", "sh", "-c",
                'hostname "$0" && exec setpriv --reuid=%d --regid=%d --clear-groups -- "$@"'
                % (self.uid, self.gid), setup["hostname"]] + argv

    def environment(self, setup, home):
        env = {
            "PATH": "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
            "HOME": home,
            "USER": "nobody" if self.root else os.environ.get("USER", ""),
            "LANG": setup["locale"],
            "LC_ALL": setup["locale"],
            "LOCPATH": self.locales,
            "TZ": setup["tz"],
            "DEB_BUILD_OPTIONS": BUILD_OPTIONS,
        }
        env["LOGNAME"] = env["USER"]
        if setup["locale"].startswith("fr"):
            env["LANGUAGE"] = "fr"
        return env



class Build:
    """One dpkg-buildpackage run in tree, started at once, its output in log."""

    def __init__(self, builder, setup, tree, extra, log):
        self.setup, self.tree, self.log = setup, tree, log
        home = os.path.join(os.path.dirname(tree), "home")
        os.makedirs(home)
        builder.own(os.path.dirname(tree))
        argv = ["dpkg-buildpackage", "-us", "-uc", "-Pnocheck"] + extra
        self.start = time.monotonic()
        with open(log, "w") as out:
            self.process = subprocess.Popen(
                builder.command(setup, argv), cwd=tree, stdout=out, stderr=subprocess.STDOUT,
                env=builder.environment(setup, home), start_new_session=True,
                preexec_fn=lambda: os.umask(setup["umask"]))

    def wait(self):
        status = self.process.wait()
        seconds = time.monotonic() - self.start
        if status != 0:
            with open(self.log, errors="replace") as f:
                tail = f.readlines()[-LOG_TAIL:]
            sys.exit("the package build in %s failed (status %d); the end of its log:\n%s"
                     % (self.tree, status, "".join(tail)))
        print("build in %s: %.0f s (umask %03o, %s, TZ=%s, clock %s)" % (
            self.tree, seconds, self.setup["umask"], self.setup["locale"], self.setup["tz"],
            self.setup["faketime"] or "as it is"))

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()


def members(deb):
    """Every member of a package's control and data archives: its metadata
    and a digest of its bytes."""
    found = {}
    for part, option in (("control", "--ctrl-tarfile"), ("data", "--fsys-tarfile")):
        data = subprocess.run(["dpkg-deb", option, deb], check=True, capture_output=True).stdout
        with tarfile.open(fileobj=io.BytesIO(data)) as tar:
            for info in tar:
                body = tar.extractfile(info).read() if info.isreg() else b""
                found["%s:%s" % (part, info.name)] = {
                    "mode": oct(info.mode), "type": info.type, "owner": (info.uname, info.gname),
                    "time": info.mtime, "link": info.linkname,
                    "bytes": hashlib.sha256(body).hexdigest()}
    return found


def differences(deb1, deb2):
    """One line for each file inside the two packages that differs."""
    a, b = members(deb1), members(deb2)
    lines = []
    for name in sorted(set(a) | set(b)):
        if name not in a or name not in b:
            lines.append("%s: only in the %s build" % (name, "first" if name in a else "second"))
            continue
        what = [key for key in a[name] if a[name][key] != b[name][key]]
        if what:
            lines.append("%s: %s differ" % (name, ", ".join(what)))
    return lines or ["the files inside are the same: the archive itself differs"]


def compare(dir1, dir2, artifacts):
    debs1 = sorted(os.path.basename(p) for p in glob.glob(os.path.join(dir1, "*.deb")))
    debs2 = sorted(os.path.basename(p) for p in glob.glob(os.path.join(dir2, "*.deb")))
    if not debs1 or debs1 != debs2:
        return ["the builds made different packages: %s and %s" % (debs1, debs2)]
    report = []
    for name in debs1:
        deb1, deb2 = os.path.join(dir1, name), os.path.join(dir2, name)
        with open(deb1, "rb") as f1, open(deb2, "rb") as f2:
            if f1.read() == f2.read():
                print("%s: the same bytes in both builds" % name)
                continue
        report.append("%s differs:" % name)
        report += ["  " + line for line in differences(deb1, deb2)]
        if shutil.which("diffoscope"):
            text = os.path.join(artifacts, name + ".diffoscope.txt")
            subprocess.run(["diffoscope", "--text", text, deb1, deb2],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            report.append("  diffoscope's report: " + text)
        for i, deb in ((1, deb1), (2, deb2)):
            shutil.copy(deb, os.path.join(artifacts, "%d-%s" % (i, name)))
    return report


def lint(changes):
    """lintian on the first build's source and binary packages: all it says."""
    r = subprocess.run(["lintian", "-I", "--pedantic", changes], capture_output=True, text=True)
    if r.returncode not in (0, 1):
        sys.exit("lintian could not check %s:\n%s" % (changes, r.stderr))
    return [line for line in r.stdout.splitlines() if line.strip()]


def main():
    src, artifacts = sys.argv[1], sys.argv[2]
    shutil.rmtree(artifacts, ignore_errors=True)
    os.makedirs(artifacts)
    changelog = os.path.join(src, "debian", "changelog")
    version = run(["dpkg-parsechangelog", "-l", changelog, "-S", "Version"]).strip()
    epoch = int(run(["dpkg-parsechangelog", "-l", changelog, "-S", "Timestamp"]))
    upstream = version.rsplit("-", 1)[0]
    names = source_files(src)

    work = tempfile.mkdtemp(prefix="orbitpub-deb-")
    builds = []
    try:
        os.chmod(work, 0o755)
        builder = Builder(work)
        trees = []
        for setup in (FIRST, SECOND):
            tree = os.path.join(work, setup["folder"], "orbitpub-" + upstream)
            copy_tree(src, names, tree)
            trees.append(tree)
        # The first build makes the source package too, for lintian, and that
        # wants the upstream tarball beside it.
        orig_tarball(src, names, os.path.join(os.path.dirname(trees[0]),
                     "orbitpub_%s.orig.tar.xz" % upstream), "orbitpub-" + upstream, epoch)
        # Both at once: one build alone keeps two cores busy only part of the
        # time (the voice and the recording are made one syllable after
        # another).
        builds = [Build(builder, setup, tree, extra,
                        os.path.join(artifacts, "build-%s.log" % setup["folder"].split("/")[0]))
                  for setup, tree, extra in ((FIRST, trees[0], []), (SECOND, trees[1], ["-b"]))]
        for build in builds:
            build.wait()

        report = compare(os.path.dirname(trees[0]), os.path.dirname(trees[1]), artifacts)
        changes = os.path.join(os.path.dirname(trees[0]),
                               "orbitpub_%s_%s.changes" % (version, run(
                                   ["dpkg-architecture", "-qDEB_HOST_ARCH"]).strip()))
        hints = lint(changes)
        print("lintian -I --pedantic: %s" % ("nothing to say" if not hints else ""))
        for line in hints:
            print("  " + line)
        if hints:
            report.append("lintian has %d things to say (above)" % len(hints))
        if report:
            sys.exit("\n".join(report))
        print("the packages are the same bytes; lintian is silent")
    finally:
        for build in builds:
            build.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
