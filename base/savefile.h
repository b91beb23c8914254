// Reading and saving a file the player owns, the save whole or not at all.
// The new contents go into a temporary file beside the old one, which is
// flushed to the disk and then renamed over it: whenever the game is stopped
// (a crash, a kill, a power cut), the file is either the old one or the new
// one, never a part.
#ifndef ORBITPUB_BASE_SAVEFILE_H
#define ORBITPUB_BASE_SAVEFILE_H

#include <sys/types.h>

#include <functional>
#include <string>

// What ReadFileText found at a path.
enum FileRead {
    FILE_READ,     // the whole text
    FILE_MISSING,  // nothing at the path (or no folder above it)
    FILE_FAILED,   // something that cannot be read as the file's text
};

// Reads the whole text of the file at path. FILE_MISSING when there is no
// file there; FILE_FAILED, with the reason in fault, when there is something
// else than a regular file ("not a file"), a file longer than biggest bytes
// ("far too long"; any length when biggest is negative), or a file that
// cannot be read; text is empty then, as it is for a missing file.
FileRead ReadFileText(const std::string& path, std::string& text, std::string& fault,
                      off_t biggest = -1);

// Writes text as the whole of the file at path, made or emptied first. False
// when it cannot be opened, or not all of the text reached it (a full disk).
bool WriteText(const std::string& path, const std::string& text);

// Replaces the file at path with what write(temp) puts into the file named
// temp, a new empty file in the same folder. The new file keeps the old
// one's permissions (or gets the usual ones for a new file). True once the
// new file stands at path; false when write returns false or the file
// cannot be made, written, flushed or renamed, with the reason in why: the
// old file is then untouched and the temporary file removed.
bool ReplaceFile(const std::string& path, const std::function<bool(const std::string& temp)>& write,
                 std::string& why);

// The same with the file's whole text.
bool ReplaceFile(const std::string& path, const std::string& text, std::string& why);

// Sets a damaged file of the player's aside: renames path to path.bad (or
// path.bad.1 to .9 when that is taken), never over another file, so that
// nothing of it is lost and a new file can take its place. Returns the new
// name, or "" when it could not be renamed (errno tells why).
std::string SetAside(const std::string& path);

// Removes the temporary files that saves of path cut off by a kill or a
// crash left beside it. Only where no other save of path can be running
// (under a lock every saver takes).
void RemoveCutOffSaves(const std::string& path);

// Holds an exclusive lock on a lock file for its lifetime, so that the
// savers of one file (two copies of the game) take turns. The lock file is
// made when missing and is never replaced, so every saver locks the same
// file. Without it (a folder no one may write to) nothing is locked, and
// nothing will be saved there either.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd;  // the open lock file, or -1
};

#endif
