// SPDX-License-Identifier: MIT
/**
 * @file translations.cpp
 * @brief Choosing and installing the catalogues of the desktop's language.
 */
#include "gui/translations.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <optional>

namespace gui {

namespace {

/// @brief The program's catalogues are calculator_<lang>.qm.
constexpr QStringView CATALOGUE_NAME = u"calculator";

/**
 * @brief Loads the program's catalogue of the first of the user's languages that has one.
 * @param translator receives the catalogue
 * @param ui_languages the user's languages, most wanted first
 * @param directory where the calculator_<lang>.qm catalogues are
 * @return the locale of the language whose catalogue was loaded; nothing when English
 *         comes first or no language has a catalogue
 * @note QTranslator's own lookup does the file names: each form QLocale gives a
 *       language ("de-AT": de_Latn_AT, de_AT), cut back to its plain language
 *       (calculator_de). It walks every language of one locale, though, so the
 *       user's list is walked here one entry at a time: the first entry decides,
 *       and English ends the walk instead of being skipped for want of a catalogue.
 */
std::optional<QLocale> load_first_catalogue(QTranslator& translator,
                                            const QStringList& ui_languages,
                                            const QString& directory) {
    for (const QString& entry : ui_languages) {
        // A C or POSIX locale asks for the program's own words.
        if (entry == u"C" || entry == u"POSIX")
            return std::nullopt;
        const QLocale locale(entry);
        if (locale.language() == QLocale::English)
            return std::nullopt;
        // A language QLocale does not know reads as C: it may still be followed by one it knows.
        if (locale.language() == QLocale::C)
            continue;
        if (translator.load(locale, CATALOGUE_NAME.toString(), QStringLiteral("_"), directory))
            return locale;
    }
    return std::nullopt;
}

/**
 * @brief Installs a loaded translator into the application, or deletes one that found nothing.
 */
void install_or_drop(QTranslator* translator, bool loaded) {
    if (loaded)
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

QString translation_language(const QStringList& ui_languages, const QString& directory) {
    QTranslator translator;
    if (!load_first_catalogue(translator, ui_languages, directory))
        return {};
    // The language as the file's name writes it: "pt_BR" from ":/i18n/calculator_pt_BR.qm".
    const QString base = QFileInfo(translator.filePath()).completeBaseName();
    return base.sliced(CATALOGUE_NAME.size() + 1);
}

void install_translations(QApplication& app, const QStringList& ui_languages) {
    auto* translator = new QTranslator(&app);
    const std::optional<QLocale> locale =
        load_first_catalogue(*translator, ui_languages, TRANSLATIONS_DIR.toString());
    install_or_drop(translator, locale.has_value());
    if (!locale)
        return;
    // Qt's words (the help dialog's OK button) in the same language as the program's,
    // looked up from the same locale.
    auto* qt_translator = new QTranslator(&app);
    install_or_drop(qt_translator,
                    qt_translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
}

} // namespace gui
