// SPDX-License-Identifier: MIT
/**
 * @file test_x11_window.cpp
 * @brief The real calculator binary on a real X server: its window, its icon, and a clean exit.
 *
 * Run under xvfb-run; the program talks to the server through Xlib, so it sees
 * the window exactly as a window manager would, and types and reads the
 * clipboard through xdotool and xclip, as another program on the desktop does.
 * With the argument `frozen-bus`, run in the tests' accessibility session, it
 * starts the calculator while the AT-SPI bus or its registry is frozen instead.
 */
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "a11y_testing.h"
#include "process_testing.h"
#include "test_main.h"

// Xlib defines macros (Bool, Status) that Qt's headers must not see, so it comes after them.
#include "x11_window.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <optional>
#include <utility>

namespace {

using namespace std::chrono_literals;
using process_testing::ProcessFreeze;
using x11_testing::close_and_check_exit;
using x11_testing::DisplayPtr;
using x11_testing::focus_window;
using x11_testing::wait_for_mapped_window;

/// @brief Number of 32-bit items in the window's _NET_WM_ICON property.
unsigned long icon_items(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, remaining = 0;
    unsigned char* data = nullptr;
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                           &items, &remaining, &data) != Success)
        return 0;
    if (data)
        XFree(data);
    return items;
}

/// @brief Runs xdotool with @p args; true when it succeeded.
bool xdotool(const QStringList& args) {
    return process_testing::run(QStringLiteral(XDOTOOL_EXE), args).has_value();
}

/// @brief Waits up to 20 s for the mapped "Calculator" window; the event loop runs meanwhile.
std::optional<Window> wait_for_window(Display* display) {
    return wait_for_mapped_window(display, "Calculator", 20s);
}

/**
 * @brief Starts the calculator and gives it the keyboard focus.
 * @return its window once mapped and focused, or nothing after 20 s
 */
std::optional<Window> start_focused(QProcess& calculator, Display* display) {
    calculator.setProcessChannelMode(QProcess::ForwardedChannels);
    calculator.start(QStringLiteral(CALCULATOR_EXE), {});
    if (!calculator.waitForStarted())
        return std::nullopt;
    const auto window = wait_for_window(display);
    if (!window || !focus_window(display, *window))
        return std::nullopt;
    return window;
}

/// @brief The clipboard's text as xclip reads it, or nothing when no one owns the clipboard.
std::optional<QByteArray> read_clipboard() {
    return process_testing::run(
        QStringLiteral(XCLIP_EXE),
        {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
}

/**
 * @brief Waits up to 10 s until xclip reads @p expected from the clipboard.
 * @return what xclip read last, or "(nothing)" when no one owned the clipboard
 */
QByteArray wait_for_clipboard(const QByteArray& expected) {
    std::optional<QByteArray> text;
    if (QTest::qWaitFor([&] { return (text = read_clipboard()) == expected; }, 10000))
        return expected;
    return text.value_or("(nothing)");
}

/**
 * @brief An owner of the clipboard that answers each request only when told, so that an answer
 * can come after the request it belongs to was given up, and after the next request.
 */
class ManualOwner {
public:
    /// @brief Takes the clipboard on a connection of its own.
    ManualOwner()
        : _display(XOpenDisplay(nullptr)),
          _window(_display ? XCreateSimpleWindow(_display.get(), DefaultRootWindow(_display.get()),
                                                 0, 0, 1, 1, 0, 0, 0)
                           : None) {
        if (!_display)
            return;
        _clipboard = XInternAtom(_display.get(), "CLIPBOARD", False);
        XSetSelectionOwner(_display.get(), _clipboard, _window, CurrentTime);
        XFlush(_display.get());
    }
    ManualOwner(const ManualOwner&) = delete;
    ManualOwner& operator=(const ManualOwner&) = delete;
    ManualOwner(ManualOwner&&) = delete;
    ManualOwner& operator=(ManualOwner&&) = delete;
    ~ManualOwner() {
        if (_display)
            XDestroyWindow(_display.get(), _window);
    }

    /// @brief Whether it owns the clipboard.
    [[nodiscard]] bool owns() const {
        return _display && XGetSelectionOwner(_display.get(), _clipboard) == _window;
    }

    /// @brief Waits up to 5 s for the next request for the clipboard's contents.
    std::optional<XSelectionRequestEvent> next_request() {
        std::optional<XSelectionRequestEvent> request;
        // Nothing within the time leaves the request empty, which the caller checks.
        (void)QTest::qWaitFor(
            [&] {
                while (!request && XPending(_display.get()) > 0) {
                    XEvent event;
                    XNextEvent(_display.get(), &event);
                    if (event.type == SelectionRequest)
                        request = event.xselectionrequest;
                }
                return request.has_value();
            },
            5000);
        return request;
    }

    /// @brief Writes @p text where @p request asked for it and tells the requestor.
    void answer(const XSelectionRequestEvent& request, const QByteArray& text) {
        XChangeProperty(_display.get(), request.requestor, request.property, request.target, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(text.constData()),
                        static_cast<int>(text.size()));
        XEvent notify{};
        notify.xselection.type = SelectionNotify;
        notify.xselection.requestor = request.requestor;
        notify.xselection.selection = request.selection;
        notify.xselection.target = request.target;
        notify.xselection.property = request.property;
        notify.xselection.time = request.time;
        XSendEvent(_display.get(), request.requestor, False, NoEventMask, &notify);
        XFlush(_display.get());
    }

private:
    DisplayPtr _display;
    Window _window;
    Atom _clipboard = None;
};

/**
 * @brief Another program that owns the clipboard: xclip, offering one text until it loses
 * the clipboard, and able to freeze as a hung program does.
 */
class ClipboardOwner {
public:
    ClipboardOwner() = default;
    ClipboardOwner(const ClipboardOwner&) = delete;
    ClipboardOwner& operator=(const ClipboardOwner&) = delete;
    /// @brief Ends xclip, continued first if frozen, so that no stopped process is left behind.
    ~ClipboardOwner() { stop(); }

    /// @brief Takes the clipboard with @p text; true once xclip reads it back.
    bool offer(const QByteArray& text) {
        stop();
        _xclip.start(QStringLiteral(XCLIP_EXE),
                     {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                      QStringLiteral("-i"), QStringLiteral("-quiet")});
        _xclip.waitForStarted();
        _xclip.write(text);
        _xclip.waitForBytesWritten(5000);
        _xclip.closeWriteChannel();
        return wait_for_clipboard(text) == text;
    }

    /// @brief Stops xclip (SIGSTOP): requests reach it and stay unanswered.
    void freeze() { _frozen.emplace(static_cast<pid_t>(_xclip.processId())); }

    /// @brief Continues a frozen xclip, which then answers what it was asked meanwhile.
    void thaw() { _frozen.reset(); }

    /// @brief Ends xclip, if it runs.
    void stop() {
        if (_xclip.state() == QProcess::NotRunning)
            return;
        thaw();
        _xclip.kill();
        _xclip.waitForFinished();
    }

private:
    QProcess _xclip;
    std::optional<ProcessFreeze> _frozen;
};

/**
 * @brief Hears the X server's bell, which a refused paste rings, through XKB's bell events.
 */
class BellWatch {
public:
    /// @brief Opens a connection of its own and asks XKB for every bell rung from now on.
    BellWatch() : _display(XOpenDisplay(nullptr)) {
        int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        _valid =
            _display &&
            XkbQueryExtension(_display.get(), &opcode, &_event_base, &error, &major, &minor) &&
            XkbSelectEvents(_display.get(), XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        if (_valid)
            XSync(_display.get(), False);
    }

    /// @brief Whether XKB is there to tell of bells.
    [[nodiscard]] bool valid() const { return _valid; }

    /// @brief Whether the bell rings within @p timeout_ms (counting one already rung since the
    /// last call); forgets it then.
    bool rang_within(int timeout_ms) {
        const bool rang = QTest::qWaitFor([&] { return take(); }, timeout_ms);
        _rung = false;
        return rang;
    }

private:
    bool take() {
        while (XPending(_display.get())) {
            XEvent event;
            XNextEvent(_display.get(), &event);
            if (event.type == _event_base + XkbEventCode &&
                reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify)
                _rung = true;
        }
        return _rung;
    }

    DisplayPtr _display;
    int _event_base = 0;
    bool _valid = false;
    bool _rung = false;
};

/// @brief The window's pixels: a 24-bit image, as the server holds it.
QImage window_image(Display* display, Window window) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage copy(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            copy.setPixel(x, y, static_cast<QRgb>(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return copy;
}

} // namespace

/**
 * @brief End-to-end tests of the calculator executable on X11.
 */
class TestX11Window : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Rows: whether the binary runs where it was built or copied alone to an empty folder.
    void window_appears_and_closes_data() {
        QTest::addColumn<bool>("copied_alone");
        QTest::newRow("built binary") << false;
        QTest::newRow("binary copied alone to an empty directory") << true;
    }

    /// @brief The binary maps a fixed 460 × 590 "Calculator" window with an icon, exits 0 on close.
    void window_appears_and_closes() {
        QFETCH(bool, copied_alone);
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
        DisplayPtr display(XOpenDisplay(nullptr));
        QVERIFY2(display, "cannot open the X display");

        QString program = QStringLiteral(CALCULATOR_EXE);
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        if (copied_alone) {
            const QString copy = scratch.filePath(QStringLiteral("calculator"));
            QVERIFY(QFile::copy(program, copy));
            program = copy;
        }

        QProcess calculator;
        calculator.setWorkingDirectory(scratch.path());
        calculator.setProcessChannelMode(QProcess::ForwardedChannels);
        calculator.start(program, {});
        QVERIFY(calculator.waitForStarted());

        const auto window = wait_for_window(display.get());
        QVERIFY2(window, "no mapped window titled Calculator");

        XWindowAttributes attributes{};
        QVERIFY(XGetWindowAttributes(display.get(), *window, &attributes));
        QCOMPARE(QSize(attributes.width, attributes.height), QSize(460, 590));

        XSizeHints hints{};
        long supplied = 0;
        QVERIFY(XGetWMNormalHints(display.get(), *window, &hints, &supplied));
        QVERIFY(hints.flags & PMinSize);
        QVERIFY(hints.flags & PMaxSize);
        QCOMPARE(QSize(hints.min_width, hints.min_height), QSize(460, 590));
        QCOMPARE(QSize(hints.max_width, hints.max_height), QSize(460, 590));

        // The embedded icon travels with the binary: a 64×64 icon is 2 + 64·64 items.
        QVERIFY(icon_items(display.get(), *window) > 2);

        close_and_check_exit(display.get(), *window, calculator);
    }

    /**
     * @brief Copy and paste work with xclip as the other program, refused text changes nothing,
     * the display's menu pastes, and a long number moves no key.
     */
    void clipboard_with_another_program() {
        DisplayPtr display(XOpenDisplay(nullptr));
        QVERIFY2(display, "cannot open the X display");
        QProcess calculator;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The user's number format, for a pasted "1.234,5".
        env.insert(QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8"));
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_NUMERIC"));
        calculator.setProcessEnvironment(env);
        const auto window = start_focused(calculator, display.get());
        QVERIFY2(window, "no focused window titled Calculator");

        // Copies what the display shows and waits until xclip reads @p expected.
        const auto copied = [&](const QByteArray& expected) {
            if (!xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")}))
                return QByteArray("(xdotool failed)");
            return wait_for_clipboard(expected);
        };
        // Another program takes the clipboard with a text and keeps it until it loses it.
        ClipboardOwner xclip;
        const auto offer = [&](const QByteArray& text) { return xclip.offer(text); };

        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("12+3")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QCOMPARE(copied("15"), QByteArray("15"));

        QVERIFY(offer("1.234,5\n"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        QCOMPARE(copied("1234.5"), QByteArray("1234.5"));

        QVERIFY(offer("OS: release 17.2"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+Insert")}));
        QCOMPARE(copied("1234.5"), QByteArray("1234.5"));

        // The display's menu by the Menu key: Copy, then Paste; Down twice and Return pastes.
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("+")}));
        QVERIFY(offer("0,5"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Menu")}));
        QVERIFY(
            xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("200"),
                     QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
        QVERIFY(focus_window(display.get(), *window));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QCOMPARE(copied("1235"), QByteArray("1235"));

        // A long number runs past the display's edge; nothing outside the display changes.
        const QRect display_rect(14, 14, 344, 82);
        const auto outside_display = [&] {
            QImage image = window_image(display.get(), *window);
            for (int y = display_rect.top(); y <= display_rect.bottom(); ++y)
                for (int x = display_rect.left(); x <= display_rect.right(); ++x)
                    image.setPixel(x, y, 0);
            return image;
        };
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")}));
        QTRY_COMPARE(read_clipboard().value_or(""), QByteArray("1235"));
        const QImage before = outside_display();
        QVERIFY(!before.isNull());
        QVERIFY(offer("0." + QByteArray(60, '7')));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        QVERIFY(xdotool({QStringLiteral("type"), QString(40, u'3')}));
        QCOMPARE(copied("0." + QByteArray(60, '7') + QByteArray(40, '3')),
                 "0." + QByteArray(60, '7') + QByteArray(40, '3'));
        QCOMPARE(outside_display(), before);

        xclip.stop();
        close_and_check_exit(display.get(), *window, calculator);
    }

    /**
     * @brief A frozen clipboard owner never holds the window up: keys typed after Ctrl+V and
     * after opening the display's menu show at once, a paste left alone is refused with the
     * desktop's beep within a second, the owner's late answer pastes nothing, and pasting
     * works again once the owner answers.
     */
    void paste_with_a_frozen_owner() {
        DisplayPtr display(XOpenDisplay(nullptr));
        QVERIFY2(display, "cannot open the X display");
        BellWatch bell;
        QVERIFY2(bell.valid(), "the X server has no XKB, which tells of the bell");
        QProcess calculator;
        const auto window = start_focused(calculator, display.get());
        QVERIFY2(window, "no focused window titled Calculator");
        const Atom clipboard = XInternAtom(display.get(), "CLIPBOARD", False);
        ClipboardOwner xclip;

        // Ctrl+C after the keys takes the clipboard from the frozen owner; a window that
        // waited for that owner would do so only seconds later.
        const auto keys_show_at_once = [&](const QStringList& keys, const QByteArray& shown) {
            const Window frozen = XGetSelectionOwner(display.get(), clipboard);
            if (!xdotool(QStringList{QStringLiteral("key")} + keys +
                         QStringList{QStringLiteral("ctrl+c")}))
                return QByteArray("(xdotool failed)");
            if (!QTest::qWaitFor(
                    [&] { return XGetSelectionOwner(display.get(), clipboard) != frozen; }, 1000))
                return QByteArray("(the window did not copy within a second)");
            return wait_for_clipboard(shown);
        };

        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("12")}));
        QVERIFY(xclip.offer("45"));
        xclip.freeze();
        QCOMPARE(keys_show_at_once({QStringLiteral("ctrl+v"), QStringLiteral("3")}, "123"),
                 QByteArray("123"));
        // The key dropped the paste: no beep, and the answer, once it comes, is not pasted.
        xclip.thaw();
        QVERIFY(!bell.rang_within(800));

        // Ctrl+V left alone, twice: refused with one beep within a second, nothing changed,
        // and the late answer is not pasted either.
        QVERIFY(xclip.offer("45"));
        xclip.freeze();
        QVERIFY(
            xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v"), QStringLiteral("ctrl+v")}));
        QVERIFY(bell.rang_within(1000));
        xclip.thaw();
        QVERIFY(!bell.rang_within(800));
        QCOMPARE(keys_show_at_once({}, "123"), QByteArray("123"));

        // The display's menu opens and closes at once with a frozen owner.
        QVERIFY(xclip.offer("45"));
        xclip.freeze();
        QCOMPARE(
            keys_show_at_once(
                {QStringLiteral("Menu"), QStringLiteral("Escape"), QStringLiteral("4")}, "1234"),
            QByteArray("1234"));
        QVERIFY(!bell.rang_within(800));

        // An owner that answers is pasted from again.
        xclip.thaw();
        QVERIFY(xclip.offer("45"));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
        QCOMPARE(wait_for_clipboard("45"), QByteArray("45"));

        xclip.stop();
        close_and_check_exit(display.get(), *window, calculator);
    }

    /**
     * @brief A key typed right after Escape closes the display's menu reaches the display, even
     *        when the X server still sends it to the menu.
     * @note The calculator is stopped while its menu is open, so that Escape and the next key
     *       both reach the X server before the menu's keyboard grab ends: the order a fast
     *       typist makes on a busy machine.
     */
    void key_right_after_the_menu() {
        DisplayPtr display(XOpenDisplay(nullptr));
        QVERIFY2(display, "cannot open the X display");
        QProcess calculator;
        const auto window = start_focused(calculator, display.get());
        QVERIFY2(window, "no focused window titled Calculator");
        QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("123")}));
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Menu")}));
        QVERIFY2(QTest::qWaitFor([&] { return x11_testing::popup_mapped(display.get()); }, 10000),
                 "the display's menu did not open");

        ProcessFreeze frozen(static_cast<pid_t>(calculator.processId()));
        QVERIFY(frozen.ok());
        const bool typed =
            xdotool({QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("4")});
        frozen.thaw();
        QVERIFY(typed);
        QVERIFY2(QTest::qWaitFor([&] { return !x11_testing::popup_mapped(display.get()); }, 10000),
                 "Escape did not close the menu");
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
        QCOMPARE(wait_for_clipboard("1234"), QByteArray("1234"));

        close_and_check_exit(display.get(), *window, calculator);
    }

    /**
     * @brief An answer that comes after its paste was given up, and after the next paste was
     * asked for, is never taken for the next one's: the next paste takes its own answer.
     */
    void late_answer_is_not_the_next_pastes() {
        DisplayPtr display(XOpenDisplay(nullptr));
        QVERIFY2(display, "cannot open the X display");
        QProcess calculator;
        const auto window = start_focused(calculator, display.get());
        QVERIFY2(window, "no focused window titled Calculator");
        ManualOwner owner;
        QVERIFY(owner.owns());

        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        const std::optional<XSelectionRequestEvent> first = owner.next_request();
        QVERIFY2(first, "the first paste asked the owner nothing");
        // Longer than the calculator waits for an answer: the first paste is refused.
        QTest::qWait(1000);
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+v")}));
        const std::optional<XSelectionRequestEvent> second = owner.next_request();
        QVERIFY2(second, "the second paste asked the owner nothing");
        owner.answer(*first, "111");
        // The calculator reads the late answer before the second one is written.
        QTest::qWait(300);
        owner.answer(*second, "222");
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
        QCOMPARE(wait_for_clipboard("222"), QByteArray("222"));

        close_and_check_exit(display.get(), *window, calculator);
    }

    /**
     * @brief Rows: keys typed, in pieces with "⌫" for Backspace, and the display they end with.
     *
     * Each row once showed one number, or an error text, and then computed with another.
     * "²" is pressed as its own key, as on a French keyboard: xdotool maps it to a spare
     * key code first, and a piece typed on at once could arrive before that mapping.
     */
    void display_computes_what_it_shows_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QByteArray>("shown");

        const QString nines(200, u'9');
        QTest::newRow("200 digits × 200 digits × 5 =")
            << QStringList{nines + u'*' + nines + QStringLiteral("*5=")}
            << QByteArray("Err - overflow");
        QTest::newRow("3 ² + 1 =")
            << QStringList{QStringLiteral("3"), QStringLiteral("²"), QStringLiteral("+1=")}
            << QByteArray("4");
        QTest::newRow("16 √ ² =") << QStringList{QStringLiteral("16r"), QStringLiteral("²"),
                                                 QStringLiteral("=")}
                                  << QByteArray("4");
        QTest::newRow("5 ÷ 0 = √ ⌫ 5 . 1")
            << QStringList{QStringLiteral("5/0=r"), QStringLiteral("⌫"), QStringLiteral("5.1")}
            << QByteArray("5.1");
        QTest::newRow("99999999999 × 9999999 = √ ⌫ 5 + 1 =")
            << QStringList{QStringLiteral("99999999999*9999999=r"), QStringLiteral("⌫"),
                           QStringLiteral("5+1=")}
            << QByteArray("6");
        QTest::newRow("1 + √ ⌫ 5 =")
            << QStringList{QStringLiteral("1+r"), QStringLiteral("⌫"), QStringLiteral("5=")}
            << QByteArray("6");
    }

    /// @brief Typed into the real window, each row ends showing what a user expects.
    void display_computes_what_it_shows() {
        QFETCH(QStringList, keys);
        QFETCH(QByteArray, shown);

        DisplayPtr display(XOpenDisplay(nullptr));
        QVERIFY2(display, "cannot open the X display");
        QProcess calculator;
        const auto window = start_focused(calculator, display.get());
        QVERIFY2(window, "no focused window titled Calculator");

        for (const QString& piece : keys) {
            if (piece == u"⌫")
                QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("BackSpace")}));
            else if (piece == u"²")
                QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("--delay"),
                                 QStringLiteral("100"), QStringLiteral("twosuperior")}));
            else
                QVERIFY(xdotool({QStringLiteral("type"), piece}));
        }
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+c")}));
        QCOMPARE(wait_for_clipboard(shown), shown);

        close_and_check_exit(display.get(), *window, calculator);
    }
};

/**
 * @brief The calculator started while the AT-SPI bus or its registry is frozen, with no
 *        screen reader; run as `test_x11_window frozen-bus` in the accessibility session.
 *
 * Qt's bridge, made in the view's constructor, connects there at once to a bus the X root
 * window names; with the bus's status on it connects, and registers with the registry,
 * right after. It waits for every one of those calls on the GUI thread.
 */
class TestX11FrozenBus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Checks the display and the session; nothing of the developer's switches applies.
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
        QVERIFY2(a11y_testing::in_session(),
                 "run this test in the accessibility session (ctest's a11y_session fixture)");
        qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
        qunsetenv("NO_AT_BRIDGE");
        _display.reset(XOpenDisplay(nullptr));
        QVERIFY2(_display, "cannot open the X display");
    }

    /**
     * @brief Rows: the daemon frozen, by the session script's name; whether the X root window
     *        names the AT-SPI bus (AT_SPI_BUS, as the bus launcher of a GNOME, MATE or Xfce
     *        session on X11 sets it); the status flag turned on, if any.
     */
    void frozen_at_start_data() {
        QTest::addColumn<QByteArray>("daemon");
        QTest::addColumn<bool>("root_window_address");
        QTest::addColumn<QString>("status");
        for (const auto& [daemon, name] :
             {std::pair{"registry-pid", "AT-SPI registry"}, std::pair{"bus-pid", "AT-SPI bus"}})
            for (const bool root_window_address : {false, true})
                for (const char* status : {"", "IsEnabled", "ScreenReaderEnabled"})
                    QTest::addRow("%s, %s, %s%s", name,
                                  root_window_address ? "root-window address"
                                                      : "no root-window address",
                                  *status ? status : "status off", *status ? " on" : "")
                        << QByteArray(daemon) << root_window_address << QString::fromLatin1(status);
    }

    /**
     * @brief The calculator started while the daemon is frozen: its window comes at once and
     *        takes keys while the daemon stays frozen, and the calculator says once on stderr
     *        that assistive technologies will not find it.
     */
    void frozen_at_start() {
        QFETCH(QByteArray, daemon);
        QFETCH(bool, root_window_address);
        QFETCH(QString, status);
        if (root_window_address) {
            const QByteArray address = a11y_testing::bus_address();
            QVERIFY2(!address.isEmpty(), "the session bus did not tell the AT-SPI bus's address");
            XChangeProperty(_display.get(), DefaultRootWindow(_display.get()), at_spi_bus(),
                            XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(address.constData()),
                            static_cast<int>(address.size()));
            XSync(_display.get(), False);
        }
        if (!status.isEmpty())
            QVERIFY2(a11y_testing::set_status(status, true), "the bus launcher took no status");

        QProcess calculator;
        calculator.setStandardOutputFile(QProcess::nullDevice());
        std::optional<Window> window;
        qint64 shown_after = 0;
        bool typed = false;
        QByteArray shown;
        {
            const ProcessFreeze frozen(a11y_testing::session_pid(daemon.constData()));
            QVERIFY(frozen.ok());
            QElapsedTimer clock;
            clock.start();
            calculator.start(QStringLiteral(CALCULATOR_EXE), {});
            window = wait_for_window(_display.get());
            shown_after = clock.elapsed();
            if (window && focus_window(_display.get(), *window)) {
                typed = xdotool({QStringLiteral("type"), QStringLiteral("2+2")}) &&
                        xdotool({QStringLiteral("key"), QStringLiteral("Return"),
                                 QStringLiteral("ctrl+c")});
                shown = wait_for_clipboard("4");
            }
        }
        QVERIFY2(window, "no mapped window titled Calculator");
        // A bound far below the 25 s QtDBus waits for an answer.
        QCOMPARE_LT(shown_after, 1000);
        QVERIFY(typed);
        QCOMPARE(shown, QByteArray("4"));

        close_and_check_exit(_display.get(), *window, calculator);
        QCOMPARE(calculator.readAllStandardError().count(
                     "assistive technologies will not find this window"),
                 1);
    }

    /// @brief The root window and the bus's status as each row found them.
    void cleanup() {
        XDeleteProperty(_display.get(), DefaultRootWindow(_display.get()), at_spi_bus());
        XSync(_display.get(), False);
        for (const char* flag : {"IsEnabled", "ScreenReaderEnabled"})
            QVERIFY(a11y_testing::set_status(QString::fromLatin1(flag), false));
    }

private:
    /// @brief The root window's property that names the AT-SPI bus.
    Atom at_spi_bus() const { return XInternAtom(_display.get(), "AT_SPI_BUS", False); }

    DisplayPtr _display;
};

/// @brief Runs the window's cases, or with `frozen-bus` first those of a frozen AT-SPI bus.
int main(int argc, char** argv) {
    return test_main::run_chosen<TestX11Window, TestX11FrozenBus>(argc, argv, "frozen-bus");
}
#include "test_x11_window.moc"
