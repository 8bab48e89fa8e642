// SPDX-License-Identifier: MIT
/**
 * @file test_announcements.cpp
 * @brief What the window tells assistive technologies when the display changes, and when not.
 *
 * Runs on the X11 platform on Xvfb, in the tests' accessibility session (a
 * private D-Bus session with the AT-SPI bus, scripts/a11y-session.sh): the
 * offscreen platform has no accessibility backend, so QAccessible::isActive()
 * could never become true there. The toolkit's AT-SPI bridge is switched on by
 * QT_LINUX_ACCESSIBILITY_ALWAYS_ON (Qt 6.4 reads the bus's enabled properties
 * only once, when the bus appears), and an update handler records the events
 * that would reach the bridge.
 */
#include "engine/model.h"
#include "gui/controller.h"
#include "gui/view.h"

#include "gui/accessibility.h"
#include "gui/platform/atspi_announcer.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using namespace gui;

namespace {

/// @brief One text event as the update handler saw it.
struct SeenEvent {
    QAccessible::Event type; ///< event type
    QObject* object;         ///< the object it is about
    QString shown;           ///< the text the object (a label) showed at the event
    QString description;     ///< the object's accessible description at the event
};

/// @brief Every text event that reached @ref record_event since the list was last cleared.
std::vector<SeenEvent> seen_events;

/// @brief The object and message of each polite announcement that reached @ref record_event.
std::vector<std::pair<QObject*, QString>> seen_announcements;

/// @brief Accessibility update handler that keeps the text events in @ref seen_events.
void record_event(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (type == QAccessible::Announcement) {
        const auto* announced = static_cast<QAccessibleAnnouncementEvent*>(event);
        if (announced->politeness() == QAccessible::AnnouncementPoliteness::Polite)
            seen_announcements.emplace_back(event->object(), announced->message());
        return;
    }
#endif
    if (type != QAccessible::TextInserted && type != QAccessible::TextRemoved &&
        type != QAccessible::TextUpdated && type != QAccessible::TextSelectionChanged)
        return;
    SeenEvent seen{type, event->object(), QString(), QString()};
    if (const auto* label = qobject_cast<QLabel*>(event->object()))
        seen.shown = label->text();
    if (QAccessibleInterface* iface = event->accessibleInterface())
        seen.description = iface->text(QAccessible::Description);
    seen_events.push_back(seen);
}

/**
 * @brief The texts the display showed at each of the recorded events, which must all be
 *        selection changes of @p display: the event on which Orca 43 brailles it again.
 * @note The insertion of nothing and the description with its words before each of them go
 *       to the AT-SPI bus beside Qt's bridge, which no update handler sees
 *       (test_atspi_tree receives them); Qt's own text insertions are none.
 */
QStringList refreshed_texts(const QObject* display) {
    QStringList texts;
    for (const SeenEvent& seen : seen_events) {
        if (seen.type != QAccessible::TextSelectionChanged || seen.object != display)
            return {QStringLiteral("<not only selection changes of the display>")};
        texts << seen.shown;
    }
    return texts;
}

/// @brief The texts of @p list, separated by "|": one table cell's list of announcements.
QStringList texts(const char* list) {
    return QString::fromUtf8(list).split(u'|', Qt::SkipEmptyParts);
}

} // namespace

/**
 * @brief Tests of the display announcements, with the three layers joined.
 */
class TestAnnouncements : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Waits for the session's accessibility bus (nothing listens on it) and the bridge,
    ///        and installs the recording handler.
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(QDBusConnection::sessionBus().isConnected(),
                 "run this test in the accessibility session (ctest's a11y_session fixture)");
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                             QStringLiteral("org.a11y.Bus"));
                     },
                     20000),
                 "the session has no accessibility bus");
        QVERIFY2(QTest::qWaitFor([] { return QAccessible::isActive(); }, 20000),
                 "the AT-SPI bridge did not switch on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1?)");
        previous_handler = QAccessible::installUpdateHandler(record_event);
    }
    /// @brief Puts the previous update handler back.
    void cleanupTestCase() { QAccessible::installUpdateHandler(previous_handler); }

    /// @brief Builds the model, the window and the controller, and shows the window.
    void init() {
        model = std::make_unique<engine::CalculatorModel>();
        view = std::make_unique<CalculatorView>();
        controller = std::make_unique<CalculatorController>(*model, *view);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        display = view->findChild<QLabel*>(QStringLiteral("Display"));
        QVERIFY(display);
        seen_events.clear();
    }
    /// @brief Destroys the three layers.
    void cleanup() {
        controller.reset();
        view.reset();
        model.reset();
        seen_events.clear();
    }

    /**
     * @brief Rows: the text shown, the next one, whether it is a new value, whether that
     *        change is announced, and the announcement's text, the next one's spoken form.
     */
    void set_display_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("new_value");
        QTest::addColumn<bool>("announced");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("fresh digit") << "0"
                                     << "7" << false << true << "7";
        QTest::newRow("result") << "3"
                                << "15" << true << true << "15";
        QTest::newRow("error text")
            << "0"
            << "Err - divide by zero" << true << true << "error, divide by zero";
        QTest::newRow("root entry") << "√16"
                                    << "⁴√16" << false << true << "fourth root of 16";
        QTest::newRow("exponent") << "0"
                                  << "2.5e-07" << true << true
                                  << "2 point 5 times ten to the minus 7";
        QTest::newRow("minus infinity") << "-1e200"
                                        << "-∞" << true << true << "minus infinity";
        QTest::newRow("shorter after backspace") << "42"
                                                 << "4" << false << true << "4";
        QTest::newRow("unchanged text") << "15"
                                        << "15" << false << false << "";
        QTest::newRow("result equal to the text before") << "5"
                                                         << "5" << true << true << "5";
        QTest::newRow("decimal result equal to the text before")
            << "2.5"
            << "2.5" << true << true << "2 point 5";
    }

    /**
     * @brief While an AT listens, a changed text is one selection change of the display, which
     *        describes it by its spoken form then, and one announcement of that spoken form.
     */
    void set_display() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, new_value);
        QFETCH(bool, announced);
        QFETCH(QString, spoken);
        view->set_display(before);
        seen_events.clear();
        seen_announcements.clear();

        view->set_display(after, new_value);
        QCOMPARE(display->text(), after);
        QCOMPARE(refreshed_texts(display), announced ? QStringList{after} : texts(""));
        if (announced)
            QCOMPARE(seen_events.front().description, spoken);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        // The window's polite announcement, once (Qt's own event; older Qt has none).
        std::vector<std::pair<QObject*, QString>> expected;
        if (announced)
            expected.emplace_back(view.get(), spoken);
        QCOMPARE(seen_announcements, expected);
#endif
    }

    /**
     * @brief A display announced again with its text unchanged (a result equal to the entry
     *        before it) is told once more, once for each call, exactly as a changed one.
     */
    void announce_unchanged_text() {
        view->set_display(QStringLiteral("⁴√16"));
        seen_events.clear();
        seen_announcements.clear();
        for (int call = 1; call <= 2; ++call) {
            accessibility::announce_display(display);
            QCOMPARE(refreshed_texts(display), QStringList(call, QStringLiteral("⁴√16")));
            QCOMPARE(seen_events.back().description, QStringLiteral("fourth root of 16"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            QCOMPARE(seen_announcements.size(), std::size_t(call));
            QCOMPARE(seen_announcements.back(),
                     std::make_pair(static_cast<QObject*>(view.get()),
                                    QStringLiteral("fourth root of 16")));
#endif
        }
    }

    /// @brief Rows: an event name as the AT-SPI registry lists it, an event the calculator sends
    ///        itself beside Qt's bridge, and whether the registration asks for it.
    void covers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("covers");
        const QString announcement = QStringLiteral("object:announcement");
        const QString description = QStringLiteral("object:property-change:accessible-description");
        const QString insertion = QStringLiteral("object:text-changed:insert");
        QTest::newRow("Orca 48's registration") << "Object:Announcement:" << announcement << true;
        QTest::newRow("libatspi spelling") << "object:announcement" << announcement << true;
        QTest::newRow("every object event") << "object:" << announcement << true;
        QTest::newRow("every object event, D-Bus spelling") << "Object:" << announcement << true;
        QTest::newRow("every event") << "" << announcement << true;
        QTest::newRow("another object event")
            << "object:text-changed:insert" << announcement << false;
        QTest::newRow("same name, other kind") << "window:announcement" << announcement << false;
        QTest::newRow("longer name") << "object:announcements" << announcement << false;
        QTest::newRow("Orca 43's description registration")
            << "object:property-change:accessible-description" << description << true;
        QTest::newRow("description, D-Bus spelling")
            << "Object:PropertyChange:AccessibleDescription" << description << true;
        QTest::newRow("every property change") << "object:property-change" << description << true;
        QTest::newRow("name, not description")
            << "object:property-change:accessible-name" << description << false;
        QTest::newRow("Orca 43's insertion registration")
            << "object:text-changed:insert" << insertion << true;
        QTest::newRow("every text change") << "object:text-changed" << insertion << true;
        QTest::newRow("deletion, not insertion")
            << "object:text-changed:delete" << insertion << false;
    }

    /// @brief Which registrations make the calculator send the events Qt's bridge cannot.
    void covers() {
        QFETCH(QString, name);
        QFETCH(QString, event);
        QFETCH(bool, covers);
        QCOMPARE(platform::AtspiAnnouncer::covers(name, event), covers);
    }

    /// @brief Rows: keys typed on the window, and the texts announced one by one.
    void keys_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("announced");
        QTest::newRow("12+3=") << "12+3=" << texts("1|12|3|15");
        QTest::newRow("5/0=") << "5/0=" << texts("5|0|Err - divide by zero");
        QTest::newRow("16r4") << "16r4" << texts("1|16|√16|⁴√16");
        QTest::newRow("operator leaves the entry") << "7+" << texts("7");
        // A result, or a new operand, that reads as the display is announced all the same.
        QTest::newRow("1*5=") << "1*5=" << texts("1|5|5");
        QTest::newRow("0+7=") << "0+7=" << texts("7|7");
        QTest::newRow("2+2") << "2+2" << texts("2|2");
        QTest::newRow("= with nothing pending") << "5==" << texts("5|5|5");
        QTest::newRow("Backspace on 0") << "\b" << texts("");
        QTest::newRow("key that is no key") << "t" << texts("");
    }

    /// @brief Each key that changes the display announces the new text once, through set_display.
    void keys() {
        QFETCH(QString, keys);
        QFETCH(QStringList, announced);
        seen_events.clear();
        QTest::keyClicks(view.get(), keys);
        QCOMPARE(refreshed_texts(display), announced);
    }

    /// @brief A click on a key announces the new text the same way.
    void click() {
        seen_events.clear();
        const auto buttons = view->findChildren<QPushButton*>();
        const auto seven = std::find_if(buttons.cbegin(), buttons.cend(),
                                        [](const QPushButton* b) { return b->text() == u"7"; });
        QVERIFY(seven != buttons.cend());
        QTest::mouseClick(*seven, Qt::LeftButton);
        QCOMPARE(refreshed_texts(display), QStringList{QStringLiteral("7")});
    }

private:
    QAccessible::UpdateHandler previous_handler = nullptr;
    std::unique_ptr<engine::CalculatorModel> model;
    std::unique_ptr<CalculatorView> view;
    std::unique_ptr<CalculatorController> controller;
    QLabel* display = nullptr;
};

QTEST_MAIN(TestAnnouncements)
#include "test_announcements.moc"
