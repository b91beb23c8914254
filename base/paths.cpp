#include "base/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

std::string Join(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The player's home folder: $HOME, or when it is unset or empty the home the
// password database gives; empty when there is none.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    // No HOME (a service, a stripped environment): the password database's.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

}  // namespace

std::string Parent(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string PlayerFolder(const char* variable, const char* underHome)
{
    // A relative path in an XDG variable is no path at all: it would put the
    // player's files wherever the game happens to run.
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/')
        return std::string(xdg) + "/orbitpub";
    std::string home = HomeFolder();
    return home.empty() ? "" : home + "/" + underHome + "/orbitpub";
}

bool MakeFolder(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string CurrentFolder()
{
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? path : ".";
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    path[n] = '\0';
    return Parent(path);
}

std::vector<std::string> DataFolders(const std::string& working, const std::string& program)
{
    std::vector<std::string> folders{working};
    if (!program.empty()) {
        for (const std::string& folder :
             {Join(Parent(program), "share/games/orbitpub"), program}) {
            bool known = false;
            for (const std::string& f : folders)
                known = known || f == folder;
            if (!known)
                folders.push_back(folder);
        }
    }
    return folders;
}

std::string FolderHolding(const char* name, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
        if (access(Join(folder, name).c_str(), F_OK) == 0)
            return folder;
    return "";
}

bool UseDataFolder(std::string& why)
{
    std::vector<std::string> folders = DataFolders(CurrentFolder(), ProgramFolder());
    std::string found = FolderHolding("data.dat", folders);
    if (found.empty()) {
        why = "cannot find data.dat in ";
        for (size_t i = 0; i < folders.size(); i++)
            why += (i == 0 ? "" : i + 1 == folders.size() ? " or " : ", ") + folders[i];
        return false;
    }
    if (chdir(found.c_str()) != 0) {
        why = "cannot work from " + found + ", where data.dat is";
        return false;
    }
    // The synthesizer looks for its patches in the folder the ALLEGRO
    // variable names before the program's own folder. (A configuration
    // override would take the settings the game writes, too.)
    if (!FolderHolding("patches.dat", {found}).empty())
        setenv("ALLEGRO", found.c_str(), 1);
    return true;
}
