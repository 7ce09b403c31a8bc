/*
 * Reads the command line into an Options that already holds the defaults. ParseOptions walks the
 * arguments as names and values, writes each value straight into the struct and leaves at the
 * first bad one with a message, so after a false return the struct may be partly changed. Numbers
 * go through ToNumber, which checks the lower bound; an upper bound, where there is one, is tested
 * by the option itself. A repeated option replaces its earlier value, except for seeds, which add
 * up.
 */
#include "Options.h"

#include <cstdlib>
#include <cstring>

namespace backend
{
namespace
{
// Accepts a decimal number only when nothing follows it and it is at least min: "8x" and "" fail,
// and so does "0" with a min of 1. out is written only on success, so an option that passes its
// own field keeps the previous value on failure.
bool ToNumber(const char* text, long long min, long long& out)
{
    char* end = nullptr;
    const long long v = strtoll(text, &end, 10);
    if (end == text || *end != '\0' || v < min)
    {
        return false;
    }
    out = v;
    return true;
}
} // namespace

// The defaults quoted here are plain text, apart from the initialisers in Options that really set
// them, so a changed default has to be changed in both places: 30 * 24 * 3600 there is the 2592000
// shown here.
const char* UsageText()
{
    return "kestrova-backend [options]\n"
           "  --port N               port on 127.0.0.1 (0: a free one, printed at start)\n"
           "  --db PATH              SQLite file (default kestrova-backend.sqlite)\n"
           "  --app-id ID            the only application id accepted\n"
           "  --base-path /P         prefix of every path (default none)\n"
           "  --files-dir DIR        served under /files/\n"
           "  --outbox DIR           validation-code mails are written here (made when missing)\n"
           "  --public-types A,B     types readable without a session (default appConfig,\n"
           "                         serversConfig,internalMailOCC)\n"
           "  --server-types A,B     types written by no client, stored from --seed files (default\n"
           "                         offer,gameEvent)\n"
           "  --app-config FILE      the \"appConfig\" entity stored at start (default the sample one;\n"
           "                         empty: none)\n"
           "  --servers-config FILE  the \"serversConfig\" entity stored at start (likewise)\n"
           "  --design DIR           the design tables the record rules read (default the sample ones;\n"
           "                         empty: the game's defaults)\n"
           "  --session-ttl S        session lifetime in seconds (default 2592000)\n"
           "  --idle-timeout S       stop after S seconds without a request (default 0: never)\n"
           "  --max-lifetime S       stop after S seconds (default 0: never)\n"
           "  --max-inflated-bytes N largest compressed body once inflated (default 4194304)\n"
           "  --max-batch N          largest batch (default 100)\n"
           "  --threads N            connection threads started up front (default 8; up to 1024)\n"
           "  --seed TYPE=FILE       store the entity of FILE as TYPE at start, unless stored (repeatable)\n"
           "  --sample-events FILE   publish the timed events of FILE at start, their windows counted\n"
           "                         from then (the sample: assets/common/server/gameevents.json)\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error, bool& help)
{
    help = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        // Help takes no value, so it is tested before the check for one. It ends the parse at once
        // with success: later arguments are not looked at and earlier ones stay applied.
        if (name == "--help" || name == "-h")
        {
            help = true;
            return true;
        }
        if (i + 1 >= argc)
        {
            error = "missing value of " + name;
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so "--db --help" names a
        // database file "--help". The extra increment makes the loop go on at the next name.
        const char* value = argv[++i];
        long long n = 0;
        bool ok = true;
        if (name == "--port")
        {
            ok = ToNumber(value, 0, n) && n <= 65535;
            options.port = static_cast<int>(n);
        }
        else if (name == "--db")
        {
            options.db = value;
        }
        else if (name == "--app-id")
        {
            options.appId = value;
            ok = !options.appId.empty();
        }
        else if (name == "--base-path")
        {
            options.basePath = value;
            // "/api//" becomes "/api" and "/" becomes the empty prefix, which is allowed; "api" is
            // refused for its missing leading slash.
            while (!options.basePath.empty() && options.basePath.back() == '/')
            {
                options.basePath.pop_back();
            }
            ok = options.basePath.empty() || options.basePath[0] == '/';
        }
        else if (name == "--files-dir")
        {
            options.filesDir = value;
        }
        else if (name == "--outbox")
        {
            options.outboxDir = value;
        }
        else if (name == "--public-types" || name == "--server-types")
        {
            std::set<std::string>& types = name == "--public-types" ? options.publicTypes : options.serverTypes;
            // The list replaces the defaults instead of adding to them, so a default type still
            // wanted has to be named again; an empty value leaves no type at all.
            types.clear();
            std::string list = value;
            size_t start = 0;
            // A start equal to the size is still valid for substr, so "A," ends with an empty last
            // part, which is skipped like the one in "A,,B".
            while (start <= list.size())
            {
                const size_t comma = list.find(',', start);
                const std::string type =
                    list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (!type.empty())
                {
                    types.insert(type);
                }
                if (comma == std::string::npos)
                {
                    break;
                }
                start = comma + 1;
            }
        }
        else if (name == "--app-config")
        {
            options.appConfigFile = value;
        }
        else if (name == "--servers-config")
        {
            options.serversConfigFile = value;
        }
        else if (name == "--design")
        {
            options.designDir = value;
        }
        else if (name == "--session-ttl")
        {
            ok = ToNumber(value, 1, options.sessionTtl);
        }
        else if (name == "--idle-timeout")
        {
            ok = ToNumber(value, 0, options.idleTimeout);
        }
        else if (name == "--max-lifetime")
        {
            ok = ToNumber(value, 0, options.maxLifetime);
        }
        else if (name == "--max-inflated-bytes")
        {
            ok = ToNumber(value, 1, options.maxInflatedBytes);
        }
        else if (name == "--max-batch")
        {
            ok = ToNumber(value, 1, n);
            options.maxBatch = static_cast<int>(n);
        }
        else if (name == "--seed")
        {
            const std::string seed = value;
            const size_t equals = seed.find('=');
            // Split at the first equals sign, with text needed on both sides: "offer=a=b.json"
            // gives the type offer and the file a=b.json, while "offer=" and "=a.json" are
            // refused.
            ok = equals != std::string::npos && equals > 0 && equals + 1 < seed.size();
            if (ok)
            {
                options.seeds.emplace_back(seed.substr(0, equals), seed.substr(equals + 1));
            }
        }
        else if (name == "--sample-events")
        {
            options.sampleEventsFile = value;
            ok = !options.sampleEventsFile.empty();
        }
        else if (name == "--threads")
        {
            ok = ToNumber(value, 1, n) && n <= 64;
            options.threads = static_cast<int>(n);
        }
        else
        {
            error = "unknown option " + name;
            return false;
        }
        if (!ok)
        {
            error = "bad value of " + name + ": " + value;
            return false;
        }
    }
    return true;
}
} // namespace backend
