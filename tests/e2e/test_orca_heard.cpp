// SPDX-License-Identifier: MIT
/**
 * @file test_orca_heard.cpp
 * @brief What a screen reader's voice is handed for the calculator's displays, in eleven
 *        languages, through the whole speech path: Orca, speech-dispatcher, a voice module.
 *
 * Run under xvfb-run in the tests' accessibility session (scripts/a11y-session.sh). The
 * test starts the session's private speech-dispatcher, whose one voice module writes down
 * each text it would speak (`heard.txt` in the build directory), and for each language
 * Orca in that language speaking through it and the calculator under that locale. It types
 * with xdotool and looks for the expected utterance among the texts the voice module got
 * after the last key, where Orca's own key echo ("slash", "return") comes too. What
 * speech-dispatcher changes on the way (its symbol tables at Orca's punctuation level
 * "most" turn "2.5" into "2 .5" and "error: x" into "error colon: x") is what these rows
 * catch, and what Orca's debug log, which shows the text before speech-dispatcher, cannot.
 * Where espeak-ng's voice for the language reads the text, its phonemes are checked too.
 */
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Xlib defines macros (Bool, Status) that Qt's headers must not see, so it comes after them.
#include "orca_testing.h"
#include "x11_window.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace {

using namespace std::chrono_literals;
using orca_testing::run_xdotool;
using orca_testing::WAIT;
using orca_testing::WAIT_MS;
using orca_testing::words;
using process_testing::stop;
using process_testing::wait_finished;

/// @brief The file the voice module writes each text it is handed to, one line each.
const QString CAPTURE = QStringLiteral("heard.txt");

/**
 * @brief A language the test runs in: the locale of Orca and the calculator, the voices,
 *        and the words Orca and speech-dispatcher would use for it.
 */
struct Language {
    QString locale;    ///< LANG of Orca and the calculator, "de_DE.UTF-8"
    QString espeak;    ///< espeak-ng's voice; empty where it does not read the script
    QString key_echo;  ///< what Orca 43 says for the Return key in the language
    QString forbidden; ///< words for colon or dash a text must never be handed with
};

/**
 * @brief The languages by the code a row names, with Orca's word for Return from its own
 *        catalogue and speech-dispatcher's words for ":" and "-" from its symbol tables.
 * @note Whole words where the language spaces its words: German key echo "Schrägstrich"
 *       holds "strich". The Polish, Dutch and Japanese names of "-" are those languages'
 *       words for minus, which the spoken forms say for a negative number on purpose; a
 *       "-" read out there shows as a row's text not handed exactly.
 */
const QHash<QString, Language>& languages() {
    static const QHash<QString, Language> table{
        {QStringLiteral("en"),
         {QStringLiteral("en_US.UTF-8"), QStringLiteral("en"), QStringLiteral("return"),
          QStringLiteral("\\bcolon\\b|\\bdash\\b|\\bhyphen\\b")}},
        {QStringLiteral("de"),
         {QStringLiteral("de_DE.UTF-8"), QStringLiteral("de"), QStringLiteral("Enter"),
          QStringLiteral("Doppelpunkt|Bindestrich|\\bStrich\\b")}},
        {QStringLiteral("fr"),
         {QStringLiteral("fr_FR.UTF-8"), QStringLiteral("fr"), QStringLiteral("entrée"),
          QStringLiteral("deux points|\\btiret\\b")}},
        {QStringLiteral("es"),
         {QStringLiteral("es_ES.UTF-8"), QStringLiteral("es"), QStringLiteral("intro"),
          QStringLiteral("dos puntos|\\bgui[oó]n\\b")}},
        {QStringLiteral("it"),
         {QStringLiteral("it_IT.UTF-8"), QStringLiteral("it"), QStringLiteral("invio"),
          QStringLiteral("due punti|\\btrattino\\b")}},
        {QStringLiteral("pt_BR"),
         {QStringLiteral("pt_BR.UTF-8"), QStringLiteral("pt-br"), QStringLiteral("enter"),
          QStringLiteral("dois pontos|h[íi]fen")}},
        {QStringLiteral("ru"),
         {QStringLiteral("ru_RU.UTF-8"), QStringLiteral("ru"), QStringLiteral("return"),
          QStringLiteral("двоеточие|дефис|\\bтире\\b")}},
        {QStringLiteral("pl"),
         {QStringLiteral("pl_PL.UTF-8"), QStringLiteral("pl"), QStringLiteral("Return"),
          QStringLiteral("dwukropek|myślnik")}},
        {QStringLiteral("nl"),
         {QStringLiteral("nl_NL.UTF-8"), QStringLiteral("nl"), QStringLiteral("return"),
          QStringLiteral("dubbele punt|streepje")}},
        // espeak-ng's cmn voice spells hanzi as "Chinese letter", its ja voice kanji the same.
        {QStringLiteral("zh_CN"),
         {QStringLiteral("zh_CN.UTF-8"), QString(), QStringLiteral("返回键"),
          QStringLiteral("冒号|减")}},
        {QStringLiteral("ja"),
         {QStringLiteral("ja_JP.UTF-8"), QString(), QStringLiteral("return"),
          QStringLiteral("コロン")}},
    };
    return table;
}

/**
 * @brief One row: the language, the keys, what the display then shows and what the voice
 *        must be handed.
 */
struct Row {
    const char* language; ///< a key of @ref languages
    const char* name;     ///< the row's name after the language
    const char* keys;     ///< X key names; "paste:TEXT" pastes TEXT with Ctrl+V
    const char* shown;    ///< the display after the keys, read back with Copy
    const char* heard;    ///< the text the voice module must get after the keys
    const char* phonemes; ///< a part of espeak-ng's phonemes for it, stress marks left out
    bool after_echo;      ///< whether @c heard must come after Orca's echo of the Return key
};

} // namespace

/**
 * @brief End-to-end tests of the texts a screen reader's voice gets for the calculator.
 */
class TestOrcaHeard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    /// @brief Checks the session, opens Orca's log terminal and starts the speech-dispatcher.
    void initTestCase() {
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run this test under xvfb-run");
        QVERIFY2(QDBusConnection::sessionBus().isConnected() &&
                     qEnvironmentVariableIsSet("A11Y_SESSION_SCRIPT"),
                 "run this test in the accessibility session (ctest's a11y_session fixture)");
        _display.reset(XOpenDisplay(nullptr));
        QVERIFY2(_display, "cannot open the X display");
        QVERIFY2(QTest::qWaitFor(
                     [] {
                         return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                             QStringLiteral("org.a11y.Bus"));
                     },
                     WAIT_MS),
                 "the accessibility bus did not appear");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
        env.remove(QStringLiteral("NO_AT_BRIDGE"));
        for (QProcess* process : {&_speechd, &_orca, &_calculator}) {
            process->setProcessEnvironment(env);
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->setStandardOutputFile(QProcess::nullDevice());
        }
        QFile capture(CAPTURE);
        QVERIFY(capture.open(QIODevice::WriteOnly | QIODevice::Truncate));
        capture.close();
        QVERIFY(_log_terminal.open(_log));
        // Orca, started through the session's script, waits until this one answers.
        _speechd.start(qEnvironmentVariable("A11Y_SESSION_SCRIPT"),
                       {QStringLiteral("speech-dispatcher"), CAPTURE});
        QVERIFY2(_speechd.waitForStarted(), "the speech-dispatcher did not start");
    }

    /// @brief Closes the calculator, stops the rest and keeps Orca's log beside the capture.
    void cleanupTestCase() {
        const bool closed = _calculator.state() == QProcess::NotRunning || close_calculator();
        for (QProcess* process : {&_calculator, &_orca, &_speechd})
            stop(*process);
        QFile saved(QStringLiteral("orca-heard-debug.log"));
        if (saved.open(QIODevice::WriteOnly))
            saved.write(_log);
        QVERIFY2(closed, "the calculator did not end with exit code 0 when its window was closed");
    }

    /**
     * @brief Rows, run in order, one language after the other: each language's rows share
     *        one Orca and one calculator, started at its first row.
     * @note The texts are the spoken forms of the displays in the calculator's language;
     *       speech-dispatcher must hand them to the voice as they are.
     */
    void heard_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("phonemes");
        QTest::addColumn<bool>("after_echo");
        // clang-format off
        static const Row rows[] = {
            {"en", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 point 5", "pOInt", false},
            {"en", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 point 5 times ten to the minus 7", "taImz tEn t@ D@ maIn@s", false},
            {"en", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "error, divide by zero", "Er3 dI2vaId", false},
            {"en", "8 r 2 2", "8 r 2 2", "²²√8", "twenty second root of 8", "twEnti sEk@nd ru:t",
             false},
            {"en", "degree 3", "BackSpace BackSpace 3", "³√8", "cube root of 8", "kju:b ru:t",
             false},
            {"en", "degree 2", "BackSpace 2", "²√8", "square root of 8", "skwe@ ru:t", false},
            {"en", "degree 1", "BackSpace 1", "¹√8", "first root of 8", "f3:st ru:t", false},
            {"en", "root evaluated", "Return", "8", "8", "eIt", false},
            {"en", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "minus infinity", "maIn@s InfInI2ti", false},
            {"en", "overflow", "Return", "Err - overflow", "error, overflow", "Er3 oUv3floU",
             false},
            {"en", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "faIv", true},
            {"en", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "sEv@n", true},

            {"de", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 Komma 5", "kOmA", false},
            {"de", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 Komma 5 mal zehn hoch minus 7", "mA:l tse:n ho:x mi:nUs", false},
            {"de", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "Fehler, Division durch null", "fe:l3 di:vi:zjo:n", false},
            {"de", "8 r 2 2", "8 r 2 2", "²²√8", "zweiundzwanzigste Wurzel aus 8",
             "tsvaIUnttsvantsICst@ vURts@l", false},
            {"de", "degree 3", "BackSpace BackSpace 3", "³√8", "Kubikwurzel aus 8",
             "ku:bIkvURts@l", false},
            {"de", "degree 2", "BackSpace 2", "²√8", "Quadratwurzel aus 8", "kvadratvURts@l",
             false},
            {"de", "degree 1", "BackSpace 1", "¹√8", "erste Wurzel aus 8", "e:rst@ vURts@l",
             false},
            {"de", "root evaluated", "Return", "8", "8", "axt", false},
            {"de", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "minus unendlich", "EntlIC", false},
            {"de", "overflow", "Return", "Err - overflow", "Fehler, Überlauf", "y:b3laUf", false},
            {"de", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "fynf", true},
            {"de", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "zi:b@n", true},

            {"fr", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 virgule 5", "virgyl", false},
            {"fr", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 virgule 5 fois dix puissance moins 7", "fwa di pyisA~s mwE~", false},
            {"fr", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "erreur, division par zéro", "ErWr divizjO~", false},
            {"fr", "8 r 2 2", "8 r 2 2", "²²√8", "racine vingt deuxième de 8",
             "rasin vE~t dYzjEm", false},
            {"fr", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "yit", false},
            {"fr", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "moins l’infini", "mwE~ lE~fini", false},
            {"fr", "overflow", "Return", "Err - overflow", "erreur, dépassement de capacité",
             "depasmA~", false},
            {"fr", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "sE~k", true},
            {"fr", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "sEt", true},

            {"es", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 coma 5", "koma", false},
            {"es", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 coma 5 por diez elevado a menos 7", "DjeT eleBaDo a menos", false},
            {"es", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "error, división por cero", "eR2or diBisjom", false},
            {"es", "8 r 2 2", "8 r 2 2", "²²√8", "raíz vigésima segunda de 8", "R2aiT Bixesima",
             false},
            {"es", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "otSo", false},
            {"es", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "menos infinito", "menos", false},
            {"es", "overflow", "Return", "Err - overflow", "error, desbordamiento",
             "desBorDamjEnto", false},
            {"es", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "Tinko", true},
            {"es", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "sjete", true},

            {"it", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 virgola 5", "vi;@-*gola", false},
            {"it", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 virgola 5 per dieci alla meno 7", "alla meno", false},
            {"it", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "errore, divisione per zero", "eR*oRe divizi;one", false},
            {"it", "8 r 2 2", "8 r 2 2", "²²√8", "radice ventiduesima di 8", "ventidUEzima",
             false},
            {"it", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "Ot:o", false},
            {"it", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "meno infinito", "infinito", false},
            {"it", "overflow", "Return", "Err - overflow", "errore, overflow", "ovE@-*flow2",
             false},
            {"it", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "tSinkwe", true},
            {"it", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "sEt:e", true},

            {"pt_BR", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 vírgula 5", "vi*@-gul&",
             false},
            {"pt_BR", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 vírgula 5 vezes dez elevado a menos 7", "vezyz dEz elevadw a menUs", false},
            {"pt_BR", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "erro, divisão por zero", "exU dZiviz&U~", false},
            {"pt_BR", "8 r 2 2", "8 r 2 2", "²²√8", "raiz vigésima segunda de 8",
             "xaiz viZEzim&", false},
            {"pt_BR", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "oItU", false},
            {"pt_BR", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "menos infinito", "menUz iNfinitU", false},
            {"pt_BR", "overflow", "Return", "Err - overflow", "erro, estouro", "estow*U", false},
            {"pt_BR", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "siNkU", true},
            {"pt_BR", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "sEtSy", true},

            {"ru", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 запятая 5", "zVp;atAja", false},
            {"ru", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 запятая 5 умножить на десять в степени минус 7", "umnoZyt; n@ d;es;Vt;", false},
            {"ru", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "ошибка, деление на ноль", "VSypka# d;il;en;ijI", false},
            {"ru", "8 r 2 2", "8 r 2 2", "²²√8", "корень двадцать второй степени из 8",
             "ftVroj s;t;ep;in;I", false},
            {"ru", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "vos", false},
            {"ru", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "минус бесконечность", "m;inus b;iskVn", false},
            {"ru", "overflow", "Return", "Err - overflow", "ошибка, переполнение",
             "p;ir;ipVln;en;ijI", false},
            // espeak-ng 1.51 (Debian 12) and 1.52 (Debian 13) write the vowel of "пять" apart.
            {"ru", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "p;jat;|p;At;", true},
            {"ru", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "s;ejm", true},

            {"pl", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 przecinek 5", "pSEts;inEk",
             false},
            {"pl", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 przecinek 5 razy dziesięć do potęgi minus 7", "Razy dz;ES;En^dz; dO pOtENg;i",
             false},
            {"pl", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "błąd, dzielenie przez zero", "bwOnt dz;ElEn^;E#", false},
            {"pl", "8 r 2 2", "8 r 2 2", "²²√8", "pierwiastek stopnia 22 z 8",
             "p;ERv;astEk stOpn^;a", false},
            {"pl", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "OS;Em", false},
            {"pl", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "minus nieskończoność", "n^;EskOn^tSOnOS;ts;", false},
            {"pl", "overflow", "Return", "Err - overflow", "błąd, przepełnienie",
             "pSEpEwn^;En^;E#", false},
            {"pl", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "p;En^ts;", true},
            {"pl", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "S;EdEm", true},

            {"nl", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 komma 5", "kOma", false},
            {"nl", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 komma 5 maal tien tot de macht min 7", "mAxt mIn", false},
            {"nl", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero",
             "fout, deling door nul", "fVUt de:lIN", false},
            {"nl", "8 r 2 2", "8 r 2 2", "²²√8", "tweeëntwintigstemachtswortel van 8",
             "tv#e:@ntv#IntIxste:mAxtsv#OrtEl", false},
            {"nl", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "Axt", false},
            {"nl", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "min oneindig", "EInd@x", false},
            {"nl", "overflow", "Return", "Err - overflow", "fout, overloop", "o:v@rlo:p", false},
            {"nl", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "vEIf", true},
            {"nl", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "ze:v@n", true},

            {"zh_CN", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 点 5", "", false},
            {"zh_CN", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 点 5 乘以 10 的 负 7 次方", "", false},
            // speech-dispatcher hands the full-width comma on as a comma, which it reads as a
            // pause, not a word.
            {"zh_CN", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero", "错误,除以零",
             "", false},
            {"zh_CN", "8 r 2 2", "8 r 2 2", "²²√8", "8 的 22 次方根", "", false},
            {"zh_CN", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "", false},
            {"zh_CN", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "负无穷大", "", false},
            {"zh_CN", "overflow", "Return", "Err - overflow", "错误,溢出", "", false},
            {"zh_CN", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "", true},
            {"zh_CN", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "", true},

            {"ja", "5 / 2 Enter", "5 slash 2 Return", "2.5", "2 てん 5", "", false},
            {"ja", "1 / 4000000 Enter", "1 slash 4 0 0 0 0 0 0 Return", "2.5e-07",
             "2 てん 5 かける 10 の マイナス 7 乗", "", false},
            {"ja", "5 / 0 Enter", "5 slash 0 Return", "Err - divide by zero", "エラー ゼロ除算",
             "", false},
            {"ja", "8 r 2 2", "8 r 2 2", "²²√8", "8 の 22 乗根", "", false},
            {"ja", "root evaluated", "BackSpace BackSpace 1 Return", "8", "8", "", false},
            {"ja", "-1e200 * 1e200 *", "paste:-1e200 asterisk paste:1e200 asterisk", "-∞",
             "マイナス無限大", "", false},
            {"ja", "overflow", "Return", "Err - overflow", "エラー オーバーフロー", "", false},
            {"ja", "1 * 5 Enter", "1 asterisk 5 Return", "5", "5", "", true},
            {"ja", "0 + 7 Enter", "0 plus 7 Return", "7", "7", "", true},
        };
        // clang-format on
        for (const Row& row : rows)
            QTest::addRow("%s: %s", row.language, row.name)
                << QString::fromUtf8(row.language) << QString::fromUtf8(row.keys)
                << QString::fromUtf8(row.shown) << QString::fromUtf8(row.heard)
                << QString::fromUtf8(row.phonemes) << row.after_echo;
    }

    /**
     * @brief After the keys the voice module is handed the expected text (after the echo of
     *        Return where asked), no word for a colon or dash, and the display shows the text.
     */
    void heard() {
        QFETCH(QString, language);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, heard);
        QFETCH(QString, phonemes);
        QFETCH(bool, after_echo);
        if (language != _language) {
            _language = language;
            _language_started = start_language(languages().value(language));
        }
        if (!_language_started)
            QFAIL(qPrintable(QStringLiteral("not run: Orca or the calculator did not start in %1")
                                 .arg(language)));
        const Language& voice = languages().value(language);

        const qsizetype log_mark = _log.size();
        const qint64 mark = capture_size();
        QVERIFY(type(keys));
        const QString echo = after_echo ? voice.key_echo : QString();
        // Waits until the text comes, or until what Orca said for it has all reached the
        // voice module without it.
        const bool settled_or_got = QTest::qWaitFor(
            [&] { return handed(mark, log_mark, heard, echo) || settled(log_mark, heard, echo); },
            WAIT_MS);
        const bool got = settled_or_got && handed(mark, log_mark, heard, echo);
        const QStringList lines = captured(mark);
        const QString said = QStringLiteral("the voice was handed: %1\nOrca said: %2")
                                 .arg(lines.join(QStringLiteral(" | ")), spoken_since(log_mark));
        if (!got) {
            const QString display = display_shows(shown) ? QStringLiteral("as expected")
                                                         : QStringLiteral("'%1'").arg(_copied);
            QFAIL(qPrintable(
                QStringLiteral("never handed '%1'%2 (the display showed %3); %4")
                    .arg(heard, after_echo ? QStringLiteral(" after '%1'").arg(echo) : QString(),
                         display, said)));
        }
        const QRegularExpression forbidden(voice.forbidden,
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::UseUnicodePropertiesOption);
        for (const QString& line : lines)
            QVERIFY2(!forbidden.match(line).hasMatch(),
                     qPrintable(QStringLiteral("a word for a colon or dash: %1").arg(said)));
        QVERIFY2(display_shows(shown),
                 qPrintable(QStringLiteral("the display showed '%1'; %2").arg(_copied, said)));
        if (!phonemes.isEmpty()) {
            const std::optional<QString> read = espeak_phonemes(voice.espeak, heard);
            QVERIFY2(read, "espeak-ng did not run");
            // A fragment may name alternatives ("a|b") where espeak-ng's releases differ.
            const QStringList fragments = phonemes.split(u'|');
            QVERIFY2(std::any_of(fragments.cbegin(), fragments.cend(),
                                 [&](const QString& fragment) { return read->contains(fragment); }),
                     qPrintable(QStringLiteral("espeak-ng -v %1 read '%2' as '%3', without '%4'")
                                    .arg(voice.espeak, heard, *read, phonemes)));
        }
    }

private:
    /// @brief @ref orca_testing::display_shows, keeping what was read in @ref _copied.
    bool display_shows(const QString& text) { return orca_testing::display_shows(text, _copied); }

    /// @brief @ref orca_testing::paste_text, keeping what was read back in @ref _copied.
    bool paste_text(const QByteArray& text) { return orca_testing::paste_text(text, _copied); }

    /// @brief Every utterance of Orca's log since offset @p mark, for failure messages.
    [[nodiscard]] QString spoken_since(qsizetype mark) const {
        return orca_testing::spoken_since(_log, mark);
    }

    /**
     * @brief Ends the previous language's calculator and Orca and starts both in @p language.
     * @note Orca's words (its key echo) are in the language too, as a user's desktop has them.
     */
    bool start_language(const Language& language) {
        if (_calculator.state() != QProcess::NotRunning && !close_calculator())
            qWarning("the calculator did not end with exit code 0 when its window was closed");
        stop(_calculator);
        stop(_orca);
        return start_orca(language.locale) && start_calculator(language.locale);
    }

    /**
     * @brief Starts Orca in @p locale through the session's script, on the log terminal, and
     *        waits until it has said its first words and the voice module got them.
     * @note Orca ends at once while another Orca of the same user runs anywhere on the machine
     *       (another test, another session); it is started again once that one ends, which
     *       may take a whole Orca test of another build tree (four minutes at most).
     */
    bool start_orca(const QString& locale) {
        const qsizetype mark = _log.size();
        const qint64 heard_mark = capture_size();
        _log_start = mark;
        _capture_start = heard_mark;
        const bool started = QTest::qWaitFor(
            [&] {
                if (_orca.state() == QProcess::NotRunning) {
                    _orca.start(qEnvironmentVariable("A11Y_SESSION_SCRIPT"),
                                {QStringLiteral("orca-speech"), locale,
                                 QStringLiteral("--debug-file=") +
                                     QString::fromLocal8Bit(_log_terminal.terminal())});
                    if (!_orca.waitForStarted())
                        return false;
                }
                // "Screen reader on." in Orca's language, through speech-dispatcher.
                return _log.indexOf("SPEECH OUTPUT: '", mark) >= 0 &&
                       !captured(heard_mark).isEmpty();
            },
            10 * WAIT_MS);
        if (!started)
            qWarning("Orca did not start speaking in %s: it said %s; the voice was handed %s",
                     qPrintable(locale), qPrintable(spoken_since(mark)),
                     qPrintable(captured(heard_mark).join(QStringLiteral(" | "))));
        return started;
    }

    /// @brief Starts the calculator under @p locale, focuses it and waits until Orca presents it.
    bool start_calculator(const QString& locale) {
        const qsizetype mark = _log.size();
        QProcessEnvironment env = _calculator.processEnvironment();
        env.insert(QStringLiteral("LANG"), locale);
        _calculator.setProcessEnvironment(env);
        _calculator.start(QStringLiteral(CALCULATOR_EXE), {});
        if (!_calculator.waitForStarted())
            return false;
        _window =
            x11_testing::wait_for_mapped_window(_display.get(), "Calculator", WAIT).value_or(0);
        if (_window == 0) {
            qWarning("no mapped window titled Calculator");
            return false;
        }
        // A window manager tells the screen reader which window is active by the focus change
        // it makes (Xvfb has none); one Orca missed on a busy machine is made again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            x11_testing::focus_window(_display.get(), PointerRoot);
            x11_testing::focus_window(_display.get(), _window);
            const QByteArray presented = QByteArrayLiteral("SPEECH OUTPUT: 'Calculator");
            if (QTest::qWaitFor([&] { return _log.indexOf(presented, mark) >= 0; }, WAIT_MS / 3))
                return true;
        }
        qWarning("Orca did not present the calculator: %s", qPrintable(spoken_since(mark)));
        return false;
    }

    /// @brief Closes the calculator as a window manager does; whether it then ended with code 0.
    bool close_calculator() {
        return orca_testing::close_calculator(_display.get(), _window, _calculator);
    }

    /// @brief Types @p keys, X key names, with xdotool; a "paste:TEXT" word pastes TEXT.
    bool type(const QString& keys) {
        QStringList pending;
        const auto flush = [&] {
            const bool typed = pending.isEmpty() || run_xdotool(words("key --delay 150") + pending);
            pending.clear();
            return typed;
        };
        for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts)) {
            if (!key.startsWith(QLatin1String("paste:"))) {
                pending << key;
                continue;
            }
            if (!flush() || !paste_text(key.mid(6).toUtf8()))
                return false;
            wait_until_orca_idle();
        }
        return flush();
    }

    /**
     * @brief Waits until Orca's log has not grown for half a second (30 s at most).
     * @note A paste, and the Copy that reads the display back, keep Orca busy for a while.
     *       A key typed meanwhile waits in Orca's queue longer than Qt's bridge waits for
     *       Orca's answer (100 ms), so the window takes it first and Orca's late echo of the
     *       key then cuts off the result it caused. A user who listens before typing on does
     *       what this does.
     */
    void wait_until_orca_idle() {
        QElapsedTimer quiet;
        quiet.start();
        qsizetype seen = _log.size();
        // A log that never rests leaves the next key to the row's own checks.
        (void)QTest::qWaitFor(
            [&] {
                if (_log.size() != seen) {
                    seen = _log.size();
                    quiet.restart();
                }
                return quiet.elapsed() >= 500;
            },
            WAIT_MS);
    }

    /**
     * @brief espeak-ng's phonemes for @p text in @p voice, on one line, without the stress
     *        marks (' and ,), which move with the words around; nothing if it did not run.
     */
    static std::optional<QString> espeak_phonemes(const QString& voice, const QString& text) {
        QProcess espeak;
        espeak.start(QStringLiteral("espeak-ng"),
                     {QStringLiteral("-q"), QStringLiteral("-x"), QStringLiteral("-v"), voice});
        if (!espeak.waitForStarted())
            return std::nullopt;
        espeak.write(text.toUtf8());
        espeak.closeWriteChannel();
        if (!wait_finished(espeak, WAIT) || espeak.exitCode() != 0)
            return std::nullopt;
        QString read = QString::fromUtf8(espeak.readAllStandardOutput()).simplified();
        read.remove(u'\'');
        read.remove(u',');
        return read;
    }

    /// @brief The size of the voice module's capture file: a mark to read it from.
    static qint64 capture_size() { return QFile(CAPTURE).size(); }

    /// @brief The texts the voice module got since @p mark, a line each, spaces at the ends cut.
    static QStringList captured(qint64 mark) {
        QFile file(CAPTURE);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(mark))
            return {};
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                // Runs of spaces are one: speech-dispatcher doubles some ("2  przecinek 5"),
                // which a voice reads as one.
                lines << QString::fromUtf8(line).simplified();
        return lines;
    }

    /**
     * @brief Whether the voice module got exactly @p text since capture offset @p mark, after a
     *        text equal to @p echo when that is not empty.
     * @param log_mark where Orca's log stood at @p mark
     * @note Orca 48 hands a single character, and its key echo, to speech-dispatcher as a
     *       character or key message, which speech-dispatcher 0.12 passes the capture module
     *       without its text. Where the capture cannot tell, Orca's log gives what was said
     *       and in which order: @p text must be said after the echo and reach the module,
     *       as text after the echo's place in the capture where that is known, or as such a
     *       message after the last longer text said before it.
     */
    bool handed(qint64 mark, qsizetype log_mark, const QString& text, const QString& echo) const {
        const QStringList lines = captured(mark);
        const QByteArray prefix = QByteArrayLiteral("SPEECH OUTPUT: '");
        qsizetype from = 0;
        qsizetype log_from = log_mark;
        if (!echo.isEmpty()) {
            log_from = _log.indexOf(prefix + echo.toUtf8(), log_mark);
            if (log_from < 0)
                return false;
            from = lines.indexOf(echo);
        }
        if (lines.indexOf(text, std::max<qsizetype>(from, 0)) >= 0 && from >= 0)
            return true;
        const QByteArray said = prefix + text.toUtf8() + '\'';
        if (_log.indexOf(said, log_from) < 0)
            return false;
        if (text.size() == 1) {
            // Such a message's line holds whatever bytes the module found, invalid UTF-8 on
            // one machine, plain ASCII ("-WAb") on another, so only its place tells: a line
            // that is nothing Orca said, after the last longer text said before this one.
            const QStringList before =
                orca_testing::said_texts(_log, log_mark, _log.indexOf(said, log_from));
            const QStringList all = orca_testing::said_texts(_log, log_mark);
            qsizetype anchor = -1;
            for (auto it = before.crbegin(); it != before.crend() && anchor < 0; ++it)
                if (it->size() > 1)
                    anchor = lines.lastIndexOf(*it);
            return std::any_of(lines.cbegin() + anchor + 1, lines.cend(),
                               [&](const QString& line) { return !all.contains(line); });
        }
        return from < 0 && lines.count(text) >= _log.mid(log_mark).count(said);
    }

    /**
     * @brief Whether Orca has said @p text since log offset @p mark (after @p echo, when that
     *        is not empty) and the voice module has been handed everything Orca said since it
     *        started: what the voice got for it is then in the capture, whatever it became.
     * @note Orca logs each utterance before it hands it to speech-dispatcher, which hands each
     *       to the module once, a line each. An utterance speech-dispatcher drops (one cut
     *       off by the next key) leaves this false: the row then waits out its bound.
     */
    bool settled(qsizetype mark, const QString& text, const QString& echo) const {
        qsizetype from = mark;
        if (!echo.isEmpty()) {
            from = _log.indexOf(QByteArrayLiteral("SPEECH OUTPUT: '") + echo.toUtf8(), mark);
            if (from < 0)
                return false;
        }
        if (_log.indexOf(QByteArrayLiteral("SPEECH OUTPUT: '") + text.toUtf8() + '\'', from) < 0)
            return false;
        QFile file(CAPTURE);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(_capture_start))
            return false;
        return file.readAll().count('\n') >= _log.mid(_log_start).count("SPEECH OUTPUT: ");
    }

    x11_testing::DisplayPtr _display;
    Window _window = 0;
    QProcess _speechd, _orca, _calculator;
    orca_testing::OrcaLog _log_terminal; ///< the terminal Orca writes its debug log to
    QByteArray _log;
    qsizetype _log_start = 0;       ///< the log's size when the running Orca was started
    qint64 _capture_start = 0;      ///< the capture's size then
    QString _copied;                ///< the clipboard text @ref display_shows read last
    QString _language;              ///< the language Orca and the calculator run in
    bool _language_started = false; ///< whether both started in @ref _language
};

QTEST_GUILESS_MAIN(TestOrcaHeard)
#include "test_orca_heard.moc"
