// The fcitx5 addon: fcitx5's glue around the typing engine's session, one per input field, with
// a preedit. fcitx5 loads it into its own process and calls it on its own event loop; the advice
// comes back through an EventDispatcher attached to that loop.
#include "imcore/advisor.h"
#include "imcore/trace.h"
#include "typing/session.h"

#include <fcitx-utils/event.h>
#include <fcitx-utils/eventdispatcher.h>
#include <fcitx-utils/key.h>
#include <fcitx-utils/utf8.h>
#include <fcitx/addonfactory.h>
#include <fcitx/addoninstance.h>
#include <fcitx/addonmanager.h>
#include <fcitx/candidatelist.h>
#include <fcitx/inputcontext.h>
#include <fcitx/inputcontextmanager.h>
#include <fcitx/inputcontextproperty.h>
#include <fcitx/inputmethodengine.h>
#include <fcitx/inputpanel.h>
#include <fcitx/instance.h>
#include <fcitx/surroundingtext.h>
#include <fcitx/text.h>

#include <memory>
#include <optional>

namespace {

using typing::Key;

class KalimoraEngine;

typing::Options preeditOptions()
{
    typing::Options options;
    options.composing = typing::Options::Composing::Preedit;
    options.replaceOnSpace = true; // shown as the row highlighted first, which Space commits
    return options;
}

// One input field's session, kept by fcitx5 with the field.
struct FieldState : public fcitx::InputContextProperty
{
    typing::Session session{preeditOptions()};
    // The session's call back: made once, then armed and disarmed, never destroyed while it runs.
    std::unique_ptr<fcitx::EventSourceTime> callBack;
};

class Row : public fcitx::CandidateWord
{
public:
    Row(KalimoraEngine *engine, const QString &word, int index);
    void select(fcitx::InputContext *ic) const override;

private:
    KalimoraEngine *m_engine;
    int m_index;
};

fcitx::Text textOf(const QString &text, fcitx::TextFormatFlags format = fcitx::TextFormatFlag::NoFlag)
{
    return fcitx::Text(text.toStdString(), format);
}

class KalimoraEngine : public fcitx::InputMethodEngineV2
{
public:
    explicit KalimoraEngine(fcitx::Instance *instance)
        : m_instance(instance)
        , m_advisor([this](std::function<void()> f) { m_dispatcher.schedule(std::move(f)); })
    {
        m_dispatcher.attach(&instance->eventLoop());
        instance->inputContextManager().registerProperty("kalimoraState", &m_factory);
    }

    void keyEvent(const fcitx::InputMethodEntry &, fcitx::KeyEvent &event) override
    {
        // Releases go on: the session acts on presses.
        if (event.isRelease())
            return;
        fcitx::InputContext *ic = event.inputContext();
        const typing::Actions actions = stateOf(ic)->session.key(keyOf(event.key()));
        apply(ic, actions);
        if (!actions.passOn)
            event.filterAndAccept();
    }

    // Focus out, reset, a switch of input method or of application: the preedit as it stands.
    void reset(const fcitx::InputMethodEntry &, fcitx::InputContextEvent &event) override
    {
        commitAll(event.inputContext());
    }
    void deactivate(const fcitx::InputMethodEntry &, fcitx::InputContextEvent &event) override
    {
        commitAll(event.inputContext());
    }

    void click(fcitx::InputContext *ic, int row) { apply(ic, stateOf(ic)->session.clicked(row)); }

private:
    FieldState *stateOf(fcitx::InputContext *ic) { return ic->propertyFor(&m_factory); }

    void commitAll(fcitx::InputContext *ic)
    {
        m_advisor.forget(ic);
        apply(ic, stateOf(ic)->session.leave());
    }

    void apply(fcitx::InputContext *ic, const typing::Actions &actions)
    {
        // With a preedit an edit only ever inserts: it is the commit.
        if (actions.edit && !actions.edit->insert.isEmpty()) {
            imcore::trace("commit", actions.edit->insert);
            ic->commitString(actions.edit->insert.toStdString());
        }
        if (actions.learned)
            m_advisor.learn(actions.learned->first, actions.learned->second);
        if (!actions.ask.isEmpty()) {
            // The field may be gone by the time the answer comes.
            imcore::trace("ask", actions.ask);
            auto field = ic->watch();
            m_advisor.ask(ic, actions.ask, paragraphBefore(ic), [this, field](const words::Advice &advice) {
                fcitx::InputContext *alive = field.get();
                if (!alive)
                    return;
                apply(alive, stateOf(alive)->session.adviceArrived(advice));
                const typing::View view = stateOf(alive)->session.view();
                const bool shown = !view.waiting && !view.rows.isEmpty() && view.word.text == advice.word;
                imcore::trace(shown ? "advice-shown" : "advice-none", advice.word);
            });
        }
        FieldState *state = stateOf(ic);
        if (actions.cancelCallBack && state->callBack)
            state->callBack->setEnabled(false);
        if (actions.callBackMs > 0)
            callBackIn(ic, actions.callBackMs);
        if (actions.render)
            render(ic);
    }

    // The field's paragraph before the caret, for the pairs of words to rank the proposals by,
    // where the application gives the text around the caret; empty otherwise. The preedit is not
    // in it: it is not in the text yet.
    static QString paragraphBefore(fcitx::InputContext *ic)
    {
        if (!ic->capabilityFlags().test(fcitx::CapabilityFlag::SurroundingText))
            return {};
        const fcitx::SurroundingText &around = ic->surroundingText();
        if (!around.isValid())
            return {};
        const std::string &text = around.text();
        const size_t characters = fcitx::utf8::length(text);
        const auto caret =
            fcitx::utf8::nextNChar(text.begin(), std::min<size_t>(around.cursor(), characters));
        const QString before = QString::fromUtf8(text.data(), caret - text.begin());
        return before.sliced(before.lastIndexOf(u'\n') + 1);
    }

    void callBackIn(fcitx::InputContext *ic, int ms)
    {
        FieldState *state = stateOf(ic);
        const uint64_t due = fcitx::now(CLOCK_MONOTONIC) + uint64_t(ms) * 1000;
        if (!state->callBack) {
            // The source belongs to the field's state, which fcitx5 destroys with the field.
            state->callBack = m_instance->eventLoop().addTimeEvent(
                CLOCK_MONOTONIC, due, 0, [this, ic](fcitx::EventSourceTime *, uint64_t) {
                    apply(ic, stateOf(ic)->session.deadlinePassed());
                    return true;
                });
            return;
        }
        if (state->callBack->isEnabled())
            return; // the one due already comes first
        state->callBack->setTime(due);
        state->callBack->setOneShot();
    }

    // Shows the session's preedit and list; the one place where fcitx5 is told what to draw.
    void render(fcitx::InputContext *ic)
    {
        const typing::View view = stateOf(ic)->session.view();
        fcitx::InputPanel &panel = ic->inputPanel();
        panel.reset();
        const fcitx::Text preedit = textOf(view.preedit, fcitx::TextFormatFlag::Underline);
        // In the field itself where the application can show it, otherwise in the panel.
        if (ic->capabilityFlags().test(fcitx::CapabilityFlag::Preedit))
            panel.setClientPreedit(preedit);
        else
            panel.setPreedit(preedit);
        if (!view.rows.isEmpty()) {
            auto candidates = std::make_unique<fcitx::CommonCandidateList>();
            candidates->setPageSize(typing::ListRows);
            candidates->setLayoutHint(fcitx::CandidateLayoutHint::Vertical);
            // No numbers beside the rows: digits are letters here and never pick one.
            candidates->setLabels(std::vector<std::string>(typing::ListRows, std::string()));
            for (int row = 0; row < view.rows.size(); ++row)
                candidates->append<Row>(this, view.rows.at(row), row);
            candidates->setGlobalCursorIndex(view.highlighted);
            panel.setCandidateList(std::move(candidates));
            // The rows of the word before, inert while the new ones are worked out, are not the
            // list.
            if (!view.waiting)
                imcore::trace("rows", view.word.text);
        }
        ic->updatePreedit();
        ic->updateUserInterface(fcitx::UserInterfaceComponent::InputPanel);
    }

    // The keys the session knows by name; the others type what they type, or nothing.
    static std::optional<Key::Name> nameOf(const fcitx::Key &key)
    {
        switch (key.sym()) {
        case FcitxKey_space:
        case FcitxKey_KP_Space:
            return Key::Space;
        case FcitxKey_Return:
        case FcitxKey_KP_Enter:
        case FcitxKey_ISO_Enter:
            return Key::Enter;
        case FcitxKey_Escape:
            return Key::Escape;
        case FcitxKey_Tab:
        case FcitxKey_ISO_Left_Tab:
            return Key::Tab;
        case FcitxKey_BackSpace:
            return Key::Backspace;
        case FcitxKey_Up:
        case FcitxKey_KP_Up:
            return Key::Up;
        case FcitxKey_Down:
        case FcitxKey_KP_Down:
            return Key::Down;
        case FcitxKey_Left:
        case FcitxKey_KP_Left:
            return Key::Left;
        case FcitxKey_Right:
        case FcitxKey_KP_Right:
            return Key::Right;
        default:
            return key.isModifier() ? std::optional(Key::Modifier) : std::nullopt;
        }
    }

    static Key keyOf(const fcitx::Key &key)
    {
        Key k;
        if (key.states().test(fcitx::KeyState::Ctrl))
            k.modifiers |= Qt::ControlModifier;
        if (key.states().test(fcitx::KeyState::Alt))
            k.modifiers |= Qt::AltModifier;
        if (key.states().testAny(fcitx::KeyStates{fcitx::KeyState::Super, fcitx::KeyState::Super2}))
            k.modifiers |= Qt::MetaModifier;
        if (const std::optional<Key::Name> name = nameOf(key)) {
            k.name = *name;
            return k;
        }
        const char32_t c = fcitx::Key::keySymToUnicode(key.sym());
        if (c >= 0x20 && c != 0x7F) {
            k.name = Key::Character;
            k.text = QString::fromUcs4(&c, 1);
        } else {
            k.name = Key::Other;
        }
        return k;
    }

    fcitx::Instance *m_instance;
    // Before the advisor: its worker may still post while the advisor is being destroyed.
    fcitx::EventDispatcher m_dispatcher;
    fcitx::FactoryFor<FieldState> m_factory{[](fcitx::InputContext &) { return new FieldState; }};
    // The advice of every field of fcitx5's process: one worker, the dictionary read once.
    imcore::Advisor m_advisor;
};

Row::Row(KalimoraEngine *engine, const QString &word, int index)
    : fcitx::CandidateWord(textOf(word))
    , m_engine(engine)
    , m_index(index)
{}

void Row::select(fcitx::InputContext *ic) const
{
    m_engine->click(ic, m_index);
}

class KalimoraFactory : public fcitx::AddonFactory
{
public:
    fcitx::AddonInstance *create(fcitx::AddonManager *manager) override
    {
        return new KalimoraEngine(manager->instance());
    }
};

} // namespace

FCITX_ADDON_FACTORY(KalimoraFactory)
