// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language the window speaks: the player's, as a Linux program reads it from the
// environment, when the game has a translation for it; English otherwise.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QCoreApplication;

namespace klossa {

// The languages the game's window is translated into, besides English.
const std::vector<std::string>& TranslatedLanguages();

// The language to speak ("de", "nl", "fr"), or "" for English, read from the environment as
// gettext does: LC_ALL, else LC_MESSAGES, else LANG names the locale; under the C or POSIX
// locale the program speaks English, otherwise LANGUAGE (a list such as "nl:de") comes first.
// The first wish the game can meet wins; a wish for English before it keeps English.
std::string ChosenLanguage(const std::function<std::string(const char*)>& environment,
                           const std::vector<std::string>& available);

// The window's translation and Qt's own (its standard buttons) for `language` installed in the
// application; false, with English kept, when the game's translation cannot be loaded.
bool InstallTranslations(QCoreApplication& app, const std::string& language);

}  // namespace klossa
