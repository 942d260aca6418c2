// The scopa program as a user and a test harness run it: its help and version, its exit
// statuses (no display, no resources), the state dump, the language given on the command
// line, and a restart on the same data.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProgramRun.h"
#include "engine/TempResources.h"
#include "platform/PrefStore.h"

namespace scopa {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using Result = apptest::ProgramRun;

// Runs the program with a clean locale (unless `env` sets one) and no store outside `home`.
Result RunScopa(const std::string& args, const std::string& env, const enginetest::TempDir& home) {
    std::string errFile = (home / "stderr.txt").string();
    // `env` stands after the defaults because the later of two assignments to a variable wins;
    // that is how a test puts another folder in SCOPA_RESOURCES. It may also begin with a nested
    // `env -u ...` to remove variables, as the test without a display does. Both HOME and
    // XDG_DATA_HOME point into `home`, so a run without --data-dir stays there too.
    std::string cmd = "env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE SCOPA_RESOURCES='" SCOPA_RESOURCE_DIR "' XDG_DATA_HOME='" +
                      home.str() + "/xdg' HOME='" + home.str() + "' " + env + " '" SCOPA_BINARY "' " + args + " 2>'" +
                      errFile + "'";
    return apptest::RunCommand(cmd, errFile);
}

json ReadJson(const fs::path& file) {
    // The last argument turns exceptions off: text that does not parse gives a discarded value,
    // for which is_object() is false. Tests therefore assert is_object() before they look inside a
    // dump.
    return json::parse(enginetest::ReadFile(file), nullptr, false);
}

std::string TableText(const std::string& language, const std::string& key) {
    // A language's texts are spread over several files, so they are searched until one holds the
    // key. Files that do not parse to an object are passed over, and an empty string means that no
    // file had it.
    for (auto& entry : fs::directory_iterator(fs::path(SCOPA_RESOURCE_DIR) / "Localization" / language)) {
        json doc = ReadJson(entry.path());
        if (doc.is_object() && doc.contains(key)) return doc[key].get<std::string>();
    }
    return "";
}

// Each test gets a fixture of its own and so its own `home`. Runs within one test share that
// folder, which is what the tests about restarts and stored settings build on.
class ProgramTest : public ::testing::Test {
protected:
    Result Run(const std::string& args, const std::string& env = "") { return RunScopa(args, env, home); }
    // Gives a path and creates nothing, so a test can check that the folder does not exist to show
    // that a refused run never opened a store.
    std::string Data() const { return (home / "data").string(); }
    std::string File(const std::string& name) const { return (home / name).string(); }
    // Writes the script and returns its path, ready to be placed in an argument list. A second
    // call with the same name replaces the first script.
    std::string Script(const std::string& name, const std::string& text) const {
        enginetest::WriteFile(home / name, text);
        return File(name);
    }
    // The data of a player whose first run is over: the game starts straight into a match.
    void SeedReturningPlayer() const {
        // ASSERT_TRUE needs a function returning void, which this helper is. The store is closed
        // again at the end, before the program is started on the same folder.
        ASSERT_TRUE(PrefStore::Open(Data()));
        PrefStore::SetString("Install Version", "1.0.0");
        PrefStore::Close();
    }
    enginetest::TempDir home{"program"};
};

TEST_F(ProgramTest, HelpPrintsTheUsageAndSucceeds) {
    // The third form shows that help is also given when another option comes before it.
    for (const char* args : {"--help", "-h", "--seed 3 --help"}) {
        Result r = Run(args);
        EXPECT_EQ(r.status, 0) << args;
        EXPECT_EQ(r.out.rfind("usage: scopa [--data-dir DIR]", 0), 0u) << r.out;
        for (const char* flag : {"--headless", "--script", "--dump", "--simulate", "--players", "--lang", "--test-mode",
                                 "--verify-deal"})
            EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
        // Usage that was asked for goes to standard output and leaves standard error empty; after
        // a bad argument it is the other way round.
        EXPECT_EQ(r.err, "");
    }
}

// What a player checks a finished round against: the seed the results revealed gives the
// commitment shown during the round and the deal that was played (worked out apart, from the
// steps of docs/FAIRNESS.md).
TEST_F(ProgramTest, VerifyDealPrintsTheCommitmentAndTheDealOfASeed) {
    Result r = Run("--verify-deal 0000000000000014 --players 2");
    EXPECT_EQ(r.status, 0) << r.err;
    // The deal can be followed by hand from the deck order: the first 3 cards go to the bottom
    // seat, the next 3 to the top, the next 4 to the table, and the other 30 are the stock in the
    // same order, 40 in all.
    EXPECT_EQ(r.out,
              "seed        0000000000000014\n"
              "commitment  22a264ee63bc\n"
              "\n"
              "2 players\n"
              "  deck order  s-8 c-2 c-1 h-5 s-3 d-3 d-9 c-4 d-7 d-8 c-3 s-2 s-6 s-10 h-7 s-5 h-3 h-10 s-9 d-4 d-10 h-8 h-2 "
              "s-7 c-10 c-7 d-1 d-5 h-1 s-1 c-6 d-6 c-5 h-9 d-2 h-6 c-8 h-4 c-9 s-4\n"
              "  bottom      s-8 c-2 c-1\n"
              "  top         h-5 s-3 d-3\n"
              "  table       d-9 c-4 d-7 d-8\n"
              "  stock       c-3 s-2 s-6 s-10 h-7 s-5 h-3 h-10 s-9 d-4 d-10 h-8 h-2 s-7 c-10 c-7 d-1 d-5 h-1 s-1 c-6 d-6 "
              "c-5 h-9 d-2 h-6 c-8 h-4 c-9 s-4\n");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(home / "xdg")) << "no store is opened";

    // Without --players the deal is printed for 2, 3 and 4 players, and the seed may be given
    // without its leading zeros.
    Result all = Run("--verify-deal 14");
    EXPECT_EQ(all.status, 0);
    for (const char* part : {"\n2 players\n", "\n3 players\n", "  right ", "\n4 players\n", "  left "})
        EXPECT_NE(all.out.find(part), std::string::npos) << part;
    // Everything from "2 players" onwards in the first output must be found in the longer one, and
    // at the same offset. So the two-player part is unchanged and what stands before it has kept
    // its length.
    EXPECT_EQ(all.out.find(r.out.substr(r.out.find("2 players"))), r.out.find("2 players"));
}

TEST_F(ProgramTest, VersionPrintsTheVersionAndSucceeds) {
    Result r = Run("--version");
    EXPECT_EQ(r.status, 0);
    // The expected version comes from the build's own macro, so this line needs no edit when the
    // version changes.
    EXPECT_EQ(r.out, "scopa " SCOPA_VERSION "\n");
    EXPECT_EQ(r.err, "");
}

TEST_F(ProgramTest, AValueAfterAnEqualsSignIsTheSameAsTheNextWord) {
    // The two runs have separate data folders, so that neither starts from what the other has
    // stored.
    Result spaced = Run("--headless --seconds 2 --seed 5 --data-dir " + File("a") + " --dump " + File("a.json"));
    Result equals = Run("--headless --seconds=2 --seed=5 --data-dir=" + File("b") + " --dump=" + File("b.json"));
    ASSERT_EQ(spaced.status, 0) << spaced.err;
    ASSERT_EQ(equals.status, 0) << equals.err;
    json a = ReadJson(File("a.json")), b = ReadJson(File("b.json"));
    // The time shows that the value after `--seconds=` was read, and the equal matches below show
    // the same for the seed.
    EXPECT_NEAR(b["time"].get<double>(), 2.0, 1e-6);
    EXPECT_EQ(a["match"], b["match"]) << "the same seed deals the same cards";
}

// A line the player can act on, not a game running unseen.
TEST_F(ProgramTest, WithoutADisplayTheGameSaysHowToRunAndExitsWithOne) {
    // Removing the display variables is not quite enough: a Wayland client may also look for a
    // default socket in XDG_RUNTIME_DIR, so that is pointed at a folder with none. The arguments
    // leave out --headless on purpose, to make the program try for a window.
    Result r = Run("--seconds 5 --data-dir " + Data(),
                   "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR='" + home.str() + "'");
    EXPECT_EQ(r.status, 1);
    // Counting newlines holds the message to a single line, while the loop below checks that it
    // says both what is wrong and what to do about it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    for (const char* part : {"scopa: cannot open a window: no display", "--headless", "SDL_VIDEODRIVER=offscreen"})
        EXPECT_NE(r.err.find(part), std::string::npos) << part << " in " << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(Data())) << "the store is not touched";
}

TEST_F(ProgramTest, WithoutItsResourcesTheGameNamesTheFolderAndExitsWithOne) {
    // Two kinds of broken folder. `unlisted` has an image but no files.txt. `short_` has a list of
    // two files, of which logo.png was never written and app_icon.png does not satisfy its entry,
    // so both count as missing or damaged. The underscore is there because `short` is a keyword.
    const std::string unlisted = File("unlisted"), short_ = File("short");
    enginetest::WritePng(fs::path(unlisted) / "UI/app_icon.png", 8, 8);
    enginetest::WritePng(fs::path(short_) / "UI/app_icon.png", 8, 8);
    enginetest::WriteFile(fs::path(short_) / "files.txt", "123 UI/app_icon.png\n90 UI/logo.png\n");
    struct Case {
        std::string folder;
        std::string problem;
    };
    // `problem` is matched as the start of the message after the folder's name, so a row may give
    // just the opening words.
    const Case cases[] = {
        {File("nothing-here"), "is missing or incomplete"},
        {unlisted, "is missing or incomplete: it has no list of its files"},
        {short_, "is incomplete: 2 of 2 files are missing or damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // Both kinds of run are tried, since a simulation must refuse a broken folder just as a
        // game does.
        for (const char* mode : {"--headless", "--simulate 1"}) {
            Result r = Run(std::string(mode) + " --data-dir " + Data(), "SCOPA_RESOURCES='" + c.folder + "'");
            EXPECT_EQ(r.status, 1) << mode;
            EXPECT_EQ(r.err.rfind("scopa: the resources folder " + c.folder + " " + c.problem, 0), 0u) << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
            EXPECT_EQ(r.out, "");
            // The resources are checked before the store is opened, so a failed start leaves no
            // data folder behind.
            EXPECT_FALSE(fs::exists(Data()));
        }
    }
}

TEST_F(ProgramTest, BadArgumentsExitWithTwoAndAReasonBeforeTouchingTheStore) {
    struct Case {
        const char* args;
        const char* reason;
    };
    // The limit on --seconds has a row well above it, one that is infinite, and 1e400, which is
    // too large for a double. 86400 itself is accepted; the test with two games on one folder runs
    // with it.
    const Case cases[] = {
        {"--frobnicate", "unknown argument \"--frobnicate\""},
        {"--seed x", "--seed needs a non-negative whole number"},
        {"--players 5 --simulate 1", "--players takes 2, 3 or 4"},
        {"--players 3", "--players and --mode go with --simulate"},
        {"--lang French", "--lang takes English or Italian"},
        {"--headless --seconds -1", "--seconds needs"},
        // A run must end, and an empty value must not quietly mean the real store or no script.
        {"--headless --seconds 1e400", "--seconds needs a non-negative number of at most 86400"},
        {"--headless --seconds inf", "--seconds needs a non-negative number of at most 86400"},
        {"--headless --seconds 90000", "--seconds needs a non-negative number of at most 86400"},
        {"--headless --data-dir ''", "--data-dir needs a folder, not an empty argument"},
        {"--headless --script ''", "--script needs a file name, not an empty argument"},
        {"--headless --dump ''", "--dump needs a file name, not an empty argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // A valid --data-dir follows the row's own arguments. In the row with an empty --data-dir
        // the later, good value does not rescue the earlier one.
        Result r = Run(std::string(c.args) + " --data-dir " + Data());
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(std::string("scopa: ") + c.reason), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("usage: scopa"), std::string::npos);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(fs::exists(Data()));
    }
}

TEST_F(ProgramTest, ABadScriptExitsWithTwoNamingItsLineAsDoesAScreenshotWithoutARenderer) {
    struct Case {
        const char* name;
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"unknown command", "wait 0.1\n# then\nshuffle deck\n", "scopa: script line 3: unknown command \"shuffle\""},
        {"bad arguments", "tap-at 1\n", "scopa: script line 1: wrong number of arguments for tap-at"},
        {"tap matching nothing", "until Canvas/TopUI/settingBtn active timeout 20\nwait 0.2\ntap Canvas/NoSuchButton\n",
         "scopa: script line 3 (tap): no node matches Canvas/NoSuchButton"},
        {"until timing out", "wait 0.5\nuntil Canvas/NoSuchPanel active timeout 1.5\n",
         "scopa: script line 2 (until): timed out after 1.500000 s waiting for Canvas/NoSuchPanel to be active"},
        {"screenshot without a renderer", "wait 0.1\nscreenshot shot.png\n",
         "scopa: script line 2 (screenshot): a screenshot needs the SDL backend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dump = File("exit.json");
        // The rows share one dump file. Removing it first means that a dump found after the run
        // was written by that run.
        fs::remove(dump);
        Result r = Run("--headless --seed 1 --data-dir " + Data() + " --dump " + dump + " --script " +
                       Script("bad.txt", c.script));
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
        if (std::string(c.name) == "until timing out") {
            // Stopped when the wait ran out on the virtual clock; the exit dump still says where.
            json d = ReadJson(dump);
            ASSERT_TRUE(d.is_object());
            // The script waits 0.5 s and its `until` gives up after another 1.5 s, so the clock
            // stands at 2.0, give or take one frame of 1/60 s.
            EXPECT_NEAR(d["time"].get<double>(), 2.0, 1.0 / 60);
        }
    }
    Result missing = Run("--headless --data-dir " + Data() + " --script " + File("no-such-script.txt"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the script"), std::string::npos) << missing.err;
    // A headless run has no renderer to take a picture with, so the option is refused and no file
    // is left, not even an empty one.
    Result shot = Run("--headless --seconds 1 --data-dir " + Data() + " --screenshot " + File("shot.png"));
    EXPECT_EQ(shot.status, 2);
    EXPECT_NE(shot.err.find("--screenshot needs the SDL backend"), std::string::npos) << shot.err;
    EXPECT_FALSE(fs::exists(File("shot.png")));
}

// Files that cannot be read or written, and waits that would never end, stop the program with
// a message naming the reason and exit status 2.
TEST_F(ProgramTest, FilesThatCannotBeUsedAndEndlessWaitsExitWithTwoAndTheReason) {
    // A folder given where a script is expected, to get the system's own reason for a read that
    // fails.
    fs::create_directories(home / "a-folder");
    struct Case {
        const char* name;
        std::string args;
        std::string error;
    };
    // /dev/zero never ends, so the read has to stop at its limit of 1048576 bytes. /dev/full can
    // be opened but fails on writing, which shows that errors after the opening are noticed too.
    // The screenshot rows leave out --headless because they need a renderer. The scripts are
    // written while this array is built, before the first run, so each row needs a file name of
    // its own.
    const Case cases[] = {
        {"script that never ends", "--headless --script /dev/zero",
         "scopa: cannot read the script /dev/zero: larger than 1048576 bytes"},
        {"script that is a folder", "--headless --script " + File("a-folder"),
         "scopa: cannot read the script " + File("a-folder") + ": Is a directory"},
        {"wait of 3e38 s", "--headless --script " + Script("wait.txt", "wait 3e38\n"),
         "scopa: script line 1: wait takes at most 3600 seconds, not 3e38"},
        {"until with a timeout of 3e38 s", "--headless --script " + Script("until.txt", "until Canvas timeout 3e38\n"),
         "scopa: script line 1: until takes at most 3600 seconds, not 3e38"},
        {"dump to a full disk", "--headless --seconds 0.1 --dump /dev/full",
         "scopa: cannot write the state dump to /dev/full: No space left on device"},
        {"script dump to a full disk", "--headless --script " + Script("dump.txt", "wait 0.1\ndump /dev/full\n"),
         "scopa: script line 2 (dump): cannot write the state dump to /dev/full: No space left on device"},
        {"screenshot to a full disk", "--seconds 0.1 --screenshot /dev/full",
         "scopa: cannot write the screenshot to /dev/full: No space left on device"},
        {"screenshot into no folder", "--seconds 0.1 --screenshot " + File("none/shot.png"),
         "scopa: cannot write the screenshot to " + File("none/shot.png") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = Run(c.args + " --seed 1 --data-dir " + Data());
        EXPECT_EQ(r.status, 2);
        // The newline in the searched text means that the message must end there, with nothing
        // added after the reason.
        EXPECT_NE(r.err.find(c.error + "\n"), std::string::npos) << r.err;
    }
}

// Stored strings are outside input: bytes that are not UTF-8, in a key, a value or a refused
// record kept for diagnosis, do not stop a dump, now or at any later start.
TEST_F(ProgramTest, DumpsStayJsonWhateverBytesTheStoreHolds) {
    ASSERT_TRUE(PrefStore::Open(Data()));
    // None of these bytes is valid where it stands: 0xE0 opens a longer sequence but is followed
    // by a space, and 0xFF and 0xFE do not occur in UTF-8 at all. Three replacement characters are
    // expected, with the space kept.
    PrefStore::SetString("Name", "Ad\xe0 \xff\xfe");
    // 0xC3 announces a second byte, but 0x28 is a plain "(". The first becomes one U+FFFD and the
    // bracket survives, giving the key looked up below.
    PrefStore::SetString("Key \xc3\x28", "value");
    // A saved match with a stray byte in it. It is refused as a match, and the dumps must then
    // show it under Dealer_SaveData_Refused.
    PrefStore::SetString("Dealer_SaveData", "{\"gamestate\": \"PLAYER_\xff\"}");
    PrefStore::Close();
    // The second start reads what the first one left in the store, the refused record included,
    // and has to meet the same expectations.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const std::string exitDump = File("exit.json"), scriptDump = File("script.json");
        // Two dumps are taken in one run, one by the script's command and one on exit, so both
        // ways of writing are covered.
        Result r = Run("--headless --seed 1 --data-dir " + Data() + " --dump " + exitDump + " --script " +
                       Script("dump.txt", "wait 3\ndump " + scriptDump + "\nquit\n"));
        ASSERT_EQ(r.status, 0) << r.err;
        for (const std::string& file : {exitDump, scriptDump}) {
            json d = ReadJson(file);
            ASSERT_TRUE(d.is_object()) << file << " is JSON";
            EXPECT_EQ(d["prefs"]["Name"], "Ad\xef\xbf\xbd \xef\xbf\xbd\xef\xbf\xbd") << "each stray byte becomes U+FFFD";
            EXPECT_EQ(d["prefs"]["Key \xef\xbf\xbd("], "value");
            EXPECT_TRUE(d["prefs"]["Dealer_SaveData_Refused"].is_string()) << "the refused record is kept";
        }
    }
}

TEST_F(ProgramTest, TheExitDumpHoldsTheDocumentedStateInTreeOrder) {
    std::string dumpFile = File("state.json");
    Result r = Run("--headless --seconds 3 --seed 1 --data-dir " + Data() + " --dump " + dumpFile);
    ASSERT_EQ(r.status, 0) << r.err;
    json d = ReadJson(dumpFile);
    ASSERT_TRUE(d.is_object());
    std::vector<std::string> keys;
    for (auto& [k, v] : d.items()) keys.push_back(k);
    // Compared as whole sets, so an extra member fails as surely as a missing one. A new member of
    // the dump has to be added here as well.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"time", "frame", "scene", "nodes", "focus", "invokes", "match", "prefs"}));
    EXPECT_NEAR(d["time"].get<double>(), 3.0, 1e-6);
    // Three seconds at 60 frames a second: 3 * 60 = 180.
    EXPECT_EQ(d["frame"], 180);
    EXPECT_EQ(d["scene"], "Main");
    EXPECT_TRUE(d["focus"].is_null() || d["focus"].is_string()) << d["focus"];

    // Every node, parents before children, each child right after its previous sibling's subtree.
    const std::set<std::string> nodeKeys = {"path", "name", "active", "activeInHierarchy", "position", "localPosition",
                                            "rotation", "scale", "size", "alpha", "text", "sprite", "raycastTarget"};
    std::vector<std::string> open;  // the chain of ancestors of the node in hand
    std::map<std::string, bool> activeInHierarchy;
    std::set<std::string> paths;
    for (auto& n : d["nodes"]) {
        std::set<std::string> have;
        for (auto& [k, v] : n.items()) have.insert(k);
        // Each node must carry exactly these members; one without a text or a sprite still has the
        // member, set to null.
        ASSERT_EQ(have, nodeKeys) << n.dump();
        std::string path = n["path"];
        // The parent is the path up to its last slash, and empty for a root.
        std::string parent = path.find('/') == std::string::npos ? "" : path.substr(0, path.rfind('/'));
        // For a root there is no slash: rfind gives npos, and npos + 1 wraps to 0, so the name is
        // compared with the whole path.
        EXPECT_EQ(n["name"], path.substr(path.rfind('/') + 1));
        while (!open.empty() && open.back() != parent) open.pop_back();
        // The loop above drops ancestors until the parent is on top. With Canvas, Canvas/A and
        // Canvas/A/x open, Canvas/B drops two and finds Canvas. A later Canvas/A/y would find A
        // already dropped, empty the chain and fail here, which is how a child listed away from
        // its siblings is caught. A root has no parent to match and so clears the chain.
        if (!parent.empty()) {
            ASSERT_FALSE(open.empty()) << path << " does not follow its parent";
        }
        open.push_back(path);
        paths.insert(path);
        bool inHierarchy = n["activeInHierarchy"];
        // A node is active in the hierarchy when it is active itself and its parent is active in
        // the hierarchy. The parent's value is already in the map, because the order checked above
        // puts parents first.
        EXPECT_EQ(inHierarchy, n["active"].get<bool>() && (parent.empty() || activeInHierarchy[parent])) << path;
        activeInHierarchy[path] = inHierarchy;
        EXPECT_EQ(n["position"].size(), 2u);
        EXPECT_EQ(n["size"].size(), 2u);
        for (const char* k : {"localPosition", "rotation", "scale"}) EXPECT_EQ(n[k].size(), 3u) << k;
        EXPECT_TRUE(n["alpha"].is_number());
        EXPECT_TRUE(n["text"].is_null() || n["text"].is_string());
        EXPECT_TRUE(n["sprite"].is_null() || n["sprite"].is_string());
        EXPECT_TRUE(n["raycastTarget"].is_boolean());
    }
    for (const char* p : {"Canvas", "Canvas/TableCard", "Canvas/player_main", "Canvas/TopUI/settingBtn"})
        EXPECT_TRUE(paths.count(p)) << p;
    // A repeated path would be stored once in the set and make it smaller than the list of nodes.
    EXPECT_EQ(paths.size(), d["nodes"].size()) << "paths are unique";

    EXPECT_TRUE(d["invokes"].is_array());
    json m = d["match"];
    ASSERT_TRUE(m.is_object());
    for (const char* k : {"Mode", "playerMode", "turn", "tableCards", "usedCards", "baseCard", "seats"})
        EXPECT_TRUE(m.contains(k)) << k;
    ASSERT_GE(m["seats"].size(), 2u);
    for (auto& seat : m["seats"])
        for (const char* k : {"toward", "cardlist", "PointCard", "scopa", "winPoint"}) EXPECT_TRUE(seat.contains(k)) << k;

    // The prefs are the whole store, as the program left it on disk.
    ASSERT_TRUE(PrefStore::Open(Data()));
    json stored = json::object();
    // Values in the store have several types; visiting each one writes it to the JSON with its own
    // type, so a number stored as text would not equal the number in the dump.
    for (auto& e : PrefStore::Entries()) std::visit([&](auto& v) { stored[e.key] = v; }, e.value);
    PrefStore::Close();
    EXPECT_EQ(d["prefs"], stored);
    // The defaults of a first run: sound on, and English because the run has no locale set.
    EXPECT_EQ(d["prefs"]["Sound On"], 1);
    EXPECT_EQ(d["prefs"]["Language"], "English");
}

TEST_F(ProgramTest, DumpsListThePendingDelayedCalls) {
    SeedReturningPlayer();
    std::string script;
    // Forty dumps a quarter of a second apart cover ten seconds. A single dump might fall at a
    // moment when nothing is pending, so the calls are counted over all of them.
    for (int i = 0; i < 40; ++i) script += "wait 0.25\ndump " + File("d" + std::to_string(i) + ".json") + "\n";
    Result r = Run("--headless --seed 1 --data-dir " + Data() + " --script " + Script("dumps.txt", script));
    ASSERT_EQ(r.status, 0) << r.err;
    int pending = 0;
    for (int i = 0; i < 40; ++i) {
        json d = ReadJson(File("d" + std::to_string(i) + ".json"));
        ASSERT_TRUE(d.is_object()) << i;
        for (auto& inv : d["invokes"]) {
            ++pending;
            EXPECT_FALSE(inv["name"].get<std::string>().empty());
            // The small margin allows for rounding when a call falls due at the very time of the
            // dump.
            EXPECT_GT(inv["due"].get<double>() + 1e-6, d["time"].get<double>()) << "a call still pending is not yet due";
        }
    }
    EXPECT_GT(pending, 0) << "ten seconds of play schedule some delayed call";
}

TEST_F(ProgramTest, TheLanguageOnTheCommandLineIsStoredBeforeTheGameStarts) {
    const std::string english = TableText("English", "Loading"), italian = TableText("Italian", "Loading");
    ASSERT_FALSE(english.empty());
    // If both languages had the same text, the label could not show which of them is in use.
    ASSERT_NE(english, italian);
    // `device` is the locale given to the run. `language` is the setting expected in the store
    // afterwards, and `install` the one recorded at the first start, which later changes must
    // leave alone.
    struct Case {
        const char* name;
        const char* args;
        const char* device;
        const char* language;
        const char* install;
    };
    // Rows run in order on one data directory; the first row is a fresh install.
    const Case cases[] = {
        {"first run, chosen over the device", "--lang Italian", "LANG=de_DE.UTF-8", "Italian", "Italian"},
        {"kept without --lang", "", "LANG=en_US.UTF-8", "Italian", "Italian"},
        {"changed later, first choice kept", "--lang English", "LANG=it_IT.UTF-8", "English", "Italian"},
        {"named in any case", "--lang ITALIAN", "LANG=en_US.UTF-8", "Italian", "Italian"},
    };
    // The order of the rows matters. The first stores Italian in both settings; the third changes
    // Language to English while Install_Language stays Italian, even though the device is Italian
    // then.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dump = File("lang.json");
        // Three frames: the loading screen's label shows the language before anything else runs.
        Result r = Run(std::string(c.args) + " --headless --seconds 0.05 --seed 1 --data-dir " + Data() + " --dump " + dump,
                       c.device);
        ASSERT_EQ(r.status, 0) << r.err;
        json d = ReadJson(dump);
        EXPECT_EQ(d["scene"], "Loading");
        EXPECT_EQ(d["prefs"]["Language"], c.language);
        EXPECT_EQ(d["prefs"]["Install_Language"], c.install);
        std::set<std::string> texts;
        for (auto& n : d["nodes"])
            if (n["text"].is_string()) texts.insert(n["text"].get<std::string>());
        // Looks for the label among the texts of all nodes, so the check does not depend on where
        // the loading screen keeps it.
        EXPECT_TRUE(texts.count(std::string(c.language) == "Italian" ? italian : english)) << d["nodes"].dump();
    }
}

TEST_F(ProgramTest, AFirstRunWithoutLangFollowsTheDevice) {
    struct Case {
        const char* device;
        const char* language;
    };
    // LC_ALL goes before LANG: German is not offered, so the second row gives English and does not
    // fall through to the Italian in LANG. LANGUAGE is a list in order of preference and goes
    // before both: in the last row French is passed over and Italian is taken, although LC_ALL is
    // English.
    for (const Case& c : {Case{"LANG=it_IT.UTF-8", "Italian"}, Case{"LC_ALL=de_DE.UTF-8 LANG=it_IT", "English"},
                          Case{"", "English"}, Case{"LC_ALL=en_US.UTF-8 LANGUAGE=fr:it", "Italian"}}) {
        SCOPED_TRACE(c.device);
        // Each row has to be a first run. With the store of the row before it, the language
        // already stored would be kept and the device not asked.
        fs::remove_all(Data());
        Result r = Run("--headless --seconds 0.05 --data-dir " + Data() + " --dump " + File("dev.json"), c.device);
        ASSERT_EQ(r.status, 0) << r.err;
        json d = ReadJson(File("dev.json"));
        EXPECT_EQ(d["prefs"]["Language"], c.language);
        // On a first run without --lang the device's choice is stored as the current language and
        // as the installed one.
        EXPECT_EQ(d["prefs"]["Install_Language"], c.language);
    }
}

TEST_F(ProgramTest, WhatThePlayerChangesSurvivesARestart) {
    SeedReturningPlayer();
    // Through the settings panel: sound off, Italian.
    std::string script = Script("settings.txt",
                                "until Canvas/TopUI/settingBtn active timeout 20\n"
                                "tap Canvas/TopUI/settingBtn\n"
                                "until Canvas/SettingPanel/body/soundSwitch active timeout 5\n"
                                "wait 0.5\n"
                                "tap Canvas/SettingPanel/body/soundSwitch/btns_1\n"
                                "tap Canvas/SettingPanel/body/langSwitch/btns_1\n"
                                "wait 0.5\n"
                                "dump " + File("before.json") + "\n"
                                "quit\n");
    Result first = Run("--headless --seed 1 --data-dir " + Data() + " --script " + script, "LANG=en_US.UTF-8");
    ASSERT_EQ(first.status, 0) << first.err;
    json before = ReadJson(File("before.json"));
    // Sound is on by default, so 0 can come only from the tap. These two are assertions because
    // the comparison after the restart would prove nothing if the taps had missed.
    ASSERT_EQ(before["prefs"]["Sound On"], 0) << "the switch was tapped";
    ASSERT_EQ(before["prefs"]["Language"], "Italian");

    // The device is still English here, so an Italian screen can come only from the store.
    Result second = Run("--headless --seconds 0.05 --seed 2 --data-dir " + Data() + " --dump " + File("after.json"),
                        "LANG=en_US.UTF-8");
    ASSERT_EQ(second.status, 0) << second.err;
    json after = ReadJson(File("after.json"));
    // Everything stored before the restart must be there afterwards with the same value. Settings
    // added by the second start are allowed, since the loop goes over the earlier ones alone.
    for (auto& [key, value] : before["prefs"].items()) EXPECT_EQ(after["prefs"][key], value) << key;
    std::set<std::string> texts;
    for (auto& n : after["nodes"])
        if (n["text"].is_string()) texts.insert(n["text"].get<std::string>());
    EXPECT_TRUE(texts.count(TableText("Italian", "Loading"))) << "shown in the stored language";
}

// Two games on one folder would each write back what they hold in memory, the last to end
// undoing the other's match: the second is refused in one line, exit 1, whether it plays by a
// script or not. What does not touch the player's store runs beside it; once the first game
// is killed, the system has let go of its lock.
TEST_F(ProgramTest, ASecondGameOnTheSameDataFolderIsRefusedInOneLine) {
    SeedReturningPlayer();
    // RunCommand would wait for the game to end, so the shell puts it in the background and prints
    // its process id with `echo $!`. The game's own output goes to /dev/null, which leaves the id
    // alone on the pipe. 86400 seconds is the longest run allowed, far longer than the test needs.
    const std::string cmd = "SCOPA_RESOURCES='" SCOPA_RESOURCE_DIR "' '" SCOPA_BINARY "' --headless --seconds 86400 --data-dir '" +
                            Data() + "' >/dev/null 2>&1 & echo $!";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    int pid = 0;
    const bool started = std::fscanf(p, "%d", &pid) == 1;
    pclose(p);
    // The id must be positive before it reaches kill(), where 0 or a negative number would signal
    // a whole group of processes.
    ASSERT_TRUE(started && pid > 0);
    // Killed however the test ends.
    struct Killer {
        explicit Killer(int p) : pid(p) {}
        // Two copies would both signal the same id, the second perhaps after the system has given
        // it to another process.
        Killer(const Killer&) = delete;
        ~Killer() {
            kill(pid, SIGKILL);
            // The game is a child of the shell and not of this test, so it cannot be waited for.
            // Signal 0 sends nothing and merely asks whether the process exists; 200 tries 50 ms
            // apart allow it ten seconds to go.
            for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) usleep(50000);
        }
        int pid;
    };
    // The optional lets the test kill the game early with reset(), while its destructor still does
    // so on a failed assertion. Building in place avoids the copy that Killer forbids.
    std::optional<Killer> first(std::in_place, pid);
    const fs::path lockFile = home / "data" / "instance.lock";
    // The game starts in its own time, so the test waits up to ten seconds for the lock file to
    // hold the game's id and a newline. Starting the others sooner could let one of them take the
    // folder first.
    for (int i = 0; i < 200 && enginetest::ReadFile(lockFile) != std::to_string(pid) + "\n"; ++i) usleep(50000);
    ASSERT_EQ(enginetest::ReadFile(lockFile), std::to_string(pid) + "\n") << "the first game holds the folder";

    // Compared whole with standard error below, so the refusal must name the process and the
    // folder and contain nothing else.
    const std::string line = "scopa: another game (process " + std::to_string(pid) + ") is using the data folder " +
                             Data() + "; close it first, or give another folder with --data-dir\n";
    // The last of these opens a window instead of running headless; the offscreen driver set below
    // lets it do so without a display.
    const std::vector<std::string> games = {"--headless --seconds 1",
                                            "--headless --script " + Script("s.txt", "wait 1\nquit\n"), "--seconds 1"};
    for (const std::string& args : games) {
        SCOPED_TRACE(args);
        Result second = Run(args + " --data-dir " + Data(), "SDL_VIDEODRIVER=offscreen");
        EXPECT_EQ(second.status, 1);
        EXPECT_EQ(second.err, line);
        EXPECT_EQ(second.out, "");
    }
    // A simulation is given the same folder and must still succeed while the first game holds it.
    Result simulation = Run("--simulate 1 --seed 3 --data-dir " + Data());
    EXPECT_EQ(simulation.status, 0) << simulation.err;
    EXPECT_EQ(Run("--verify-deal 14").status, 0);

    first.reset();  // killed: the system lets go of its lock
    // A game ended by SIGKILL gets no chance to clear up after itself, so its lock file may well
    // still be there. This run shows that the file alone does not block a new game.
    Result after = Run("--headless --seconds 1 --data-dir " + Data());
    EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(ProgramTest, TheTestModeShowsTheDebugPanelForItsRunOnly) {
    // A missing node is reported as a failure of its own and not taken for a hidden panel; the
    // second run, which expects the panel hidden, would otherwise pass without one.
    auto debugPanel = [](const json& d) {
        for (auto& n : d["nodes"])
            if (n["path"] == "Canvas/TestObj") return n["activeInHierarchy"].get<bool>();
        ADD_FAILURE() << "no debug panel in the scene";
        return false;
    };
    // The second run on the same data: nothing of the test mode was kept.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "with --test-mode" : "the next run, without it");
        Result r = Run(std::string(run == 0 ? "--test-mode " : "") + "--headless --seconds 3 --seed 1 --data-dir " + Data() +
                       " --dump " + File("test.json"));
        ASSERT_EQ(r.status, 0) << r.err;
        json d = ReadJson(File("test.json"));
        // Asserted before the panel is looked for, so that a run still on the loading screen is
        // reported as that.
        ASSERT_EQ(d["scene"], "Main");
        EXPECT_EQ(debugPanel(d), run == 0);
    }
}

}  // namespace
}  // namespace scopa
