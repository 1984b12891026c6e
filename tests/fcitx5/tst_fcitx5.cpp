// The fcitx5 addon in-process, through the testing frontend that Debian's fcitx5-modules ships:
// fcitx5's own instance and event loop, our addon loaded from the build tree. One mode a run,
// named by the first argument, since the advisor reads its files once a process:
//   rows          the same rows as the IBus engine's test (the default)
//   burst         10,000 keys with no pause, once in a single turn of the loop and once with
//                 the loop turning between them: none lost, in order
//   nodict        no dictionary and no word counts: the letters work, the worker still answers
//   gone-loading  the instance exits while the dictionary is still being read
//   gone-asking   the instance exits with a preedit standing and a question on the worker
// Prints one line per row; exit 1 on a failure, 77 when the testing addons are missing.
#include <fcitx-utils/event.h>
#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/testing.h>
#include <fcitx-utils/utf8.h>
#include <fcitx/addonmanager.h>
#include <fcitx/candidatelist.h>
#include <fcitx/event.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/inputmethodgroup.h>
#include <fcitx/inputmethodmanager.h>
#include <fcitx/inputpanel.h>
#include <fcitx/instance.h>

#include <testfrontend_public.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace fcitx;

namespace {

// The longest a row waits for something that must happen; passing never waits for it.
constexpr auto Deadline = std::chrono::seconds(60);

// How a key that the addon handed on to the application shows in what the application saw:
// the character it types, or its name in braces.
std::string shown(const Key &key)
{
    const uint32_t c = Key::keySymToUnicode(key.sym());
    if (c >= 0x20 && c != 0x7F)
        return utf8::UCS4ToUTF8(c);
    return "{" + key.toString() + "}";
}

struct Run
{
    Instance *instance = nullptr;
    InputContext *ic = nullptr;
    // What reached the application: the commits, and while `recordHandedOn` holds, the keys
    // handed on to it as well, in the order they came.
    std::string committed;
    bool recordHandedOn = false;
    // The file the addon traces to, when the mode asks for it.
    std::filesystem::path trace;
    std::vector<std::string> failures;
    // Steps run in order on fcitx5's loop; a step that returns false is tried again a
    // millisecond later, until the deadline.
    std::deque<std::pair<std::string, std::function<bool()>>> steps;
    std::chrono::steady_clock::time_point waitingSince{};

    void then(std::string what, std::function<bool()> step)
    {
        steps.emplace_back(std::move(what), std::move(step));
    }
    void act(std::string what, std::function<void()> step)
    {
        then(std::move(what), [step = std::move(step)] {
            step();
            return true;
        });
    }
    // Lets fcitx5's loop turn once, so that what the worker has answered meanwhile comes in.
    void turn()
    {
        then("a turn of the loop", [turned = false]() mutable { return std::exchange(turned, true); });
    }

    std::string preedit() const
    {
        const InputPanel &panel = ic->inputPanel();
        return panel.clientPreedit().toString() + panel.preedit().toString();
    }
    int rows() const
    {
        auto list = ic->inputPanel().candidateList();
        return list ? list->size() : 0;
    }
    // The proposal highlighted in the list, or nothing.
    std::string highlighted() const
    {
        auto list = ic->inputPanel().candidateList();
        if (!list || list->cursorIndex() < 0)
            return {};
        return list->candidate(list->cursorIndex()).text().toString();
    }
    std::string traced() const
    {
        std::ifstream file(trace);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // Returns whether the key was taken.
    bool key(const Key &key)
    {
        KeyEvent press(ic, key, false);
        ic->keyEvent(press);
        KeyEvent release(ic, key, true);
        ic->keyEvent(release);
        if (recordHandedOn && !press.accepted())
            committed += shown(key);
        return press.accepted();
    }
    void type(const std::string &letters)
    {
        for (char c : letters)
            key(Key(Key::keySymFromUnicode(static_cast<unsigned char>(c))));
    }
    void named(const std::vector<std::string> &names)
    {
        for (const std::string &name : names)
            key(Key(name));
    }

    // One row: the keys, what must be committed, and a check in between when given.
    void row(const std::string &tag, std::function<void()> keys, const std::string &expected)
    {
        act(tag, [this, keys] {
            committed.clear();
            keys();
        });
        check(tag, expected);
    }
    void check(const std::string &tag, const std::string &expected)
    {
        act(tag, [this, tag, expected] {
            const bool ok = committed == expected;
            std::cout << (ok ? "ok   " : "FAIL ") << tag << ": '" << committed << "'" << std::endl;
            if (!ok)
                failures.push_back(tag + ": expected '" + expected + "', got '" + committed + "'");
        });
    }
    void expect(const std::string &what, bool holds)
    {
        if (!holds)
            failures.push_back(what);
    }
    void waitForRows(const std::string &word)
    {
        then("the proposals for " + word, [this] { return rows() > 0; });
    }

    bool step()
    {
        while (!steps.empty()) {
            auto &[what, f] = steps.front();
            if (!f()) {
                if (waitingSince == std::chrono::steady_clock::time_point{})
                    waitingSince = std::chrono::steady_clock::now();
                if (std::chrono::steady_clock::now() - waitingSince > Deadline) {
                    failures.push_back("timed out waiting for " + what);
                    steps.clear();
                    return false;
                }
                return true;
            }
            waitingSince = {};
            steps.pop_front();
        }
        return false;
    }
};

void rows(Run &run)
{
    run.row(
        "s Space", [&] { run.type("s"), run.key(Key(FcitxKey_space)); }, "س ");
    run.row(
        "s' Enter", [&] { run.type("s'"), run.key(Key(FcitxKey_Return)); }, "ش");

    run.act("kitab", [&] {
        run.committed.clear();
        run.type("kitab");
        run.expect("kitab preedit: '" + run.preedit() + "'", run.preedit() == "كإتاب");
    });
    run.waitForRows("kitab");
    run.act("kitab Down Enter", [&] { run.key(Key(FcitxKey_Down)), run.key(Key(FcitxKey_Return)); });
    run.check("kitab Down Enter", "كتاب");

    run.act("kitab", [&] { run.type("kitab"); });
    run.waitForRows("kitab");
    run.act("kitab Escape", [&] {
        run.committed.clear();
        run.key(Key(FcitxKey_Escape));
        run.expect("kitab Escape: the list must close and the preedit stay",
                   run.rows() == 0 && run.preedit() == "كإتاب");
        run.key(Key(FcitxKey_Escape));
    });
    run.check("kitab Escape Escape", "kitab");

    run.act("3arabi", [&] {
        run.committed.clear();
        run.type("3arabi");
    });
    run.waitForRows("3arabi");
    run.act("3arabi Down Enter", [&] { run.key(Key(FcitxKey_Down)), run.key(Key(FcitxKey_Return)); });
    run.check("3arabi Down Enter", "عربي");

    run.row(
        "kita focus out", [&] { run.type("kita"), run.ic->focusOut(), run.ic->focusIn(); }, "كإتا");
    run.row(
        "kitab Backspace .",
        [&] {
            run.type("kitab");
            run.key(Key(FcitxKey_BackSpace));
            run.expect("Backspace preedit: '" + run.preedit() + "'", run.preedit() == "كإتا");
            run.expect("the full stop must go on", !run.key(Key(FcitxKey_period)));
        },
        "كإتا");
    run.row(
        "kita Ctrl+c",
        [&] {
            run.type("kita");
            run.expect("Ctrl+c was kept by the addon", !run.key(Key("Control+c")));
        },
        "كإتا");
    run.row(
        "kita reset", [&] { run.type("kita"), run.ic->reset(); }, "كإتا");

    // The words before the caret rank the proposals, where the field gives them: after في the
    // first proposal for hal is حال, not هل.
    for (const auto &[before, first] : {std::pair<std::string, std::string>{"", "هل"}, {"كتبت في ", "حال"}}) {
        const std::string tag = "hal after '" + before + "'";
        run.act(tag, [&run, before = before] {
            run.ic->setCapabilityFlags(run.ic->capabilityFlags() | CapabilityFlag::SurroundingText);
            const auto caret = static_cast<unsigned int>(utf8::length(before));
            run.ic->surroundingText().setText(before, caret, caret);
            run.ic->updateSurroundingText();
            run.type("hal");
        });
        run.waitForRows(tag);
        run.act(tag, [&run, tag, first = first] {
            const auto list = run.ic->inputPanel().candidateList();
            const std::string got = list && list->size() > 0 ? list->candidate(0).text().toString() : "";
            std::cout << (got == first ? "ok   " : "FAIL ") << tag << ": '" << got << "'" << std::endl;
            run.expect(tag + ": first proposal '" + got + "', expected '" + first + "'", got == first);
            run.ic->reset();
        });
    }
}

// What the filter makes of the words of the bursts, by its letter rules (the IBus engine's
// burst types the same words).
struct Word
{
    std::string latin;
    std::string arabic;
};
const std::vector<Word> BurstWords = {
    {"salam", "سالام"},     {"kitab", "كإتاب"},   {"3arabi", "3ارابإ"}, {"s'ams", "شامس"},
    {"madrasa", "مادراسا"}, {"7abibi", "7ابإبإ"}, {"bayt", "بايت"},     {"qalam", "قالام"},
};
// What follows a word in the bursts, in fcitx5's key names; each word meets each of them in turn.
const std::vector<std::vector<std::string>> BurstEndings = {
    {"space"},
    {"period"},
    {"BackSpace", "space"},
    {"comma"},
    {"Return"},
    {"space", "BackSpace"},
    {"space", "apostrophe"},
    {"question"},
    {"BackSpace", "BackSpace", "Return"},
};
constexpr std::size_t BurstKeys = 10000;

void dropLastCodePoint(std::string &text)
{
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
}

// What the application must see after a key that ends a word, by the rules of the preedit:
// Space and Enter commit the proposal highlighted, or else the preedit as it stands (Space with
// its space); Backspace takes one code point off the preedit; any other key commits the preedit
// as it stands and goes on. With no preedit, every one of them goes on to the application.
// `standing` is the preedit before the key, and after it on return.
std::string expectedAfter(const Key &key, std::string &standing, const std::string &highlighted)
{
    if (standing.empty())
        return shown(key);
    std::string seen;
    switch (key.sym()) {
    case FcitxKey_space:
    case FcitxKey_Return:
        seen = highlighted.empty() ? standing : highlighted;
        if (key.sym() == FcitxKey_space)
            seen += ' ';
        break;
    case FcitxKey_BackSpace:
        dropLastCodePoint(standing);
        return {};
    default:
        seen = standing + shown(key);
        break;
    }
    standing.clear();
    return seen;
}

struct BurstKey
{
    Key key;
    bool ofWord = false;          // a letter or apostrophe of a word
    const Word *lastOf = nullptr; // the word whose last key it is
};

struct BurstTally
{
    std::string expected;
    std::string standing; // the preedit as the rules make it
    std::size_t handedOn = 0;
    std::size_t proposalsTaken = 0;
    std::size_t listsShown = 0;
    std::string wrongPreedit;
};

std::string firstDifference(const std::string &got, const std::string &want)
{
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at])
        ++at;
    // Back to the start of the character, so that both excerpts are whole UTF-8.
    while (at > 0 && (static_cast<unsigned char>(want[at]) & 0xC0) == 0x80)
        --at;
    return "differs at byte " + std::to_string(at) + ": '" + got.substr(at, 40) + "' against '"
           + want.substr(at, 40) + "'";
}

// A burst of BurstKeys keys: words, apostrophes, spaces, punctuation and Backspace mixed, sent
// with no pause and compared, keys handed on included, with what the rules make of them. With
// `perTurn` 0 the whole burst goes in one turn of fcitx5's loop: no answer of the worker can
// come in between, so a list shown during it would mean that advice was worked out on the key
// path. Otherwise the loop turns every `perTurn` keys and the answers come in between, so that
// Space may take a highlighted proposal. Then the word left standing gets its list (the worker
// caught up with the last question) and Escape Escape commits it as typed.
void burst(Run &run, const std::string &tag, std::size_t perTurn)
{
    std::vector<BurstKey> keys;
    for (std::size_t i = 0; keys.size() < BurstKeys; ++i) {
        const Word &word = BurstWords[i % BurstWords.size()];
        for (std::size_t k = 0; k < word.latin.size(); ++k)
            keys.push_back({Key(Key::keySymFromUnicode(static_cast<unsigned char>(word.latin[k]))), true,
                            k + 1 == word.latin.size() ? &word : nullptr});
        for (const std::string &name : BurstEndings[(i + i / BurstWords.size()) % BurstEndings.size()])
            keys.push_back({Key(name)});
    }
    const Word &last = BurstWords[1];
    for (std::size_t k = 0; k < last.latin.size(); ++k)
        keys.push_back({Key(Key::keySymFromUnicode(static_cast<unsigned char>(last.latin[k]))), true,
                        k + 1 == last.latin.size() ? &last : nullptr});

    auto tally = std::make_shared<BurstTally>();
    run.act(tag, [&run] {
        run.committed.clear();
        run.recordHandedOn = true;
    });
    for (std::size_t n = 0; n < keys.size(); ++n) {
        run.act(tag, [&run, tally, key = keys[n]] {
            if (key.ofWord) {
                run.key(key.key);
                if (key.lastOf) {
                    tally->standing = key.lastOf->arabic;
                    if (run.preedit() != tally->standing && tally->wrongPreedit.empty())
                        tally->wrongPreedit = key.lastOf->latin + " made '" + run.preedit() + "'";
                }
            } else {
                const std::string highlighted = run.highlighted();
                const bool commits = !tally->standing.empty()
                                     && (key.key.sym() == FcitxKey_space || key.key.sym() == FcitxKey_Return);
                if (commits && !highlighted.empty())
                    ++tally->proposalsTaken;
                tally->expected += expectedAfter(key.key, tally->standing, highlighted);
                if (!run.key(key.key))
                    ++tally->handedOn;
            }
            if (run.rows() > 0)
                ++tally->listsShown;
        });
        if (perTurn > 0 && (n + 1) % perTurn == 0)
            run.turn();
    }
    run.waitForRows(last.latin + " after the burst");
    run.act(tag, [&run, tally, tag, perTurn, &last, count = keys.size() + 2] {
        run.named({"Escape", "Escape"});
        tally->expected += last.latin;
        run.recordHandedOn = false;
        std::cout << tag << ": " << count << " keys, " << tally->handedOn << " handed on, "
                  << tally->proposalsTaken << " proposals taken by Space or Enter, "
                  << utf8::length(run.committed) << " characters seen by the application" << std::endl;
        if (!tally->wrongPreedit.empty())
            run.failures.push_back(tag + ": " + tally->wrongPreedit);
        if (perTurn == 0 && tally->listsShown > 0)
            run.failures.push_back(tag + ": " + std::to_string(tally->listsShown)
                                   + " keys showed a list before the loop turned");
        const bool same = run.committed == tally->expected;
        std::cout << (same ? "ok   " : "FAIL ") << tag << std::endl;
        if (!same)
            run.failures.push_back(tag + ": what the application saw "
                                   + firstDifference(run.committed, tally->expected));
    });
}

void bursts(Run &run)
{
    burst(run, "burst in one turn", 0);
    burst(run, "burst with the loop turning every 50 keys", 50);
}

// No dictionary and no word counts: the letters work alone, and the worker still answers (the
// addon traces each answer), so nothing waits on it. Each row waits for the answer to its word
// before the next row starts, so that a late answer is never taken for the next row's.
void withoutDictionary(Run &run)
{
    struct Row
    {
        std::string tag;
        std::string letters;
        std::string preedit;
        bool keysAfterAnswer; // the keys after the word go once the worker has answered
        std::vector<std::string> keys;
        std::string expected;
    };
    const std::vector<Row> table = {
        {"s Space", "s", "س", false, {"space"}, "س "},
        {"s' Enter", "s'", "ش", false, {"Return"}, "ش"},
        {"kitab Enter", "kitab", "كإتاب", false, {"Return"}, "كإتاب"},
        {"kitab, answered, Enter", "kitab", "كإتاب", true, {"Return"}, "كإتاب"},
        {"kitab, answered, Down Enter", "kitab", "كإتاب", true, {"Down", "Return"}, "كإتاب"},
        {"3arabi, answered, Space", "3arabi", "3ارابإ", true, {"space"}, "3ارابإ "},
        {"kitab, answered, Escape Escape", "kitab", "كإتاب", true, {"Escape", "Escape"}, "kitab"},
    };
    for (const Row &row : table) {
        auto tracedBefore = std::make_shared<std::size_t>();
        auto answered = [&run, row, tracedBefore] {
            const std::string since = run.traced().substr(*tracedBefore);
            return since.find("advice-shown " + row.preedit + "\n") != std::string::npos
                   || since.find("advice-none " + row.preedit + "\n") != std::string::npos;
        };
        run.act(row.tag, [&run, row, tracedBefore] {
            run.committed.clear();
            *tracedBefore = run.traced().size();
            run.type(row.letters);
            run.expect(row.tag + ": preedit '" + run.preedit() + "'", run.preedit() == row.preedit);
        });
        if (row.keysAfterAnswer) {
            run.then("the worker's answer for " + row.letters, answered);
            run.act(row.tag, [&run, row] {
                run.expect(row.tag + ": a list with no dictionary: " + std::to_string(run.rows()) + " rows",
                           run.rows() == 0);
            });
        }
        run.act(row.tag, [&run, row] { run.named(row.keys); });
        run.check(row.tag, row.expected);
        // A word of one letter gets no list, so the worker is not asked about it.
        if (fcitx::utf8::length(row.preedit) >= 2)
            run.then("the worker's answer for " + row.letters, answered);
    }
}

// The instance exits under the addon: the test returning, and the sanitizers' silence, are the
// proof that nothing hangs or crashes on the way out.
void goneWhileLoading(Run &run)
{
    run.act("exit while the dictionary is read", [&run] {
        run.type("kitab");
        run.expect("kitab preedit: '" + run.preedit() + "'", run.preedit() == "كإتاب");
        run.instance->exit();
    });
}

void goneWhileAsking(Run &run)
{
    run.act("kitab", [&run] { run.type("kitab"); });
    run.waitForRows("kitab");
    run.act("exit with 3arabi asked", [&run] {
        run.named({"Escape", "Escape"});
        run.type("3arabi");
        run.expect("3arabi preedit: '" + run.preedit() + "'", run.preedit() == "3ارابإ");
        run.instance->exit();
    });
}

} // namespace

int main(int argc, char *argv[])
{
    const std::map<std::string, void (*)(Run &)> modes = {
        {"rows", rows},
        {"burst", bursts},
        {"nodict", withoutDictionary},
        {"gone-loading", goneWhileLoading},
        {"gone-asking", goneWhileAsking},
    };
    const std::string mode = argc > 1 ? argv[1] : "rows";
    const auto script = modes.find(mode);
    if (argc > 2 || script == modes.end()) {
        std::cerr << "usage: tst_fcitx5 [rows|burst|nodict|gone-loading|gone-asking]" << std::endl;
        return 2;
    }
    const std::filesystem::path testing = "/usr/share/fcitx5/testing/addon/testfrontend.conf";
    if (!std::filesystem::exists(testing)) {
        std::cout << "SKIP: fcitx5's testing addons are not installed (fcitx5-modules)" << std::endl;
        return 77;
    }
    // A folder of this run's own: the empty dictionary folder, the missing tables and the trace.
    std::string folderName = (std::filesystem::temp_directory_path() / "tst_fcitx5.XXXXXX").string();
    if (!mkdtemp(folderName.data())) {
        std::cout << "FAIL: no temporary folder" << std::endl;
        return 1;
    }
    const std::filesystem::path folder = folderName;
    Run run;
    if (mode == "nodict") {
        run.trace = folder / "trace";
        setenv("KALIMORA_IM_TRACE", run.trace.c_str(), 1);
        setenv("KALIMORA_DICTIONARY_DIR", folder.c_str(), 1);
        setenv("KALIMORA_FREQUENCIES", (folder / "none.tsv").c_str(), 1);
        setenv("KALIMORA_PAIRS", (folder / "none.tsv").c_str(), 1);
    }
    setupTestingEnvironment(KALIMORA_BUILD_DIR, {KALIMORA_ADDON_DIR}, {KALIMORA_DATA_DIR});

    char arg0[] = "tst_fcitx5";
    char arg1[] = "--disable=all";
    char arg2[] = "--enable=testfrontend,testui,kalimora";
    char *instanceArgv[] = {arg0, arg1, arg2};
    auto instance = std::make_unique<Instance>(FCITX_ARRAY_SIZE(instanceArgv), instanceArgv);
    instance->addonManager().registerDefaultLoader(nullptr);
    EventDispatcher dispatcher;
    dispatcher.attach(&instance->eventLoop());

    run.instance = instance.get();
    auto commits = instance->watchEvent(
        EventType::InputContextCommitString, EventWatcherPhase::Default,
        [&run](Event &event) { run.committed += static_cast<CommitStringEvent &>(event).text(); });
    std::unique_ptr<EventSourceTime> ticker;
    dispatcher.schedule([&] {
        InputMethodGroup group("Test");
        group.inputMethodList().push_back(InputMethodGroupItem("kalimora"));
        instance->inputMethodManager().addEmptyGroup("Test");
        instance->inputMethodManager().setGroup(group);
        instance->inputMethodManager().setCurrentGroup("Test");
        AddonInstance *frontend = instance->addonManager().addon("testfrontend");
        if (!frontend) {
            run.failures.push_back("no testfrontend addon");
            instance->exit();
            return;
        }
        const ICUUID uuid = frontend->call<ITestFrontend::createInputContext>("tst_fcitx5");
        run.ic = instance->inputContextManager().findByUUID(uuid);
        run.ic->focusIn();
        script->second(run);
        // An accuracy of a microsecond: with 0, the loop may fire the timer up to 250 ms late.
        ticker = instance->eventLoop().addTimeEvent(CLOCK_MONOTONIC, now(CLOCK_MONOTONIC) + 1000, 1,
                                                    [&](EventSourceTime *source, uint64_t) {
                                                        if (run.step()) {
                                                            source->setNextInterval(1000);
                                                            source->setOneShot();
                                                        } else {
                                                            instance->exit();
                                                        }
                                                        return true;
                                                    });
    });
    instance->exec();
    ticker.reset();
    dispatcher.detach();
    // The addon goes with the instance: its worker is stopped and joined here.
    const std::string before = run.committed;
    instance.reset();
    if (run.committed != before)
        std::cout << "committed as the instance went: '" << run.committed.substr(before.size()) << "'"
                  << std::endl;
    std::cout << "the instance ended" << std::endl;
    std::filesystem::remove_all(folder);
    for (const std::string &failure : run.failures)
        std::cout << "FAIL: " << failure << std::endl;
    return run.failures.empty() ? 0 : 1;
}
