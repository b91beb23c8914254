/*
 * Reads whole files with checks on what stands at the path, and replaces files whole: a temporary
 * file from mkstemp beside the target gets the old file's permissions, is filled by the caller's
 * write function, is flushed, is renamed over the target, and then the folder is flushed. Damaged
 * files are renamed aside without overwriting anything, and temporary files left by saves that
 * were cut off are removed by their name pattern. FileLock serialises savers through flock on a
 * shared lock file, which must be held before RemoveCutOffSaves runs.
 */
#include "base/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "base/paths.h"

namespace {

// The permissions a new file gets: the old file's, or read and write for
// all less the process's umask.
mode_t NewFileMode(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        return st.st_mode & 07777;
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Flushes what was written to the file or folder at path to the disk.
bool Sync(const std::string& path, bool folder)
{
    int fd = open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_WRONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool synced = fsync(fd) == 0;
    return close(fd) == 0 && synced;
}

bool Failed(std::string& why, const std::string& what)
{
    why = what + ": " + std::strerror(errno);
    return false;
}

// A temporary file is named after the file it replaces and a dot, then
// six letters or digits that mkstemp chooses.
const char tempLetters[] = "XXXXXX";

}  // namespace

FileRead ReadFileText(const std::string& path, std::string& text, std::string& fault,
                      off_t biggest)
{
    text.clear();
    struct stat st;
    if (stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return FILE_MISSING;
        fault = std::strerror(errno);
        return FILE_FAILED;
    }
    if (!S_ISREG(st.st_mode)) {
        fault = "not a file";
        return FILE_FAILED;
    }
    // For example, with biggest 65536 a 70000-byte file fails here before any byte is read; a
    // negative biggest skips the check.
    if (biggest >= 0 && st.st_size > biggest) {
        fault = "far too long";
        return FILE_FAILED;
    }
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    // Only bad() or a stream that never opened counts as a failure; reaching the end of the file
    // is how a whole read normally stops.
    if (in.bad() || !in.is_open()) {
        fault = std::strerror(errno);
        text.clear();
        return FILE_FAILED;
    }
    return FILE_READ;
}

bool WriteText(const std::string& path, const std::string& text)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return std::fclose(f) == 0 && written;
}

bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                 std::string& why)
{
    std::string pattern = path + "." + tempLetters;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp rewrites the trailing XXXXXX in place, so the name needs a writable buffer with a
    // terminating NUL.
    int fd = mkstemp(name.data());
    if (fd < 0)
        return Failed(why, "cannot make a new file beside " + path);
    std::string temp = name.data();
    // Failed records the reason and returns false, so each || chain here yields false with why
    // set; once made is false, the later steps are skipped and the first reason is the one kept.
    bool made = fchmod(fd, NewFileMode(path)) == 0 || Failed(why, "cannot set up " + temp);
    close(fd);
    if (made) {
        made = write(temp);
        if (!made)
            why = "cannot write " + temp;
    }
    made = made && (Sync(temp, false) || Failed(why, "cannot flush " + temp));
    made = made && (std::rename(temp.c_str(), path.c_str()) == 0 ||
                    Failed(why, "cannot rename " + temp + " to " + path));
    // No rename has happened on this path, so the old file is as it was and only the temporary
    // file needs removing.
    if (!made) {
        unlink(temp.c_str());
        return false;
    }
    // The rename itself lasts once the folder is flushed; if it cannot be,
    // the new file stands anyway.
    Sync(Parent(path), true);
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& text, std::string& why)
{
    return ReplaceFile(
        path, [&text](const std::string& temp) { return WriteText(temp, text); }, why);
}

std::string SetAside(const std::string& path)
{
    // n = 0 tries path.bad and n = 1 to 9 try path.bad.1 to .9; RENAME_NOREPLACE fails with EEXIST
    // on a taken name, which moves on to the next, while any other error stops at once.
    for (int n = 0; n < 10; n++) {
        std::string bad = path + ".bad" + (n ? "." + std::to_string(n) : "");
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE) == 0)
            return bad;
        if (errno != EEXIST)
            break;
    }
    return "";
}

void RemoveCutOffSaves(const std::string& path)
{
    std::string folder = Parent(path);
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    // For /x/orbitpub.cfg the prefix is "orbitpub.cfg." (13 characters), so "orbitpub.cfg.a1B2c3"
    // (19) is removed, while "orbitpub.cfg.lock" and "orbitpub.cfg.bad" fail the length test and
    // stay.
    const std::string prefix = path.substr(path.find_last_of('/') + 1) + ".";
    const size_t letters = sizeof tempLetters - 1;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() == prefix.size() + letters && name.compare(0, prefix.size(), prefix) == 0 &&
            std::all_of(name.begin() + prefix.size(), name.end(),
                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            unlink((folder + "/" + name).c_str());
    }
    closedir(dir);
}

FileLock::FileLock(const std::string& path)
    : fd(open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
{
    // flock needs only an open descriptor, so an existing lock file in a folder that cannot be
    // written to is still opened read-only.
    if (fd < 0)
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Only an interrupted flock is retried; any other failure leaves the file open but unlocked.
    while (fd >= 0 && flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FileLock::~FileLock()
{
    if (fd >= 0)
        close(fd);  // and with it the lock
}
