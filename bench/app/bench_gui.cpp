// SPDX-License-Identifier: MIT
/**
 * @file bench_gui.cpp
 * @brief Cost of showing a display text, and of one whole key press from the window to the model
 * and back.
 *
 * Runs on the offscreen platform with the application font loaded and the
 * window shown, as the program does at start. A round trip is a key event sent
 * to the window (QTest::keyClick: shortcut override, press and release), the
 * view's signal, the controller, the model, and set_display; the variants then
 * let the label lay out again (the layout request it posted) or process every
 * pending event (layout, repaint into the backing store, flush).
 *
 * Each iteration presses a digit and then Backspace, which puts the entry back,
 * so every key changes the label's text; the "per_key" counter is half the
 * iteration time.
 *
 * BM_round_trip_until_shown waits after each key until the display shows the
 * key's text, however the key gets there. bench/app/atspi.sh runs it on X11 with
 * the toolkit's AT-SPI bridge switched on and an AT-SPI client listening (the
 * bridge then hands every key to the accessibility registry first, and sends
 * the display's text change); here, without an assistive technology, it is the
 * plain round trip.
 */
#include "engine/model.h"
#include "gui/accessibility.h"
#include "gui/controller.h"
#include "gui/history_model.h"
#include "gui/history_store.h"
#include "gui/history_window.h"
#include "gui/main.h"
#include "gui/view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// @brief What a round trip does after the model's text reached the label.
enum class After {
    nothing,   ///< the label holds the new text; layout and paint still pending
    relayout,  ///< the posted layout request is handled, the label's geometry settles
    all_events ///< every pending event: relayout, repaint, flush to the backing store
};

/// @brief The program's three parts as its start function builds them, the window shown.
struct Calculator {
    engine::CalculatorModel model;
    gui::CalculatorView view;
    gui::CalculatorController controller{model, view};

    /// @brief Shows the window, waits until it is exposed and handles the pending events.
    Calculator() {
        view.show();
        (void)QTest::qWaitForWindowExposed(&view);
        QApplication::processEvents();
    }

    /// @brief Types @p digits on the keyboard and lets every event settle.
    void type(const std::string& digits) {
        for (const char c : digits)
            QTest::keyClick(&view, c);
        QApplication::processEvents();
    }
};

/// @brief Handles the events @p after names, once the new text has reached the label.
void settle(After after) {
    switch (after) {
    case After::nothing:
        break;
    case After::relayout:
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        break;
    case After::all_events:
        QApplication::processEvents();
        break;
    }
}

/// @brief Times set_display alternating 7- and 8-digit texts, then the settling the argument picks.
void BM_set_display(benchmark::State& st) {
    Calculator calculator;
    const QString texts[] = {QStringLiteral("12345678"), QStringLiteral("1234567")};
    const auto after = static_cast<After>(st.range(0));
    int i = 0;
    for (auto _ : st) {
        calculator.view.set_display(texts[i ^= 1]);
        settle(after);
    }
    QApplication::processEvents();
    st.SetLabel(after == After::nothing    ? "text set"
                : after == After::relayout ? "text set, relayout"
                                           : "text set, all events");
}
BENCHMARK(BM_set_display)->DenseRange(0, 2);

/**
 * @brief Times the spoken form of a display text, in the words of the catalogue installed
 *        (German: every word is looked up in it).
 * @note The argument picks the text: a plain number, a decimal, an exponent, a root, a root
 *       whose degree ICU spells as an ordinal, an error text.
 */
void BM_spoken_display(benchmark::State& st) {
    static const QString texts[] = {
        QStringLiteral("12345678"), QStringLiteral("-1234.5678"),
        QStringLiteral("2.5e-07"),  QStringLiteral("⁴√16"),
        QStringLiteral("²²√8"),     QStringLiteral("Err - divide by zero")};
    // Installed for this benchmark only, so the others keep the program's own words.
    QTranslator german;
    const bool loaded = german.load(QStringLiteral("calculator_de"), QStringLiteral(":/i18n")) &&
                        QCoreApplication::installTranslator(&german);
    const QString& text = texts[st.range(0)];
    for (auto _ : st)
        benchmark::DoNotOptimize(gui::accessibility::spoken_display(text));
    st.SetLabel((loaded ? "German: " : "English: ") + text.toStdString());
    QCoreApplication::removeTranslator(&german);
}
BENCHMARK(BM_spoken_display)->DenseRange(0, 5);

/// @brief Times "8" then Backspace typed on a seven-digit entry, settling after each key.
void BM_round_trip_digit_and_backspace(benchmark::State& st) {
    Calculator calculator;
    calculator.type("1234567");
    const auto after = static_cast<After>(st.range(0));
    for (auto _ : st) {
        QTest::keyClick(&calculator.view, '8');
        settle(after);
        QTest::keyClick(&calculator.view, Qt::Key_Backspace);
        settle(after);
    }
    QApplication::processEvents();
    st.counters["per_key"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    st.SetLabel(after == After::nothing    ? "8 and Backspace"
                : after == After::relayout ? "8 and Backspace, relayout"
                                           : "8 and Backspace, all events");
}
BENCHMARK(BM_round_trip_digit_and_backspace)->DenseRange(0, 2);

/**
 * @brief Times "8" then Backspace on whatever entry @p calculator holds, every pending event
 * handled after each key; reports the time per key.
 */
void time_digit_and_backspace(benchmark::State& st, Calculator& calculator) {
    for (auto _ : st) {
        QTest::keyClick(&calculator.view, '8');
        QApplication::processEvents();
        QTest::keyClick(&calculator.view, Qt::Key_Backspace);
        QApplication::processEvents();
    }
    st.counters["per_key"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

/// @brief The same pair on a 100000-digit entry: the label lays out a text that long each time.
void BM_round_trip_100000_digit_entry(benchmark::State& st) {
    Calculator calculator;
    calculator.type("1");
    calculator.model.state.current_input = std::string(100000, '7');
    QTest::keyClick(&calculator.view, Qt::Key_Backspace);
    QApplication::processEvents();
    time_digit_and_backspace(st, calculator);
}
BENCHMARK(BM_round_trip_100000_digit_entry)->Unit(benchmark::kMillisecond);

/// @brief The longest text a paste takes: "0." and 998 sevens.
QString longest_paste() {
    return QStringLiteral("0.") + QString(int(engine::MAX_PASTE_LENGTH) - 2, u'7');
}

/**
 * @brief Times Ctrl+V of the longest text a paste takes, every pending event handled.
 * @note "0" is shown again between two pastes, untimed, so that every paste is read,
 *       checked, shown and painted in full; the clipboard is the offscreen platform's own.
 */
void BM_paste_longest(benchmark::State& st) {
    Calculator calculator;
    QGuiApplication::clipboard()->setText(longest_paste());
    for (auto _ : st) {
        // The model needs no reset: a paste replaces the entry it holds.
        st.PauseTiming();
        calculator.view.set_display(QStringLiteral("0"));
        QApplication::processEvents();
        st.ResumeTiming();
        QTest::keyClick(&calculator.view, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    }
    st.SetLabel(std::to_string(calculator.view.findChild<QLabel*>()->text().size()) +
                " characters shown");
}
BENCHMARK(BM_paste_longest)->Unit(benchmark::kMicrosecond);

/// @brief Times "8" then Backspace after the longest paste: the keys that follow it.
void BM_round_trip_after_longest_paste(benchmark::State& st) {
    Calculator calculator;
    QGuiApplication::clipboard()->setText(longest_paste());
    QTest::keyClick(&calculator.view, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    time_digit_and_backspace(st, calculator);
}
BENCHMARK(BM_round_trip_after_longest_paste)->Unit(benchmark::kMicrosecond);

/// @brief Handles events until @p display shows @p text.
void wait_until_shown(const QLabel& display, const QString& text) {
    while (display.text() != text)
        QApplication::processEvents();
}

/// @brief Times "8" then Backspace on a seven-digit entry, each key until its text is shown.
void BM_round_trip_until_shown(benchmark::State& st) {
    Calculator calculator;
    const auto* display = calculator.view.findChild<QLabel*>(QStringLiteral("Display"));
    const QString entry = QStringLiteral("1234567");
    const QString longer = entry + u'8';
    for (const QChar c : entry)
        QTest::keyClick(&calculator.view, c.toLatin1());
    wait_until_shown(*display, entry);
    for (auto _ : st) {
        QTest::keyClick(&calculator.view, '8');
        wait_until_shown(*display, longer);
        QTest::keyClick(&calculator.view, Qt::Key_Backspace);
        wait_until_shown(*display, entry);
    }
    QApplication::processEvents();
    st.counters["per_key"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    st.SetLabel(QAccessible::isActive() ? "AT-SPI bridge active" : "no assistive technology");
}
BENCHMARK(BM_round_trip_until_shown);

/**
 * @brief Times "3" then "!" (a calculation, 3! = 6) on the window, every pending event
 *        handled after each key (the relayout, the repaint, and the history's handover to
 *        its store when its timer is due).
 * @note The argument: 0 with no history attached, as before the history; 1 with the history
 *       and its store, the store's file in a scratch state home; 2 the same with 1000
 *       calculations already in it, so that every "!" drops the oldest; 3 with the history
 *       and "Keep history after closing" off, so that the store writes nothing. The store
 *       writes on its own thread; what is timed is the GUI thread's part, and what the
 *       worker's writes cost it.
 */
void BM_key_adding_a_calculation(benchmark::State& st) {
    QTemporaryDir scratch;
    qputenv("XDG_STATE_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    gui::HistoryStore store;
    gui::HistoryModel history(&store);
    Calculator calculator;
    gui::HistoryWindow window(history, &calculator.view);
    if (st.range(0) > 0) {
        calculator.controller.attach_history(history, window);
        if (st.range(0) == 3)
            store.set_keep(false);
        store.start();
    }
    if (st.range(0) == 2)
        history.add(std::vector<engine::Calculation>(engine::History::MAX_ENTRIES,
                                                     {"+", {"12", "3"}, "15"}));
    QApplication::processEvents();
    for (auto _ : st) {
        QTest::keyClick(&calculator.view, '3');
        settle(After::all_events);
        QTest::keyClick(&calculator.view, '!');
        settle(After::all_events);
    }
    QApplication::processEvents();
    st.counters["per_key"] = benchmark::Counter(2, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
    static const char* const labels[] = {"3 and !, no history", "3 and !, history and store",
                                         "3 and !, history of 1000 and store",
                                         "3 and !, history, the store keeping nothing"};
    st.SetLabel(labels[st.range(0)]);
}
BENCHMARK(BM_key_adding_a_calculation)->DenseRange(0, 3);

/// @brief A history file of @p count calculations in @p scratch's state home, as the store
///        finds it.
void write_history_file(const QTemporaryDir& scratch, std::size_t count) {
    const QString directory =
        scratch.filePath(QStringLiteral("state/io.github.desktopcalc.calculator"));
    QDir().mkpath(directory);
    QFile file(directory + QStringLiteral("/history"));
    if (file.open(QIODevice::WriteOnly))
        file.write(
            engine::history_file::write(std::vector<engine::Calculation>(
                                            count, {"×", {"1234.25", "1234567"}, "1523741.42"}))
                .c_str());
}

/**
 * @brief Times a store's start with a file of 1000 calculations until the window's list has
 *        them: the worker thread's start, the setting's and the file's read, and the list's
 *        filling on the GUI thread.
 */
void BM_history_load_1000(benchmark::State& st) {
    QTemporaryDir scratch;
    qputenv("XDG_STATE_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("state"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
    write_history_file(scratch, engine::History::MAX_ENTRIES);
    for (auto _ : st) {
        gui::HistoryStore store;
        gui::HistoryModel history(&store);
        store.start();
        while (!store.is_loaded())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(history.rowCount());
    }
    st.SetLabel("1000 calculations read and listed");
}
BENCHMARK(BM_history_load_1000)->Unit(benchmark::kMillisecond);

/**
 * @brief Times the History window's first opening with @p st.range(0) calculations, until it
 *        is shown and painted: its widgets built, the rows in view laid out and drawn.
 */
void BM_history_window_first_open(benchmark::State& st) {
    gui::HistoryModel history;
    history.add(std::vector<engine::Calculation>(static_cast<std::size_t>(st.range(0)),
                                                 {"+", {"12", "3"}, "15"}));
    for (auto _ : st) {
        gui::HistoryWindow window(history);
        window.open();
        (void)QTest::qWaitForWindowExposed(&window);
        QApplication::processEvents();
        st.PauseTiming();
        window.hide();
        QApplication::processEvents();
        st.ResumeTiming();
    }
    st.SetLabel(std::to_string(st.range(0)) + " calculations");
}
BENCHMARK(BM_history_window_first_open)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

/// @brief Starts the toolkit on the offscreen platform with the application font, then runs the
/// benchmarks.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    gui::_load_app_font(app);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
