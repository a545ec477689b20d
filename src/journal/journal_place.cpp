#include "journal_place.h"

#include "io/data_folders.h"
#include "io/executable_folder.h"
#include "io/utf8_path.h"
#include "io/whole_file.h"

#include <cstdlib>
#include <system_error>

namespace dalvex::journal {
namespace fs = std::filesystem;

namespace {

// An environment variable naming an absolute folder; empty otherwise.
fs::path folderFromEnvironment(const char* name) {
#if defined(_WIN32)
    // Read as UTF-16: the ANSI code page cannot hold every user name.
    std::wstring wide;
    for (const char* c = name; *c; ++c)
        wide += static_cast<wchar_t>(*c);
    const wchar_t* value = _wgetenv(wide.c_str());
#else
    const char* value = std::getenv(name);
#endif
    if (!value || !*value) return {};
    fs::path folder(value);
    return folder.is_absolute() ? folder : fs::path();
}

// The programs' own folder below the user's folder for one kind of files: the XDG variable's folder, else
// `underHome` below the home folder; %LOCALAPPDATA% on Windows for every kind.
fs::path userFolder([[maybe_unused]] const char* xdgVariable, [[maybe_unused]] const fs::path& underHome) {
#if defined(_WIN32)
    const fs::path base = folderFromEnvironment("LOCALAPPDATA");
#else
    fs::path base = folderFromEnvironment(xdgVariable);
    if (base.empty()) {
        const fs::path home = folderFromEnvironment("HOME");
        if (!home.empty()) base = home / underHome;
    }
#endif
    return base.empty() ? fs::path() : base / "dalvex" / "dalvex";
}

} // namespace

fs::path userDataFolder() {
    return userFolder("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path userConfigFolder() {
    return userFolder("XDG_CONFIG_HOME", ".config");
}

bool isPortable(const fs::path& dataFolder, bool namedOnCommandLine) {
    if (namedOnCommandLine) return true;
    std::error_code ec;
    return fs::equivalent(dataFolder, executableFolder(), ec);
}

fs::path journalFile(const fs::path& chosen, const fs::path& dataFolder, bool portable) {
    if (!chosen.empty()) return chosen;
    const fs::path config = dataFolder / "config";
    if (portable && folderIsWritable(config)) return config / kJournalFileName;
    const fs::path user = userDataFolder();
    // Without a home the journal stays beside the data, where the counter is.
    return user.empty() ? config / kJournalFileName : user / kJournalFileName;
}

std::string withoutPassword(const std::string& conninfo) {
    std::string s = conninfo;
    const auto dropParameter = [&](std::size_t from, char end) {
        // "password=..." up to `end` (or a blank, for key = value pairs), with one separator next to it.
        for (std::size_t at = s.find("password", from); at != std::string::npos; at = s.find("password", at + 1)) {
            std::size_t i = at + 8;
            while (i < s.size() && s[i] == ' ') ++i;
            if (i >= s.size() || s[i] != '=') continue;
            if (at > 0 && s[at - 1] != ' ' && s[at - 1] != '?' && s[at - 1] != '&' && s[at - 1] != '\t') continue;
            ++i;
            while (i < s.size() && s[i] == ' ') ++i;
            if (i < s.size() && s[i] == '\'') {
                for (++i; i < s.size() && s[i] != '\''; ++i)
                    if (s[i] == '\\') ++i;
                ++i;
            } else {
                while (i < s.size() && s[i] != end && s[i] != ' ' && s[i] != '\t') ++i;
            }
            s.erase(at, std::min(i, s.size()) - at);
        }
    };
    if (s.rfind("postgresql://", 0) == 0 || s.rfind("postgres://", 0) == 0) {
        // postgresql://user:secret@host/...: the secret goes, the user stays.
        const std::size_t authority = s.find("//") + 2;
        const std::size_t end = s.find_first_of("/?", authority);
        const std::size_t at = s.rfind('@', end == std::string::npos ? s.size() : end);
        if (at != std::string::npos && at >= authority) {
            const std::size_t colon = s.find(':', authority);
            if (colon != std::string::npos && colon < at) s.erase(colon, at - colon);
        }
        if (const std::size_t query = s.find('?'); query != std::string::npos) dropParameter(query, '&');
    } else {
        dropParameter(0, ' ');
    }
    return s;
}

bool namesServer(const std::string& text) {
    if (text.rfind("postgresql://", 0) == 0 || text.rfind("postgres://", 0) == 0) return true;
    // libpq's "host=db.shop dbname=dalvex": key = value pairs (a value may be 'quoted'), one of whose keys
    // names where the server is. Anything else, "orders=2024.sqlite" too, is a file.
    bool where = false;
    std::size_t i = 0;
    const auto space = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    for (space(); i < text.size(); space()) {
        const std::size_t start = i;
        while (i < text.size() && ((text[i] >= 'a' && text[i] <= 'z') || text[i] == '_')) ++i;
        const std::string key = text.substr(start, i - start);
        space();
        if (key.empty() || i >= text.size() || text[i] != '=') return false;
        ++i;
        space();
        if (i < text.size() && text[i] == '\'') {
            for (++i; i < text.size() && text[i] != '\''; ++i)
                if (text[i] == '\\') ++i;
            if (i >= text.size()) return false;
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' && text[i] != '\r') ++i;
        }
        where = where || key == "host" || key == "hostaddr" || key == "dbname" || key == "service";
    }
    return where;
}

std::string serverFromConfig(const fs::path& configFolder) {
    std::string text;
    if (configFolder.empty() || !readWholeFile(configFolder / kServerFileName, text, 64 * 1024)) return {};
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::size_t last = line.find_last_not_of(" \t\r");
        return line.substr(first, last - first + 1);
    }
    return {};
}

JournalTarget journalTarget(const std::string& chosen, const fs::path& dataFolder, bool portable,
                            const fs::path& configFolder) {
    JournalTarget t;
    if (namesServer(chosen))
        t.server = chosen;
    else if (chosen.empty()) {
        t.server = serverFromConfig(configFolder);
        if (t.server.empty() && configFolder != dataFolder / "config") t.server = serverFromConfig(dataFolder / "config");
    }
    if (t.server.empty()) {
        t.file = journalFile(pathFromUtf8(chosen), dataFolder, portable);
        return t;
    }
    const fs::path user = userDataFolder();
    t.queue = (user.empty() ? dataFolder / "config" : user) / kQueueFileName;
    return t;
}

} // namespace dalvex::journal
