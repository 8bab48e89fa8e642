// SPDX-License-Identifier: MIT
/**
 * @file translations.h
 * @brief The program's words in the desktop's language: its own catalogue and Qt's.
 */
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QStringView>

class QApplication;

namespace gui {

/**
 * @brief Resource directory that holds the program's compiled catalogues, calculator_<lang>.qm.
 * @note The catalogues are always carried inside the executable, whether or not the
 *       other assets are (CALCULATOR_EMBED_ASSETS).
 */
inline constexpr QStringView TRANSLATIONS_DIR = u":/i18n";

/**
 * @brief The language whose catalogue the program takes, from the desktop's languages in order.
 * @param ui_languages the user's languages, most wanted first, as
 *        QLocale::uiLanguages() gives them ("fr-FR", "de", "zh-Hans-CN")
 * @param directory where the calculator_<lang>.qm catalogues are
 * @return the catalogue's language as its file names it ("de", "pt_BR", "zh_CN"); empty
 *         when English, the program's own language, comes before any language with a
 *         catalogue, or when no language has one
 * @note "LANGUAGE=nl:en:de" gives "nl"; "LANGUAGE=en:de" gives English, not German.
 *       A language with a country takes its own catalogue first, then the
 *       language's plain one ("de-AT" takes calculator_de); a country's variant
 *       is never taken for another (no pt_BR for "pt-PT", no zh_CN for "zh-TW").
 *       The file names are QTranslator's own lookup for each entry's QLocale; the
 *       order of the entries, English and C or POSIX are this function's rules.
 */
[[nodiscard]] QString translation_language(const QStringList& ui_languages,
                                           const QString& directory = TRANSLATIONS_DIR.toString());

/**
 * @brief Installs the program's catalogue and Qt's own (qtbase, for the help dialog's button)
 *        for the desktop's languages.
 * @param app the application object, which owns the translators from then on
 * @param ui_languages the user's languages, most wanted first
 * @note Call it before any widget exists: the window reads its texts once, as it is
 *       built. In English, or in a language without a catalogue, nothing is loaded.
 *       Qt's catalogue, for the same entry's locale, comes from its translations
 *       directory (Debian's qt6-translations-l10n); without it Qt's own words stay English.
 */
void install_translations(QApplication& app,
                          const QStringList& ui_languages = QLocale::system().uiLanguages());

} // namespace gui
