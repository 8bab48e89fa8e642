// SPDX-License-Identifier: MIT
/**
 * @file test_translations.cpp
 * @brief The window in the desktop's language: translated spoken names and menu, fixed texts
 *        unchanged; and which catalogue a list of languages chooses.
 *
 * CTest runs it once per environment (LANG=de_DE.UTF-8, LANG=fr_FR.UTF-8,
 * LANGUAGE=fr:de, LANGUAGE=en:de); CALCULATOR_TEST_LANGUAGE names the language the
 * window must then speak: de, fr or en.
 */
#include "engine/history.h"
#include "gui/accessibility.h"
#include "gui/history_model.h"
#include "gui/history_window.h"
#include "gui/translations.h"
#include "gui/view.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <array>
#include <map>
#include <memory>

using gui::CalculatorView;

namespace {

/// @brief The words a German, a French and an English user hear and see, by English name.
struct Words {
    QString multiply, divide, subtract, add, power, cosine, sine, logarithm, factorial, root,
        equals, point, backspace, help, display, copy, paste, history;
    QString keep, clear; ///< the History window's check box and button
    QString qt_cancel;   ///< Qt's own "Cancel", from its catalogue (qtbase)
};

/// @brief The expected words of the languages the test runs in.
const std::map<QString, Words>& expected_words() {
    static const std::map<QString, Words> words{
        {QStringLiteral("de"),
         {QStringLiteral("Multiplizieren"),
          QStringLiteral("Dividieren"),
          QStringLiteral("Subtrahieren"),
          QStringLiteral("Addieren"),
          QStringLiteral("Potenz"),
          QStringLiteral("Kosinus"),
          QStringLiteral("Sinus"),
          QStringLiteral("Logarithmus"),
          QStringLiteral("Fakultät"),
          QStringLiteral("Quadratwurzel oder n-te Wurzel"),
          QStringLiteral("Ist gleich"),
          QStringLiteral("Dezimaltrennzeichen"),
          QStringLiteral("Rücktaste"),
          QStringLiteral("Tastenkürzel"),
          QStringLiteral("Anzeige"),
          QStringLiteral("Kopieren"),
          QStringLiteral("Einfügen"),
          QStringLiteral("Verlauf"),
          QStringLiteral("Verlauf nach dem Schließen behalten"),
          QStringLiteral("Verlauf löschen"),
          QStringLiteral("Abbrechen")}},
        {QStringLiteral("fr"),
         {QStringLiteral("Multiplication"),
          QStringLiteral("Division"),
          QStringLiteral("Soustraction"),
          QStringLiteral("Addition"),
          QStringLiteral("Puissance"),
          QStringLiteral("Cosinus"),
          QStringLiteral("Sinus"),
          QStringLiteral("Logarithme"),
          QStringLiteral("Factorielle"),
          QStringLiteral("Racine carrée ou racine n-ième"),
          QStringLiteral("Égal"),
          QStringLiteral("Séparateur décimal"),
          QStringLiteral("Retour arrière"),
          QStringLiteral("Raccourcis clavier"),
          QStringLiteral("Affichage"),
          QStringLiteral("Copier"),
          QStringLiteral("Coller"),
          QStringLiteral("Historique"),
          QStringLiteral("Conserver l’historique après la fermeture"),
          QStringLiteral("Effacer l’historique"),
          QStringLiteral("Annuler")}},
        {QStringLiteral("en"),
         {QStringLiteral("Multiply"),
          QStringLiteral("Divide"),
          QStringLiteral("Subtract"),
          QStringLiteral("Add"),
          QStringLiteral("Power"),
          QStringLiteral("Cosine"),
          QStringLiteral("Sine"),
          QStringLiteral("Logarithm"),
          QStringLiteral("Factorial"),
          QStringLiteral("Square root or n-th root"),
          QStringLiteral("Equals"),
          QStringLiteral("Decimal point"),
          QStringLiteral("Backspace"),
          QStringLiteral("Keyboard shortcuts"),
          QStringLiteral("Display"),
          QStringLiteral("Copy"),
          QStringLiteral("Paste"),
          QStringLiteral("History"),
          QStringLiteral("Keep history after closing"),
          QStringLiteral("Clear history"),
          QStringLiteral("Cancel")}},
    };
    return words;
}

/// @brief The language CTest set for this run.
QString test_language() {
    return qEnvironmentVariable("CALCULATOR_TEST_LANGUAGE", QStringLiteral("en"));
}

/// @brief The first push button of @p view captioned @p caption, or nullptr.
QPushButton* button_with_caption(const CalculatorView& view, const QString& caption) {
    const auto buttons = view.findChildren<QPushButton*>();
    for (QPushButton* btn : buttons)
        if (btn->text() == caption)
            return btn;
    return nullptr;
}

/// @brief A list of languages written as LANGUAGE writes it, "fr:de".
QStringList language_list(const char* colon_separated) {
    return QString::fromLatin1(colon_separated).split(u':', Qt::SkipEmptyParts);
}

/**
 * @brief A calculation written as its fields separated by "|" ("+|12|3|15"), read aloud in
 *        the words of the catalogues installed.
 */
QString spoken_calculation(const QString& fields) {
    QStringList parts = fields.split(u'|');
    engine::Calculation calculation;
    calculation.operation = parts.takeFirst().toStdString();
    calculation.result = parts.takeLast().toStdString();
    for (const QString& operand : parts)
        calculation.operands.push_back(operand.toStdString());
    // The English defaults are the catalogues' source texts.
    engine::spoken_text::SpokenWords numbers;
    const std::string numbers_context(engine::spoken_text::WORDS_CONTEXT);
    for (std::string engine::spoken_text::SpokenWords::*field : engine::spoken_text::WORD_FIELDS)
        numbers.*field =
            QCoreApplication::translate(numbers_context.c_str(), (numbers.*field).c_str())
                .toStdString();
    engine::HistoryWords words;
    const std::string words_context(engine::HISTORY_WORDS_CONTEXT);
    for (std::string engine::HistoryWords::*field : engine::HISTORY_WORD_FIELDS)
        words.*field = QCoreApplication::translate(words_context.c_str(), (words.*field).c_str())
                           .toStdString();
    return QString::fromStdString(engine::spoken_calculation(calculation, numbers, words));
}

/// @brief The name an assistive technology reads for @p widget.
QString accessible_name(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

} // namespace

/**
 * @brief Tests of the translations on the offscreen platform, in the language of the environment.
 */
class TestTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Installs the catalogues of the desktop's languages, as the program does at start,
    ///        and only then builds the window, which reads its words as it is built.
    void initTestCase() {
        QVERIFY2(expected_words().count(test_language()) == 1,
                 "CALCULATOR_TEST_LANGUAGE is de, fr or en");
        gui::install_translations(*qApp);
        view = std::make_unique<CalculatorView>();
        view->show();
        view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(view.get()));
    }
    /// @brief Destroys the window.
    void cleanupTestCase() { view.reset(); }

    /// @brief Rows: a key's caption and its spoken name in the language of the run.
    void spoken_names_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("spoken");
        const Words& w = expected_words().at(test_language());
        const std::pair<const char*, QString> rows[] = {
            {"×", w.multiply},  {"÷", w.divide},      {"-", w.subtract},
            {"+", w.add},       {"^", w.power},       {"COS", w.cosine},
            {"SIN", w.sine},    {"LOG", w.logarithm}, {"!", w.factorial},
            {"√", w.root},      {"=", w.equals},      {".", w.point},
            {"⌫", w.backspace}, {"?", w.help},        {"7", QStringLiteral("7")},
        };
        for (const auto& [caption, spoken] : rows)
            QTest::newRow(caption) << QString::fromUtf8(caption) << spoken;
    }

    /// @brief Each key keeps its caption and is spoken in the user's language; digits say
    ///        themselves.
    void spoken_names() {
        QFETCH(QString, caption);
        QFETCH(QString, spoken);
        QPushButton* btn = button_with_caption(*view, caption);
        QVERIFY(btn);
        QCOMPARE(accessible_name(btn), spoken);
    }

    /// @brief The display is named in the user's language and describes its text in the words
    ///        of that language; what it shows, and its value, are not translated.
    void display() {
        auto* display = view->findChild<QLabel*>(QStringLiteral("Display"));
        QVERIFY(display);
        view->set_display(QStringLiteral("Err - divide by zero"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(display);
        QCOMPARE(accessible->text(QAccessible::Name), expected_words().at(test_language()).display);
        const std::map<QString, QString> described{
            {QStringLiteral("de"), QStringLiteral("Fehler, Division durch null")},
            {QStringLiteral("fr"), QStringLiteral("erreur, division par zéro")},
            {QStringLiteral("en"), QStringLiteral("error, divide by zero")}};
        QCOMPARE(accessible->text(QAccessible::Description), described.at(test_language()));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("Err - divide by zero"));
        QCOMPARE(display->text(), QStringLiteral("Err - divide by zero"));
    }

    /**
     * @brief Rows: a display text and what a person says for it in German, French and
     *        English: numbers with the language's word for the point, no colon or hyphen.
     */
    void spoken_display_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        const std::map<QString, int> column{
            {QStringLiteral("de"), 0}, {QStringLiteral("fr"), 1}, {QStringLiteral("en"), 2}};
        const int language = column.at(test_language());
        const std::array<const char*, 4> rows[] = {
            {"-∞", "minus unendlich", "moins l’infini", "minus infinity"},
            {"∞", "unendlich", "infini", "infinity"},
            {"2.5e-07", "2 Komma 5 mal zehn hoch minus 7", "2 virgule 5 fois dix puissance moins 7",
             "2 point 5 times ten to the minus 7"},
            {"1.23456789e10", "1 Komma 2 3 4 5 6 7 8 9 mal zehn hoch 10",
             "1 virgule 2 3 4 5 6 7 8 9 fois dix puissance 10",
             "1 point 2 3 4 5 6 7 8 9 times ten to the 10"},
            {"⁴√16", "vierte Wurzel aus 16", "racine quatrième de 16", "fourth root of 16"},
            {"√16", "Wurzel aus 16", "racine de 16", "root of 16"},
            {"²√9", "Quadratwurzel aus 9", "racine carrée de 9", "square root of 9"},
            {"³√27", "Kubikwurzel aus 27", "racine cubique de 27", "cube root of 27"},
            {"⁵√32", "fünfte Wurzel aus 32", "racine cinquième de 32", "fifth root of 32"},
            {"¹√7", "erste Wurzel aus 7", "racine première de 7", "first root of 7"},
            {"²²√8", "zweiundzwanzigste Wurzel aus 8", "racine vingt deuxième de 8",
             "twenty second root of 8"},
            {"Err - overflow", "Fehler, Überlauf", "erreur, dépassement de capacité",
             "error, overflow"},
            {"Err - divide by zero", "Fehler, Division durch null", "erreur, division par zéro",
             "error, divide by zero"},
            {"√Err - log domain",
             "Wurzel aus Fehler, außerhalb des Definitionsbereichs des Logarithmus",
             "racine de erreur, hors du domaine du logarithme", "root of error, log domain"},
            {"Error", "Fehler", "erreur", "error"},
            {"-12.5", "minus 12 Komma 5", "moins 12 virgule 5", "minus 12 point 5"},
            {"2.5", "2 Komma 5", "2 virgule 5", "2 point 5"},
            {"15", "15", "15", "15"},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0])
                                  << QString::fromUtf8(row[1 + language]);
    }

    /// @brief A display text is spoken in the words of the user's language.
    void spoken_display() {
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QCOMPARE(gui::accessibility::spoken_display(shown), spoken);
    }

    /**
     * @brief Rows: a language whose catalogue is loaded, a display text, and how a person
     *        speaking that language reads it aloud.
     */
    void spoken_in_every_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spoken");
        // Each language's decimal word, minus, error text and a root of degree 22.
        const std::array<const char*, 6> rows[] = {
            {"es", "-2.5", "menos 2 coma 5", "error, división por cero",
             "raíz vigésima segunda de 8", "raíz primera de 8"},
            {"it", "-2.5", "meno 2 virgola 5", "errore, divisione per zero",
             "radice ventiduesima di 8", "radice prima di 8"},
            {"pt_BR", "-2.5", "menos 2 vírgula 5", "erro, divisão por zero",
             "raiz vigésima segunda de 8", "raiz primeira de 8"},
            {"ru", "-2.5", "минус 2 запятая 5", "ошибка, деление на ноль",
             "корень двадцать второй степени из 8", "корень первой степени из 8"},
            {"pl", "-2.5", "minus 2 przecinek 5", "błąd, dzielenie przez zero",
             "pierwiastek stopnia 22 z 8", "pierwiastek stopnia 1 z 8"},
            {"nl", "-2.5", "min 2 komma 5", "fout, deling door nul",
             "tweeëntwintigstemachtswortel van 8", "eerstemachtswortel van 8"},
            {"zh_CN", "-2.5", "负 2 点 5", "错误，除以零", "8 的 22 次方根", "8 的 1 次方根"},
            {"ja", "-2.5", "マイナス 2 てん 5", "エラー ゼロ除算", "8 の 22 乗根", "8 の 1 乗根"},
        };
        for (const auto& row : rows) {
            const QString language = QString::fromUtf8(row[0]);
            const auto add = [&](const char* shown, const char* spoken) {
                QTest::addRow("%s %s", row[0], shown)
                    << language << QString::fromUtf8(shown) << QString::fromUtf8(spoken);
            };
            add(row[1], row[2]);
            add("Err - divide by zero", row[3]);
            add("²²√8", row[4]);
            add("¹√8", row[5]);
        }
    }

    /// @brief Every catalogue says numbers, errors and roots as its language reads them aloud.
    void spoken_in_every_language() {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QFETCH(QString, spoken);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral("calculator_") + language,
                               gui::TRANSLATIONS_DIR.toString()));
        // Installed last, it is asked first, before the run's own catalogue.
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        const QString said = gui::accessibility::spoken_display(shown);
        QCoreApplication::removeTranslator(&catalogue);
        QCOMPARE(said, spoken);
    }

    /**
     * @brief Rows: a language whose catalogue is loaded, a calculation of the history (its
     *        fields separated by "|"), and how a person speaking that language reads it aloud.
     */
    void history_in_every_language_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<QString>("spoken");
        // A sum, a quotient ending in an error, a power and a sine of each language.
        const std::array<const char*, 5> rows[] = {
            {"de", "12 plus 3 ist gleich 15",
             "2 Komma 5 geteilt durch 0 ist gleich Fehler, Division durch null",
             "2 hoch 8 ist gleich 256", "Sinus von 30 ist gleich 0 Komma 5"},
            {"fr", "12 plus 3 égale 15", "2 virgule 5 divisé par 0 égale erreur, division par zéro",
             "2 puissance 8 égale 256", "sinus de 30 égale 0 virgule 5"},
            {"es", "12 más 3 es igual a 15",
             "2 coma 5 dividido entre 0 es igual a error, división por cero",
             "2 elevado a 8 es igual a 256", "seno de 30 es igual a 0 coma 5"},
            {"it", "12 più 3 uguale a 15",
             "2 virgola 5 diviso 0 uguale a errore, divisione per zero",
             "2 elevato alla 8 uguale a 256", "seno di 30 uguale a 0 virgola 5"},
            {"pt_BR", "12 mais 3 é igual a 15",
             "2 vírgula 5 dividido por 0 é igual a erro, divisão por zero",
             "2 elevado a 8 é igual a 256", "seno de 30 é igual a 0 vírgula 5"},
            {"ru", "12 плюс 3 равно 15", "2 запятая 5 разделить на 0 равно ошибка, деление на ноль",
             "2 в степени 8 равно 256", "синус 30 равно 0 запятая 5"},
            {"pl", "12 plus 3 równa się 15",
             "2 przecinek 5 podzielić przez 0 równa się błąd, dzielenie przez zero",
             "2 do potęgi 8 równa się 256", "sinus 30 równa się 0 przecinek 5"},
            {"nl", "12 plus 3 is gelijk aan 15",
             "2 komma 5 gedeeld door 0 is gelijk aan fout, deling door nul",
             "2 tot de macht 8 is gelijk aan 256", "sinus van 30 is gelijk aan 0 komma 5"},
            {"zh_CN", "12 加 3 等于 15", "2 点 5 除以 0 等于 错误，除以零", "2 的 8 次方 等于 256",
             "30 的正弦 等于 0 点 5"},
            {"ja", "12 たす 3 イコール 15", "2 てん 5 わる 0 イコール エラー ゼロ除算",
             "2 の 8 じょう イコール 256", "サイン 30 イコール 0 てん 5"},
        };
        const std::array<const char*, 4> calculations{"+|12|3|15", "÷|2.5|0|Err - divide by zero",
                                                      "^|2|8|256", "sin|30|0.5"};
        for (const auto& row : rows)
            for (std::size_t i = 0; i < calculations.size(); ++i)
                QTest::addRow("%s %s", row[0], calculations[i])
                    << QString::fromUtf8(row[0]) << QString::fromUtf8(calculations[i])
                    << QString::fromUtf8(row[1 + i]);
    }

    /// @brief Every catalogue reads a calculation of the history as its language says it.
    void history_in_every_language() {
        QFETCH(QString, language);
        QFETCH(QString, calculation);
        QFETCH(QString, spoken);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral("calculator_") + language,
                               gui::TRANSLATIONS_DIR.toString()));
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
        const QString said = spoken_calculation(calculation);
        QCoreApplication::removeTranslator(&catalogue);
        QCOMPARE(said, spoken);
    }

    /// @brief Rows: every language with a catalogue.
    void history_placeholders_data() {
        QTest::addColumn<QString>("language");
        for (const char* language :
             {"de", "fr", "es", "it", "pt_BR", "ru", "pl", "nl", "zh_CN", "ja"})
            QTest::newRow(language) << QString::fromUtf8(language);
    }

    /// @brief Each translated pattern of the history holds each placeholder of its English
    ///        text once, and no other: no part of a calculation is lost or said twice.
    void history_placeholders() {
        QFETCH(QString, language);
        QTranslator catalogue;
        QVERIFY(catalogue.load(QStringLiteral("calculator_") + language,
                               gui::TRANSLATIONS_DIR.toString()));
        const engine::HistoryWords english;
        const std::string context(engine::HISTORY_WORDS_CONTEXT);
        for (const std::string engine::HistoryWords::*field : engine::HISTORY_WORD_FIELDS) {
            const QString source = QString::fromStdString(english.*field);
            const QString translated =
                catalogue.translate(context.c_str(), (english.*field).c_str());
            QVERIFY2(!translated.isEmpty(), qPrintable(source));
            for (const QString& placeholder : {QStringLiteral("%1"), QStringLiteral("%2")})
                QVERIFY2(translated.count(placeholder) == source.count(placeholder),
                         qPrintable(source + QStringLiteral(" → ") + translated));
            QVERIFY2(translated.count(u'%') == source.count(u'%'),
                     qPrintable(source + QStringLiteral(" → ") + translated));
        }
    }

    /// @brief The texts that never change: the window's title and name, the object names the
    ///        style sheet uses, the help key's tool tip.
    void fixed_texts() {
        QCOMPARE(view->windowTitle(), QStringLiteral("Calculator"));
        QCOMPARE(accessible_name(view.get()), QStringLiteral("Calculator"));
        QCOMPARE(view->objectName(), QStringLiteral("Calculator"));
        for (const char* name : {"Display", "Backspace", "Help"})
            QVERIFY2(view->findChild<QWidget*>(QString::fromLatin1(name)), name);
        QCOMPARE(view->findChild<QPushButton*>(QStringLiteral("Help"))->toolTip(),
                 QStringLiteral("Show keyboard shortcuts (F1)"));
        const QStringList captions{
            QStringLiteral("×"),   QStringLiteral("÷"),   QStringLiteral("-"),
            QStringLiteral("COS"), QStringLiteral("SIN"), QStringLiteral("!"),
            QStringLiteral("+"),   QStringLiteral("√"),   QStringLiteral("^"),
            QStringLiteral("="),   QStringLiteral("LOG"), QStringLiteral("."),
            QStringLiteral("⌫"),   QStringLiteral("?"),   QStringLiteral("0")};
        for (const QString& caption : captions)
            QVERIFY2(button_with_caption(*view, caption), qPrintable(caption));
    }

    /// @brief The display's context menu offers Copy, Paste and History in the user's language.
    void context_menu() {
        QStringList entries;
        QTimer::singleShot(0, this, [&entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction* action : menu->actions())
                entries.append(action->text());
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), view->mapToGlobal(QPoint()));
        QCoreApplication::sendEvent(view.get(), &event);
        const Words& w = expected_words().at(test_language());
        QCOMPARE(entries, QStringList({w.copy, w.paste, w.history}));
    }

    /// @brief The History window's title, check box and button are in the user's language.
    void history_window() {
        gui::HistoryModel history;
        gui::HistoryWindow window(history, view.get());
        window.open();
        const Words& w = expected_words().at(test_language());
        QCOMPARE(window.windowTitle(), w.history);
        QCOMPARE(window.findChild<QCheckBox*>(QStringLiteral("Keep"))->text(), w.keep);
        QCOMPARE(window.findChild<QPushButton*>(QStringLiteral("Clear"))->text(), w.clear);
    }

    /// @brief The help dialog keeps its title and text; Qt's own words come in the user's
    ///        language, from Qt's catalogue.
    void help_dialog() {
        QString title, first_line;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            first_line = box->text().section(u'\n', 0, 0);
            box->close();
        });
        QTest::keyClick(view.get(), Qt::Key_F1);
        QCOMPARE(title, QStringLiteral("Keyboard Shortcuts & Usage"));
        QCOMPARE(first_line, QStringLiteral("Digits: 0-9"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 expected_words().at(test_language()).qt_cancel);
    }

    /// @brief Rows: the user's languages, most wanted first, and the catalogue they choose.
    void translation_language_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("fr, de") << language_list("fr:de") << "fr";
        QTest::newRow("de-DE") << language_list("de-DE") << "de";
        QTest::newRow("de-AT") << language_list("de-AT") << "de";
        QTest::newRow("en, de") << language_list("en:de") << "";
        QTest::newRow("en-GB, fr") << language_list("en-GB:fr") << "";
        QTest::newRow("C") << language_list("C") << "";
        QTest::newRow("eo, nl") << language_list("eo:nl") << "nl";
        QTest::newRow("pt-BR") << language_list("pt-BR") << "pt_BR";
        QTest::newRow("pt-PT") << language_list("pt-PT") << "";
        QTest::newRow("zh-Hans-CN") << language_list("zh-Hans-CN") << "zh_CN";
        QTest::newRow("zh-TW") << language_list("zh-TW") << "";
        QTest::newRow("ja-JP") << language_list("ja-JP") << "ja";
        QTest::newRow("ru, es") << language_list("ru:es") << "ru";
        QTest::newRow("es-MX") << language_list("es-MX") << "es";
        QTest::newRow("it, pl") << language_list("it:pl") << "it";
        QTest::newRow("pl-PL") << language_list("pl-PL") << "pl";
        QTest::newRow("xx, fr") << language_list("xx:fr") << "fr";
        QTest::newRow("fr-CA") << language_list("fr-CA") << "fr";
        QTest::newRow("zh-Hans") << language_list("zh-Hans") << "zh_CN";
        QTest::newRow("zh-SG") << language_list("zh-SG") << "";
        QTest::newRow("pt") << language_list("pt") << "pt_BR";
        QTest::newRow("de-AT, POSIX, fr") << language_list("de-AT:POSIX:fr") << "de";
        QTest::newRow("POSIX, fr") << language_list("POSIX:fr") << "";
        QTest::newRow("none") << language_list("") << "";
    }

    /// @brief The first language with a catalogue wins, unless English comes before it.
    void translation_language() {
        QFETCH(QStringList, languages);
        QFETCH(QString, chosen);
        QCOMPARE(gui::translation_language(languages), chosen);
    }

private:
    std::unique_ptr<CalculatorView> view;
};

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"
