// The IBus engine: IBus's glue around the typing engine's session, one per input field, with a
// preedit. IBus runs this program as its own process and talks to it over D-Bus; everything runs
// on GLib's main loop but the advice, which runs on the advisor's thread and comes back through
// g_idle_add.
#include "imcore/advisor.h"
#include "imcore/trace.h"
#include "typing/session.h"

#include <ibus.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using typing::Key;

// The advice of every input field of this process: one worker, the dictionary read once.
imcore::Advisor *theAdvisor = nullptr;

void postToMainLoop(std::function<void()> f)
{
    // g_idle_add is the one GLib call meant for this: it may come from any thread, and the
    // function runs on the default main context, which ibus_main() iterates.
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()> *>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(f)),
        [](gpointer data) { delete static_cast<std::function<void()> *>(data); });
}

struct Field;

} // namespace

struct KalimoraEngine
{
    IBusEngine parent;
    // Held by shared_ptr so that an answer of the worker that comes after the field is gone
    // finds nothing to apply to.
    std::shared_ptr<Field> *field;
};

struct KalimoraEngineClass
{
    IBusEngineClass parent;
};

G_DEFINE_TYPE(KalimoraEngine, kalimora_engine, IBUS_TYPE_ENGINE)

namespace {

typing::Options preeditOptions()
{
    typing::Options options;
    options.composing = typing::Options::Composing::Preedit;
    options.replaceOnSpace = true; // shown as the row highlighted first, which Space commits
    return options;
}

struct Field
{
    ~Field()
    {
        if (callBack)
            g_source_remove(callBack);
    }

    IBusEngine *engine;
    typing::Session session{preeditOptions()};
    bool tableShown = false; // so that a letter typed with no list sends no hide
    QString shownPreedit;    // so that the rows coming in do not send the same preedit again
    guint callBack = 0;      // the GLib source of the session's call back, 0 for none
};

IBusText *textOf(const QString &text)
{
    return ibus_text_new_from_string(text.toUtf8().constData());
}

// Shows the session's preedit and list; the one place where IBus is told what to draw.
void render(Field &field)
{
    const typing::View view = field.session.view();
    const QString &preedit = view.preedit;
    if (preedit != field.shownPreedit) {
        field.shownPreedit = preedit;
        IBusText *text = textOf(preedit);
        const guint length = ibus_text_get_length(text);
        if (length > 0)
            ibus_text_append_attribute(text, IBUS_ATTR_TYPE_UNDERLINE, IBUS_ATTR_UNDERLINE_SINGLE, 0, length);
        // IBus itself commits a preedit shown in this mode on focus out and reset, and when the
        // person switches to another engine: nothing typed is lost even if this process is slow
        // or gone by then.
        ibus_engine_update_preedit_text_with_mode(field.engine, text, length, length > 0,
                                                  IBUS_ENGINE_PREEDIT_COMMIT);
    }

    if (view.rows.isEmpty()) {
        if (field.tableShown)
            ibus_engine_hide_lookup_table(field.engine);
        field.tableShown = false;
        return;
    }
    IBusLookupTable *table = ibus_lookup_table_new(typing::ListRows, 0, view.highlighted >= 0, FALSE);
    ibus_lookup_table_set_orientation(table, IBUS_ORIENTATION_VERTICAL);
    for (int row = 0; row < view.rows.size(); ++row) {
        ibus_lookup_table_append_candidate(table, textOf(view.rows.at(row)));
        // No numbers beside the rows: digits are letters here and never pick one.
        ibus_lookup_table_set_label(table, row, ibus_text_new_from_static_string(""));
    }
    if (view.highlighted >= 0)
        ibus_lookup_table_set_cursor_pos(table, guint(view.highlighted));
    ibus_engine_update_lookup_table(field.engine, table, TRUE);
    field.tableShown = true;
    // The rows of the word before, inert while the new ones are worked out, are not the list.
    if (!view.waiting)
        imcore::trace("rows", view.word.text);
}

void applyActions(const std::shared_ptr<Field> &field, const typing::Actions &actions);

void callBackIn(const std::shared_ptr<Field> &field, int ms)
{
    if (field->callBack)
        return; // the one due already comes first
    std::weak_ptr<Field> weak = field;
    field->callBack = g_timeout_add_full(
        G_PRIORITY_DEFAULT, guint(ms),
        [](gpointer data) -> gboolean {
            const std::shared_ptr<Field> alive = static_cast<std::weak_ptr<Field> *>(data)->lock();
            if (alive) {
                alive->callBack = 0;
                applyActions(alive, alive->session.deadlinePassed());
            }
            return G_SOURCE_REMOVE;
        },
        new std::weak_ptr<Field>(std::move(weak)),
        [](gpointer data) { delete static_cast<std::weak_ptr<Field> *>(data); });
}

// The field's paragraph before the caret, for the pairs of words to rank the proposals by, where
// the application gives the text around the caret (GTK's and Qt's fields do); empty otherwise.
// The preedit is not in it: it is not in the text yet.
QString paragraphBefore(IBusEngine *engine)
{
    if (!(engine->client_capabilities & IBUS_CAP_SURROUNDING_TEXT))
        return {};
    IBusText *text = nullptr; // the engine's own
    guint cursor = 0;
    guint anchor = 0;
    ibus_engine_get_surrounding_text(engine, &text, &cursor, &anchor);
    const gchar *utf8 = text ? ibus_text_get_text(text) : nullptr;
    if (!utf8)
        return {};
    const glong length = g_utf8_strlen(utf8, -1);
    const gchar *caret = g_utf8_offset_to_pointer(utf8, std::min<glong>(cursor, length));
    const QString before = QString::fromUtf8(utf8, caret - utf8);
    return before.sliced(before.lastIndexOf(u'\n') + 1);
}

void applyActions(const std::shared_ptr<Field> &field, const typing::Actions &actions)
{
    // With a preedit an edit only ever inserts: it is the commit.
    if (actions.edit && !actions.edit->insert.isEmpty()) {
        imcore::trace("commit", actions.edit->insert);
        ibus_engine_commit_text(field->engine, textOf(actions.edit->insert));
    }
    if (actions.learned)
        theAdvisor->learn(actions.learned->first, actions.learned->second);
    if (!actions.ask.isEmpty()) {
        imcore::trace("ask", actions.ask);
        std::weak_ptr<Field> weak = field;
        theAdvisor->ask(
            field.get(), actions.ask, paragraphBefore(field->engine), [weak](const words::Advice &advice) {
                const std::shared_ptr<Field> alive = weak.lock();
                if (!alive)
                    return;
                applyActions(alive, alive->session.adviceArrived(advice));
                const typing::View view = alive->session.view();
                const bool shown = !view.waiting && !view.rows.isEmpty() && view.word.text == advice.word;
                imcore::trace(shown ? "advice-shown" : "advice-none", advice.word);
            });
    }
    if (actions.cancelCallBack && field->callBack) {
        g_source_remove(field->callBack);
        field->callBack = 0;
    }
    if (actions.callBackMs > 0)
        callBackIn(field, actions.callBackMs);
    if (actions.render)
        render(*field);
}

std::shared_ptr<Field> &fieldOf(IBusEngine *engine)
{
    return *reinterpret_cast<KalimoraEngine *>(engine)->field;
}

// The keys the session knows by name; the others type what they type, or nothing.
std::optional<Key::Name> nameOf(guint keyval)
{
    switch (keyval) {
    case IBUS_KEY_space:
    case IBUS_KEY_KP_Space:
        return Key::Space;
    case IBUS_KEY_Return:
    case IBUS_KEY_KP_Enter:
    case IBUS_KEY_ISO_Enter:
        return Key::Enter;
    case IBUS_KEY_Escape:
        return Key::Escape;
    case IBUS_KEY_Tab:
    case IBUS_KEY_ISO_Left_Tab:
        return Key::Tab;
    case IBUS_KEY_BackSpace:
        return Key::Backspace;
    case IBUS_KEY_Up:
    case IBUS_KEY_KP_Up:
        return Key::Up;
    case IBUS_KEY_Down:
    case IBUS_KEY_KP_Down:
        return Key::Down;
    case IBUS_KEY_Left:
    case IBUS_KEY_KP_Left:
        return Key::Left;
    case IBUS_KEY_Right:
    case IBUS_KEY_KP_Right:
        return Key::Right;
    case IBUS_KEY_Shift_L:
    case IBUS_KEY_Shift_R:
    case IBUS_KEY_Control_L:
    case IBUS_KEY_Control_R:
    case IBUS_KEY_Alt_L:
    case IBUS_KEY_Alt_R:
    case IBUS_KEY_Meta_L:
    case IBUS_KEY_Meta_R:
    case IBUS_KEY_Super_L:
    case IBUS_KEY_Super_R:
    case IBUS_KEY_Caps_Lock:
    case IBUS_KEY_ISO_Level3_Shift:
    case IBUS_KEY_Num_Lock:
        return Key::Modifier;
    default:
        return std::nullopt;
    }
}

Key keyOf(guint keyval, guint modifiers)
{
    Key key;
    if (modifiers & IBUS_CONTROL_MASK)
        key.modifiers |= Qt::ControlModifier;
    if (modifiers & IBUS_MOD1_MASK)
        key.modifiers |= Qt::AltModifier;
    if (modifiers & (IBUS_SUPER_MASK | IBUS_MOD4_MASK))
        key.modifiers |= Qt::MetaModifier;
    if (const std::optional<Key::Name> name = nameOf(keyval)) {
        key.name = *name;
        return key;
    }
    const char32_t c = ibus_keyval_to_unicode(keyval);
    if (c != 0 && g_unichar_isprint(c)) {
        key.name = Key::Character;
        key.text = QString::fromUcs4(&c, 1);
    } else {
        key.name = Key::Other;
    }
    return key;
}

gboolean processKeyEvent(IBusEngine *engine, guint keyval, guint, guint modifiers)
{
    // Releases go on: the session acts on presses, and the application saw no press it would
    // need to pair with a release we keep.
    if (modifiers & IBUS_RELEASE_MASK)
        return FALSE;
    const std::shared_ptr<Field> field = fieldOf(engine);
    const typing::Actions actions = field->session.key(keyOf(keyval, modifiers));
    applyActions(field, actions);
    return !actions.passOn;
}

// IBus has committed the preedit itself (the mode of render()): the session only forgets it.
void dropWord(IBusEngine *engine)
{
    const std::shared_ptr<Field> field = fieldOf(engine);
    theAdvisor->forget(field.get());
    field->session.leave();
    if (field->callBack) {
        g_source_remove(field->callBack);
        field->callBack = 0;
    }
    ibus_engine_hide_lookup_table(engine);
    field->tableShown = false;
    field->shownPreedit.clear(); // IBus has cleared it
}

void enable(IBusEngine *engine)
{
    IBUS_ENGINE_CLASS(kalimora_engine_parent_class)->enable(engine);
    // Tells the field that the engine reads the text around the caret, so that it sends it.
    ibus_engine_get_surrounding_text(engine, nullptr, nullptr, nullptr);
}

void focusOut(IBusEngine *engine)
{
    dropWord(engine);
    IBUS_ENGINE_CLASS(kalimora_engine_parent_class)->focus_out(engine);
}

void reset(IBusEngine *engine)
{
    dropWord(engine);
    IBUS_ENGINE_CLASS(kalimora_engine_parent_class)->reset(engine);
}

void disable(IBusEngine *engine)
{
    dropWord(engine);
    IBUS_ENGINE_CLASS(kalimora_engine_parent_class)->disable(engine);
}

void candidateClicked(IBusEngine *engine, guint index, guint, guint)
{
    const std::shared_ptr<Field> field = fieldOf(engine);
    applyActions(field, field->session.clicked(int(index)));
}

void cursorStep(IBusEngine *engine, Key::Name name)
{
    const std::shared_ptr<Field> field = fieldOf(engine);
    applyActions(field, field->session.key(Key{name, {}, {}}));
}

void destroy(IBusObject *object)
{
    auto *self = reinterpret_cast<KalimoraEngine *>(object);
    if (self->field) {
        theAdvisor->forget(self->field->get());
        delete self->field;
        self->field = nullptr;
    }
    IBUS_OBJECT_CLASS(kalimora_engine_parent_class)->destroy(object);
}

} // namespace

static void kalimora_engine_class_init(KalimoraEngineClass *klass)
{
    IBUS_OBJECT_CLASS(klass)->destroy = destroy;
    IBusEngineClass *engine = IBUS_ENGINE_CLASS(klass);
    engine->process_key_event = processKeyEvent;
    engine->enable = enable;
    engine->focus_out = focusOut;
    engine->reset = reset;
    engine->disable = disable;
    engine->candidate_clicked = candidateClicked;
    // The panel's own arrows and a mouse wheel over the list.
    engine->cursor_down = [](IBusEngine *e) { cursorStep(e, Key::Down); };
    engine->cursor_up = [](IBusEngine *e) { cursorStep(e, Key::Up); };
}

static void kalimora_engine_init(KalimoraEngine *self)
{
    self->field = new std::shared_ptr<Field>(std::make_shared<Field>());
    (*self->field)->engine = IBUS_ENGINE(self);
}

int main(int argc, char **argv)
{
    // --ibus: started by ibus-daemon from the component file, which names this process on the
    // bus; without it (by hand, for debugging) the component registers itself.
    const bool byDaemon = argc > 1 && g_strcmp0(argv[1], "--ibus") == 0;
    ibus_init();
    IBusBus *bus = ibus_bus_new();
    if (!ibus_bus_is_connected(bus)) {
        g_printerr("ibus-engine-kalimora: no IBus daemon to connect to\n");
        return 1;
    }
    // The daemon gone (the session ends, ibus restart): nothing is left to type into.
    g_signal_connect(bus, "disconnected", G_CALLBACK(+[](IBusBus *, gpointer) { ibus_quit(); }), nullptr);

    // The dictionary starts loading now, on the advisor's thread, while IBus sets up the field.
    imcore::Advisor advisor(postToMainLoop);
    theAdvisor = &advisor;

    IBusFactory *factory = ibus_factory_new(ibus_bus_get_connection(bus));
    ibus_factory_add_engine(factory, "kalimora", kalimora_engine_get_type());
    if (byDaemon) {
        ibus_bus_request_name(bus, "org.freedesktop.IBus.Kalimora", 0);
    } else {
        IBusComponent *component = ibus_component_new("org.freedesktop.IBus.Kalimora", "Kalimora arabe",
                                                      KALIMORA_VERSION, "", "", "", "", "");
        ibus_component_add_engine(component,
                                  ibus_engine_desc_new("kalimora", "Arabic (Kalimora)",
                                                       "Arabic in Latin letters", "ar", "", "", "", "us"));
        ibus_bus_register_component(bus, component);
    }
    ibus_main();
    theAdvisor = nullptr;
    return 0;
}
