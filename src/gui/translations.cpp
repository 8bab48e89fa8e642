// SPDX-License-Identifier: MIT
/**
 * @file translations.cpp
 * @brief Choosing and installing the catalogues of the desktop's language.
 */
#include "gui/translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace gui {

namespace detail {

/**
 * @brief The file-name forms of one language, most specific first: "pt_BR" then "pt".
 * @note QLocale adds the likely country to a bare language, as Qt's own lookup
 *       does: "de" is tried as "de_DE", then "de".
 */
QStringList catalogue_names(const QLocale& locale) {
    const QString language = QLocale::languageToCode(locale.language());
    QStringList names;
    if (locale.territory() != QLocale::AnyTerritory)
        names.append(language + u'_' + QLocale::territoryToCode(locale.territory()));
    names.append(language);
    return names;
}

/**
 * @brief Installs one catalogue into the application when the file is there.
 * @return whether it was loaded
 */
bool install_catalogue(QApplication& app, const QString& file_name, const QString& directory) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(file_name, directory)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace detail

QString translation_language(const QStringList& ui_languages, const QString& directory) {
    const QDir catalogues(directory);
    for (const QString& entry : ui_languages) {
        // A C or POSIX locale asks for the program's own words.
        if (entry == u"C" || entry == u"POSIX")
            return {};
        const QLocale locale(entry);
        if (locale.language() == QLocale::English)
            return {};
        // A language QLocale does not know reads as C: it may still be followed by one it knows.
        if (locale.language() == QLocale::C)
            continue;
        for (const QString& name : detail::catalogue_names(locale)) {
            if (QFileInfo::exists(
                    catalogues.filePath(QStringLiteral("calculator_%1.qm").arg(name))))
                return name;
        }
    }
    return {};
}

void install_translations(QApplication& app, const QStringList& ui_languages) {
    const QString language = translation_language(ui_languages);
    if (language.isEmpty())
        return;
    detail::install_catalogue(app, QStringLiteral("calculator_") + language,
                              TRANSLATIONS_DIR.toString());
    // Qt's words (the help dialog's OK button) in the same language as the program's.
    detail::install_catalogue(app, QStringLiteral("qtbase_") + language,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace gui
