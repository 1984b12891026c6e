// The fcitx5 addon in-process, through the testing frontend that Debian's fcitx5-modules ships:
// fcitx5's own instance and event loop, our addon loaded from the build tree, and the same
// rows as the IBus engine's test. Prints one line per row; exit 1 on a failure, 77 when the
// testing addons are missing.
#include <fcitx-utils/event.h>
#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/testing.h>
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
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

using namespace fcitx;

namespace {

// The longest a row waits for something that must happen; passing never waits for it.
constexpr auto Deadline = std::chrono::seconds(60);

struct Run
{
    Instance *instance = nullptr;
    InputContext *ic = nullptr;
    std::string committed;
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
    // Returns whether the key was taken.
    bool key(const Key &key)
    {
        KeyEvent press(ic, key, false);
        ic->keyEvent(press);
        KeyEvent release(ic, key, true);
        ic->keyEvent(release);
        return press.accepted();
    }
    void type(const std::string &letters)
    {
        for (char c : letters)
            key(Key(Key::keySymFromUnicode(static_cast<unsigned char>(c))));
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

void script(Run &run)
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
}

} // namespace

int main()
{
    const std::filesystem::path testing = "/usr/share/fcitx5/testing/addon/testfrontend.conf";
    if (!std::filesystem::exists(testing)) {
        std::cout << "SKIP: fcitx5's testing addons are not installed (fcitx5-modules)" << std::endl;
        return 77;
    }
    setupTestingEnvironment(KALIMORA_BUILD_DIR, {KALIMORA_ADDON_DIR}, {KALIMORA_DATA_DIR});

    char arg0[] = "tst_fcitx5";
    char arg1[] = "--disable=all";
    char arg2[] = "--enable=testfrontend,testui,kalimora";
    char *argv[] = {arg0, arg1, arg2};
    Instance instance(FCITX_ARRAY_SIZE(argv), argv);
    instance.addonManager().registerDefaultLoader(nullptr);
    EventDispatcher dispatcher;
    dispatcher.attach(&instance.eventLoop());

    Run run;
    run.instance = &instance;
    auto commits = instance.watchEvent(
        EventType::InputContextCommitString, EventWatcherPhase::Default,
        [&run](Event &event) { run.committed += static_cast<CommitStringEvent &>(event).text(); });
    std::unique_ptr<EventSourceTime> ticker;
    dispatcher.schedule([&] {
        InputMethodGroup group("Test");
        group.inputMethodList().push_back(InputMethodGroupItem("kalimora"));
        instance.inputMethodManager().addEmptyGroup("Test");
        instance.inputMethodManager().setGroup(group);
        instance.inputMethodManager().setCurrentGroup("Test");
        AddonInstance *frontend = instance.addonManager().addon("testfrontend");
        if (!frontend) {
            run.failures.push_back("no testfrontend addon");
            instance.exit();
            return;
        }
        const ICUUID uuid = frontend->call<ITestFrontend::createInputContext>("tst_fcitx5");
        run.ic = instance.inputContextManager().findByUUID(uuid);
        run.ic->focusIn();
        script(run);
        ticker = instance.eventLoop().addTimeEvent(CLOCK_MONOTONIC, now(CLOCK_MONOTONIC) + 1000, 0,
                                                   [&](EventSourceTime *source, uint64_t) {
                                                       if (run.step()) {
                                                           source->setNextInterval(1000);
                                                           source->setOneShot();
                                                       } else {
                                                           instance.exit();
                                                       }
                                                       return true;
                                                   });
    });
    instance.exec();
    for (const std::string &failure : run.failures)
        std::cout << "FAIL: " << failure << std::endl;
    return run.failures.empty() ? 0 : 1;
}
