// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the player's language: which language the environment asks for, the window with
// a translation loaded, and the translations themselves, complete and with every placeholder and
// menu key they need.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>
#include <map>
#include <string>

#include "gamewindow.h"
#include "ui/language.h"
#include "ui/shown.h"

namespace klossa::test {
namespace {

TEST(ChosenLanguage, FollowsTheEnvironmentAsALinuxProgramShould) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* language;
  };
  const std::vector<std::string> available = {"de", "nl", "fr"};
  const Case cases[] = {
      {{}, ""},
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "nl_BE.UTF-8"}}, "nl"},
      {{{"LANG", "fr_CA"}}, "fr"},
      {{{"LANG", "de_AT.UTF-8@euro"}}, "de"},
      {{{"LANG", "es_ES.UTF-8"}}, ""},
      {{{"LANG", "en_GB.UTF-8"}}, ""},
      // LC_ALL before LC_MESSAGES before LANG.
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}, {"LC_ALL", "nl_NL.UTF-8"}}, "nl"},
      // LANGUAGE is a list of wishes, the first the game can meet wins.
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "nl"}}, "nl"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "es:fr_FR:de"}}, "fr"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "sv::pt_BR"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en_US:de"}}, ""},
      // Under C or POSIX the program speaks English whatever LANGUAGE wishes, as gettext does.
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, ""},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, ""},
      {{{"LC_ALL", "POSIX"}, {"LANGUAGE", "fr"}}, ""},
      {{{"LANGUAGE", "de"}}, ""},
  };
  for (const Case& c : cases) {
    std::string described;
    for (const auto& [name, value] : c.environment) described += name + "=" + value + " ";
    SCOPED_TRACE(described);
    const auto environment = [&c](const char* name) {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? std::string() : found->second;
    };
    EXPECT_EQ(ChosenLanguage(environment, available), c.language);
  }
}

TEST(WithParts, PutsEachPartInOnce) {
  EXPECT_EQ(WithParts("%1 hat gewonnen!", {"Korvel"}), "Korvel hat gewonnen!");
  EXPECT_EQ(WithParts("%2 vor %1", {"eins", "zwei"}), "zwei vor eins");
  // A part that looks like a placeholder is left as it is.
  EXPECT_EQ(WithParts("%1 und %2", {"%2", "x"}), "%2 und x");
  EXPECT_EQ(WithParts("100% %1", {"ja"}), "100% ja");
}

// Without a translation the window's words are the core's English, bytes and all.
TEST(Shown, WithoutATranslationTheEnglishStays) {
  for (const char* english : {"&Options", "Stay on the board !", "Korvel has won!",
                              "Human 2 : 1 Marit", "Korvel", "15", "Press \"New Game\" to start"}) {
    EXPECT_EQ(Shown(english).toStdString(), english);
  }
}

// The window with the game's and Qt's translations for one language loaded, as main() loads
// them; taken out again afterwards, so the other tests read English.
class Translated {
 public:
  explicit Translated(const std::string& language) : before_(QLocale()) {
    loaded_ = InstallTranslations(*QCoreApplication::instance(), language);
  }
  ~Translated() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QLocale::setDefault(before_);
  }
  bool Loaded() const { return loaded_; }

 private:
  QLocale before_;
  bool loaded_ = false;
};

// Shown keeps its answers, so a repaint need not match each caption again; a translator put in
// or taken out is seen at the next caption all the same.
TEST(Shown, AnswersFollowTheTranslatorsAsTheyChange) {
  const std::string refusal = "You did not throw that move !";
  const std::string won = "Marit has won!";
  EXPECT_EQ(Shown(refusal).toStdString(), refusal);
  EXPECT_EQ(Shown(won).toStdString(), won);
  {
    Translated german("de");
    ASSERT_TRUE(german.Loaded());
    EXPECT_EQ(Shown(refusal), QString::fromUtf8("Diesen Zug hast du nicht gewürfelt!"));
    EXPECT_EQ(Shown(won), QString::fromUtf8("Marit hat gewonnen!"));
  }
  EXPECT_EQ(Shown(refusal).toStdString(), refusal);
  EXPECT_EQ(Shown(won).toStdString(), won);
}

class TranslatedWindowTest : public UiTest {};

TEST_F(TranslatedWindowTest, AGermanWindowShowsGermanMenusStatusAndRefusals) {
  Translated german("de");
  ASSERT_TRUE(german.Loaded());
  GameWindow game;
  EXPECT_EQ(game.Window().Action("Options")->text(), "&Optionen");
  EXPECT_EQ(game.Window().Action("NewGame")->text(), "&Neues Spiel");
  EXPECT_EQ(game.Window().Action("MStratSel", 2)->text(), "&Niederländisches Klossa");
  // A name stays a name.
  EXPECT_EQ(game.Window().Action("MOppSel", 0)->text(), "&Korvel");
  EXPECT_EQ(Shown(game.Game().View().Label1.Caption), "Wähle „Neues Spiel“, um zu beginnen");

  game.StartHumanGame(5, 4);
  EXPECT_EQ(game.Window().Strip().Shown().turn, "Du bist dran: 5 und 4, noch 2 Züge");
  EXPECT_EQ(game.Window().Strip().Shown().pips, "Augen: du 167, Korvel 167");
  // A distance not thrown is refused, in German.
  game.Drag(game.TopHumanStone(13), game.PlaceOf(16));
  ASSERT_EQ(game.Game().View().Label1.Caption, "You did not throw that move !");
  EXPECT_EQ(Shown(game.Game().View().Label1.Caption), "Diesen Zug hast du nicht gewürfelt!");
  game.Drag(game.TopHumanStone(13), game.PlaceOf(17));
  EXPECT_EQ(game.Window().Strip().Shown().turn, "Du bist dran: 5 und 4, noch 1 Zug");
}

TEST_F(TranslatedWindowTest, TextsBuiltAroundNamesAndNumbersAreTranslatedWhole) {
  Translated dutch("nl");
  ASSERT_TRUE(dutch.Loaded());
  EXPECT_EQ(Shown("Marit has won!"), "Marit heeft gewonnen!");
  EXPECT_EQ(Shown("Human 3 : 12 Tamsa"), "Jij 3 : 12 Tamsa");
  EXPECT_EQ(Shown("Korvel's leftover moves: yours to play"),
            "Overgebleven zetten van Korvel: nu speel jij ze");
  // Why the game cannot start, with the file's name, its numbers and the folders looked in.
  EXPECT_EQ(Shown("The order table \"Table3.dat\" is too short: 12 bytes where 40320 are "
                  "needed. Looked in: /usr/share/games/klossa"),
            "De volgordetabel „Table3.dat” is te kort: 12 bytes waar er 40320 nodig zijn. "
            "Gezocht in: /usr/share/games/klossa");
  // Not one of the patterns: left as it is.
  EXPECT_EQ(Shown("Marit has won"), "Marit has won");
}

TEST_F(TranslatedWindowTest, QtsOwnButtonsSpeakTheLanguageToo) {
  Translated french("fr");
  ASSERT_TRUE(french.Loaded());
  QDialogButtonBox buttons(QDialogButtonBox::Close | QDialogButtonBox::Cancel);
  EXPECT_FALSE(buttons.button(QDialogButtonBox::Close)->text().contains("Close"))
      << "qtbase_fr.qm was not loaded from "
      << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
  EXPECT_FALSE(buttons.button(QDialogButtonBox::Cancel)->text().contains("Cancel"));
}

TEST(InstallTranslations, AnUnknownLanguageKeepsEnglish) {
  EXPECT_FALSE(InstallTranslations(*QCoreApplication::instance(), ""));
  EXPECT_FALSE(InstallTranslations(*QCoreApplication::instance(), "xx"));
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
}

// The mnemonic letter of a caption ("&Optionen" -> 'o'), or 0.
QChar Mnemonic(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] == '&' && caption[i + 1] != '&') return caption[i + 1].toLower();
    if (caption[i] == '&') ++i;
  }
  return {};
}

// Every menu of the window in each language: each entry keeps a key of its own within its menu.
TEST_F(TranslatedWindowTest, EveryMenuKeepsOneKeyPerEntryInEachLanguage) {
  for (const std::string language : {"de", "nl", "fr"}) {
    SCOPED_TRACE(language);
    Translated translated(language);
    ASSERT_TRUE(translated.Loaded());
    GameWindow game;
    std::vector<QList<QAction*>> menus = {game.Window().menuBar()->actions()};
    for (QMenu* menu : game.Window().menuBar()->findChildren<QMenu*>())
      menus.push_back(menu->actions());
    for (const QList<QAction*>& actions : menus) {
      std::map<QChar, QString> keys;
      for (const QAction* action : actions) {
        if (action->isSeparator()) continue;
        const QChar key = Mnemonic(action->text());
        EXPECT_FALSE(key.isNull()) << action->text().toStdString() << " has no key";
        const auto [where, fresh] = keys.emplace(key, action->text());
        EXPECT_TRUE(fresh) << action->text().toStdString() << " and " << where->second.toStdString()
                           << " share the key " << QString(key).toStdString();
      }
    }
  }
}

// ---- The translation files ----

struct Message {
  QString context, source;
  bool numerus = false;
  QString type;  // "unfinished", "vanished", "obsolete" or ""
  QStringList translations;
};

std::vector<Message> ReadTs(const QString& path, QString& error) {
  QFile file(path);
  std::vector<Message> messages;
  if (!file.open(QIODevice::ReadOnly)) {
    error = "cannot open " + path;
    return messages;
  }
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QLatin1String("name")) context = xml.readElementText();
    if (xml.name() == QLatin1String("message")) {
      Message message;
      message.context = context;
      message.numerus = xml.attributes().value("numerus") == QLatin1String("yes");
      messages.push_back(message);
    }
    if (messages.empty()) continue;
    Message& last = messages.back();
    if (xml.name() == QLatin1String("source")) last.source = xml.readElementText();
    if (xml.name() == QLatin1String("translation")) {
      last.type = xml.attributes().value("type").toString();
      if (!last.numerus) last.translations << xml.readElementText();
    }
    if (xml.name() == QLatin1String("numerusform")) last.translations << xml.readElementText();
  }
  if (xml.hasError()) error = path + ": " + xml.errorString();
  return messages;
}

TEST(TranslationFiles, EveryEntryIsFinishedWithItsPlaceholdersAndKeys) {
  static const QRegularExpression placeholder("%[1-9n]");
  QSet<QString> contexts = {kWindowContext};
  for (const char* context : kCoreContexts) contexts << context;
  for (const char* language : {"de", "nl", "fr"}) {
    const QString path =
        QDir(KLOSSA_SOURCE_DIR).filePath(QString("translations/klossa_%1.ts").arg(language));
    SCOPED_TRACE(path.toStdString());
    QString error;
    const std::vector<Message> messages = ReadTs(path, error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_GT(messages.size(), 100u);
    for (const Message& message : messages) {
      SCOPED_TRACE(message.source.toStdString());
      // The window looks the core's texts up in these contexts alone.
      EXPECT_TRUE(contexts.contains(message.context)) << message.context.toStdString();
      EXPECT_TRUE(message.type.isEmpty()) << message.type.toStdString();
      ASSERT_EQ(message.translations.size(), message.numerus ? 2 : 1);
      QSet<QString> wanted;
      for (auto found = placeholder.globalMatch(message.source); found.hasNext();) {
        wanted << found.next().captured();
      }
      for (const QString& translation : message.translations) {
        EXPECT_FALSE(translation.trimmed().isEmpty());
        QSet<QString> given;
        for (auto found = placeholder.globalMatch(translation); found.hasNext();) {
          given << found.next().captured();
        }
        EXPECT_EQ(given, wanted) << translation.toStdString();
        // A menu entry keeps its key.
        EXPECT_EQ(Mnemonic(translation).isNull(), Mnemonic(message.source).isNull())
            << translation.toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace klossa::test
