// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <algorithm>
#include <cctype>

namespace klossa {

namespace {

// "de_AT.UTF-8@euro" -> "de"; "pt_BR" -> "pt"; "" for C and POSIX.
std::string LanguageOf(const std::string& locale) {
  // Without a separator find_first_of gives npos, and substr then keeps the whole string.
  std::string language = locale.substr(0, locale.find_first_of("_.@"));
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "C.UTF-8" has become "c" by now, so it counts as the C locale too.
  if (language == "c" || language == "posix") return "";
  return language;
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::string::size_type from = 0;
  // With "nl:de" (size 5), from goes 0, 3, 6: the missing last colon is taken to be at 5, and 6
  // ends the loop. Empty parts are dropped, so an empty list gives no parts.
  while (from <= list.size()) {
    const std::string::size_type to = std::min(list.find(':', from), list.size());
    if (to > from) parts.push_back(list.substr(from, to - from));
    from = to + 1;
  }
  return parts;
}

}  // namespace

const std::vector<std::string>& TranslatedLanguages() {
  static const std::vector<std::string> languages = {"de", "nl", "fr"};
  return languages;
}

std::string ChosenLanguage(const std::function<std::string(const char*)>& environment,
                           const std::vector<std::string>& available) {
  std::string locale;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    locale = environment(name);
    // A variable set to an empty string counts as unset, and the next one is asked.
    if (!locale.empty()) break;
  }
  const std::string own = LanguageOf(locale);
  if (own.empty()) return "";
  std::vector<std::string> wishes = Split(environment("LANGUAGE"));
  // The locale itself is the last wish, for when LANGUAGE is empty or names nothing available.
  wishes.push_back(locale);
  for (const std::string& wish : wishes) {
    const std::string language = LanguageOf(wish);
    // English is not among the translated languages, so without this test "en:de" would pass over
    // it and choose German.
    if (language == "en") return "";
    if (std::find(available.begin(), available.end(), language) != available.end()) {
      return language;
    }
  }
  return "";
}

bool InstallTranslations(QCoreApplication& app, const std::string& language) {
  if (language.empty()) return false;
  const QString name = QString::fromStdString(language);
  auto* game = new QTranslator(&app);
  // Loaded before anything is changed, so a failure leaves the default locale as it was.
  if (!game->load(":/i18n/klossa_" + name + ".qm")) {
    delete game;
    return false;
  }
  QLocale::setDefault(QLocale(name));
  QCoreApplication::installTranslator(game);
  // Qt's own words: the standard buttons (Close, Cancel) and its dialogs. Without them the
  // game still speaks the language; only those few buttons stay English.
  auto* qt = new QTranslator(&app);
  if (qt->load("qtbase_" + name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt);
  } else {
    delete qt;
  }
  return true;
}

}  // namespace klossa
