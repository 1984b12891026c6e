#include "app/wayland.h"

#include <QByteArray>
#include <QObject>
#include <QTest>

#include "clientconnection.h"

#include <cstdint>
#include <cstring>

// The program's stand-in for the Wayland client library's wl_proxy_marshal_flags: every request
// reaches the compositor exactly as the library would have written it, however many arguments
// it has, and only a maximise request of a toplevel that refuses maximising stays behind. The
// compositor here is the other end of a socket pair, read as the wire format says.
class tst_RequestFilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void maximiseRequests_data();
    void maximiseRequests();
    void everyArgumentHandedOn_data();
    void everyArgumentHandedOn();
};

namespace {

using clientconnection::Connection;
using clientconnection::surfaceInterface;
using clientconnection::surfaceRequests;

// Only their names and signatures matter to the client library.
const wl_message toplevelRequests[] = {
    {"destroy", "", nullptr},       {"set_parent", "?o", nullptr},         {"set_title", "s", nullptr},
    {"set_app_id", "s", nullptr},   {"show_window_menu", "ouii", nullptr}, {"move", "ou", nullptr},
    {"resize", "ouu", nullptr},     {"set_max_size", "ii", nullptr},       {"set_min_size", "ii", nullptr},
    {"set_maximized", "", nullptr}, {"unset_maximized", "", nullptr},
};
const wl_interface toplevelInterface{"xdg_toplevel", 1, 11, toplevelRequests, 0, nullptr};

// Twelve arguments after the five fixed ones: all but the first go on the stack. As request 0 it
// goes straight through; as request 9 of a toplevel, past the question whether it refuses.
constexpr char manySignature[] = "iuifsaoiiuuf";
const wl_message manyRequests[] = {
    {"many", manySignature, nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"", "", nullptr},
    {"many", manySignature, nullptr},
};
const wl_interface manyInterface{"xdg_toplevel", 1, 10, manyRequests, 0, nullptr};

void *refusedToplevel = nullptr;
// Also overwrites every register a call may change, as the program's own question may: the
// stand-in has to keep the arguments itself.
bool refusesMaximize(void *toplevel)
{
    asm volatile("movq $-1, %%rdi\n\tmovq $-1, %%rsi\n\tmovq $-1, %%rdx\n\tmovq $-1, %%rcx\n\t"
                 "movq $-1, %%r8\n\tmovq $-1, %%r9\n\tmovq $-1, %%r10\n\tmovq $-1, %%r11"
                 :
                 :
                 : "rdi", "rsi", "rdx", "rcx", "r8", "r9", "r10", "r11");
    return toplevel == refusedToplevel;
}

// The wire format: 32-bit words in the host's order, each message headed by its object and its
// size (high half) with its request number (low half).
class Message
{
public:
    explicit Message(const QByteArray &bytes)
        : m_bytes(bytes)
    {}
    std::uint32_t word()
    {
        std::uint32_t value = 0;
        if (m_at + 4 <= m_bytes.size())
            std::memcpy(&value, m_bytes.constData() + m_at, 4);
        m_at += 4;
        return value;
    }
    QByteArray bytes(std::uint32_t size)
    {
        const QByteArray taken = m_bytes.mid(m_at, size);
        m_at += (size + 3) & ~3u;
        return taken;
    }
    bool atEnd() const { return m_at == m_bytes.size(); }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

} // namespace

void tst_RequestFilter::initTestCase()
{
    if (!wayland::holdsRequestsBack())
        QSKIP("this build takes maximise requests back instead of holding them back");
    wayland::setMaximizeRefusedFor(&refusesMaximize);
}

void tst_RequestFilter::cleanup()
{
    refusedToplevel = nullptr;
}

void tst_RequestFilter::maximiseRequests_data()
{
    QTest::addColumn<bool>("toplevel"); // an xdg_toplevel, or a wl_surface
    QTest::addColumn<bool>("refusing"); // the window refuses maximising
    QTest::addColumn<std::uint32_t>("request");
    QTest::addColumn<bool>("sent");
    QTest::newRow("set_maximized of a refusing window") << true << true << 9u << false;
    QTest::newRow("set_maximized of another window") << true << false << 9u << true;
    QTest::newRow("unset_maximized of a refusing window") << true << true << 10u << true;
    QTest::newRow("set_min_size of a refusing window") << true << true << 8u << true;
    QTest::newRow("request 9 of a surface") << false << true << 9u << true;
}

void tst_RequestFilter::maximiseRequests()
{
    QFETCH(bool, toplevel);
    QFETCH(bool, refusing);
    QFETCH(std::uint32_t, request);
    QFETCH(bool, sent);
    Connection connection;
    QVERIFY(connection.connected());
    wl_proxy *proxy = connection.proxy(toplevel ? &toplevelInterface : &surfaceInterface);
    if (refusing)
        refusedToplevel = proxy;
    const wl_message &message = (toplevel ? toplevelRequests : surfaceRequests)[request];
    const int arguments = int(std::strlen(message.signature));
    const QByteArray wire = [&] {
        if (arguments == 0)
            wl_proxy_marshal_flags(proxy, request, nullptr, 1, 0);
        else if (arguments == 2)
            wl_proxy_marshal_flags(proxy, request, nullptr, 1, 0, 837, 591);
        else
            wl_proxy_marshal_flags(proxy, request, nullptr, 1, 0, 1, 2, 3, 4);
        return connection.sent();
    }();
    if (!sent) {
        QCOMPARE(wire, QByteArray());
        return;
    }
    Message read(wire);
    QCOMPARE(read.word(), wl_proxy_get_id(proxy));
    const std::uint32_t size = 8 + 4 * arguments;
    QCOMPARE(read.word(), size << 16 | request);
    for (int i = 0; i < arguments; ++i)
        QCOMPARE(read.word(), arguments == 2 ? std::uint32_t(i == 0 ? 837 : 591) : std::uint32_t(i + 1));
    QVERIFY(read.atEnd());
}

void tst_RequestFilter::everyArgumentHandedOn_data()
{
    QTest::addColumn<std::uint32_t>("request");
    QTest::newRow("straight through") << 0u;
    QTest::newRow("past the question") << 9u;
}

// Ints, fixed-point numbers, a string, an array and an object, in registers and on the stack.
void tst_RequestFilter::everyArgumentHandedOn()
{
    QFETCH(std::uint32_t, request);
    Connection connection;
    QVERIFY(connection.connected());
    wl_proxy *many = connection.proxy(&manyInterface);
    wl_proxy *object = connection.proxy(&surfaceInterface);
    char contents[] = "seven b";
    wl_array array{sizeof contents - 1, sizeof contents, contents};
    wl_proxy_marshal_flags(many, request, nullptr, 1, 0, -7, 4000000000u, 0x11223344, wl_fixed_from_int(-3),
                           "kalimora", &array, object, 2147483647, -2147483647 - 1, 0u, 0xffffffffu,
                           wl_fixed_from_double(2.5));
    const QByteArray wire = connection.sent();
    Message read(wire);
    QCOMPARE(read.word(), wl_proxy_get_id(many));
    QCOMPARE(read.word(), std::uint32_t(wire.size()) << 16 | request);
    QCOMPARE(std::int32_t(read.word()), -7);
    QCOMPARE(read.word(), 4000000000u);
    QCOMPARE(read.word(), 0x11223344u);
    QCOMPARE(std::int32_t(read.word()), wl_fixed_from_int(-3));
    QCOMPARE(read.word(), std::uint32_t(sizeof "kalimora"));
    QCOMPARE(read.bytes(sizeof "kalimora"), QByteArray("kalimora", sizeof "kalimora"));
    QCOMPARE(read.word(), std::uint32_t(array.size));
    QCOMPARE(read.bytes(std::uint32_t(array.size)), QByteArray(contents, int(array.size)));
    QCOMPARE(read.word(), wl_proxy_get_id(object));
    QCOMPARE(std::int32_t(read.word()), 2147483647);
    QCOMPARE(std::int32_t(read.word()), -2147483647 - 1);
    QCOMPARE(read.word(), 0u);
    QCOMPARE(read.word(), 0xffffffffu);
    QCOMPARE(std::int32_t(read.word()), wl_fixed_from_double(2.5));
    QVERIFY(read.atEnd());
}

QTEST_GUILESS_MAIN(tst_RequestFilter)
#include "tst_requestfilter.moc"
